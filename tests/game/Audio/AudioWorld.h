#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/Analytics/AnalyticsServices.h"
#include "game/Audio/AudioManager.h"
#include "game/Audio/AudioSource.h"
#include "game/Audio/GameAudio.h"
#include "game/Audio/SoundLibrary.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/game/Utils/TempAssets.h"

namespace AudioTesting {

constexpr int kRate = 48000;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSamplesPerFrame = kRate / 60;
// The level of a sine of amplitude 0.5 at full volume.
constexpr float kSineRms = 0.5f / 1.41421356f;

inline Engine::AudioClip Tone(float frequency, float seconds = 1.0f) {
    return AudioTest::Sine(frequency, 0.5f, seconds, kRate);
}

// A world that plays into a mono loopback device, keeps its settings in a temporary folder,
// and renders the sound frame by frame as it steps.
struct AudioRig {
    GameTesting::TempFolder data;
    Engine::World world;
    std::shared_ptr<Engine::AudioDevice> device = Engine::AudioDevice::OpenLoopback(kRate, 1);

    AudioRig() {
        Audio::GameAudio::UseDevice(world, device);
        Audio::GameAudio::Of(world).UseSettingsFolder(data.Path());
        Analytics::AnalyticsServices::Of(world).UseFolder(data.Path());
    }

    // The audio services object as the game's template builds it: the library's groups are
    // set before anything is created.
    Audio::AudioManager& MakeAudioManager(std::vector<Audio::SoundLibrary::SoundGroup> groups = {}) {
        Engine::SceneObject& object = world.CreateObject("AudioManager");
        object.SetActive(false);
        object.AddComponent<Audio::SoundLibrary>().SetSoundGroups(std::move(groups));
        auto& manager = object.AddComponent<Audio::AudioManager>();
        object.SetActive(true);
        return manager;
    }

    // Settings as a later run of the game would read them from the file.
    Engine::SettingsStore StoredSettings() const { return Engine::SettingsStore(data.Path()); }

    void StoreSetting(const std::string& key, int value) const {
        Engine::SettingsStore store(data.Path());
        store.SetInt(key, value);
        ASSERT_TRUE(store.Save());
    }

    // Steps the world and renders what each frame plays.
    std::vector<float> Listen(float seconds) {
        std::vector<float> samples;
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            world.Step(kFrame);
            const auto chunk = device->Render(kSamplesPerFrame);
            samples.insert(samples.end(), chunk.begin(), chunk.end());
        }
        return samples;
    }

    float ListenRms(float seconds) { return AudioTest::Rms(Listen(seconds)); }
};

struct AudioWorld : ::testing::Test, AudioRig {};

}  // namespace AudioTesting
