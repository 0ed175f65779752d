#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/ComponentClass.h"
#include "engine/scene/Ref.h"

namespace Engine {

class SceneObject;
class Transform;
class World;
class Collider;
class FieldVisitor;
struct ReadPlace;
class RoutineHandle;
class Routine;

// A piece of behaviour or data on a scene object. Its life, in order: "when created"
// (OnCreated, once, when its object is first active), enabled/disabled (OnEnabled and
// OnDisabled, with the component's flag and its object's activity), "before its first
// frame" (OnStart), "every frame" (OnUpdate), "after all per-frame updates" (OnLateUpdate)
// and "when destroyed" (OnDestroyed). Destroy is deferred to the end of the frame.
class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& Object() const { return *object_; }
    Transform& GetTransform() const;
    World& GetWorld() const;
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not being destroyed.
    bool IsActiveAndEnabled() const;
    bool IsCreated() const { return created_; }

    // The concrete class, known once the component is on an object.
    const ComponentClass& Class() const { return *class_; }
    template <class T>
    bool Is() const {
        return class_->Is<T>(*this);
    }
    // Components of a world are numbered in the order they were added.
    std::uint64_t CreationOrder() const { return order_; }

    // The registered type name ("Core.Damageables.Units.RocketMan"), empty when unregistered.
    virtual std::string_view TypeName() const { return {}; }
    // Lists the editor-set fields for templates, scenes and copies.
    virtual void VisitFields(FieldVisitor&) {}
    // Once a file is read whole and its objects stand where it puts them: fails through
    // `where` (file, object and component set) when the component's fields do not make sense
    // together, or what it places in the world lies beyond the battlefield.
    virtual void CheckAfterRead(ReadPlace& where) const { (void)where; }

    // Timed routines owned by this component: they stop when it is destroyed or its object
    // is deactivated. The routine runs at once up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& routine);
    void StopAllRoutines();

    const std::shared_ptr<Lifetime>& LifetimeHandle() const { return lifetime_; }

    // Trigger callbacks of the physics pass; `other` is the other object's collider.
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

protected:
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDestroyed() {}

private:
    friend class SceneObject;
    friend class World;
    friend class SceneBuilder;

    SceneObject* object_ = nullptr;
    const ComponentClass* class_ = nullptr;
    std::uint64_t order_ = 0;
    std::shared_ptr<Lifetime> lifetime_;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnabled ran and OnDisabled has not since
    bool pendingDestroy_ = false;
    bool inUpdates_ = false;      // on the world's list of components to update
    bool inLateUpdates_ = false;  // and of those to update after the others
};

template <class T>
concept ComponentType = std::is_base_of_v<Component, T>;

}  // namespace Engine
