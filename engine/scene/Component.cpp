/*
 * Connects a component to its object, and through that object to the world and its routines. The
 * object pointer starts out null, so the transform, world, name and routine calls need the
 * component to be attached first and cannot be used in a constructor.
 */
#include "engine/scene/Component.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Routine.h"

namespace Engine {

Component::Component() : lifetime_(std::make_shared<Lifetime>()) {}

Component::~Component() {
    // Holders of the shared Lifetime can outlive the component and learn here that it is gone.
    lifetime_->alive = false;
}

Transform& Component::GetTransform() const {
    return object_->GetTransform();
}
World& Component::GetWorld() const {
    return object_->GetWorld();
}
const std::string& Component::Name() const {
    return object_->Name();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !pendingDestroy_ && object_ && object_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before creation only the flag is stored.
    if (!object_ || !created_) return;
    if (enabled && object_->ActiveInHierarchy()) {
        object_->EnableComponent(*this);
    } else if (!enabled) {
        object_->DisableComponent(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return GetWorld().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& routine) {
    routine.Stop();
}

void Component::StopAllRoutines() {
    GetWorld().Routines().StopAllOf(*this);
}

}  // namespace Engine
