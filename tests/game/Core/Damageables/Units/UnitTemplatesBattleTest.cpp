#include "UnitTestWorld.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/SceneBuilder.h"
#include "game/Core/Damageables/Units/Unit.h"

namespace UnitTesting {
namespace {

using UnitTemplatesBattle = UnitTest;
using Core::Damageables::Damageable;

// Every kind, dropped from its real template into a real battle, walks to the house in its
// lane and brings it down by itself.
TEST_F(UnitTemplatesBattle, EveryPlayerKindWalksToAHouseAndBringsItDown) {
    const char* kinds[] = {"Rifleman", "Flamethrower", "HeavyInfantry", "RocketMan", "Tank", "WarRobot"};
    std::vector<Engine::Ref<Damageable>> houses;
    for (int lane = 0; lane < 6; ++lane) {
        houses.emplace_back(&House({-25.0f + 10.0f * lane, 0, 8}, {3, 3, 3}, 150.0f));
    }
    StartBattle();
    for (int lane = 0; lane < 6; ++lane) {
        const std::string path = std::string("templates/units/player/") + kinds[lane] + ".json";
        Engine::SceneObject& object =
            Engine::Instantiate(*Engine::Assets::LoadTemplate(path), glm::vec3{-25.0f + 10.0f * lane, 0, -8});
        auto& unit = *object.GetComponent<Core::Damageables::Units::Unit>();
        player->AddUnit(unit);
        unit.OnGrounded();
    }
    // By 6 s every unit has walked to its own house and hit it (none is done with its own yet).
    StepSeconds(6.0f);
    for (int lane = 0; lane < 6; ++lane) {
        const Engine::Ref<Damageable>& house = houses[static_cast<std::size_t>(lane)];
        ASSERT_TRUE(house) << kinds[lane];
        EXPECT_LT(house->CurrentHealth(), 150.0f) << kinds[lane];
    }
    auto standing = [&](const Engine::Ref<Damageable>& house) { return house && !house->Dead(); };
    StepUntil(20.0f, [&] { return std::none_of(houses.begin(), houses.end(), standing); });
    for (int lane = 0; lane < 6; ++lane) {
        EXPECT_FALSE(standing(houses[static_cast<std::size_t>(lane)])) << kinds[lane];
    }
}

}  // namespace
}  // namespace UnitTesting
