/*
 * Checks that clips written to a cache file come back sample for sample in a later bank with the
 * same key, and that a damaged, stale or missing file is reported without filling a clip. The file
 * tests share a fixture that gives a test its own folder; they make a bank, write it out, then
 * read it into a second bank described from the same JSON. The tests of the clip maker build on
 * this: it reads a good file, synthesises otherwise, and the result decides whether clips may give
 * up their samples. The last test uses no file and follows a player through clips that are not
 * made yet.
 */
#include "game/Audio/ClipCacheFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/SoundBank.h"
#include "game/Audio/BankClipMaker.h"

namespace {

using Audio::BankClipMaker;
using Audio::ClipCacheFile;
using Engine::SoundBank;

// Small on purpose, since the tests synthesise it many times: at 8000 Hz a "Shot" is 0.05 * 8000 =
// 400 frames. It holds a group of two variants, a sound without variants and a track, so the cache
// has to cope with each of these. The last test relies on the first "Shot" lasting 0.05 s.
const char* kBank = R"({
  "sampleRate": 8000,
  "sounds": {
    "Shot": {"layers": [{"type": "noise", "duration": 0.05}], "variants": [{"seed": 1}, {"seed": 2, "pitch": 1.1}]},
    "Beep": {"layers": [{"type": "tone", "wave": "sine", "freq": 440, "duration": 0.03}]}
  },
  "tracks": {"Drone": {"bpm": 240, "bars": 1, "instruments": {"pad": {"layers": [{"type": "tone", "wave": "sine"}]}},
             "voices": [{"instrument": "pad", "resolution": 4, "pattern": "A3 . C4 ."}]}}})";

// Describes the bank without making its samples. Each call builds a separate bank, so samples made
// in one do not appear in the next, which is what lets a second bank play the part of a later
// start.
std::shared_ptr<const SoundBank> FreshBank(const char* json = kBank) {
    return std::make_shared<const SoundBank>(SoundBank::Describe(nlohmann::json::parse(json), "bank.json"));
}

// True for a bank without clips as well, so it only says something about a bank that is known to
// hold some.
bool NoneReady(const SoundBank& bank) {
    return std::none_of(bank.AllClips().begin(), bank.AllClips().end(), [](const auto& c) { return c.IsReady(); });
}

