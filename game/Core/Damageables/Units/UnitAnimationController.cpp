#include "game/Core/Damageables/Units/UnitAnimationController.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"

namespace Core::Damageables::Units {

SIEGEDROP_REGISTER_COMPONENT(UnitAnimationController);

const std::string UnitAnimationController::Death = "Death";

void UnitAnimationController::OnCreated() {
    animator.Reset(Object().GetComponent<Engine::AnimationPlayer>());
    // The trigger plays the clip of its name: an animator set up without one gets ours.
    if (animator && !animator->FindClip(Death)) {
        Engine::AnimationClip clip = deathAnimation;
        clip.name = Death;
        animator->clips.push_back(clip);
    }
}

void UnitAnimationController::OnStart() {
    PlayDeathAnimation();
}

float UnitAnimationController::PlayDeathAnimation() {
    Engine::Log::Info("Length: {}", deathAnimation.length);
    if (animator) animator->SetTrigger(Death);
    return LENGTH_MARGIN * deathAnimation.length;
}

}  // namespace Core::Damageables::Units
