#pragma once

#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace Utils {

// The one service instance of T in a running world (kept in the world, so every world,
// and every test, starts without one).
template <class T>
struct SingletonSlot {
    Engine::Ref<T> instance;
};

// A service reached through its class: T::Instance() finds the live instance, or one in the
// loaded scenes, or makes a new scene object for it. T declares SIEGEDROP_COMPONENT.
//
// The creation step is OnCreated. Services that override it call Singleton<T>::OnCreated()
// first; a service may also replace it entirely (it then becomes the instance only through
// the lookup and never removes duplicates).
template <class T>
class Singleton : public Engine::Component {
public:
    static T& Instance();

    void VisitFields(Engine::FieldVisitor& v) override { v("dontDestroy", dontDestroy); }

protected:
    void OnCreated() override;

    // True when the creation step found another instance and removed this one's object:
    // the subclass's own creation work is then skipped.
    bool IsDuplicateInstance() const { return Object().IsPendingDestroy(); }

    // When this becomes the instance: detach to the root and survive scene loads.
    bool dontDestroy = false;

private:
    bool IsLeavingWithItsScene(const T& current) const;
    static SingletonSlot<T>& Slot(Engine::World& world) { return world.Global<SingletonSlot<T>>(); }
    // "GameManager" for "Core.GameManager".
    static std::string_view ShortName() {
        const std::string_view full = T::ComponentName;
        const auto dot = full.rfind('.');
        return dot == std::string_view::npos ? full : full.substr(dot + 1);
    }
};

template <class T>
T& Singleton<T>::Instance() {
    Engine::World& world = Engine::World::Current();
    auto& slot = Slot(world);
    if (!slot.instance) {
        if (T* found = world.FindObjectOfType<T>()) slot.instance.Reset(found);
    }
    if (!slot.instance) {
        T& made = world.CreateObject(std::string(ShortName())).template AddComponent<T>();
        slot.instance.Reset(&made);
    }
    return *slot.instance.Get();
}

template <class T>
void Singleton<T>::OnCreated() {
    auto& slot = Slot(GetWorld());
    T* self = static_cast<T*>(this);
    if (!slot.instance || (slot.instance.Get() != self && IsLeavingWithItsScene(*slot.instance.Get()))) {
        slot.instance.Reset(self);
        if (dontDestroy) {
            GetTransform().SetParent(nullptr, true);
            Object().MarkSurvivesLoads();
        }
    } else if (slot.instance.Get() != self) {
        // The first instance always wins; copies carried by a level scene remove themselves.
        GetWorld().Destroy(Object());
    }
}

template <class T>
bool Singleton<T>::IsLeavingWithItsScene(const T& current) const {
    // A level is built before the one it replaces is unloaded: an instance of that older
    // scene which does not survive loads is as good as gone for the scene being built.
    const Engine::SceneObject& other = current.Object();
    return !other.SurvivesLoads() && other.SceneId() != Object().SceneId() &&
           Object().SceneId() == GetWorld().ActiveSceneId();
}

}  // namespace Utils
