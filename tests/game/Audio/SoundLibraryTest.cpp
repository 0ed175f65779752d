/*
 * Checks how a sound's name is turned into a clip: the random choice within a group, names and
 * groups that give nothing, and the reading of groups from data files. Most tests build a library
 * from tones through the audio manager, and two go through templates, as the game does. Where
 * chance is involved the world's random generator is seeded first, so the results repeat. Log
 * captures are opened before the library is built, to catch messages from its creation too.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/DataError.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"
#include "game/Audio/MusicManager.h"
#include "tests/game/Audio/AudioWorld.h"

namespace {

using Audio::SoundLibrary;
using AudioTesting::Tone;

struct SoundLibraryTest : AudioTesting::AudioWorld {
    // The reference stays valid for the whole test, because the world that owns the library
    // belongs to the fixture.
    SoundLibrary& MakeLibrary(std::vector<SoundLibrary::SoundGroup> groups) {
        return *MakeAudioManager(std::move(groups)).Library();
    }

    // The template is a local that ends with this call, while the created object lives on in the
    // world.
    Engine::SceneObject& InstantiateJson(const std::string& json) {
        Engine::Template asset{"templates/audio/Test.json", Engine::Json::parse(json)};
        return Engine::Instantiate(asset);
    }
};

// The player's own sounds (a unit landing, a coin) must not change how the battle plays.
TEST_F(SoundLibraryTest, ASoundOfOneTakeLeavesTheWorldsRandomDrawsAsTheyWere) {
    SoundLibrary& library = MakeLibrary({{"One", {Tone(440.0f)}}});
    // A second generator with the same seed shows what the world's first draw should be. If even
    // one of the five lookups drew a number, the world would be further along and give a different
    // value.
    Engine::Random expected(11);
    const int untouched = expected.Range(0, 1 << 30);
    // Seeded after the library was built, so draws made during setup do not count.
    world.GetRandom().Seed(11);
    for (int i = 0; i < 5; ++i) ASSERT_NE(library.GetClipFromName("One"), nullptr);
    EXPECT_EQ(world.GetRandom().Range(0, 1 << 30), untouched);
}

TEST_F(SoundLibraryTest, EachClipOfAGroupOfThreeIsDrawnAboutAThirdOfTheTime) {
    const std::vector<Engine::AudioClip> clips{Tone(440.0f), Tone(550.0f), Tone(660.0f)};
    SoundLibrary& library = MakeLibrary({{"Three", clips}});
    // With a fixed seed the counts are the same on every run, so the test cannot fail by chance.
    world.GetRandom().Seed(7);
    std::array<int, 3> counts{};
    constexpr int kDraws = 3000;
    for (int i = 0; i < kDraws; ++i) {
        const Engine::AudioClip* clip = library.GetClipFromName("Three");
        ASSERT_NE(clip, nullptr);
        int index = 0;
        while (index < 3 && clip->Id() != clips[static_cast<std::size_t>(index)].Id()) ++index;
        // The search ends at 3 when nothing matches; stopping here keeps the count below from
        // being indexed past its end.
        ASSERT_LT(index, 3) << "a clip that is not in the group";
        ++counts[static_cast<std::size_t>(index)];
    }
    // Each count should be near 1000, so 910 to 1090 passes.
    for (int count : counts) EXPECT_NEAR(count, kDraws / 3, 90);  // about four standard deviations
}

TEST_F(SoundLibraryTest, NamesItDoesNotHoldAndEmptyGroupsGiveNoClip) {
    Engine::Log::Capture log;
    SoundLibrary& library = MakeLibrary({{"Empty", {}}, {"One", {Tone(440.0f)}}});
    EXPECT_EQ(library.GetClipFromName("Missing"), nullptr);
    // An unknown name is not reported, unlike an empty group. This has to be checked before the
    // empty group is asked for, as that lookup writes to the log.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(library.GetClipFromName("Empty"), nullptr);
    EXPECT_TRUE(log.Contains("Empty"));
    EXPECT_NE(library.GetClipFromName("One"), nullptr);
}

TEST_F(SoundLibraryTest, ARepeatedGroupNameStopsTheFillingThere) {
    Engine::Log::Capture log;
    SoundLibrary& library =
        MakeLibrary({{"A", {Tone(440.0f)}}, {"B", {Tone(550.0f)}}, {"A", {Tone(660.0f)}}, {"C", {Tone(770.0f)}}});
    EXPECT_NE(library.GetClipFromName("A"), nullptr);
    EXPECT_NE(library.GetClipFromName("B"), nullptr);
    // "C" comes after the repeated name, so it is lost although its own entry is fine, while "A"
    // and "B" were already in.
    EXPECT_EQ(library.GetClipFromName("C"), nullptr);
    EXPECT_TRUE(log.Contains("\"A\" twice"));
}

TEST_F(SoundLibraryTest, DataFilesNameSoundsAndTakesOfTheBank) {
    // An entry may name a sound, which brings in its takes, or a single take by its number, as
    // "Rifleman 2" does.
    Engine::SceneObject& object = InstantiateJson(R"({"name": "Lib", "components": [
        {"type": "Audio.SoundLibrary", "fields": {"soundGroups": [
            {"groupID": "Click", "group": ["ButtonClick"]},
            {"groupID": "Shot", "group": ["Rifleman 2"]}]}}]})");
    auto* library = object.GetComponent<SoundLibrary>();
    ASSERT_NE(library, nullptr);
    // Repeated because a lookup may pick a different take each time; the single take has to come
    // back every time.
    for (int i = 0; i < 30; ++i) {
        const Engine::AudioClip* clip = library->GetClipFromName("Click");
        ASSERT_NE(clip, nullptr);
        // Tests that the name starts with the sound's name and a space, so what follows is the
        // take.
        EXPECT_EQ(clip->Name().rfind("ButtonClick ", 0), 0u) << clip->Name();
        EXPECT_EQ(library->GetClipFromName("Shot")->Name(), "Rifleman 2");
    }

    // In order: a sound the bank lacks, a take number it lacks, a plain string where a list
    // belongs, and a number where a name belongs.
    for (const char* bad : {R"(["NoSuchSound"])", R"(["Rifleman 9"])", R"("Rifleman")", R"([3])"}) {
        SCOPED_TRACE(bad);
        try {
            InstantiateJson(std::string(R"({"name": "Bad", "components": [{"type": "Audio.SoundLibrary", "fields":
                {"soundGroups": [{"groupID": "X", "group": )") +
                            bad + "}]}}]}");
            ADD_FAILURE() << "no error";
        } catch (const Engine::DataError& error) {
            // The message must hold the path of the field, so whoever edits the data can find the
            // faulty entry.
            EXPECT_NE(std::string(error.what()).find("soundGroups[0].group"), std::string::npos) << error.what();
        }
    }
}

// The services template the game starts with holds every sound the game asks for.
TEST_F(SoundLibraryTest, TheGamesAudioTemplateHoldsEverySoundAndBothTracks) {
    world.Scenes().SetSceneList({"scenes/Level1.json"});  // for the GameManager the music listens to
    Engine::SceneObject& object =
        Engine::Instantiate(*Engine::Assets::LoadTemplate("templates/audio/AudioServices.json"));
    auto* audio = object.GetComponent<Audio::AudioManager>();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(audio->Library(), nullptr);
    for (const char* name :
         {"ButtonClick", "Denied",       "Rifleman",    "Flamethrower", "HeavyInfantryman", "Rocketman",
          "Tank",        "WarRobot",     "Airstrike",   "Nuke",         "Supernova",        "Mine",
          "TrapHole",    "Booster",      "TurretShot",  "DropThump",    "CoinTick",         "WinStinger",
          "LoseStinger", "TurretCannon", "TurretFreeze"}) {
        // EXPECT lets the loop go on, so one run lists every name that is missing.
        EXPECT_NE(audio->Library()->GetClipFromName(name), nullptr) << name;
    }
    auto* music = object.GetComponent<Audio::MusicManager>();
    ASSERT_NE(music, nullptr);
    // The tracks are read through the component's own field visitor, which writes clips as the
    // names a data file would use.
    Engine::JsonFieldWriter fields;
    music->VisitFields(fields);
    EXPECT_EQ(fields.result["menuTrack"], "MenuMusic");
    EXPECT_EQ(fields.result["gameTrack"], "BattleMusic");
}

}  // namespace
