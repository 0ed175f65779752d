#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/GameBoot.h"
#include "engine/input/Input.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/Core/GameManager.h"
#include "support/TempFolder.h"

namespace GameTesting {

// The game booted as the app boots it (real scene list, services, loading screen, level
// scenes built by the real loader), on a 540 x 960 screen, stepped frame by frame; taps go
// through the real input path.
struct ScreenWorld : ::testing::Test {
    Testing::TempFolder data;
    std::unique_ptr<Engine::World> world;
    std::vector<Core::GameState> states;

    void SetUp() override { Engine::DataFolder::SetOverride(data.Path()); }
    void TearDown() override {
        world.reset();
        Engine::DataFolder::ClearOverride();
    }

    // A new run of the app: a new world on the same data folder.
    void Boot(std::optional<int> level = std::nullopt, std::uint32_t seed = 1) {
        world.reset();
        world = std::make_unique<Engine::World>();
        world->GetRandom().Seed(seed);
        Engine::Canvas::SetScreenSize(*world, {540.0f, 960.0f});
        App::BootGame(*world, {true, level});
        states.clear();
        Game().OnStateChanged.Subscribe([this](Core::GameState s) { states.push_back(s); });
    }

    Core::GameManager& Game() { return Core::GameManager::Instance(); }
    Core::GameState State() { return Game().State(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Step(1.0f / 60.0f);
    }
    // Steps until the condition holds; false when it did not within the frames.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            // A level load reads its file on a worker thread: give it real time too.
            if (Game().IsLoading()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Step();
        }
        return condition();
    }

    // The active button of that name (the names the screens give their buttons).
    Engine::Button* FindButton(const std::string& name) {
        for (Engine::Button* button : world->FindObjectsOfType<Engine::Button>()) {
            if (button->Object().Name() == name) return button;
        }
        return nullptr;
    }
    glm::vec2 CentreOf(const Engine::Button& button) {
        return button.Object().GetComponent<Engine::RectTransform>()->ScreenRect().Center();
    }
    // A finger's tap at a point: down one frame, up the next.
    void TapAt(glm::vec2 point) {
        auto& input = Engine::Input::Of(*world);
        input.FeedFingerDown(0, point);
        Step();
        input.FeedFingerUp(0, point);
        Step();
    }
    // Taps the named button where it is drawn; fails the test when it is not on screen.
    void Tap(const std::string& name) {
        Engine::Button* button = FindButton(name);
        ASSERT_NE(button, nullptr) << "no button " << name << " is shown";
        TapAt(CentreOf(*button));
    }

    // Waits for the confirmation popup and answers it with a tap on one of its buttons.
    void Answer(bool confirm) {
        ASSERT_TRUE(StepUntil(
            [this, confirm] {
                Engine::Button* button = FindButton(confirm ? "ConfirmButton" : "CancelButton");
                return button && button->TakesPresses();
            },
            600))
            << "no confirmation asked";
        Tap(confirm ? "ConfirmButton" : "CancelButton");
    }

    // Boots and waits until the level has loaded and the Go button can be pressed.
    void BootToLoadedLevel(std::optional<int> level = std::nullopt) {
        Boot(level);
        ASSERT_TRUE(StepUntil([this] { return !Game().IsLoading() && State() == Core::GameState::Loading; }));
        WaitForGo();
    }
    // Go takes presses from shortly after the level has loaded.
    void WaitForGo() {
        ASSERT_TRUE(StepUntil([this] {
            Engine::Button* go = FindButton("GoButton");
            return go && go->TakesPresses();
        }));
    }
    // Go, then the play button of the level's first screen: the battle runs.
    void PlayFromLoadingScreen() {
        WaitForGo();
        Tap("GoButton");
        ASSERT_TRUE(StepUntil([this] { return State() != Core::GameState::Loading; }, 10));
        Step(2);
        for (const char* play : {"PlayButton", "FightButton"}) {
            if (Engine::Button* button = FindButton(play)) {
                TapAt(CentreOf(*button));
                break;
            }
        }
        ASSERT_TRUE(Game().IsPlaying());
        Step(2);
    }
};

}  // namespace GameTesting
