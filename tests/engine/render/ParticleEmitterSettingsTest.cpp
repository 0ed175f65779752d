/*
 * Checks how particle emitter settings are read from JSON and written back, how a file builds on a
 * named preset, and how the preset registry guards its names. TestBurst supplies the sample
 * settings, and TestBurstName registers them for the tests that refer to a preset by name.
 * FromJson reports a refusal through an empty result and an error text, while the registry throws.
 */
#include "engine/render/ParticleEmitterSettings.h"

#include "engine/render/ParticlePresets.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace {

using nlohmann::json;

// A one-shot burst named as a data file would name a look.
Engine::ParticleEmitterSettings TestBurst() {
    Engine::ParticleEmitterSettings s;
    s.duration = 0.8f;
    s.emissionRate = 0.0f;
    s.bursts = {{0.0f, 20}, {0.3f, 10}};
    s.lifetime = {0.4f, 0.9f};
    s.startSpeed = {4.0f, 10.0f};
    s.shape = Engine::ParticleShape::Sphere;
    s.startColors = {{1.0f, 0.3f, 0.3f, 1.0f}, {0.3f, 1.0f, 0.4f, 1.0f}};
    s.sizeOverLife = {{0.0f, 0.6f}, {0.3f, 1.2f}, {1.0f, 0.4f}};
    s.blend = Engine::ParticleBlend::Additive;
    return s;
}

// The registry is shared by all tests in the process and Add throws on a name already taken, so
// the preset is added only once. Tests can then run alone or in any order.
const char* TestBurstName() {
    if (!Engine::ParticlePresets::Find("testBurst")) Engine::ParticlePresets::Add("testBurst", TestBurst());
    return "testBurst";
}

TEST(ParticleEmitterSettings, JsonRoundTripKeepsEveryField) {
    Engine::ParticleEmitterSettings s = TestBurst();
    s.shapeRadius = 0.7f;
    std::string error;
    const auto back = Engine::ParticleEmitterSettings::FromJson(s.ToJson(), error);
    ASSERT_TRUE(back) << error;
    // The settings are compared through their JSON form, field by field.
    EXPECT_EQ(back->ToJson(), s.ToJson());
}

TEST(ParticleEmitterSettings, PresetWithOverrides) {
    std::string error;
    json file = json::parse(R"({"duration": 1.5, "lifetime": 0.3, "blend": "alpha",
                                "colorOverLife": [[0, [1, 0, 0]], [1, [0, 0, 1, 0]]]})");
    // The preset has to be applied before the other fields wherever its key stands: json sorts
    // keys, so "blend" and "duration" come ahead of "preset".
    file["preset"] = TestBurstName();
    const auto s = Engine::ParticleEmitterSettings::FromJson(file, error);
    ASSERT_TRUE(s) << error;
    EXPECT_FLOAT_EQ(s->duration, 1.5f);
    // A single number stands for a range whose ends are equal.
    EXPECT_FLOAT_EQ(s->lifetime.min, 0.3f);
    EXPECT_FLOAT_EQ(s->lifetime.max, 0.3f);
    EXPECT_EQ(s->blend, Engine::ParticleBlend::Alpha);
    EXPECT_EQ(s->bursts.size(), 2u) << "the rest comes from the preset";
    // Red falls from 1 at time 0 to 0 at time 1, so halfway it is 0.5.
    EXPECT_FLOAT_EQ(s->colorOverLife.Evaluate(0.5f).x, 0.5f);
    EXPECT_FLOAT_EQ(s->colorOverLife.Evaluate(0.0f).w, 1.0f) << "a colour without alpha is opaque";
}

TEST(ParticleEmitterSettings, BadValuesAreRefusedNamingTheField) {
    struct Case {
        const char* json;
        const char* mentions;
    };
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
        // The message must name the offending field or word, so that a typo such as "emisionRate"
        // can be found in the data file.
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.json << " -> " << error;
    }
}

TEST(ParticlePresets, KeepTheirNamesExactAndUnique) {
    const std::string name = TestBurstName();
    EXPECT_TRUE(Engine::ParticlePresets::Find(name));
    EXPECT_FALSE(Engine::ParticlePresets::Find("TestBurst")) << "names are exact";
    EXPECT_THROW(Engine::ParticlePresets::Add(name, {}), std::invalid_argument);
    EXPECT_THROW(Engine::ParticlePresets::Add("", {}), std::invalid_argument);
    // The refused Add carried default settings; finding both bursts of TestBurst shows that they
    // did not overwrite the entry.
    EXPECT_EQ(Engine::ParticlePresets::Find(name)->bursts.size(), 2u) << "a refused preset changes nothing";
}

}  // namespace
