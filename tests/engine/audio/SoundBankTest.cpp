#include "engine/audio/SoundBank.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/audio/LoudnessMeter.h"
#include "engine/audio/SoundBankReader.h"
#include "engine/scene/DataError.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

using AudioTest::Peak;
using AudioTest::Rms;
using Engine::SoundBank;

const std::string& GameBankPath() {
    static const std::string path = AudioTest::SourceDir() + "/assets/audio/soundbank.json";
    return path;
}

const SoundBank& GameBank() {
    static const SoundBank bank = SoundBank::LoadFromFile(GameBankPath());
    return bank;
}

// How many bars a track of the game's bank is written in.
int GameTrackBars(const std::string& name) {
    std::ifstream file(GameBankPath());
    const auto recipe = Engine::SoundBankReader::Read(nlohmann::json::parse(file), GameBankPath());
    for (const auto& [trackName, track] : recipe.tracks) {
        if (trackName == name) return track.bars;
    }
    return 0;
}

// How far apart two equally long stretches of sound are, against their own level: 0 for the
// same samples, about 1.4 for two unrelated sounds.
float RelativeDifference(std::span<const float> a, std::span<const float> b) {
    std::vector<float> difference(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) difference[i] = a[i] - b[i];
    return Rms(difference) / std::sqrt(Rms(a) * Rms(b));
}

// The largest sample-to-sample step in [from, to) of a looping clip, wrapping at its end.
float LargestStep(std::span<const float> loop, long from, long to) {
    const long n = static_cast<long>(loop.size());
    float largest = 0.0f;
    for (long i = from; i < to; ++i) {
        // C++ keeps the sign of the dividend in %, so adding n before the second % brings a
        // negative index back into range: with n = 50, i = -15 becomes 35.
        const float a = loop[((i % n) + n) % n];
        const float b = loop[(((i + 1) % n) + n) % n];
        largest = std::fmax(largest, std::fabs(b - a));
    }
    return largest;
}

// A click at the seam is a step from the last sample to the first that is much larger
// than the steps just before and after it.
void ExpectSeamless(const Engine::AudioClip& loop) {
    const auto samples = loop.FloatSamples();
    const long n = static_cast<long>(samples.size());
    const float seam = std::fabs(samples.front() - samples.back());
    const float around = std::fmax(LargestStep(samples, n - 65, n - 1), LargestStep(samples, 0, 64));
    EXPECT_LE(seam, 2.0f * around + 1e-4f) << loop.Name() << ": seam step " << seam << ", nearby " << around;
}

