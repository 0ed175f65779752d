#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace Engine {
class World;
}

namespace App {

// The one JSON line a run prints with --result-json: level, scene, state, money, frames, time,
// the battle's numbers once a level is being fought (among them the kill money before any
// reward, so that a win's reward can be checked against its stars), the unit types owned and
// the sum of the upgrade levels bought.
nlohmann::ordered_json ResultRecord(Engine::World& world);
inline std::string ResultLine(Engine::World& world) {
    return ResultRecord(world).dump();
}

}  // namespace App
