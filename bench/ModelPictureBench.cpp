// What the window's start-up spends rendering the unit icons from the game's templates (it
// must stay under 300 ms in all), and what the loading screen spends rendering the picture it
// shows when it comes up.
#include "engine/render/ModelSnapshot.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/SpriteLibrary.h"
#include "game/UI/Icons/ModelPictureBaker.h"
#include "game/UI/Icons/PicturesOnDemand.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

// An invisible window for the renderer to draw in; null (and the benchmark skipped) without GL.
std::unique_ptr<Engine::Window> OpenWindowOrSkip(benchmark::State& state) {
    Engine::WindowOptions options;
    options.offscreen = true;
    std::string error;
    auto window = Engine::Window::Create(options, error);
    if (!window) state.SkipWithError(("no OpenGL context: " + error).c_str());
    return window;
}

// Each run gets a fresh window and renderer, so the driver's first-draw work is counted as
// the game meets it.
void BM_BakeGamePictures(benchmark::State& state) {
    Engine::SpriteLibrary::Instance();  // the vector atlas is built before, as by the level's screens
    for (auto _ : state) {
        state.PauseTiming();
        auto window = OpenWindowOrSkip(state);
        if (!window) return;
        auto renderer = std::make_unique<Engine::Renderer>();
        state.ResumeTiming();
        const auto result = UI::Icons::ModelPictureBaker::BakeGamePictures(*renderer);
        benchmark::DoNotOptimize(result.made);
        state.PauseTiming();
        Engine::SpriteLibrary::Instance().RemovePictures();
        renderer.reset();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BakeGamePictures)->Unit(benchmark::kMillisecond)->Iterations(5);

// One loading picture on a warm context: the part that grows with the picture's size.
void BM_LoadingPicture(benchmark::State& state) {
    auto window = OpenWindowOrSkip(state);
    if (!window) return;
    Engine::Renderer renderer;
    Engine::ModelSnapshot snapshot(renderer);
    std::string error;
    const UI::Icons::ModelPicture picture = UI::Icons::ModelPictureBaker::LoadingPictures().front();
    for (auto _ : state) {
        const Engine::UiBitmap pixels = UI::Icons::ModelPictureBaker::Render(snapshot, picture, error);
        benchmark::DoNotOptimize(pixels.rgba.data());
    }
}
BENCHMARK(BM_LoadingPicture)->Unit(benchmark::kMillisecond);

// The loading screen coming up and going: its picture rendered into a sheet of its own and
// let go again, on a warm context.
void BM_LoadingPictureShownAndHidden(benchmark::State& state) {
    auto window = OpenWindowOrSkip(state);
    if (!window) return;
    Engine::Renderer renderer;
    UI::Icons::PicturesOnDemand pictures(UI::Icons::ModelPictureBaker::LoadingPictures());
    pictures.Attach(renderer);
    const std::string sprite = UI::Icons::ModelPictureBaker::LoadingPictures().front().sprite;
    for (auto _ : state) {
        pictures.Show(sprite);
        benchmark::DoNotOptimize(pictures.SheetOf(sprite));
        pictures.Hide(sprite);
    }
    pictures.Detach();
}
BENCHMARK(BM_LoadingPictureShownAndHidden)->Unit(benchmark::kMillisecond);

}  // namespace
