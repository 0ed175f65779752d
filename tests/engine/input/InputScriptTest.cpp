/*
 * Replays scripted touches and keys and checks what game code would see through Input. One test
 * runs a fixture through a World's frame loop at 60 steps a second, another feeds a script by hand
 * with FeedUntil followed by Update, and a third checks the message for a file that cannot be
 * opened. State is read after the step or update that belongs to the frame.
 */
#include "engine/input/InputScript.h"

#include <gtest/gtest.h>

#include "engine/scene/DataError.h"
#include "engine/scene/World.h"
#include "support/TestWorld.h"

using namespace Engine;
using Json = nlohmann::json;

namespace {

TEST(InputScript, DrivesTouchPhasesThroughTheFrameLoop) {
    World world;
    Input::Install(world);
    Input& input = Input::Of(world);
    // Shared, because the test still asks the attached script at the end whether it has finished.
    auto script = std::make_shared<InputScript>(InputScript::Load(Testing::FixturesDir() / "input" / "tap.json"));
    InputScript::Attach(script, input, [] { return glm::vec2(1080, 1920); });

    std::vector<std::pair<int, TouchPhase>> phases;
    std::vector<int> keyFrames;
    for (int frame = 1; frame <= 30; ++frame) {
        world.Step(1.0f / 60);
        // Frames without a touch leave no entry, so the second touch, begun in frame 12, directly
        // follows the first one's release in the list.
        if (input.TouchCount()) phases.emplace_back(frame, input.GetTouch().phase);
        if (input.GetKeyDown(KeyK)) keyFrames.push_back(frame);
        // Checked inside the loop, since the touch is gone again a few frames later. The expected
        // point is half the width and three quarters of the height given to Attach.
        if (frame == 3) {
            ASSERT_EQ(input.TouchCount(), 1);
            EXPECT_EQ(input.GetTouch().position, glm::vec2(540, 1440));
        }
    }
    // The tap at 0.05 s lands in frame 3 (t = 0.05) and its release at 0.06 s in frame 4.
    ASSERT_GE(phases.size(), 4u);
    EXPECT_EQ(phases[0], std::make_pair(3, TouchPhase::Began));
    EXPECT_EQ(phases[1], std::make_pair(4, TouchPhase::Ended));
    EXPECT_EQ(phases[2], std::make_pair(12, TouchPhase::Began));
    EXPECT_EQ(phases[3], std::make_pair(13, TouchPhase::Stationary));
    EXPECT_EQ(phases.back(), std::make_pair(24, TouchPhase::Ended));
    // Exactly one entry: a key counts as down in the frame of its press, not in later ones.
    EXPECT_EQ(keyFrames, std::vector<int>{18});
    EXPECT_TRUE(script->Finished());
}

TEST(InputScript, AMissingScriptIsRefusedNamingIt) {
    const auto missing = Testing::FixturesDir() / "input" / "missing.json";
    try {
        InputScript::Load(missing);
        ADD_FAILURE() << "accepted";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("file " + missing.string() + ": cannot open"), std::string::npos)
            << e.what();
    }
}

TEST(InputScript, PixelScriptsKeepTheirPositions) {
    InputScript script =
        InputScript::Parse(Json::parse(R"({"units": "pixels", "events": [{"t": 0.2, "type": "up", "x": 300, "y": 400},
                                                      {"t": 0.1, "type": "down", "x": 300, "y": 400}]})"),
                           "pixels.json");
    Input input;
    script.FeedUntil(0.15, input, {1080, 1920});
    input.Update();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch().position, glm::vec2(300, 400));
    EXPECT_EQ(input.GetTouch().phase, TouchPhase::Began) << "steps run in time order";
}

}  // namespace
