/*
 * Turns scene components into what gets drawn: strips, bars and camera views are filled in afresh
 * on each call, while a particle effect owns a live system. That system is built from a preset
 * plus overrides, and both Play and Simulate copy the object's transform into it before using it.
 * With no system yet, Stop and Simulate do nothing and Duration gives 0.
 */
#include "engine/render/SceneRenderers.h"

#include "engine/platform/Random.h"
#include "engine/render/ParticlePresets.h"
#include "engine/render/RenderScene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace Engine {

SIEGEDROP_REGISTER_COMPONENT(MeshRenderer);
SIEGEDROP_REGISTER_COMPONENT(ParticleEffect);
SIEGEDROP_REGISTER_COMPONENT(LineRenderer);
SIEGEDROP_REGISTER_COMPONENT(WorldBarRenderer);
SIEGEDROP_REGISTER_COMPONENT(CameraComponent);
SIEGEDROP_REGISTER_COMPONENT(DirectionalLight);

// Overrides are merged into the preset as JSON and parsed again, so the final combination is
// checked, not the overrides alone. By merge-patch rules a null removes the preset's key, nested
// objects merge and arrays are replaced whole. Each build takes one number from the world's random
// as its seed.
void ParticleEffect::Build() {
    auto base = ParticlePresets::Find(preset);
    if (!base) {
        ReadContext ctx;
        ctx.object = Object().Name();
        ctx.component = std::string(ComponentName);
        ctx.field = "preset";
        ctx.Fail(fmt::format("no particle preset \"{}\"", preset));
    }
    ParticleEmitterSettings chosen = *base;
    if (settings.is_object() && !settings.empty()) {
        Json merged = base->ToJson();
        merged.merge_patch(settings);
        std::string error;
        auto parsed = ParticleEmitterSettings::FromJson(merged, error);
        if (!parsed) {
            ReadContext ctx;
            ctx.object = Object().Name();
            ctx.component = std::string(ComponentName);
            ctx.field = "settings";
            ctx.Fail(error);
        }
        chosen = *parsed;
    }
    system_ =
        std::make_unique<ParticleSystem>(chosen, static_cast<std::uint32_t>(GetWorld().GetRandom().Range(1, 1 << 30)));
}

void ParticleEffect::OnCreated() {
    Build();
    RenderScene::Of(GetWorld());  // effects advance even without a window
}

void ParticleEffect::OnEnabled() {
    if (playOnAwake) Play();
}

void ParticleEffect::OnDisabled() {
    if (system_) system_->Stop(true);
}

// The transform is set first because Simulate skips a system that is not alive, so the last one
// set may be out of date.
void ParticleEffect::Play() {
    if (!system_) Build();
    system_->SetTransform(GetTransform().Position(), GetTransform().Rotation());
    system_->Play();
}

void ParticleEffect::Stop(bool clear) {
    if (system_) system_->Stop(clear);
}

float ParticleEffect::Duration() const {
    return system_ ? system_->Settings().duration : 0.0f;
}

void ParticleEffect::Simulate(float dt) {
    if (!system_ || !system_->IsAlive()) return;
    system_->SetTransform(GetTransform().Position(), GetTransform().Rotation());
    system_->Simulate(dt);
}

// Only the points are transformed; the width stays as given, whatever the object's scale.
LineStrip LineRenderer::WorldStrip() const {
    LineStrip strip;
    strip.width = width;
    strip.color = color;
    for (const auto& p : points) strip.points.push_back(useWorldSpace ? p : GetTransform().TransformPoint(p));
    return strip;
}

WorldBar WorldBarRenderer::Bar() const {
    WorldBar bar;
    bar.center = GetTransform().Position();
    bar.size = size;
    bar.fill = fill;
    bar.backgroundColor = backgroundColor;
    bar.fillColor = fillColor;
    return bar;
}

Camera CameraComponent::View() const {
    Camera camera;
    camera.position = GetTransform().Position();
    camera.rotation = GetTransform().Rotation();
    camera.fieldOfView = fieldOfView;
    camera.nearPlane = nearPlane;
    camera.farPlane = farPlane;
    return camera;
}

// A tagged object whose camera is absent or inactive is passed over. If none qualifies, the tag no
// longer matters.
CameraComponent* CameraComponent::Main() {
    World& world = World::Current();
    for (SceneObject* o : world.FindAllWithTag("MainCamera")) {
        if (auto* c = o->GetComponent<CameraComponent>(); c && c->IsActiveAndEnabled()) return c;
    }
    return world.FindObjectOfType<CameraComponent>();
}

}  // namespace Engine
