#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/render/SceneRenderers.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/World.h"
#include "game/Core/Damageables/Damageable.h"
#include "game/Core/Damageables/Units/IGroundable.h"
#include "support/TestWorld.h"

namespace CombatTesting {

using Core::Damageables::Damageable;
using Core::Damageables::Side;

// A soldier reduced to what the battle managers see: health, side, a shape, and a count of
// the times it was told it stands on the ground.
class TestUnit : public Damageable, public Core::Damageables::Units::IGroundable {
public:
    int groundedCount = 0;
    void OnGrounded() override { ++groundedCount; }

    void Configure(Side s, float health) {
        side = s;
        initialHealth = health;
    }
    void SetIce(Engine::MeshRenderer& ice) { iceRenderer.Reset(&ice); }
};

// A unit of one side at `position` with a 1 m box (none when boxSize is zero), already created.
inline TestUnit& MakeUnit(Engine::World& world, Side side, float health, const glm::vec3& position,
                          const glm::vec3& boxSize = glm::vec3(1.0f), const std::string& name = "Unit") {
    Engine::SceneObject& object = world.CreateObject(name);
    object.SetActive(false);
    object.GetTransform().SetPosition(position);
    if (boxSize != glm::vec3(0.0f)) object.AddComponent<Engine::BoxCollider>().size = boxSize;
    TestUnit& unit = object.AddComponent<TestUnit>();
    unit.Configure(side, health);
    object.SetActive(true);
    return unit;
}

// The JSON of a building: a box of `size` standing on its position, `parts` destroyable
// parts named Part0.. in editor order (1 m boxes in a row beside it, free to fall), a smoke
// puff, an ice overlay and a health bar.
inline nlohmann::json BuildingJson(const std::string& type, float health, int parts,
                                   const glm::vec3& size = glm::vec3(2.0f)) {
    nlohmann::json partRefs = nlohmann::json::array();
    nlohmann::json children = nlohmann::json::array();
    for (int i = 0; i < parts; ++i) {
        const std::string id = "part" + std::to_string(i);
        partRefs.push_back({{"ref", id}});
        children.push_back({{"id", id},
                            {"name", "Part" + std::to_string(i)},
                            {"position", {size.x / 2 + 1.0f + 1.2f * i, size.y, 0}},
                            {"components", {{{"type", "Engine.MeshRenderer"}}}}});
    }
    children.push_back({{"id", "smoke"},
                        {"name", "Smoke"},
                        {"components", {{{"type", "Engine.ParticleEffect"}, {"fields", {{"preset", "smoke"}}}}}}});
    children.push_back({{"id", "ice"}, {"name", "Ice"}, {"components", {{{"type", "Engine.MeshRenderer"}}}}});
    children.push_back({{"id", "bar"},
                        {"name", "HealthBar"},
                        {"position", {0, size.y + 3.0f, 0}},
                        {"components",
                         {{{"type", "Engine.WorldBar"}},
                          {{"type", "Core.Damageables.Buildings.BuildingHealthBar"},
                           {"fields", {{"damageable", {{"ref", "root"}}}, {"healthFillBar", {{"ref", "bar"}}}}}}}}});
    return {{"id", "root"},
            {"name", type},
            {"layer", "Building"},
            {"components",
             {{{"type", "Core.Damageables.Buildings." + type},
               {"fields",
                {{"initialHealth", health},
                 {"side", "Enemy"},
                 {"iceRenderer", {{"ref", "ice"}}},
                 {"destroyableParts", partRefs},
                 {"yDepthOnDestroy", -4.0},
                 {"moveUnderGroundDuration", 1.0},
                 {"smokeExplosion", {{"ref", "smoke"}}}}}},
              {{"type", "Engine.BoxCollider"},
               {"fields", {{"size", {size.x, size.y, size.z}}, {"center", {0, size.y / 2, 0}}}}}}},
            {"children", children}};
}

// A copy of a template given as JSON, placed at `position`.
inline Engine::SceneObject& Spawn(const nlohmann::json& root, const glm::vec3& position) {
    const Engine::Template asset{"templates/test/" + root.value("name", std::string("Object")) + ".json", root};
    return Engine::Instantiate(asset, position);
}

}  // namespace CombatTesting
