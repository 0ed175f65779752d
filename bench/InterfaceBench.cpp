// The interface's share of a battle frame with the battle screen shown: the draw list of every
// canvas built from the screens' elements and handed to OpenGL. It must stay flat whatever the
// number of units on the field.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "app/GameBoot.h"
#include "engine/input/Input.h"
#include "engine/platform/Random.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiDrawListBuilder.h"
#include "engine/ui/UiRenderSubmitter.h"
#include "game/Core/GameManager.h"

namespace {

struct InterfaceBattle {
    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::Renderer> renderer;
    std::unique_ptr<Engine::World> world;
    std::string error;
};

void Step(Engine::World& world, int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(1.0f / 60.0f);
}

bool Press(Engine::World& world, const char* name) {
    for (Engine::Button* button : world.FindObjectsOfType<Engine::Button>()) {
        if (button->Object().Name() != name) continue;
        const glm::vec2 at = button->Object().GetComponent<Engine::RectTransform>()->ScreenRect().Center();
        Engine::Input::Of(world).FeedFingerDown(0, at);
        Step(world);
        Engine::Input::Of(world).FeedFingerUp(0, at);
        Step(world, 3);
        return true;
    }
    return false;
}

// Level 3 in battle on a 1080 x 1920 screen, through its own buttons, with `units` riflemen
// of the player standing on the field.
InterfaceBattle MakeBattle(int units) {
    InterfaceBattle b;
    Engine::WindowOptions options;
    options.offscreen = true;
    options.width = 1080;
    options.height = 1920;
    b.window = Engine::Window::Create(options, b.error);
    if (!b.window) return b;
    b.renderer = std::make_unique<Engine::Renderer>();
    b.world = std::make_unique<Engine::World>();
    Engine::World& world = *b.world;
    Engine::Canvas::SetScreenSize(world, {1080.0f, 1920.0f});
    App::BootGame(world, {true, 3});
    auto& game = Core::GameManager::Instance();
    for (int i = 0; i < 3000 && (game.IsLoading() || game.State() != Core::GameState::Loading); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the level file is read on a worker
        Step(world);
    }
    Press(world, "GoButton");
    Step(world, 3);
    Press(world, "FightButton");
    if (!game.IsPlaying()) b.error = "the battle did not start";
    const auto soldier = Engine::Assets::LoadTemplate("templates/units/player/Rifleman.json");
    for (int i = 0; i < units; ++i) {
        Engine::Instantiate(*soldier, glm::vec3(float(i % 40) - 20.0f, 0.0f, -12.0f - float(i / 40)));
    }
    Step(world, 2);
    return b;
}

void BM_InterfaceBattleScreen(benchmark::State& state) {
    InterfaceBattle b = MakeBattle(static_cast<int>(state.range(0)));
    if (!b.window || !b.error.empty()) {
        state.SkipWithError(b.error.c_str());
        return;
    }
    Engine::UiRenderSubmitter ui(*b.renderer);
    Engine::UiDrawList list;
    // The engine's work: the draw list and its hand-over to OpenGL (uploads and draw calls
    // recorded). What llvmpipe then spends filling pixels is the driver's, measured apart.
    // Each iteration is a frame of its own: recorded into one, they would pile up and be
    // drawn all at once at the end, for minutes.
    for (auto _ : state) {
        b.renderer->BeginFrame({1080, 1920});
        ui.Draw(*b.world);
    }
    b.renderer->EndFrame();
    Engine::UiDrawListBuilder::Build(*b.world, list);
    state.counters["vertices"] = static_cast<double>(list.vertices.size());
    state.counters["batches"] = static_cast<double>(list.batches.size());
}
BENCHMARK(BM_InterfaceBattleScreen)->Arg(0)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same screen including the frame around it, as the window draws it: clearing, the
// overlay drawn by the driver (software rendering here), the frame finished.
void BM_InterfaceBattleScreenWithDriver(benchmark::State& state) {
    InterfaceBattle b = MakeBattle(0);
    if (!b.window || !b.error.empty()) {
        state.SkipWithError(b.error.c_str());
        return;
    }
    Engine::UiRenderSubmitter ui(*b.renderer);
    for (auto _ : state) {
        b.renderer->BeginFrame({1080, 1920});
        ui.Draw(*b.world);
        b.renderer->EndFrame();
    }
}
BENCHMARK(BM_InterfaceBattleScreenWithDriver)->Unit(benchmark::kMicrosecond);

}  // namespace
