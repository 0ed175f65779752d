/*
 * Drives the loading screen through repeated restarts of booted levels and checks what it shows:
 * tips suited to the level, a changing picture, the wave text, the Go button's fade and the
 * turning rays. The fixture finds objects by name below the screen and steps the world until a
 * load ends. A reload is forced by setting the Start state and then calling Restart, after which a
 * test waits for the load before it reads the new tip or picture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/UI/LoadingScreenUI.h"
#include "support/TestWorld.h"
#include "tests/game/UI/ScreenWorld.h"

using Core::GameState;

namespace {

struct LoadingScreenTest : GameTesting::ScreenWorld {
    UI::LoadingScreenUI& Screen() { return *world->FindObjectOfType<UI::LoadingScreenUI>(true); }
    // Searches depth first from the screen's own transform, and the first match wins. A missing
    // name records a failure but still returns the screen's object, so the reference is valid and
    // the test runs on.
    Engine::SceneObject& Named(const std::string& name) {
        Engine::SceneObject* found = nullptr;
        std::function<void(Engine::Transform&)> walk = [&](Engine::Transform& t) {
            if (!found && t.Object().Name() == name) found = &t.Object();
            for (auto* child : t.Children()) walk(*child);
        };
        walk(Screen().GetTransform());
        if (!found) ADD_FAILURE() << "no " << name << " on the loading screen";
        return found ? *found : Screen().Object();
    }
    // The ASSERT returns from this helper only; a caller carries on after a timeout with the
    // failure recorded.
    void WaitForLoad() {
        ASSERT_TRUE(StepUntil([this] { return !Game().IsLoading(); }));
    }
};

// A tip about a kind of turret shows only before a level that has one (or after one that had).
TEST_F(LoadingScreenTest, TipsFitTheLevelComing) {
    const auto tipsOverLoads = [this](int level) {
        std::set<std::string> tips;
        BootToLoadedLevel(level);
        // Each pass reads the tip of the load already finished, then starts the next one, so the
        // boot's tip counts and the last reload's does not. The set folds repeats together.
        for (int load = 0; load < 20; ++load) {
            tips.insert(Screen().Previous()->TipText());
            Game().SetState(GameState::Start);
            Game().Restart();
            WaitForLoad();
        }
        return tips;
    };
    const auto aboutTurret = [](const std::set<std::string>& tips, const std::string& turret) {
        return std::any_of(tips.begin(), tips.end(), [&](const std::string& tip) { return tip.starts_with(turret); });
    };
    const auto firstLevel = tipsOverLoads(1);  // no turret at all
    EXPECT_FALSE(aboutTurret(firstLevel, "Turrets") || aboutTurret(firstLevel, "Mortar") ||
                 aboutTurret(firstLevel, "Freeze"));
    // At least two different tips must have come up, so the checks above did not pass on one
    // repeated tip.
    EXPECT_GE(firstLevel.size(), 2u);
    const auto secondLevel = tipsOverLoads(2);  // gun turrets only
    EXPECT_TRUE(aboutTurret(secondLevel, "Turrets"));
    EXPECT_FALSE(aboutTurret(secondLevel, "Mortar") || aboutTurret(secondLevel, "Freeze"));
    const auto thirdLevel = tipsOverLoads(3);  // mortars and freeze turrets come in
    EXPECT_TRUE(aboutTurret(thirdLevel, "Mortar") && aboutTurret(thirdLevel, "Freeze"));
}

TEST_F(LoadingScreenTest, EveryLoadShowsTheWaveAndAnotherPictureThanTheLastOne) {
    BootToLoadedLevel(3);
    EXPECT_TRUE(Named("Holder").ActiveSelf());
    EXPECT_EQ(Named("Wave").GetComponent<Engine::Text>()->GetText(), "Wave 3");
    const UI::LoadingScreen::IconTipData* shown = Screen().Previous();
    ASSERT_NE(shown, nullptr);
    PlayFromLoadingScreen();
    EXPECT_FALSE(Named("Holder").ActiveSelf()) << "hidden once the level plays";

    Tap("BackButton");  // the battle screen's leave button reloads the level
    Answer(true);
    ASSERT_EQ(State(), GameState::Loading);
    EXPECT_TRUE(Named("Holder").ActiveSelf());
    for (int load = 0; load < 12; ++load) {
        WaitForLoad();
        const UI::LoadingScreen::IconTipData* next = Screen().Previous();
        // Compared by address with the load just before only; a picture may return later.
        EXPECT_NE(next, shown) << "load " << load;
        EXPECT_TRUE(next->Object().ActiveSelf());
        EXPECT_FALSE(shown->Object().ActiveSelf());
        EXPECT_EQ(Named("Tip").GetComponent<Engine::Text>()->GetText(), next->TipText());
        shown = next;
        // The level is set before Restart because the wave text is checked straight after it,
        // without waiting for the load: pass 0 expects "Wave 4", pass 11 "Wave 15".
        Game().SetCurrentLevel(4 + load);
        Game().SetState(GameState::Start);
        Game().Restart();
        EXPECT_EQ(Named("Wave").GetComponent<Engine::Text>()->GetText(), "Wave " + std::to_string(4 + load));
    }
}

TEST_F(LoadingScreenTest, TheGoButtonFadesInAfterTheLoadAndTheSecondRayTurnsFaster) {
    BootToLoadedLevel(3);
    Game().SetState(GameState::Start);
    Game().Restart();
    Engine::Button& go = *Screen().GoButton();
    EXPECT_FLOAT_EQ(go.Object().GetComponent<Engine::Graphic>()->Alpha(), 0.0f) << "hidden while loading";
    WaitForLoad();
    // 0.2 s after the load, then 1.5 s of the default ease (fast at first, slowing down).
    const Engine::Graphic& image = *go.Object().GetComponent<Engine::Graphic>();
    auto outQuad = [](float t) { return 1.0f - (1.0f - t) * (1.0f - t); };
    const double loadedAt = world->GetTime().time;
    // The first time falls inside the delay and clamps to 0. At 0.95 s the ease is half way, t =
    // 0.5, giving 1 - 0.25 = 0.75; the last time is past 1.7 s and clamps to 1.
    for (float time : {0.15f, 0.2f + 0.375f, 0.2f + 0.75f, 0.2f + 1.125f, 0.2f + 1.45f, 0.2f + 1.55f}) {
        // Steps only what remains to the target since the load, so frame rounding does not add up;
        // the expected value then uses the time really reached.
        Testing::StepSeconds(*world, static_cast<float>(loadedAt + time - world->GetTime().time));
        const auto elapsed = static_cast<float>(world->GetTime().time - loadedAt);
        const float expected = outQuad(std::clamp((elapsed - 0.2f) / 1.5f, 0.0f, 1.0f));
        // Within a couple of frames of the curve: a missing delay, another length or a
        // linear ease are each a tenth or more away.
        EXPECT_NEAR(image.Alpha(), expected, 0.05f) << "at " << elapsed << " s after the load";
    }
    EXPECT_FLOAT_EQ(image.Alpha(), 1.0f);

    // Turns the x axis by the local rotation and reads its direction in the screen plane, in
    // radians from -pi to pi.
    auto angle = [this](const char* name) {
        const glm::vec3 x = Named(name).GetTransform().LocalRotation() * glm::vec3(1, 0, 0);
        return std::atan2(x.y, x.x);
    };
    const float wideBefore = angle("RayWide"), brightBefore = angle("RayBright");
    Step(10);
    const float wideTurn = angle("RayWide") - wideBefore, brightTurn = angle("RayBright") - brightBefore;
    // A ratio of turns over the same frames does not depend on frame length, and it is positive
    // only if both rays turn the same way: 0.10 rad against 0.16 rad gives 1.6.
    EXPECT_NEAR(brightTurn / wideTurn, 1.6f, 1e-3f);
}

}  // namespace