class ClipCacheFileTest : public ::testing::Test {
protected:
    // The folder carries the test's name, so tests that run at the same time in separate processes
    // do not touch each other's files. Removing it first clears what an aborted run left behind.
    void SetUp() override {
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("clip-cache-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        file = folder / "sounds.bin";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Makes every clip of a fresh bank and keeps them in the file; gives the made bank.
    std::shared_ptr<const SoundBank> WriteMadeBank() {
        // The checks here are EXPECT and not ASSERT because a fatal assertion returns without a
        // value, which does not compile in a function that returns the bank.
        auto bank = FreshBank();
        for (const auto& clip : bank->AllClips()) EXPECT_TRUE(clip.MakeNow());
        std::string error;
        EXPECT_TRUE(ClipCacheFile::Write(file, bank->Key(), bank->AllClips(), error)) << error;
        return bank;
    }

    // Gives an empty vector when the file cannot be opened, so a comparison with known good bytes
    // fails rather than crashes.
    std::vector<char> FileBytes() {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Replaces the whole content. The temporary stream closes at the end of the statement, so the
    // bytes are written out before the next read of the file.
    void SetFileBytes(const std::vector<char>& bytes) {
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path folder;
    std::filesystem::path file;
};

TEST_F(ClipCacheFileTest, ASecondStartReadsTheSamplesTheFirstMade) {
    const auto made = WriteMadeBank();
    const auto fresh = FreshBank();
    ASSERT_TRUE(NoneReady(*fresh));
    std::string problem;
    ASSERT_EQ(ClipCacheFile::Read(file, fresh->Key(), fresh->AllClips(), problem), ClipCacheFile::ReadResult::Read)
        << problem;
    for (std::size_t i = 0; i < made->AllClips().size(); ++i) {
        const auto expected = made->AllClips()[i].Samples16();
        const auto read = fresh->AllClips()[i].Samples16();
        // Without this, two empty spans would compare equal and the test would pass with no
        // samples at all.
        ASSERT_FALSE(read.empty());
        // The form with four iterators compares the lengths too, so a clip that came back shorter
        // or longer fails.
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), read.begin(), read.end())) << i;
    }
}

TEST_F(ClipCacheFileTest, ADamagedOrStaleFileIsNeverRead) {
    const auto made = WriteMadeBank();
    const std::vector<char> good = FileBytes();
    using Result = ClipCacheFile::ReadResult;
    struct Case {
        const char* what;
        // Takes the bytes by value, so each case damages its own copy and starts from the same
        // good file.
        std::function<std::vector<char>(std::vector<char>)> damage;
        Result expected;
    };
    // Flips exactly one bit of the byte at the given offset; the offset is captured by value
    // because the returned function outlives this call.
    const auto flip = [](std::size_t at) {
        return [at](std::vector<char> bytes) {
            bytes[at] ^= 0x10;
            return bytes;
        };
    };
    // The offsets follow the file's layout: the magic starts at byte 0, byte 7 is the layout's
    // digit, byte 9 lies in the key, and the checksum ends the file, with the last sample 9 bytes
    // from the end. A change of layout has to move them. No case recomputes the checksum, so a
    // wrong key or layout must give Stale even though the file was altered.
    const Case cases[] = {
        {"cut in the middle",
         [](std::vector<char> b) {
             b.resize(b.size() / 2);
             return b;
         },
         Result::Damaged},
        {"cut by its last byte",
         [](std::vector<char> b) {
             b.pop_back();
             return b;
         },
         Result::Damaged},
        {"cut to its header",
         [](std::vector<char> b) {
             b.resize(10);
             return b;
         },
         Result::Damaged},
        {"empty", [](std::vector<char>) { return std::vector<char>{}; }, Result::Damaged},
        {"one byte more",
         [](std::vector<char> b) {
             b.push_back(0);
             return b;
         },
         Result::Damaged},
        {"a bit flipped in a sample", flip(good.size() / 2), Result::Damaged},
        {"a bit flipped in the last sample", flip(good.size() - 9), Result::Damaged},
        {"a bit flipped in the checksum", flip(good.size() - 1), Result::Damaged},
        {"a bit flipped in the magic", flip(0), Result::Damaged},
        {"a bit flipped in the key", flip(9), Result::Stale},
        {"the older layout of float samples",
         [](std::vector<char> b) {
             b[7] = '1';
             return b;
         },
         Result::Stale},
    };
    for (const auto& c : cases) {
        SetFileBytes(c.damage(good));
        // A new bank for each case, so a clip wrongly filled by one case cannot be blamed on the
        // next.
        const auto fresh = FreshBank();
        std::string problem;
        EXPECT_EQ(ClipCacheFile::Read(file, fresh->Key(), fresh->AllClips(), problem), c.expected) << c.what;
        EXPECT_FALSE(problem.empty()) << c.what;
        EXPECT_TRUE(NoneReady(*fresh)) << c.what << ": a clip was taken from a bad file";
    }

    // With the good bytes back in place, the Stale results below can only come from the key that
    // is asked for.
    SetFileBytes(good);
    std::string problem;
    const auto otherBank =
        FreshBank(R"({"sampleRate": 8000, "sounds": {"Shot": {"layers": [{"type": "noise", "duration": 0.06}]}}})");
    EXPECT_EQ(ClipCacheFile::Read(file, otherBank->Key(), otherBank->AllClips(), problem), Result::Stale);
    EXPECT_TRUE(NoneReady(*otherBank));
    const auto sameBank = FreshBank();
    // The clips match the file here and only the key is off by one, which shows that the key
    // passed in decides and not the clips.
    EXPECT_EQ(ClipCacheFile::Read(file, sameBank->Key() + 1, sameBank->AllClips(), problem), Result::Stale);
    EXPECT_EQ(ClipCacheFile::Read(folder / "none.bin", sameBank->Key(), sameBank->AllClips(), problem),
              Result::Missing);
    EXPECT_TRUE(NoneReady(*sameBank));
}

TEST_F(ClipCacheFileTest, TheKeyFollowsTheBanksDataOnly) {
    // Two banks described separately from equal text must agree, otherwise no later start could
    // ever use the file.
    EXPECT_EQ(FreshBank()->Key(), FreshBank()->Key());
    EXPECT_NE(
        FreshBank()->Key(),
        FreshBank(R"({"sampleRate": 8000, "sounds": {"Shot": {"layers": [{"type": "noise", "duration": 0.05}]}}})")
            ->Key());
}

TEST_F(ClipCacheFileTest, TheMakerRebuildsAMissingOrDamagedCacheAndReadsAGoodOne) {
    // Returns an empty optional for every index, so the maker gets no clip from this source and is
    // left with the cache file or synthesis.
    const auto none = [](std::size_t) { return std::optional<Engine::AudioClip>(); };
    {
        auto bank = FreshBank();
        BankClipMaker maker(bank, file, none);
        EXPECT_EQ(maker.Wait(), BankClipMaker::Outcome::Synthesised);
        for (const auto& clip : bank->AllClips()) EXPECT_FALSE(clip.Samples16().empty()) << clip.Name();
        // Kept in the file now, so a sound output may hold the only copy.
        EXPECT_TRUE(bank->AllClips().front().ReleaseSamples());
    }
    {
        auto bank = FreshBank();
        BankClipMaker maker(bank, file, none);
        EXPECT_EQ(maker.Wait(), BankClipMaker::Outcome::ReadFromCache);
        EXPECT_TRUE(bank->AllClips().front().ReleaseSamples());
    }
    std::vector<char> bytes = FileBytes();
    const std::vector<char> good = bytes;
    // One flipped bit a third of the way in is enough to make the maker turn the file down.
    bytes[bytes.size() / 3] ^= 0x01;
    SetFileBytes(bytes);
    {
        BankClipMaker maker(FreshBank(), file, none);
        EXPECT_EQ(maker.Wait(), BankClipMaker::Outcome::Synthesised);
    }
    // The maker has written the file again, byte for byte as before. This also requires synthesis
    // to be repeatable, noise included.
    EXPECT_EQ(FileBytes(), good);
    {
        BankClipMaker maker(FreshBank(), file, none);
        EXPECT_EQ(maker.Wait(), BankClipMaker::Outcome::ReadFromCache);
    }
}

TEST_F(ClipCacheFileTest, ClipsThatCouldNotBeKeptHoldOnToTheirSamples) {
    const auto none = [](std::size_t) { return std::optional<Engine::AudioClip>(); };
    // An ordinary file stands where the cache path needs a folder, so "sounds.bin" cannot be
    // created below it and the samples have no copy on disk.
    std::ofstream(folder / "a file") << "not a folder";
    auto bank = FreshBank();
    BankClipMaker maker(bank, folder / "a file" / "sounds.bin", none);
    EXPECT_EQ(maker.Wait(), BankClipMaker::Outcome::Synthesised);
    for (const auto& clip : bank->AllClips()) {
        // Releasing is tried first and the samples are looked at afterwards, so the second check
        // shows that the refused release left them in place.
        EXPECT_FALSE(clip.ReleaseSamples()) << clip.Name();
        EXPECT_FALSE(clip.Samples16().empty()) << clip.Name();
    }
}

TEST(PendingClip, ASilentDeviceMakesNothingAndARealOneMakesAnEffectWhenItFirstPlays) {
    const auto bank = FreshBank();
    const Engine::AudioClip shot = bank->Group("Shot").front();
    const Engine::AudioClip drone = *bank->Track("Drone");
    ASSERT_FALSE(shot.IsEmpty());
    EXPECT_FLOAT_EQ(shot.LengthSeconds(), 0.05f);  // known before it is made
    {
        Engine::AudioPlayer silent(Engine::AudioDevice::OpenSilent());
        silent.PlayOneShot(shot);
        silent.Play(drone);
        EXPECT_FALSE(shot.IsReady());
        EXPECT_FALSE(drone.IsReady());
    }
    auto device = Engine::AudioDevice::OpenLoopback(8000, 1);
    Engine::AudioPlayer player(device);
    player.PlayOneShot(shot);
    EXPECT_TRUE(shot.IsReady());
    // The length promised by the description must match what was made: 400 frames, one sample for
    // each.
    EXPECT_EQ(shot.Samples16().size(), shot.FrameCount());
    EXPECT_TRUE(player.IsPlaying());

    // A clip a background maker will make is waited for, and starts once it is ready.
    drone.SetQueued(true);
    player.Play(drone);
    EXPECT_FALSE(drone.IsReady());
    EXPECT_TRUE(player.WaitsToStart());
    // Asking too early changes nothing; the player goes on waiting until the clip has its samples.
    player.StartWhenReady();
    EXPECT_TRUE(player.WaitsToStart());
    // Does the background maker's work on this thread, so the moment the clip becomes ready is
    // fixed.
    drone.MakeNow();
    player.StartWhenReady();
    EXPECT_FALSE(player.WaitsToStart());
    // Holds if the player is still playing or if its time has moved past zero.
    EXPECT_GT(player.Time() + (player.IsPlaying() ? 1.0f : 0.0f), 0.0f);
}

}  // namespace
