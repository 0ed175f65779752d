#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderItems.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"

SIEGEDROP_ENUM_NAMES(Engine::PrimitiveKind, "Box", "Sphere", "Cylinder", "Capsule", "Cone", "Plane");

namespace Engine {

// One coloured primitive drawn at its object's transform; a unit, a building or a turret is
// a small tree of these in its template.
class MeshRenderer : public Component {
    SIEGEDROP_COMPONENT("Engine.MeshRenderer")
public:
    PrimitiveKind primitive = PrimitiveKind::Box;
    glm::vec4 color{1.0f};

    void VisitFields(FieldVisitor& v) override {
        v("primitive", primitive);
        v("color", color);
    }
};

// A particle effect: its settings come from a named preset ("explosion", "blood", ...) with
// optional overrides; `Duration()` is the system's main duration. It is switched on by
// activating its object and playing it.
class ParticleEffect : public Component {
    SIEGEDROP_COMPONENT("Engine.ParticleEffect")
public:
    std::string preset = "smoke";
    Json settings;  // overrides of the preset's fields
    bool playOnAwake = false;

    void Play();
    void Stop(bool clear = false);
    bool IsPlaying() const { return system_ && system_->IsPlaying(); }
    bool IsAlive() const { return system_ && system_->IsAlive(); }
    float Duration() const;
    ParticleSystem* System() { return system_.get(); }
    void Simulate(float dt);

    void VisitFields(FieldVisitor& v) override {
        v("preset", preset, ParticleEmitterSettings::CheckPreset);
        v("settings", settings, ParticleEmitterSettings::CheckOverrides);
        v("playOnAwake", playOnAwake);
    }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Build();
    std::unique_ptr<ParticleSystem> system_;
};

// A polyline of two or more points (a laser beam), in world space or in its object's space.
class LineRenderer : public Component {
    SIEGEDROP_COMPONENT("Engine.LineRenderer")
public:
    std::vector<glm::vec3> points{glm::vec3(0.0f), glm::vec3(0, 0, 1)};
    float width = 0.1f;
    glm::vec4 color{1.0f};
    bool useWorldSpace = true;

    int PositionCount() const { return static_cast<int>(points.size()); }
    void SetPosition(int index, const glm::vec3& p) {
        if (index >= 0 && index < PositionCount()) points[index] = p;
    }
    LineStrip WorldStrip() const;

    void VisitFields(FieldVisitor& v) override {
        v("points", points, Between(-MaxCoordinate, MaxCoordinate));
        v("width", width, Between(0, MaxSize));
        v("color", color);
        v("useWorldSpace", useWorldSpace);
    }
};

// A bar that stands over its object in the world and faces the camera (health bars).
class WorldBarRenderer : public Component {
    SIEGEDROP_COMPONENT("Engine.WorldBar")
public:
    glm::vec2 size{2.0f, 0.25f};
    float fill = 1.0f;
    glm::vec4 backgroundColor{0.1f, 0.1f, 0.1f, 0.8f};
    glm::vec4 fillColor{0.85f, 0.2f, 0.15f, 1.0f};

    WorldBar Bar() const;

    void VisitFields(FieldVisitor& v) override {
        v("size", size, Between(0, 100));
        v("fill", fill, Share);
        v("backgroundColor", backgroundColor);
        v("fillColor", fillColor);
    }
};

// The camera that draws the scene; the one tagged "MainCamera" is the main camera.
class CameraComponent : public Component {
    SIEGEDROP_COMPONENT("Engine.Camera")
public:
    float fieldOfView = 60.0f;
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
    glm::vec4 clearColor{0.55f, 0.75f, 0.95f, 1.0f};

    Camera View() const;
    // A ray from a screen point (pixels, origin top left) into the world.
    Ray ScreenPointToRay(const glm::vec2& pixel, glm::ivec2 screenSize) const {
        return View().ScreenPointToRay(pixel, screenSize);
    }
    static CameraComponent* Main();

    void VisitFields(FieldVisitor& v) override {
        v("fieldOfView", fieldOfView, Between(1, 179));
        v("nearPlane", nearPlane, Positive(MaxSize));
        v("farPlane", farPlane, Positive(MaxCoordinate));
        v("clearColor", clearColor);
    }
};

// The sun: its object's forward is the way the light travels.
class DirectionalLight : public Component {
    SIEGEDROP_COMPONENT("Engine.Light")
public:
    glm::vec3 color{0.85f, 0.82f, 0.75f};
    float intensity = 1.0f;

    void VisitFields(FieldVisitor& v) override {
        v("color", color, Between(0, 16));
        v("intensity", intensity, Between(0, 16));
    }
};

}  // namespace Engine
