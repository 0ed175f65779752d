#include "app/ScreenAlbum.h"

#include <fmt/format.h>

#include <cstdio>

#include "engine/render/Window.h"
#include "engine/scene/World.h"
#include "game/Core/GameManager.h"
#include "game/UI/Popups/ConfirmPopup.h"

namespace App {

namespace {

const char* StateName(Core::GameState state) {
    static const char* const names[] = {"None",    "Start", "Loading",           "Playing",           "Win",
                                        "Lose",    "FirstTutorialStart", "FirstTutorialGame", "SecondTutorialStart"};
    const auto index = static_cast<std::size_t>(state);
    return index < std::size(names) ? names[index] : "Unknown";
}

}  // namespace

ScreenAlbum::ScreenAlbum(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::filesystem::create_directories(folder_);
}

void ScreenAlbum::AfterFrame(const Engine::World& world, const Engine::Window& window) {
    const auto& game = Core::GameManager::Instance();
    const int state = static_cast<int>(game.State());
    const double now = world.GetTime().unscaledTime;
    const bool loaded = !game.IsLoading();
    if (state != state_ || loaded != loaded_) {
        state_ = state;
        loaded_ = loaded;
        since_ = now;
    }
    const double shown = now - since_;
    const std::string name = fmt::format("{}-L{}", StateName(game.State()), game.CurrentLevel());
    if (loaded && shown >= SettleSeconds) Take(window, name);
    // A question popup over the screen, once it has popped in.
    if (world.FindObjectOfType<UI::Popups::ConfirmPopup>()) {
        if (questionSince_ < 0.0) questionSince_ = now;
        if (now - questionSince_ >= QuestionSeconds) Take(window, name + "-confirm");
    } else {
        questionSince_ = -1.0;
    }
    if (game.IsPlaying() && shown >= BattleSeconds) Take(window, name + "-battle");
}

void ScreenAlbum::Take(const Engine::Window& window, const std::string& name) {
    if (!taken_.insert(name).second) return;
    const auto path = folder_ / fmt::format("{:02}-{}.png", ++count_, name);
    std::string error;
    if (!window.SaveScreenshotPng(path.string(), error)) std::fprintf(stderr, "siegedrop: %s\n", error.c_str());
}

}  // namespace App
