// Renders the sound bank as the game would play it, for listening and for `sox FILE -n stat`:
// the menu track fading in, a crossfade to the battle track, effects over it at the level the
// game asks for, and two positioned shots left and right.
//
//   render_audio OUT.wav [--bank assets/audio/soundbank.json] [--clips DIR]
//   render_audio --wave-backend [--bank assets/audio/soundbank.json]
//   render_audio --report [--bank assets/audio/soundbank.json]
//
// The first form mixes the whole programme (every effect of the bank) through OpenAL's
// loopback device into OUT.wav, faster than real time. --clips also writes every clip of the
// bank alone into DIR, as "<Name>_<take>.wav".
//
// --report prints a line per sound (its first take) and per music track, at the level the
// game plays it: length, peak, the loudest 100 ms weighted as the ear hears it (LUFS, as one
// channel), the share of its energy below 150 Hz, which a phone's speaker does not play, and
// the share in 1-5 kHz, the presence band that makes it sound bright.
//
// --wave-backend plays a shorter programme (about 12 s) in real time on the default device,
// as the game does. Run it with ALSOFT_CONF naming a config whose driver is OpenAL Soft's wave
// writer, and that writer records what a player would hear (scripts/listen-wave.sh does this).

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/LoudnessMeter.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/WavFile.h"

namespace {

constexpr int kSampleRate = 48000;
constexpr float kBlockSeconds = 0.01f;
// The game's master volume (the AudioManager's, as the audio services set it).
constexpr float kMasterVolume = 1.0f;

struct Cue {
    float time;
    std::string sound;
    float volume;
};

// What is played when: the track crossfade, the effects with the volume each is played at,
// and when the two positioned shots go off.
struct Programme {
    float crossfadeAt;
    std::vector<Cue> effects;
    float firstPositionedShotAt;
    float totalSeconds;
};

const Programme kFullProgramme = {
    8.0f,
    {
        {9.0f, "Rifleman", 0.4f},
        {9.3f, "Rifleman", 0.4f},
        {9.6f, "Rifleman", 0.4f},
        {10.0f, "Flamethrower", 0.85f},
        {11.0f, "HeavyInfantryman", 1},
        {12.0f, "Rocketman", 1},
        {13.0f, "Tank", 1},
        {14.0f, "WarRobot", 1},
        {14.5f, "TurretShot", 0.8f},
        {15.0f, "TurretCannon", 0.8f},
        {15.5f, "TurretFreeze", 0.8f},
        {16.0f, "Airstrike", 6.7f},
        {18.0f, "Nuke", 8.0f},
        {21.5f, "Supernova", 1},
        {23.0f, "Mine", 1},
        {24.0f, "TrapHole", 1},
        {25.0f, "Booster", 1},
        {26.0f, "ButtonClick", 1},
        {26.2f, "ButtonClick", 1},
        {26.4f, "DropThump", 1},
        {26.6f, "CoinTick", 1},
    },
    27.0f,
    28.5f,
};

// A battle in miniature, short enough to sit through in real time.
const Programme kShortProgramme = {
    4.0f,
    {
        {5.0f, "Rifleman", 0.4f},
        {5.3f, "Rifleman", 0.4f},
        {5.6f, "Rifleman", 0.4f},
        {6.0f, "Flamethrower", 0.85f},
        {7.0f, "Tank", 1},
        {7.6f, "TurretCannon", 0.8f},
        {8.0f, "Airstrike", 6.7f},
        {9.3f, "Supernova", 1},
        {10.2f, "ButtonClick", 1},
    },
    10.8f,
    12.0f,
};

float Clamp01(float value) {
    return value < 0 ? 0 : (value > 1 ? 1 : value);
}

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
        Engine::WavFile::Write(directory + "/" + FileNameFor(clip.Name()), clip.FloatSamples(), 1, clip.SampleRate());
    };
    for (const auto& name : bank.GroupNames()) {
        for (const auto& clip : bank.Group(name)) write(clip);
    }
    for (const auto& name : bank.TrackNames()) write(*bank.Track(name));
}

