#pragma once

#include <string>

namespace Engine {
class World;
}

namespace App {

// The one JSON line a run prints with --result-json: level, scene, state, money, frames, time
// and, once a level is being fought, the battle's numbers (among them the kill money before
// any reward, so that a win's reward can be checked against its stars).
std::string ResultLine(Engine::World& world);

}  // namespace App
