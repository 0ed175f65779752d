#include "game/Core/ParticleLooks.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/ParticlePresets.h"
#include "engine/render/ParticleSystem.h"

// Every look the templates may name is there, reads back from its own file form, emits, and a
// one-shot look finishes while a looping one keeps going.
TEST(ParticleLooks, EveryNamedLookEmitsAndOneShotsFinish) {
    for (const char* name : {"muzzleFlash", "flame", "smoke", "explosion", "blood", "fireworks", "laserGlow"}) {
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
            most = std::max(most, system.ParticleCount());
        }
        EXPECT_GT(most, 0u);
        for (int frame = 0; frame < 600; ++frame) system.Simulate(1.0f / 60.0f);
        EXPECT_EQ(system.IsPlaying(), settings->looping) << "after ten seconds";
    }
}
