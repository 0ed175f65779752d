#include <benchmark/benchmark.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundBankReader.h"

namespace {

const std::string kBankPath = std::string(SIEGEDROP_SOURCE_DIR) + "/assets/audio/soundbank.json";

// Start-up cost of the game's sounds: reading the bank and synthesising every clip and
// both music tracks (spread over threads). Target: well under a second.
void BM_SoundBankStartUp(benchmark::State& state) {
    for (auto _ : state) {
        auto bank = Engine::SoundBank::LoadFromFile(kBankPath);
        benchmark::DoNotOptimize(bank);
    }
}
BENCHMARK(BM_SoundBankStartUp)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same work on one thread: the CPU time the bank costs on a single slow core.
void BM_SoundBankOneThread(benchmark::State& state) {
    std::ifstream file(kBankPath);
    const auto bank = Engine::SoundBankReader::Read(nlohmann::json::parse(file), kBankPath);
    for (auto _ : state) {
        for (const auto& [name, sound] : bank.sounds) {
            for (const auto& variant : sound.variants)
                benchmark::DoNotOptimize(sound.RenderVariant(bank.sampleRate, variant));
        }
        for (const auto& [name, track] : bank.tracks) benchmark::DoNotOptimize(track.Render(bank.sampleRate));
    }
}
BENCHMARK(BM_SoundBankOneThread)->Unit(benchmark::kMillisecond);

// Mixing cost of a busy moment: 2 music players and 16 overlapping effects, per 10 ms block.
void BM_LoopbackMixBusyScene(benchmark::State& state) {
    auto device = Engine::AudioDevice::OpenLoopback(48000, 2);
    auto bank = Engine::SoundBank::LoadFromFile(kBankPath);
    Engine::AudioPlayer music(device), effects(device), placed(device);
    music.SetLoop(true);
    music.Play(*bank.Track("BattleMusic"));
    placed.SetSpatial(true);
    placed.SetPosition({3, 0, 5});
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 10 == 0) {
            effects.PlayOneShot(bank.Group("Rifleman").front(), 0.4f);
            placed.PlayOneShot(bank.Group("Tank").front(), 1.0f);
        }
        benchmark::DoNotOptimize(device->Render(480));
    }
}
BENCHMARK(BM_LoopbackMixBusyScene)->Unit(benchmark::kMicrosecond);

}  // namespace
