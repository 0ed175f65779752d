#include "engine/audio/SoundBank.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/scene/DataError.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

using AudioTest::Peak;
using AudioTest::Rms;
using Engine::SoundBank;

const SoundBank& GameBank() {
    static const SoundBank bank = SoundBank::LoadFromFile(AudioTest::SourceDir() + "/assets/audio/soundbank.json");
    return bank;
}

// The largest sample-to-sample step in [from, to) of a looping clip, wrapping at its end.
float LargestStep(std::span<const float> loop, long from, long to) {
    const long n = static_cast<long>(loop.size());
    float largest = 0.0f;
    for (long i = from; i < to; ++i) {
        const float a = loop[((i % n) + n) % n];
        const float b = loop[(((i + 1) % n) + n) % n];
        largest = std::fmax(largest, std::fabs(b - a));
    }
    return largest;
}

// A click at the seam is a step from the last sample to the first that is much larger
// than the steps just before and after it.
void ExpectSeamless(const Engine::AudioClip& loop) {
    const auto samples = loop.Samples();
    const long n = static_cast<long>(samples.size());
    const float seam = std::fabs(samples.front() - samples.back());
    const float around = std::fmax(LargestStep(samples, n - 65, n - 1), LargestStep(samples, 0, 64));
    EXPECT_LE(seam, 2.0f * around + 1e-4f) << loop.Name() << ": seam step " << seam << ", nearby " << around;
}

TEST(SoundBank, HoldsEveryGameSoundInTwoOrThreeAudibleUnclippedTakes) {
    const char* names[] = {"ButtonClick", "Rifleman",  "Flamethrower", "HeavyInfantryman", "Rocketman",
                           "Tank",        "WarRobot",  "Airstrike",    "Nuke",             "Supernova",
                           "Mine",        "TrapHole",  "Booster",      "TurretShot",       "TurretCannon",
                           "TurretFreeze"};
    for (const char* name : names) {
        const auto& group = GameBank().Group(name);
        EXPECT_GE(group.size(), 2u) << name;
        EXPECT_LE(group.size(), 3u) << name;
        for (std::size_t i = 0; i < group.size(); ++i) {
            const auto samples = group[i].Samples();
            EXPECT_EQ(group[i].SampleRate(), GameBank().SampleRate());
            EXPECT_GT(group[i].LengthSeconds(), 0.01f) << name;
            EXPECT_LT(group[i].LengthSeconds(), 4.0f) << name;
            EXPECT_LT(Peak(samples), 1.0f) << name;
            EXPECT_GT(Peak(samples), 0.05f) << name;
            EXPECT_GT(Rms(samples), 0.005f) << name;
            EXPECT_FALSE(std::any_of(samples.begin(), samples.end(), [](float s) { return !std::isfinite(s); }));
            EXPECT_LT(std::fabs(samples.back()), 1e-3f) << name << " ends with a click";
            if (i > 0) {
                EXPECT_FALSE(std::equal(samples.begin(), samples.end(), group[0].Samples().begin(),
                                        group[0].Samples().end()))
                    << name << " takes are identical";
            }
        }
    }
    EXPECT_TRUE(GameBank().Group("NoSuchSound").empty());
    EXPECT_FALSE(GameBank().HasGroup("NoSuchSound"));
}

TEST(SoundBank, MusicTracksLoopWithoutAClick) {
    for (const char* name : {"MenuMusic", "BattleMusic"}) {
        const Engine::AudioClip* track = GameBank().Track(name);
        ASSERT_NE(track, nullptr) << name;
        EXPECT_GE(track->LengthSeconds(), 8.0f) << name;
        EXPECT_LE(track->LengthSeconds(), 16.0f) << name;
        EXPECT_LT(Peak(track->Samples()), 1.0f) << name;
        EXPECT_GT(Rms(track->Samples()), 0.05f) << name;
        ExpectSeamless(*track);
    }
    EXPECT_EQ(GameBank().Track("NoSuchTrack"), nullptr);
}

TEST(SoundBank, HeldNoteAcrossTheLoopEndWrapsIntoItsStart) {
    // A pad held for the whole loop and released past its end: cutting the tail would leave
    // a jump from the held level to silence at the seam.
    const auto data = nlohmann::json::parse(R"({
      "sampleRate": 8000,
      "tracks": {"Drone": {"bpm": 120, "bars": 1, "peak": 0.5,
        "instruments": {"pad": {"layers": [{"type": "tone", "wave": "sine",
          "envelope": {"attack": 0.2, "sustain": 1, "release": 0.5}}]}},
        "voices": [{"instrument": "pad", "resolution": 16, "pattern": "A3"}]}}})");
    const SoundBank bank = SoundBank::FromJson(data, "drone.json");
    const auto* loop = bank.Track("Drone");
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->FrameCount(), 16000u);  // 4 beats at 120 bpm, exactly
    EXPECT_GT(Rms(loop->Samples().subspan(0, 400)), 0.1f);  // the release sounds over the start
    ExpectSeamless(*loop);
}

struct BadBank {
    const char* json;
    std::vector<std::string> messageParts;
};

// What the reader takes can still fail as a whole: a sound that renders silent is refused.
TEST(SoundBank, BadDataNamesTheEntryAndTheField) {
    const BadBank cases[] = {
        {R"({"sounds": {"Shot": {"layers": [{"type": "noise", "duration": 0.1, "gain": 0}]}}})",
         {"sound \"Shot\"", "variant 1", "renders silent"}},
    };
    for (const auto& c : cases) {
        try {
            SoundBank::FromJson(nlohmann::json::parse(c.json), "bank.json");
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const Engine::DataError& error) {
            const std::string message = error.what();
            for (const auto& part : c.messageParts) {
                EXPECT_NE(message.find(part), std::string::npos) << "\"" << part << "\" missing from: " << message;
            }
        }
    }
}

TEST(SoundBank, UnreadableFilesGiveAClearMessage) {
    const std::string missing = ::testing::TempDir() + "no_such_bank.json";
    EXPECT_THROW(
        {
            try {
                SoundBank::LoadFromFile(missing);
            } catch (const Engine::DataError& error) {
                EXPECT_NE(std::string(error.what()).find("no_such_bank.json: the sound bank file cannot be opened"),
                          std::string::npos);
                throw;
            }
        },
        Engine::DataError);

    const std::string broken = ::testing::TempDir() + "broken_bank.json";
    std::ofstream(broken) << "{ \"sounds\": { oops";
    try {
        SoundBank::LoadFromFile(broken);
        ADD_FAILURE() << "accepted broken JSON";
    } catch (const Engine::DataError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("broken_bank.json: not valid JSON"), std::string::npos) << message;
    }
    std::remove(broken.c_str());
}

}  // namespace