TEST(SoundBank, HoldsEveryGameSoundInTwoOrThreeAudibleUnclippedTakes) {
    const char* names[] = {"ButtonClick", "Rifleman",   "Flamethrower", "HeavyInfantryman", "Rocketman", "Tank",
                           "WarRobot",    "Airstrike",  "Nuke",         "Supernova",        "Mine",      "TrapHole",
                           "Booster",     "TurretShot", "TurretCannon", "TurretFreeze"};
    for (const char* name : names) {
        const auto& group = GameBank().Group(name);
        EXPECT_GE(group.size(), 2u) << name;
        EXPECT_LE(group.size(), 3u) << name;
        for (std::size_t i = 0; i < group.size(); ++i) {
            const auto samples = group[i].FloatSamples();
            EXPECT_EQ(group[i].SampleRate(), GameBank().SampleRate());
            EXPECT_GT(group[i].LengthSeconds(), 0.01f) << name;
            EXPECT_LT(group[i].LengthSeconds(), 4.0f) << name;
            EXPECT_LT(Peak(samples), 1.0f) << name;
            EXPECT_GT(Peak(samples), 0.05f) << name;
            EXPECT_GT(Rms(samples), 0.005f) << name;
            EXPECT_FALSE(std::any_of(samples.begin(), samples.end(), [](float s) { return !std::isfinite(s); }));
            EXPECT_LT(std::fabs(samples.back()), 1e-3f) << name << " ends with a click";
            if (i > 0) {
                EXPECT_FALSE(std::ranges::equal(group[i].Samples16(), group[0].Samples16()))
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
        EXPECT_GE(track->LengthSeconds(), 20.0f) << name;
        EXPECT_LE(track->LengthSeconds(), 60.0f) << name;
        EXPECT_LT(Peak(track->FloatSamples()), 1.0f) << name;
        EXPECT_GT(Rms(track->FloatSamples()), 0.05f) << name;
        ExpectSeamless(*track);
    }
    EXPECT_EQ(GameBank().Track("NoSuchTrack"), nullptr);
}

TEST(SoundBank, BattleMusicHasTwoSectionsABreakAndNoPhrasePlayedTwice) {
    const Engine::AudioClip* music = GameBank().Track("BattleMusic");
    ASSERT_NE(music, nullptr);
    const int bars = GameTrackBars("BattleMusic");
    ASSERT_GE(bars, 32);
    ASSERT_LE(bars, 64);
    const double barFrames = static_cast<double>(music->FrameCount()) / bars;
    const std::vector<float> samples = music->FloatSamples();
    // Bars from their rounded starts: the last one ends exactly at the loop's end.
    auto stretch = [&](int firstBar, int count) {
        const auto start = static_cast<std::size_t>(std::llround(firstBar * barFrames));
        const auto end =
            std::min(static_cast<std::size_t>(std::llround((firstBar + count) * barFrames)), samples.size());
        return std::span<const float>(samples).subspan(start, end - start);
    };
    // The second half is other music (chords, bass line, melody, drums), not the first with
    // a few changes.
    const int half = bars / 2;
    EXPECT_GT(RelativeDifference(stretch(0, half), stretch(half, half)), 1.0f);
    for (int phrase = 8; phrase + 8 <= bars; phrase += 8) {
        EXPECT_GT(RelativeDifference(stretch(phrase - 8, 8), stretch(phrase, 8)), 0.3f)
            << "bars " << phrase + 1 << "-" << phrase + 8 << " play the eight before them again";
    }
    // A break: some bar clearly thinner than the usual one.
    std::vector<float> barLevels;
    for (int bar = 0; bar < bars; ++bar) barLevels.push_back(Rms(stretch(bar, 1)));
    std::sort(barLevels.begin(), barLevels.end());
    EXPECT_LT(barLevels.front(), 0.7f * barLevels[barLevels.size() / 2]);
}

TEST(SoundBank, MenuMusicCarriesInThePresenceBandAPhonePlays) {
    const Engine::AudioClip* music = GameBank().Track("MenuMusic");
    ASSERT_NE(music, nullptr);
    EXPECT_GT(Engine::LoudnessMeter::ShareOfEnergyBetween(music->FloatSamples(), music->SampleRate(), 1000.0, 5000.0),
              0.08);
}

TEST(SoundBank, APatternMayBeWrittenAPhraseALine) {
    auto drone = [](const char* pattern) {
        const auto data = nlohmann::json::parse(fmt::format(R"({{
          "sampleRate": 8000,
          "tracks": {{"Tune": {{"bpm": 120, "bars": 2, "peak": 0.5,
            "instruments": {{"lead": {{"layers": [{{"type": "tone", "wave": "sine", "envelope": {{"release": 0.05}}}}]}}}},
            "voices": [{{"instrument": "lead", "resolution": 4, "pattern": {}}}]}}}}}})",
                                                            pattern));
        const SoundBank bank = SoundBank::FromJson(data, "tune.json");
        const auto samples = bank.Track("Tune")->FloatSamples();
        return std::vector<float>(samples.begin(), samples.end());
    };
    const auto inOne = drone(R"("A4 - C5 . | E5 . A4 -")");
    EXPECT_EQ(drone(R"(["A4 - C5 .", "E5 . A4 -"])"), inOne);
    // The same note held for less is a note of its own, not a copy of the first A4.
    EXPECT_NE(drone(R"(["A4 - C5 .", "E5 . A4 ."])"), inOne);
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
    EXPECT_GT(Rms(std::span<const float>(loop->FloatSamples()).subspan(0, 400)),
              0.1f);  // the release sounds over the start
    ExpectSeamless(*loop);
}

// A bank that must be rejected, with the fragments that all have to occur in the error message, in
// any order.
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
                // Thrown again so that EXPECT_THROW still sees the exception and can check its
                // type after the message has been checked here.
                throw;
            }
        },
        Engine::DataError);

    const std::string broken = ::testing::TempDir() + "broken_bank.json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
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
