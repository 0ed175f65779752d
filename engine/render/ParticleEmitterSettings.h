#pragma once

#include "engine/render/KeyframeCurve.h"
#include "engine/scene/Fields.h"

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

struct FloatRange {
    float min = 1.0f;
    float max = 1.0f;
};

struct ParticleBurst {
    float time = 0.0f;  // seconds into each cycle of the system's duration
    int count = 10;

    void VisitFields(FieldVisitor& v) {
        v.Require({"time", "count"});
        v("time", time, Seconds);
        v("count", count, Between(0, 10000));
    }
};

// Cone: directions within coneAngle of the emitter's forward (+Z), starting on a disc of
// shapeRadius. Sphere: any direction, starting inside a ball of shapeRadius.
enum class ParticleShape { Cone, Sphere };
enum class ParticleBlend { Alpha, Additive };

}  // namespace Engine

SIEGEDROP_ENUM_NAMES(Engine::ParticleShape, "cone", "sphere");
SIEGEDROP_ENUM_NAMES(Engine::ParticleBlend, "alpha", "additive");

namespace Engine {

// Everything that makes one particle effect look the way it does. Templates carry it as
// JSON: the field names below, optionally on top of a named preset ("preset": "flame").
struct ParticleEmitterSettings {
    float duration = 1.0f;  // seconds of one cycle; a non-looping system stops emitting after it
    bool looping = false;
    float emissionRate = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;
    FloatRange lifetime{1.0f, 1.0f};
    FloatRange startSpeed{1.0f, 1.0f};
    FloatRange startSize{0.3f, 0.3f};
    std::vector<glm::vec4> startColors{glm::vec4(1.0f)};  // each particle picks one at random
    ParticleShape shape = ParticleShape::Cone;
    float coneAngle = 25.0f;  // degrees from the forward axis
    float shapeRadius = 0.0f;
    FloatCurve sizeOverLife{{0.0f, 1.0f}};
    ColorGradient colorOverLife{{0.0f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)}};
    float gravity = 0.0f;  // multiples of 9.81 m/s² pulling down (negative floats up)
    float drag = 0.0f;     // fraction of speed lost per second
    int maxParticles = 1000;
    ParticleBlend blend = ParticleBlend::Alpha;

    // The fields as templates name them, with the values each accepts.
    void VisitFields(FieldVisitor& v);

    // Reads settings from a template's JSON, on top of the preset it names; a bad value fails
    // through the context, naming the field.
    static ParticleEmitterSettings Read(const nlohmann::json& json, ReadContext& ctx);
    // The same for callers without a file at hand: on a bad value returns nothing and sets
    // error to a message naming the field.
    static std::optional<ParticleEmitterSettings> FromJson(const nlohmann::json& json, std::string& error);
    nlohmann::json ToJson() const;

    // Checks of a particle effect's fields as its file is read: a preset name, and
    // settings to lay over the preset.
    static void CheckPreset(const std::string& preset, ReadContext& ctx);
    static void CheckOverrides(const nlohmann::json& overrides, ReadContext& ctx);
};

}  // namespace Engine
