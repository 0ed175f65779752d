#pragma once

#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/UI/GameUI.h"
#include "game/UI/Popups/CustomPopup.h"

namespace Core {
class EnemyManager;
class Player;
}  // namespace Core

namespace UI::Popups {

// The screen of a won level: the stars earned appear one after another, a stream of coins
// flies to the money counter, and once the first coin has arrived the money counts up from
// what the player had before the level to what they have now. Its buttons go on to the next
// level or replay the one just won (after asking), once the screen has settled.
class WinPopup : public CustomPopup {
    SIEGEDROP_COMPONENT("UI.Popups.WinPopup")

public:
    static constexpr float CoinFlightSeconds = 1.0f;
    static constexpr float StarPopSeconds = 0.35f;
    static constexpr float StarPopScale = 2.2f;

    // The next button.
    void NextLevel();
    // Replays the level just won.
    void RestartAfterWin();
    // The replay button: asks first, since going back gives up the way on.
    void AskRestartAfterWin();
    // Shows the first `count` stars and hides the others, one every starAppearanceDelay.
    void SetStarsActive(int count);

    // Raised when the first coin has arrived.
    Engine::Event<> OnFirstCoinAnimated;

    Engine::Button* NextButton() const { return nextButton.Get(); }
    Engine::Button* ReplayButton() const { return replayButton.Get(); }
    int StartingMoney() const { return startingMoney; }

    void VisitFields(Engine::FieldVisitor& v) override {
        v("stars", stars);
        v("starAppearanceDelay", starAppearanceDelay, Engine::Seconds);
        v("moneyText", moneyText);
        v("moneyAnimationSpeed", moneyAnimationSpeed, Engine::Between(0, 1000));
        v("glowButton", glowButton);
        v("glowMinValue", glowMinValue, Engine::Between(0, 16));
        v("glowAnimationDuration", glowAnimationDuration, Engine::Seconds);
        v("coinSpawnPoint", coinSpawnPoint);
        v("coinPrefab", coinPrefab);
        v("coinDestination", coinDestination);
        v("coinCount", coinCount, Engine::Between(0, 1000));
        v("spawnDelay", spawnDelay, Engine::Seconds);
        v("nextButton", nextButton);
        v("replayButton", replayButton);
    }

protected:
    void OnCreated() override;
    void OnStart() override;

private:
    Engine::Routine SetStarsActiveCoroutine(int count);
    Engine::Routine AnimateCoins();
    void SetStarShown(Engine::Image& star, bool shown);
    void LaunchCoin(bool first);

    std::vector<Engine::Ref<Engine::Image>> stars;
    float starAppearanceDelay = 0.7f;
    Engine::Ref<Engine::Text> moneyText;
    float moneyAnimationSpeed = GameUI::DEFAULT_TEXT_ANIMATION_SPEED;
    Engine::Ref<Engine::Image> glowButton;
    float glowMinValue = 0.3f;
    float glowAnimationDuration = 0.8f;
    Engine::Ref<Engine::RectTransform> coinSpawnPoint;
    Engine::TemplateRef<Engine::Image> coinPrefab;
    Engine::Ref<Engine::RectTransform> coinDestination;
    int coinCount = 0;
    float spawnDelay = 0.1f;
    Engine::Ref<Engine::Button> nextButton;
    Engine::Ref<Engine::Button> replayButton;

    Engine::Ref<::Core::EnemyManager> enemyManager;
    Engine::Ref<::Core::Player> player;
    int startingMoney = 0;
    int endMoney = 0;
};

}  // namespace UI::Popups