// Plays the programme on the device. endOfBlock runs after the cues of each block of
// kBlockSeconds and moves time on: by mixing the block (loopback) or by waiting for it to
// pass (a real device).
void Play(const Programme& programme, const Engine::SoundBank& bank, const std::shared_ptr<Engine::AudioDevice>& device,
          const std::function<void(float blockStart)>& endOfBlock) {
    Engine::AudioPlayer menu(device), battle(device), effects(device), positioned(device);
    positioned.SetSpatial(true);
    effects.SetVolume(1.0f);
    const Engine::AudioClip* menuTrack = bank.Track("MenuMusic");
    const Engine::AudioClip* battleTrack = bank.Track("BattleMusic");
    if (!menuTrack || !battleTrack) throw std::runtime_error("the bank lacks MenuMusic or BattleMusic");

    menu.Play(*menuTrack);
    menu.SetLoop(true);
    bool battleStarted = false;
    std::size_t nextCue = 0;
    int positionedShots = 0;
    const int blocks = static_cast<int>(programme.totalSeconds / kBlockSeconds + 0.5f);
    for (int block = 0; block < blocks; ++block) {
        const float now = static_cast<float>(block) * kBlockSeconds;
        menu.SetVolume(kMasterVolume * Clamp01(now) * (1.0f - Clamp01(now - programme.crossfadeAt)));
        if (!battleStarted && now >= programme.crossfadeAt) {
            battle.Play(*battleTrack);
            battle.SetLoop(true);
            battleStarted = true;
        }
        battle.SetVolume(kMasterVolume * Clamp01(now - programme.crossfadeAt));
        while (nextCue < programme.effects.size() && programme.effects[nextCue].time <= now) {
            const Cue& cue = programme.effects[nextCue];
            const auto& group = bank.Group(cue.sound);
            if (group.empty()) throw std::runtime_error("the bank lacks " + cue.sound);
            effects.PlayOneShot(group[nextCue % group.size()], kMasterVolume * cue.volume);
            ++nextCue;
        }
        if (positionedShots < 2 && now >= programme.firstPositionedShotAt + positionedShots * 0.5f) {
            positioned.SetPosition({positionedShots == 0 ? -4.0f : 4.0f, 0.0f, 2.0f});
            positioned.PlayOneShot(bank.Group("TurretShot").front(), kMasterVolume * 0.8f * 5.0f);
            ++positionedShots;
        }
        endOfBlock(now);
    }
}

void RenderThroughLoopback(const Engine::SoundBank& bank, const std::string& output) {
    auto device = Engine::AudioDevice::OpenLoopback(kSampleRate, 2);
    const int blockFrames = static_cast<int>(kSampleRate * kBlockSeconds);
    std::vector<float> mix;
    Play(kFullProgramme, bank, device, [&](float) {
        const auto samples = device->Render(blockFrames);
        mix.insert(mix.end(), samples.begin(), samples.end());
    });
    Engine::WavFile::Write(output, mix, 2, kSampleRate);
    std::printf("wrote %s (%.1f s, stereo, %d Hz)\n", output.c_str(), kFullProgramme.totalSeconds, kSampleRate);
}

