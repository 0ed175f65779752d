#pragma once

#include <string>

#include "engine/render/AnimationPlayer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"

namespace Core::Damageables::Units {

// Plays a death animation on its own object as soon as that object starts: put it on a
// fallen body or a wreck that is made when a unit dies.
class UnitAnimationController : public Engine::Component {
    SIEGEDROP_COMPONENT("Core.Damageables.Units.UnitAnimationController")

public:
    // The animation player's trigger that plays the death clip.
    static const std::string Death;
    static constexpr float LENGTH_MARGIN = 1.1f;

    // Fires the death trigger; the seconds to wait before the body may go.
    float PlayDeathAnimation();

    void VisitFields(Engine::FieldVisitor& v) override { v("deathAnimation", deathAnimation); }

protected:
    void OnCreated() override;
    void OnStart() override;

private:
    Engine::AnimationClip deathAnimation;
    Engine::Ref<Engine::AnimationPlayer> animator;
};

}  // namespace Core::Damageables::Units
