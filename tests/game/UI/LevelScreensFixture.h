#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/platform/DataFolder.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "game/Analytics/AnalyticsServices.h"
#include "game/Core/GameManager.h"
#include "game/Core/MoneySystem.h"
#include "game/SaveLoad/SaveLoadManager.h"
#include "game/UI/PopupSystem/BasePopup.h"
#include "tests/game/Utils/TempAssets.h"

namespace ScreenTesting {

// The game as it starts, on a phone-sized screen: the persistent services, then a shipped
// level scene through the real loader, with its canvas of state screens. Buttons are pressed
// with a finger through the input and the interface's event system.
struct LevelScreensTest : ::testing::Test {
    static constexpr float Frame = 1.0f / 60.0f;

    GameTesting::TempFolder data;
    std::unique_ptr<Engine::World> world;

    void SetUp() override {
        Engine::DataFolder::SetOverride(data.Path());
        world = std::make_unique<Engine::World>();
        Analytics::AnalyticsServices::Of(*world).UseFolder(data.Path());
        world->Scenes().LoadSceneList();
        BeforeServices();
        Engine::UiEventSystem::Install(*world);
        Engine::Canvas::SetScreenSize(*world, {1080.0f, 1920.0f});
        Engine::Instantiate(*Engine::Assets::LoadTemplate("templates/services/GameServices.json"));
        UI::PopupSystem::BasePopup::KeepCheckedList(*world);  // as the game's start does
        SaveLoad::SaveLoadManager::Instance().SetUsesSaveFile(false);
    }

    // For a test that hears the game: its world and scene list are made, the services not yet.
    virtual void BeforeServices() {}

    void TearDown() override {
        world.reset();
        Engine::DataFolder::ClearOverride();
    }

    // Opens the level's scene as the game does on level `level` and enters `state`.
    void OpenLevel(int level, Core::GameState state) {
        auto& game = Game();
        const int index = (level - 1) % world->Scenes().SceneCount();
        game.SetCurrentLevel(level);
        game.SetCurrentLevelIndex(index);
        world->Scenes().LoadSceneNow(*world->Scenes().SceneNameAt(index));
        Step();
        game.SetState(state);
        Step();
    }

    Core::GameManager& Game() { return Core::GameManager::Instance(); }
    Core::MoneySystem& Money() { return Core::MoneySystem::Instance(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Step(Frame);
    }
    // Whole frames for `seconds` of game time.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / Frame + 0.5f)); }

    // A finger's tap on the button's centre: down in one frame, up in the next.
    void Press(const Engine::Button* button) {
        ASSERT_NE(button, nullptr);
        const auto* rect = button->Object().GetComponent<Engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        const glm::vec2 centre = rect->ScreenRect().Center();
        auto& input = Engine::Input::Of(*world);
        input.FeedFingerDown(0, centre);
        Step();
        input.FeedFingerUp(0, centre);
        Step();
    }

    template <class T>
    T* Find() const {
        return world->FindObjectOfType<T>();
    }
    Engine::SceneObject* Named(const std::string& name) const { return world->FindByName(name); }
    // The first object of that name under root (root included), active or not.
    static Engine::SceneObject* Child(Engine::SceneObject& root, const std::string& name) {
        if (root.Name() == name) return &root;
        for (Engine::Transform* child : root.GetTransform().Children()) {
            if (Engine::SceneObject* found = Child(child->Object(), name)) return found;
        }
        return nullptr;
    }
    template <class T>
    static T* Child(Engine::SceneObject& root, const std::string& name) {
        Engine::SceneObject* found = Child(root, name);
        return found ? found->GetComponent<T>() : nullptr;
    }

    static std::string TextOf(const Engine::Text* text) { return text ? text->GetText() : std::string("<none>"); }
};

}  // namespace ScreenTesting
