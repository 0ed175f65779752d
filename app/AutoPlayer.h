#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Finger.h"
#include "app/NoviceBattle.h"
#include "app/PlayerRoutine.h"
#include "engine/scene/Component.h"
#include "game/Core/GameState.h"

namespace Engine {
class World;
class Button;
}  // namespace Engine

namespace App {

// The built-in player of --autoplay. It moves through the screens only by tapping their
// buttons through the real input path, at each button's rectangle, as a finger would: Go on
// the loading screen, the play button of the start screens, next on a win and retry on a
// loss. On the start screen it first claims a unit reward, notes in the log what the shop
// sells for the money it has, buys the cheapest-unit offer while the money pays for it and
// runs the start-screen steps others add (the shop's), then fights. The expert holds the
// finger down for a few frames while it slides along the edge of the block circle (one unit
// drops per frame), taps the unit bar for the next deck unit it can pay for, and when the
// skill is ready it taps the skill button and then the densest enemy cluster; the novice
// fights as NoviceBattle tells.
class AutoPlayer : public Engine::Component {
public:
    static constexpr int HoldFrames = 6;
    static constexpr int RestFrames = 20;
    // Frames a screen is looked at before its button is pressed (longer while the screens
    // are being photographed).
    static void SetScreenDwellFrames(int frames) { screenDwellFrames_ = frames; }
    // While the screens are being photographed: in its first ordinary battle it taps the
    // close button once, looks at the question for QuestionFrames and answers no.
    static void SetAsksOnce(bool asks) { asksOnce_ = asks; }
    static constexpr int QuestionFrames = 150;
    // While the screens are photographed the player also lingers on the moments worth a
    // picture: the armed skill before its tap, the skill's reach under a finger held for a
    // while, and one tap on a start-screen offer the money does not pay for.
    static void SetLingersForPhotos(bool linger) { lingersForPhotos_ = linger; }
    static constexpr int LingerFrames = 60;
    static constexpr int ScreenFrames = 30;
    // Frames the win and lose screens are watched: the stars, the coins and the count-up.
    static constexpr int EndScreenFrames = 150;
    static constexpr float EdgeMargin = 2.0f;
    static constexpr float ClusterRadius = 6.0f;
    static constexpr float SweepRadians = 1.1f;  // how far either side of the front it drops
    // Frames between two taps on the start screen, so that each change shows.
    static constexpr int StepFrames = 12;
    // A start screen ends in a fight after this many step taps, whatever the steps say.
    static constexpr int MaxStartScreenTaps = 200;

    // A step run on the start screen before the fight button is pressed. Every StepFrames
    // frames the built-in steps and then these are asked in the order they were added; the
    // first that answers true (it still has work) has used the turn, and it makes at most
    // one tap. When every step answers false the fight button is pressed.
    using StartScreenStep = std::function<bool()>;
    static void AddStartScreenStep(Engine::World& world, StartScreenStep step);

    // The novice fights as someone new to the game (see NoviceBattle); on the screens both
    // profiles tap the same way.
    static AutoPlayer& Install(Engine::World& world, AutoplayProfile profile = AutoplayProfile::Expert);

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    // Screens: the names of the buttons that move the game on from the current state.
    static std::vector<std::string> ButtonsToPress(Core::GameState state);
    void WatchScreen();
    void LookAtScreen(Core::GameState state);
    void TakeStartScreenTurn();
    void TryPressScreenButton();
    static bool IsOnStartScreen(Core::GameState state);
    bool RunStartScreenSteps();
    bool TryClaimReward();
    void NoteWhatTheShopSells();
    // A reward panel is up but still settling: nothing else is tapped meanwhile.
    bool IsRewardSettling() const;
    bool TryBuyCheapestUnit();
    bool TryTapUnaffordableOffer();

    bool TryAskToLeaveOnce();
    bool TryFireSkill();
    bool TrySelectNextDeckUnit();
    void PlaySpawns();
    void SlideAlongEdge(bool lastTurn);
    std::optional<glm::vec2> ScreenPoint(const glm::vec3& world) const;
    glm::vec3 EdgePoint() const;
    std::optional<glm::vec3> DensestEnemyCluster() const;

    Finger finger_;
    std::optional<NoviceBattle> novice_;
    // The screen being looked at and what is done on it.
    std::optional<Core::GameState> lastState_;
    PlayerRoutine screen_;
    int startScreenTaps_ = 0;
    std::optional<int> notedShopOfLevel_;
    // A drop: the held finger sliding along the edge, then the rest after it.
    PlayerRoutine drop_;
    PlayerRoutine rest_;
    int deckIndex_ = 0;
    bool changeUnitBeforeDrop_ = true;
    float angle_ = 0.0f;
    // The skill selected by its button, waiting for the tap that fires it.
    std::optional<PlayerRoutine> armed_;
    static inline int screenDwellFrames_ = ScreenFrames;
    static inline bool asksOnce_ = false;
    PlayerRoutine fightBeforeAsking_;
    bool askedToLeave_ = false;
    PlayerRoutine questionLookedAt_;
    static inline bool lingersForPhotos_ = false;
    bool tappedUnaffordableOffer_ = false;
};

}  // namespace App
