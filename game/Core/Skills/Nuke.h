#pragma once

#include <glm/glm.hpp>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "game/Core/Skills/DamageSkill.h"

namespace Core::Skills {

// A bomb dropped from the sky over the tapped point: it falls to world height 0 over
// nukeDropDuration seconds, and then the blast hits around the tapped point. The skill is
// charging again while the bomb falls; if the skill is gone before it lands, nothing is hit.
class Nuke : public DamageSkill {
    SIEGEDROP_COMPONENT("Core.Skills.Nuke")

public:
    static constexpr float SOUND_VOLUME = 8.0f;

    float NukeDropDuration() const { return nukeDropDuration; }

    void Activate(const glm::vec3& position) override;

    void VisitFields(Engine::FieldVisitor& v) override {
        DamageSkill::VisitFields(v);
        v("spawnHeight", spawnHeight, Engine::Between(-Engine::MaxSize, Engine::MaxSize));
        v("nukePrefab", nukePrefab);
        v("initialNukeHeight", initialNukeHeight, Engine::Between(-Engine::MaxSize, Engine::MaxSize));
        v("nukeDropDuration", nukeDropDuration, Engine::Seconds);
    }

private:
    void DropNuke(const glm::vec3& position);

    float spawnHeight = 1.0f;
    Engine::TemplateRef<> nukePrefab;
    float initialNukeHeight = 65.0f;
    float nukeDropDuration = 2.3f;
};

}  // namespace Core::Skills
