/*
 * Connects a world to rendering: it advances particle effects during the world's late update and,
 * when asked, submits the camera, light and visible items to a renderer. Of creates the scene on
 * first use and returns that same one afterwards. Simulation and submission are separate, so
 * submitting never advances an effect.
 */
#include "engine/render/RenderScene.h"

#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace Engine {

namespace {
struct RenderSceneSlot {
    std::unique_ptr<RenderScene> scene;
};
}  // namespace

RenderScene::RenderScene(World& world) : world_(world) {
    // The callback captures this, so the scene must keep its address and outlive the calls; Of
    // holds it through a unique_ptr. A second scene on the same world would advance every effect
    // twice per frame.
    world.AddSystem(FramePhase::LateUpdate, [this] { AdvanceEffects(world_.DeltaTime()); });
}

RenderScene& RenderScene::Of(World& world) {
    auto& slot = world.Global<RenderSceneSlot>();
    if (!slot.scene) slot.scene = std::make_unique<RenderScene>(world);
    return *slot.scene;
}

void RenderScene::AdvanceEffects(float dt) {
    for (ParticleEffect* effect : world_.FindObjectsOfType<ParticleEffect>()) effect->Simulate(dt);
}

void RenderScene::Submit(Renderer& renderer, glm::ivec2 screenSize) {
    (void)screenSize;
    if (CameraComponent* camera = CameraComponent::Main()) {
        renderer.SetCamera(camera->View());
        renderer.SetClearColor(camera->clearColor);
    }
    if (DirectionalLight* light = world_.FindObjectOfType<DirectionalLight>()) {
        // Starting from the current lighting keeps the ambient and fog values, as the light
        // supplies only direction and color.
        SceneLighting lighting = renderer.Lighting();
        lighting.lightDirection = light->GetTransform().Forward();
        lighting.lightColor = light->color * light->intensity;
        renderer.SetLighting(lighting);
    }
    for (MeshRenderer* mesh : world_.FindObjectsOfType<MeshRenderer>()) {
        if (!mesh->Enabled()) continue;
        renderer.Submit(mesh->primitive, mesh->GetTransform().LocalToWorldMatrix(), mesh->color);
    }
    for (ParticleEffect* effect : world_.FindObjectsOfType<ParticleEffect>()) {
        if (effect->Enabled() && effect->IsAlive()) renderer.SubmitParticles(*effect->System());
    }
    for (LineRenderer* line : world_.FindObjectsOfType<LineRenderer>()) {
        if (line->Enabled() && line->PositionCount() >= 2) renderer.SubmitLine(line->WorldStrip());
    }
    for (WorldBarRenderer* bar : world_.FindObjectsOfType<WorldBarRenderer>()) {
        if (bar->Enabled()) renderer.SubmitBar(bar->Bar());
    }
}

}  // namespace Engine
