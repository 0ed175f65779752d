// The renderer's share of a frame: building the instance lists of a battle and handing them
// to OpenGL. The draw-call counter must stay flat as the army grows.
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>

namespace {

struct RenderBenchContext {
    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::Renderer> renderer;
    std::string error;
};

RenderBenchContext& Context() {
    static RenderBenchContext context = [] {
        RenderBenchContext c;
        Engine::WindowOptions options;
        options.offscreen = true;
        c.window = Engine::Window::Create(options, c.error);
        if (c.window) c.renderer = std::make_unique<Engine::Renderer>();
        return c;
    }();
    return context;
}

// Each unit is what a soldier template draws: body, head, helmet and gun.
void SubmitUnits(Engine::Renderer& renderer, int units, float time) {
    const glm::vec4 blue{0.2f, 0.4f, 0.95f, 1}, red{0.9f, 0.2f, 0.18f, 1};
    for (int i = 0; i < units; ++i) {
        const glm::vec3 position{float(i % 40) - 20.0f, 0.0f, float(i / 40) * 1.5f};
        const glm::mat4 root =
            glm::rotate(glm::translate(glm::mat4(1.0f), position), time + float(i), glm::vec3(0, 1, 0));
        const glm::vec4 team = i % 2 ? blue : red;
        renderer.Submit(Engine::PrimitiveKind::Capsule,
                        glm::scale(glm::translate(root, {0, 0.45f, 0}), glm::vec3(0.45f)), team);
        renderer.Submit(Engine::PrimitiveKind::Sphere,
                        glm::scale(glm::translate(root, {0, 1.08f, 0}), glm::vec3(0.36f)), {0.95f, 0.78f, 0.62f, 1});
        renderer.Submit(Engine::PrimitiveKind::Sphere,
                        glm::scale(glm::translate(root, {0, 1.17f, -0.03f}), {0.4f, 0.24f, 0.4f}), team * 0.75f);
        renderer.Submit(Engine::PrimitiveKind::Box,
                        glm::scale(glm::translate(root, {0.2f, 0.6f, 0.35f}), {0.1f, 0.12f, 0.7f}),
                        {0.18f, 0.18f, 0.2f, 1});
    }
}

Engine::Camera BattleCamera() {
    Engine::Camera camera;
    camera.position = {0, 25, -20};
    camera.LookAt({0, 0, 15});
    return camera;
}

// Filling the renderer's instance lists only: the engine's own CPU work, no driver.
void BM_RenderBuildInstances(benchmark::State& state) {
    RenderBenchContext& c = Context();
    if (!c.window) {
        state.SkipWithError(("no OpenGL context: " + c.error).c_str());
        return;
    }
    const int units = int(state.range(0));
    float time = 0.0f;
    for (auto _ : state) {
        c.renderer->BeginFrame(c.window->FramebufferSize());
        c.renderer->SetCamera(BattleCamera());
        SubmitUnits(*c.renderer, units, time);
        time += 0.016f;
    }
    c.renderer->BeginFrame(c.window->FramebufferSize());
    state.SetItemsProcessed(state.iterations() * units);
}

// Submission plus EndFrame: uploads and draw calls. On Mesa's llvmpipe the driver also runs
// the vertex shaders on this thread, so this counts software vertex work a GPU would do.
void RunFrames(benchmark::State& state, bool includeRasterisation) {
    RenderBenchContext& c = Context();
    if (!c.window) {
        state.SkipWithError(("no OpenGL context: " + c.error).c_str());
        return;
    }
    const int units = int(state.range(0));
    const Engine::Camera camera = BattleCamera();
    Engine::RenderStats stats;
    float time = 0.0f;
    for (auto _ : state) {
        const glm::ivec2 size = c.window->BeginFrame();
        c.renderer->BeginFrame(size);
        c.renderer->SetCamera(camera);
        SubmitUnits(*c.renderer, units, time);
        stats = c.renderer->EndFrame();
        time += 0.016f;
        if (includeRasterisation) {
            glFinish();
        } else {
            state.PauseTiming();  // the software rasteriser's time is not the game's CPU cost
            glFinish();
            state.ResumeTiming();
        }
    }
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["instances"] = stats.meshInstances;
    state.counters["triangles"] = double(stats.triangles);
}

void BM_RenderSubmit(benchmark::State& state) {
    RunFrames(state, false);
}
void BM_RenderFrameLlvmpipe(benchmark::State& state) {
    RunFrames(state, true);
}

}  // namespace

BENCHMARK(BM_RenderBuildInstances)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderSubmit)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderFrameLlvmpipe)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
