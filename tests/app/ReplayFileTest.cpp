/*
 * Checks that a replay survives the trip through JSON text, that a save puts a whole new file in
 * place or leaves the old one untouched, and that Base64 returns the bytes it was given and
 * refuses malformed text. Sample builds the three-frame recording the replay tests share; each
 * call returns a fresh, equal value, so a test can change its own. The save test works through one
 * folder in order, and its later steps rely on the file the first save left.
 */
#include "app/ReplayFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/Base64.h"
#include "engine/scene/DataError.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

namespace {

using App::ReplayFile;
using Json = nlohmann::json;
using Kind = Engine::InputEvent::Kind;

ReplayFile Sample() {
    ReplayFile replay;
    replay.version = "siegedrop test";
    replay.seed = 4000000000u;
    replay.level = 3;
    // The explicit length is needed because the text starts with a zero byte, which would
    // otherwise end it at once: three raw bytes, a space and six letters make 10. The byte 0xff is
    // not valid UTF-8, so these bytes could not be dumped as a plain JSON string.
    replay.saveFile = std::string("\0\x01\xff binary", 10);
    replay.settingsFile = "{\"MusicOn\": 0}";
    // The two equal steps fold into one run with a count of 2 and 0.0171 opens a second, so three
    // frames give two entries.
    for (float dt : {1.0f / 60.0f, 1.0f / 60.0f, 0.0171f}) replay.AddStep(dt);
    replay.screens = {{1, 540, 960}, {3, 1080, 1920}};
    Engine::InputEvent down{Kind::FingerDown, 0, {270.25f, 700.125f}, 0};
    Engine::InputEvent key{Kind::KeyDown, 0, {}, 'k'};
    Engine::InputEvent mouse{Kind::MouseMove, 0, {-3.5f, 12.0f}, 0};
    Engine::InputEvent quit{Kind::Quit, 0, {}, 0};
    replay.events = {{1, down}, {2, key}, {2, mouse}, {3, quit}};
    return replay;
}

TEST(ReplayFile, ARecordingReadsBackExactly) {
    const ReplayFile original = Sample();
    const ReplayFile read = ReplayFile::FromJson(Json::parse(original.ToJson().dump()), "sample.json");
    EXPECT_EQ(read.version, original.version);
    EXPECT_EQ(read.seed, original.seed);
    EXPECT_EQ(read.level, 3);
    EXPECT_EQ(read.saveFile, original.saveFile);
    EXPECT_EQ(read.settingsFile, original.settingsFile);
    ASSERT_EQ(read.steps.size(), 2u);
    EXPECT_EQ(read.steps[0].count, 2u);
    EXPECT_EQ(read.steps[1].deltaTime, 0.0171f) << "time steps keep every bit";
    EXPECT_EQ(read.FrameCount(), 3u);
    ASSERT_EQ(read.events.size(), 4u);
    for (std::size_t i = 0; i < read.events.size(); ++i) {
        EXPECT_EQ(read.events[i].frame, original.events[i].frame);
        EXPECT_EQ(read.events[i].event.kind, original.events[i].event.kind);
        EXPECT_EQ(read.events[i].event.position, original.events[i].event.position);
        EXPECT_EQ(read.events[i].event.key, original.events[i].event.key);
    }
}

TEST(ReplayFile, EventsFedAfterTheLastFrameAreLeftOut) {
    ReplayFile replay = Sample();
    // The quit event at frame 3, the last frame, is still written. Frame 4 is the first past the
    // end, so four of the five events remain.
    replay.events.push_back({4, {Kind::FingerUp, 0, {1.0f, 1.0f}, 0}});
    EXPECT_EQ(replay.ToJson()["events"].size(), 4u);
}

TEST(Base64, EncodesAndDecodesEveryByteAndRefusesWhatIsNotBase64) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    // Lengths 1, 2 and 3 end in two, one and no padding signs, 0 is the empty text, and 256 covers
    // every byte value.
    for (std::size_t length : {0u, 1u, 2u, 3u, 256u}) {
        const std::string part = bytes.substr(0, length);
        EXPECT_EQ(App::Base64::Decode(App::Base64::Encode(part)), part) << length;
    }
    EXPECT_EQ(App::Base64::Encode("Man"), "TWFu");
    EXPECT_EQ(App::Base64::Encode("Ma"), "TWE=");
    // In turn: a length that is no multiple of four, padding before a digit, a lone digit with too
    // few bits for a byte, a space, and data after the padding.
    for (const char* bad : {"TWF", "TW=u", "T===", "TW E", "TWE=TWFu"}) {
        EXPECT_FALSE(App::Base64::Decode(bad).has_value()) << bad;
    }
}

TEST(ReplayFile, SavingReplacesTheFileOrSaysWhyNot) {
    Testing::TempFolder folder;
    const std::filesystem::path file = folder.Path() / "replays" / "last.json";
    std::string error;
    folder.Write("replays/last.json", std::string(100000, ' '));
    ASSERT_TRUE(Sample().Save(file, error)) << error;
    EXPECT_EQ(ReplayFile::Load(file).ToJson(), Sample().ToJson());

    const std::string before = Testing::TempFolder::Read(file);
    {
        // The braces confine the limit to this one save, so the later steps run without it.
        Testing::FileSizeLimit diskFull(16);
        EXPECT_FALSE(Sample().Save(file, error));
    }
    EXPECT_TRUE(error.starts_with("cannot write " + file.string() + ".tmp-")) << error;
    EXPECT_EQ(Testing::TempFolder::Read(file), before);

    const std::filesystem::path taken = folder.Path() / "replays" / "taken";
    std::filesystem::create_directories(taken);
    // A folder cannot be replaced by a file, so here the error names the target itself, not the
    // temporary file.
    EXPECT_FALSE(Sample().Save(taken, error));
    EXPECT_EQ(error, "cannot write " + taken.string() + ": Is a directory");

    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / "replays"))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"last.json", "taken"})) << "no temporary file is left";
}

}  // namespace
