/*
 * Checks the frame rate display by building it from a small template with three text labels,
 * stepping the world by chosen frame times and reading the labels back. Make has to run before a
 * test steps or reads anything, since it fills the pointers that the tests use. The cases cover
 * how the two rates are computed, the colour bands and label format, and the separate refresh
 * periods.
 */
#include "game/Utils/AverageFpsDisplay.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/Analytics/AnalyticsServices.h"
#include "game/Core/GameManager.h"
#include "tests/game/Utils/TempAssets.h"

using Utils::AverageFpsDisplay;

namespace {

// Compared with ==, so these have to equal the display's own colours exactly.
const glm::vec4 GOOD{0, 1, 0, 1};
const glm::vec4 AVERAGE{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
const glm::vec4 LOW{1, 0, 0, 1};

struct AverageFpsDisplayTest : ::testing::Test {
    // Declared before the world so that it is destroyed after it: the world's analytics services
    // are pointed at this folder in SetUp.
    GameTesting::TempFolder data;
    Engine::World world;
    AverageFpsDisplay* display = nullptr;
    Engine::Text* average = nullptr;
    Engine::Text* current = nullptr;
    Engine::Text* level = nullptr;

    void SetUp() override {
        world.Scenes().SetSceneList({"scenes/Level1.json"});
        Analytics::AnalyticsServices::Of(world).UseFolder(data.Path());
    }

    // Both periods are in seconds.
    void Make(float averagePeriod, float currentPeriod) {
        const nlohmann::json root = {
            {"name", "FpsDisplay"},
            {"components",
             {{{"type", "Utils.AverageFpsDisplay"},
               {"fields",
                {{"averageFpsText", {{"ref", "avg"}}},
                 {"currentFpsText", {{"ref", "cur"}}},
                 {"levelName", {{"ref", "level"}}},
                 {"timeBeforeUpdateAverage", averagePeriod},
                 {"timeBeforeUpdateCurrent", currentPeriod}}}}}},
            {"children",
             {{{"id", "avg"}, {"name", "Avg"}, {"components", {{{"type", "Engine.UI.Text"}}}}},
              {{"id", "cur"}, {"name", "Cur"}, {"components", {{{"type", "Engine.UI.Text"}}}}},
              {{"id", "level"}, {"name", "Level"}, {"components", {{{"type", "Engine.UI.Text"}}}}}}}};
        Engine::SceneObject& object = Engine::Instantiate(Engine::Template{"templates/test/FpsDisplay.json", root});
        display = object.GetComponent<AverageFpsDisplay>();
        const auto labels = object.GetComponentsInChildren<Engine::Text>();
        ASSERT_EQ(labels.size(), 3u);
        // The labels are told apart only by their order, so these indices must follow the order of
        // the children in the template above.
        average = labels[0];
        current = labels[1];
        level = labels[2];
    }
};

TEST_F(AverageFpsDisplayTest, AverageIsFramesOverRealSecondsAndCurrentIsTheLastFrame) {
    Core::GameManager::Instance().SetCurrentSceneName("Level3");
    Make(0.0f, 0.0f);  // a period of 0 refreshes every frame
    const std::vector<float> frameTimes = {1.0f / 30, 1.0f / 60, 1.0f / 20, 1.0f / 120, 0.1f, 1.0f / 45};
    double seconds = 0.0;
    for (float dt : frameTimes) {
        world.Step(dt);
        seconds += dt;
    }
    EXPECT_EQ(level->GetText(), "Level3");
    // Six frames in about 0.2306 s give 26.0. Averaging the six separate rates would give 47.5, so
    // the uneven frame times tell the two methods apart.
    EXPECT_EQ(average->GetText(), fmt::format("Avg: {:.1f}", frameTimes.size() / seconds));
    EXPECT_EQ(current->GetText(), "Cur: 45.0");

    // A paused game still shows the real rate: the time scale does not enter.
    world.GetTime().timeScale = 0.0f;
    for (int i = 0; i < 4; ++i) {
        world.Step(0.25f);
        seconds += 0.25;
    }
    // Ten frames in about 1.2306 s give 8.1, so the earlier frames still count.
    EXPECT_EQ(average->GetText(), fmt::format("Avg: {:.1f}", (frameTimes.size() + 4) / seconds));
    EXPECT_EQ(current->GetText(), "Cur: 4.0");
    EXPECT_EQ(current->color, LOW);
}

TEST_F(AverageFpsDisplayTest, ColoursByThresholdsWithTheBoundsInTheUpperBand) {
    Make(1.0f, 1.0f);
    struct Case {
        float fps;
        glm::vec4 color;
    };
    // 10 and 20 are the lower bounds of their bands, and the values just under them fall into the
    // band below.
    for (const Case c :
         {Case{0, LOW}, Case{9.99f, LOW}, Case{10, AVERAGE}, Case{19.99f, AVERAGE}, Case{20, GOOD}, Case{120, GOOD}}) {
        EXPECT_EQ(display->ColorFor(c.fps), c.color) << c.fps;
    }
    EXPECT_EQ(AverageFpsDisplay::AverageLabel(59.96f), "Avg: 60.0");
    EXPECT_EQ(AverageFpsDisplay::CurrentLabel(7.04f), "Cur: 7.0");
}

TEST_F(AverageFpsDisplayTest, EachReadoutRefreshesOnItsOwnPeriod) {
    Make(0.5f, 0.25f);
    // The step lengths here are sums of powers of two, so they add up to exactly 0.25 and 0.5 s
    // and no rounding can shift a refresh by a frame.
    world.Step(0.125f);
    EXPECT_TRUE(current->GetText().empty());
    world.Step(0.125f);  // 0.25 s: the current readout is due
    EXPECT_EQ(current->GetText(), "Cur: 8.0");
    EXPECT_EQ(current->color, LOW);
    EXPECT_TRUE(average->GetText().empty());
    world.Step(0.0625f);
    EXPECT_EQ(current->GetText(), "Cur: 8.0") << "not due again before 0.25 s more";
    world.Step(0.1875f);
    // The rate of the last frame alone, 1 / 0.1875, and not of the two frames since the previous
    // refresh, which would give 8.0.
    EXPECT_EQ(current->GetText(), "Cur: 5.3");
    EXPECT_EQ(average->GetText(), "Avg: 8.0") << "4 frames in 0.5 s";
    EXPECT_EQ(average->color, LOW);

    // A steady 60 frames a second brings the average up into the good band.
    for (int i = 0; i < 600; ++i) world.Step(1.0f / 60);
    EXPECT_EQ(current->GetText(), "Cur: 60.0");
    EXPECT_EQ(current->color, GOOD);
    // The slow start still counts, with 604 frames in 10.5 s making about 57.5, well above the
    // bound of 20.
    EXPECT_EQ(average->color, GOOD);
}

}  // namespace
