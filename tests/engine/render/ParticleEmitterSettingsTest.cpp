/*
 * Checks how emitter settings are read from and written to JSON, and that the built-in presets
 * work in a running ParticleSystem. FromJson starts from the named preset if there is one, applies
 * the given fields on top, and returns an empty result with a message in error when a value is
 * bad. The presets go through the same path, so the limits FromJson sets also bind them.
 */
#include "engine/render/ParticleEmitterSettings.h"

#include "engine/render/ParticlePresets.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

TEST(ParticleEmitterSettings, JsonRoundTripKeepsEveryField) {
    Engine::ParticleEmitterSettings s = Engine::ParticlePresets::Fireworks();
    s.shapeRadius = 0.7f;
    std::string error;
    const auto back = Engine::ParticleEmitterSettings::FromJson(s.ToJson(), error);
    ASSERT_TRUE(back) << error;
    // Compared as JSON, which covers the fields ToJson writes.
    EXPECT_EQ(back->ToJson(), s.ToJson());
}

TEST(ParticleEmitterSettings, PresetWithOverrides) {
    std::string error;
    // A single number for lifetime sets min and max alike, and a three-channel colour gets alpha
    // 1. Halfway between red and blue the red channel is 1 + (0 - 1) * 0.5 = 0.5.
    const auto s = Engine::ParticleEmitterSettings::FromJson(
        json::parse(R"({"preset": "explosion", "duration": 1.5, "lifetime": 0.3, "blend": "alpha",
                        "colorOverLife": [[0, [1, 0, 0]], [1, [0, 0, 1, 0]]]})"),
        error);
    ASSERT_TRUE(s) << error;
    EXPECT_FLOAT_EQ(s->duration, 1.5f);
    EXPECT_FLOAT_EQ(s->lifetime.min, 0.3f);
    EXPECT_FLOAT_EQ(s->lifetime.max, 0.3f);
    EXPECT_EQ(s->blend, Engine::ParticleBlend::Alpha);
    EXPECT_EQ(s->bursts.size(), Engine::ParticlePresets::Explosion().bursts.size()) << "the rest comes from the preset";
    EXPECT_FLOAT_EQ(s->colorOverLife.Evaluate(0.5f).x, 0.5f);
    EXPECT_FLOAT_EQ(s->colorOverLife.Evaluate(0.0f).w, 1.0f) << "a colour without alpha is opaque";
}

TEST(ParticleEmitterSettings, BadValuesAreRefusedNamingTheField) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    // Bad input is refused, not clamped or skipped: a misspelt key, a range with min above max or
    // a gradient time of 2 each fail the whole read.
    const Case cases[] = {
        {R"({"duration": -1})", "duration"},
        {R"({"duration": "long"})", "duration"},
        {R"({"lifetime": [2, 1]})", "lifetime"},
        {R"({"blend": "glow"})", "blend"},
        {R"({"shape": 3})", "shape"},
        {R"({"emisionRate": 5})", "emisionRate"},
        {R"({"preset": "sparkles"})", "sparkles"},
        {R"({"bursts": [{"time": 0}]})", "bursts"},
        {R"({"colorOverLife": [[2, [1, 1, 1]]]})", "colorOverLife"},
        {R"({"colorOverLife": [[0, [1, 1]]]})", "colorOverLife"},
        {R"({"startColors": []})", "startColors"},
        {R"({"maxParticles": 1e9})", "maxParticles"},
        {R"([1, 2])", "object"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Engine::ParticleEmitterSettings::FromJson(json::parse(c.json), error)) << c.json;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.json << " -> " << error;
    }
}

TEST(ParticlePresets, EveryNamedLookEmitsAndOneShotsFinish) {
    const auto names = Engine::ParticlePresets::Names();
    // Adding or removing a preset means changing this count.
    EXPECT_EQ(names.size(), 7u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const auto settings = Engine::ParticlePresets::Find(name);
        ASSERT_TRUE(settings);
        std::string error;
        ASSERT_TRUE(Engine::ParticleEmitterSettings::FromJson(settings->ToJson(), error)) << error;
        Engine::ParticleSystem system(*settings);
        system.Play();
        std::size_t most = 0;
        for (int frame = 0; frame < 30; ++frame) {
            system.Simulate(1.0f / 60.0f);
            // The peak is kept because a short-lived effect may have no particles left by the end
            // of the half second.
            most = std::max(most, system.ParticleCount());
        }
        EXPECT_GT(most, 0u);
        for (int frame = 0; frame < 600; ++frame) system.Simulate(1.0f / 60.0f);
        // 30 + 600 frames make 10.5 seconds, by which a one-shot must have stopped while a looping
        // preset still plays.
        EXPECT_EQ(system.IsPlaying(), settings->looping) << "after ten seconds";
    }
    EXPECT_FALSE(Engine::ParticlePresets::Find("Flame")) << "names are exact";
}

}  // namespace