void PlayOnDefaultDevice(const Engine::SoundBank& bank) {
    auto device = Engine::AudioDevice::OpenDefault();
    if (device->IsSilent()) {
        throw std::runtime_error(
            "no sound device could be opened (for the wave writer, set ALSOFT_CONF to a config with drivers=wave)");
    }
    std::printf("playing %.1f s in real time on the default device (%d Hz)\n", kShortProgramme.totalSeconds,
                device->SampleRate());
    std::fflush(stdout);
    const auto started = std::chrono::steady_clock::now();
    auto at = [&](float seconds) {
        return started +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    };
    Play(kShortProgramme, bank, device,
         [&](float blockStart) { std::this_thread::sleep_until(at(blockStart + kBlockSeconds)); });
    std::printf("played in %.2f s\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
}

// The volume the game plays a sound at: the programme's cue for it, as the game asks for it.
float GameVolumeOf(const std::string& sound) {
    for (const Cue& cue : kFullProgramme.effects) {
        if (cue.sound == sound) return cue.volume;
    }
    return 1.0f;
}

void PrintReportLine(const std::string& name, const Engine::AudioClip& clip, float volume) {
    volume *= clip.GetVoicing().level;
    std::vector<float> played = clip.FloatSamples();
    float peak = 0.0f;
    for (float& sample : played) {
        sample *= kMasterVolume * volume;
        peak = std::max(peak, std::abs(sample));
    }
    const double loudness = Engine::LoudnessMeter::LoudestMomentary(played, clip.SampleRate());
    const double low = Engine::LoudnessMeter::ShareOfEnergyBelow(played, clip.SampleRate(), 150.0);
    const double presence = Engine::LoudnessMeter::ShareOfEnergyBetween(played, clip.SampleRate(), 1000.0, 5000.0);
    std::printf("%-18s %6.2f %6.2f %6.2f %8.1f %7.0f %8.1f\n", name.c_str(), volume, clip.LengthSeconds(), peak,
                loudness, 100.0 * low, 100.0 * presence);
}

void PrintReport(const Engine::SoundBank& bank) {
    std::printf("%-18s %6s %6s %6s %8s %7s %8s\n", "clip", "volume", "sec", "peak", "LUFS100", "%<150Hz", "%1-5kHz");
    for (const auto& name : bank.GroupNames()) PrintReportLine(name, bank.Group(name).front(), GameVolumeOf(name));
    for (const auto& name : bank.TrackNames()) PrintReportLine(name, *bank.Track(name), 1.0f);
}

constexpr const char* kUsage =
    "usage: render_audio OUT.wav [--bank soundbank.json] [--clips DIR]\n"
    "       render_audio --wave-backend [--bank soundbank.json]\n"
    "       render_audio --report [--bank soundbank.json]\n";

// Installed, the sound bank lies beside the program (<prefix>/share/siegedrop/assets); in the
// build tree it is the source tree's.
std::string DefaultBank() {
    std::error_code ignored;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", ignored);
    const auto installed = program.parent_path().parent_path() / "share/siegedrop/assets/audio/soundbank.json";
    if (!program.empty() && std::filesystem::is_regular_file(installed, ignored)) return installed.string();
    return std::string(SIEGEDROP_SOURCE_DIR) + "/assets/audio/soundbank.json";
}

}  // namespace

int main(int argc, char** argv) {
    std::string output;
    std::string clipsDirectory;
    bool onDefaultDevice = false;
    bool report = false;
    std::string bankPath = DefaultBank();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--bank" && i + 1 < argc) {
            bankPath = argv[++i];
        } else if (arg == "--clips" && i + 1 < argc) {
            clipsDirectory = argv[++i];
        } else if (arg == "--report") {
            report = true;
        } else if (arg == "--wave-backend") {
            onDefaultDevice = true;
        } else if (output.empty() && !arg.empty() && arg[0] != '-') {
            output = arg;
        } else {
            std::fprintf(stderr, "%s", kUsage);
            return 2;
        }
    }
    const bool alone = onDefaultDevice || report;
    if (onDefaultDevice && report ? true : alone ? !output.empty() || !clipsDirectory.empty() : output.empty()) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }

    try {
        const auto started = std::chrono::steady_clock::now();
        const std::clock_t cpuStarted = std::clock();
        const Engine::SoundBank bank = Engine::SoundBank::LoadFromFile(bankPath);
        const double synthMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        const double synthCpuMs = 1000.0 * static_cast<double>(std::clock() - cpuStarted) / CLOCKS_PER_SEC;
        std::printf("synthesised %zu sounds and %zu tracks in %.1f ms (%.1f ms of CPU time)\n",
                    bank.GroupNames().size(), bank.TrackNames().size(), synthMs, synthCpuMs);
        if (!clipsDirectory.empty()) WriteEveryClip(bank, clipsDirectory);
        if (report) {
            PrintReport(bank);
        } else if (onDefaultDevice) {
            PlayOnDefaultDevice(bank);
        } else {
            RenderThroughLoopback(bank, output);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "render_audio: %s\n", error.what());
        return 1;
    }
    return 0;
}
