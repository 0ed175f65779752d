/*
 * Watches the running game frame by frame and saves a screenshot when a screen, popup or moment of
 * feedback has been up long enough to look right. AfterFrame keeps start times for what is showing
 * and asks for a picture on every frame in which one is due; Take lets only the first request for
 * each name through. Names hold the state and level, so the same screen on another level gets its
 * own picture. The clock is the unscaled one, so game speed does not alter the delays.
 */
#include "app/ScreenAlbum.h"

#include <fmt/format.h>

#include <cstdio>

#include "engine/render/Window.h"
#include "engine/scene/World.h"
#include "game/Core/GameManager.h"
#include "game/Core/Player.h"
#include "game/Core/Skills/Skill.h"
#include "game/UI/AffordableButton.h"
#include "game/UI/Core/DropRefusalUI.h"
#include "game/UI/Popups/ConfirmPopup.h"

namespace App {

namespace {

// The names must follow the enum's order. A negative value turns into a huge index and so also
// ends as "Unknown".
const char* StateName(Core::GameState state) {
    static const char* const names[] = {"None",
                                        "Start",
                                        "Loading",
                                        "Playing",
                                        "Win",
                                        "Lose",
                                        "FirstTutorialStart",
                                        "FirstTutorialGame",
                                        "SecondTutorialStart"};
    const auto index = static_cast<std::size_t>(state);
    return index < std::size(names) ? names[index] : "Unknown";
}

}  // namespace

// Missing parent folders are made as well; a failure throws, so no album exists without its
// folder.
ScreenAlbum::ScreenAlbum(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::filesystem::create_directories(folder_);
}

void ScreenAlbum::AfterFrame(Engine::World& world, const Engine::Window& window) {
    const auto& game = Core::GameManager::Instance();
    const int state = static_cast<int>(game.State());
    const double now = world.GetTime().unscaledTime;
    const bool loaded = !game.IsLoading();
    // The end of loading restarts the clock just as a new state does. If that happens at 10.0 s,
    // the settled picture is due from 11.6 s and the battle picture from 19.0 s.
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
        // Below zero means no popup is up, so the next one waits its full delay again.
        questionSince_ = -1.0;
    }
    if (game.IsPlaying() && shown >= BattleSeconds) Take(window, name + "-battle");
    TakeFeedback(world, window, name);
}

void ScreenAlbum::TakeFeedback(Engine::World& world, const Engine::Window& window, const std::string& name) {
    const double now = world.GetTime().unscaledTime;
    const auto* player = world.FindObjectOfType<Core::Player>();
    const Core::Skills::Skill* skill = player ? player->SelectedSkill() : nullptr;
    const bool armed = skill && skill->Selected() && Core::GameManager::Instance().IsPlaying();
    const bool aiming = armed && skill->AimPoint().has_value();
    // The start time is set on the first armed frame, kept while the skill stays armed and dropped
    // afterwards; aiming works the same way. Aiming does not reset the armed time.
    armedSince_ = armed ? (armedSince_ < 0.0 ? now : armedSince_) : -1.0;
    aimSince_ = aiming ? (aimSince_ < 0.0 ? now : aimSince_) : -1.0;
    // Once the ring has come in and the disc has followed the finger for a moment.
    if (armed && !aiming && now - armedSince_ >= 0.5) Take(window, name + "-skill-armed");
    if (aiming && now - aimSince_ >= 0.3) Take(window, name + "-skill-reach");
    // Mid-shake, with the danger price and the dimmed button.
    const auto& denials = UI::AffordableButton::DenialsOf(world);
    // A denial at 5.00 s can be pictured from 5.08 s until just before 5.20 s. If no frame falls
    // in that span, a later denial gets another chance, as the name is still free.
    if (denials.count > 0 && now - denials.lastTime >= 0.08 && now - denials.lastTime < 0.2)
        Take(window, name + "-denied");
    if (const auto* note = world.FindObjectOfType<UI::Core::DropRefusalUI>(); note && note->IsShown()) {
        Take(window, name + "-drop-refused");
    }
}

// The name is marked as taken and the number used up before saving, so a failed save is reported
// once and not tried again. The first picture might be "01-Start-L3.png".
void ScreenAlbum::Take(const Engine::Window& window, const std::string& name) {
    if (!taken_.insert(name).second) return;
    const auto path = folder_ / fmt::format("{:02}-{}.png", ++count_, name);
    std::string error;
    if (!window.SaveScreenshotPng(path.string(), error)) std::fprintf(stderr, "siegedrop: %s\n", error.c_str());
}

}  // namespace App
