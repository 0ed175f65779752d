// Renders the sound bank as the game would play it into a WAV file, for listening and
// for `sox FILE -n stat`: the menu track fading in, a crossfade to the battle track, every
// effect over it at the level the game asks for, and two positioned shots left and right.
//
//   render_audio OUT.wav [--bank assets/audio/soundbank.json] [--clips DIR]
//
// --clips also writes every clip of the bank alone into DIR, as "<Name>_<take>.wav".

#include <chrono>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/WavFile.h"

namespace {

constexpr int kSampleRate = 48000;
constexpr int kBlockFrames = kSampleRate / 100;
constexpr float kMasterVolume = 0.7f;

struct Cue {
    float time;
    std::string sound;
    float volume;
};

// The game's effects, with the volume each is played at.
const std::vector<Cue> kEffects = {
    {9.0f, "Rifleman", 0.4f},       {9.3f, "Rifleman", 0.4f},        {9.6f, "Rifleman", 0.4f},
    {10.0f, "Flamethrower", 0.85f}, {11.0f, "HeavyInfantryman", 1},  {12.0f, "Rocketman", 1},
    {13.0f, "Tank", 1},             {14.0f, "WarRobot", 1},          {14.5f, "TurretShot", 0.8f},
    {15.0f, "TurretCannon", 0.8f},  {15.5f, "TurretFreeze", 0.8f},   {16.0f, "Airstrike", 6.7f},
    {18.0f, "Nuke", 8.0f},          {21.5f, "Supernova", 1},         {23.0f, "Mine", 1},
    {24.0f, "TrapHole", 1},         {25.0f, "Booster", 1},           {26.0f, "ButtonClick", 1},
    {26.2f, "ButtonClick", 1},
};

float Clamp01(float value) { return value < 0 ? 0 : (value > 1 ? 1 : value); }

// Clip names come from the bank file, so they are reduced to safe file-name characters.
std::string FileNameFor(const std::string& clipName) {
    std::string name;
    for (char c : clipName) {
        const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        name += safe ? c : '_';
    }
    return name + ".wav";
}

void WriteEveryClip(const Engine::SoundBank& bank, const std::string& directory) {
    auto write = [&](const Engine::AudioClip& clip) {
        Engine::WavFile::Write(directory + "/" + FileNameFor(clip.Name()), clip.Samples(), 1, clip.SampleRate());
    };
    for (const auto& name : bank.GroupNames()) {
        for (const auto& clip : bank.Group(name)) write(clip);
    }
    for (const auto& name : bank.TrackNames()) write(*bank.Track(name));
}

constexpr const char* kUsage = "usage: render_audio OUT.wav [--bank soundbank.json] [--clips DIR]\n";

}  // namespace

int main(int argc, char** argv) {
    std::string output;
    std::string clipsDirectory;
    std::string bankPath = std::string(SIEGEDROP_SOURCE_DIR) + "/assets/audio/soundbank.json";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--bank" && i + 1 < argc) {
            bankPath = argv[++i];
        } else if (arg == "--clips" && i + 1 < argc) {
            clipsDirectory = argv[++i];
        } else if (output.empty() && !arg.empty() && arg[0] != '-') {
            output = arg;
        } else {
            std::fprintf(stderr, "%s", kUsage);
            return 2;
        }
    }
    if (output.empty()) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }

    try {
        const auto started = std::chrono::steady_clock::now();
        const Engine::SoundBank bank = Engine::SoundBank::LoadFromFile(bankPath);
        const double synthMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        std::printf("synthesised %zu sounds and %zu tracks in %.1f ms\n", bank.GroupNames().size(),
                    bank.TrackNames().size(), synthMs);
        if (!clipsDirectory.empty()) WriteEveryClip(bank, clipsDirectory);

        auto device = Engine::AudioDevice::OpenLoopback(kSampleRate, 2);
        Engine::AudioPlayer menu(device), battle(device), effects(device), positioned(device);
        positioned.SetSpatial(true);
        effects.SetVolume(1.0f);
        const Engine::AudioClip* menuTrack = bank.Track("MenuMusic");
        const Engine::AudioClip* battleTrack = bank.Track("BattleMusic");
        if (!menuTrack || !battleTrack) throw std::runtime_error("the bank lacks MenuMusic or BattleMusic");

        menu.Play(*menuTrack);
        menu.SetLoop(true);
        const float crossfadeAt = 8.0f;
        bool battleStarted = false;
        std::size_t nextCue = 0;
        int positionedShots = 0;

        std::vector<float> mix;
        const float totalSeconds = 28.5f;
        for (int block = 0; block * kBlockFrames < totalSeconds * kSampleRate; ++block) {
            const float now = static_cast<float>(block * kBlockFrames) / kSampleRate;
            menu.SetVolume(kMasterVolume * Clamp01(now) * (1.0f - Clamp01(now - crossfadeAt)));
            if (!battleStarted && now >= crossfadeAt) {
                battle.Play(*battleTrack);
                battle.SetLoop(true);
                battleStarted = true;
            }
            battle.SetVolume(kMasterVolume * Clamp01(now - crossfadeAt));
            while (nextCue < kEffects.size() && kEffects[nextCue].time <= now) {
                const auto& group = bank.Group(kEffects[nextCue].sound);
                if (group.empty()) throw std::runtime_error("the bank lacks " + kEffects[nextCue].sound);
                effects.PlayOneShot(group[nextCue % group.size()], kMasterVolume * kEffects[nextCue].volume);
                ++nextCue;
            }
            if (positionedShots < 2 && now >= 27.0f + positionedShots * 0.5f) {
                positioned.SetPosition({positionedShots == 0 ? -4.0f : 4.0f, 0.0f, 2.0f});
                positioned.PlayOneShot(bank.Group("TurretShot").front(), kMasterVolume * 0.8f * 5.0f);
                ++positionedShots;
            }
            const auto samples = device->Render(kBlockFrames);
            mix.insert(mix.end(), samples.begin(), samples.end());
        }
        Engine::WavFile::Write(output, mix, 2, kSampleRate);
        std::printf("wrote %s (%.1f s, stereo, %d Hz)\n", output.c_str(), totalSeconds, kSampleRate);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "render_audio: %s\n", error.what());
        return 1;
    }
    return 0;
}
