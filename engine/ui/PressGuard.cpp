#include "engine/ui/PressGuard.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Engine {

SIEGEDROP_REGISTER_COMPONENT(PressGuard);

void PressGuard::OnEnabled() {
    shownAt_ = GetWorld().GetTime().unscaledTime;
}

bool PressGuard::Settled() const {
    // A small allowance, so that whole frames adding up to the time count as having reached it.
    return GetWorld().GetTime().unscaledTime - shownAt_ >= settleSeconds - 1e-6;
}

bool PressGuard::HoldsBack(const SceneObject& object) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        for (const PressGuard* guard : t->Object().GetComponents<PressGuard>()) {
            if (guard->IsActiveAndEnabled() && !guard->Settled()) return true;
        }
    }
    return false;
}

}  // namespace Engine
