#pragma once

#include <deque>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace Utils {

// A pool of copies of a template, kept as inactive children of the pool's object. A
// subclass fixes T (UnitPool, BloodEffectsPool) and registers itself.
template <class T>
class ObjectPool : public Engine::Component {
public:
    // An active copy at the given world pose. An empty queue makes a new copy, returned as it
    // comes from the template; it joins the pool when it is put back.
    T* Get(const glm::vec3& position, const glm::quat& rotation);
    // Deactivates the copy and queues it for reuse.
    void PutToPool(T& pooled);

    std::size_t QueuedCount() const { return pooledObjects.size(); }

    void VisitFields(Engine::FieldVisitor& v) override {
        v("pooledPrefab", pooledPrefab);
        v("objectCountToPool", objectCountToPool, Engine::Between(0, 10000));
    }

protected:
    void OnCreated() override;

    Engine::TemplateRef<T> pooledPrefab;
    int objectCountToPool = 0;
    std::deque<Engine::Ref<T>> pooledObjects;
};

template <class T>
void ObjectPool<T>::OnCreated() {
    pooledObjects.clear();
    for (int i = 0; i < objectCountToPool; ++i) {
        T* copy = Engine::Instantiate(pooledPrefab, std::nullopt, std::nullopt, &GetTransform());
        if (!copy) return;  // no template, or one without a T: nothing to pool
        copy->Object().SetActive(false);
        pooledObjects.emplace_back(copy);
    }
}

template <class T>
T* ObjectPool<T>::Get(const glm::vec3& position, const glm::quat& rotation) {
    // Copies destroyed by someone else while queued are dropped.
    while (!pooledObjects.empty() && !pooledObjects.front()) pooledObjects.pop_front();
    if (pooledObjects.empty()) return Engine::Instantiate(pooledPrefab, position, rotation, &GetTransform());
    T* pooled = pooledObjects.front().Get();
    pooledObjects.pop_front();
    pooled->GetTransform().SetPositionAndRotation(position, rotation);
    pooled->Object().SetActive(true);
    return pooled;
}

template <class T>
void ObjectPool<T>::PutToPool(T& pooled) {
    pooled.Object().SetActive(false);
    pooledObjects.emplace_back(&pooled);
}

}  // namespace Utils
