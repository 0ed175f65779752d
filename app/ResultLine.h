#pragma once

#include <string>

namespace Engine {
class World;
}

namespace App {

// The one JSON line a run prints with --result-json: level, scene, state, money, frames, time,
// the battle's numbers once a level is being fought, the unit types owned and the sum of the
// upgrade levels bought.
std::string ResultLine(Engine::World& world);

}  // namespace App
