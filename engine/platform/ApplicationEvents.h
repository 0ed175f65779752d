#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/World.h"

namespace Engine {

// The app's moments that the save system listens to: going to the background and quitting.
// The window loop raises them from SDL's events; a headless run raises OnQuit at its end.
struct ApplicationEvents {
    Event<> OnBackground;
    Event<> OnQuit;

    static ApplicationEvents& Of(World& world) { return world.Global<ApplicationEvents>(); }
};

}  // namespace Engine
