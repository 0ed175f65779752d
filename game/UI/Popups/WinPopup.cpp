/*
 * Plays the show after a won level with timed routines and tweens. Start reads the stars and the
 * money, then sends coins from a spawn point to the counter; the first arrival raises an event
 * whose listener counts the label up. That listener is subscribed before the coins are launched.
 * Replay goes through a confirmation, while next goes straight to the game manager.
 */
#include "game/UI/Popups/WinPopup.h"

#include <fmt/format.h>

#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/UiTweens.h"
#include "game/Audio/AudioManager.h"
#include "game/Core/EnemyManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/MoneySystem.h"
#include "game/Core/Player.h"
#include "game/UI/Popups/ConfirmPopup.h"
#include "game/Utils/Util.h"

namespace UI::Popups {

SIEGEDROP_REGISTER_COMPONENT(WinPopup);

void WinPopup::OnCreated() {
    CustomPopup::OnCreated();
    enemyManager.Reset(GetWorld().FindObjectOfType<::Core::EnemyManager>());
    player.Reset(GetWorld().FindObjectOfType<::Core::Player>());
    if (Engine::Button* next = nextButton.Get()) next->onClick.Subscribe(this, [this] { NextLevel(); });
    if (Engine::Button* replay = replayButton.Get()) replay->onClick.Subscribe(this, [this] { AskRestartAfterWin(); });
    SetStarsActive(0);
}

// The second star routine runs in step with the first and after it, so its stars stand.
void WinPopup::OnStart() {
    const ::Core::EnemyManager* enemies = enemyManager.Get();
    SetStarsActive(enemies ? enemies->Stars() : 0);

    endMoney = ::Core::MoneySystem::Instance().Money();
    const ::Core::Player* side = player.Get();
    // The level's earnings are taken back off the total: with 150 now and 30 earned, the label
    // starts at 120. Without a player it starts at the final amount.
    startingMoney = endMoney - (side ? side->MoneyOnLevel() : 0);
    if (moneyText) moneyText->SetText(fmt::format("{}", startingMoney));
    OnFirstCoinAnimated.Subscribe(this, [this] {
        Engine::Text* label = moneyText.Get();
        if (!label) return;
        Engine::Ref<Engine::Text> target(label);
        Utils::Util::AnimateText(
            [target](const std::string& value) {
                if (Engine::Text* t = target.Get()) t->SetText(value);
            },
            startingMoney, endMoney, moneyAnimationSpeed)
            .SetLink(*label);
    });
    StartRoutine(AnimateCoins());
    if (Engine::Image* glow = glowButton.Get()) {
        Engine::Tweens::DoFade(*glow, glowMinValue, glowAnimationDuration).SetLoops(-1, Engine::LoopType::Yoyo);
    }
}

void WinPopup::NextLevel() {
    ::Core::GameManager::Instance().NextLevel();
}

void WinPopup::RestartAfterWin() {
    ::Core::GameManager::Instance().RestartAfterWin();
}

void WinPopup::AskRestartAfterWin() {
    Engine::Ref<WinPopup> self(this);
    // The answer comes later, so the popup is held by reference and looked up again, and the
    // replay goes ahead only if the game is still in the won state.
    ConfirmPopup::Ask({"Replay this level instead of going on?", "REPLAY"}, [self] {
        if (WinPopup* win = self.Get(); win && ::Core::GameManager::Instance().State() == ::Core::GameState::Win) {
            win->RestartAfterWin();
        }
    });
}

void WinPopup::SetStarsActive(int count) {
    StartRoutine(SetStarsActiveCoroutine(count));
}

Engine::Routine WinPopup::SetStarsActiveCoroutine(int count) {
    for (std::size_t i = 0; i < stars.size(); ++i) {
        // A count of 2 shows stars 0 and 1 and hides the rest. The wait follows even an empty
        // slot, so the rhythm stays the same.
        if (Engine::Image* star = stars[i].Get()) SetStarShown(*star, static_cast<int>(i) < count);
        co_await Engine::WaitForSeconds(starAppearanceDelay);
    }
}

// A star that comes into view drops onto its place.
void WinPopup::SetStarShown(Engine::Image& star, bool shown) {
    const bool wasShown = star.Object().ActiveSelf();
    star.Object().SetActive(shown);
    // A star already in view is left as it is, so a repeated call does not replay its drop.
    if (!shown || wasShown) return;
    Engine::Transform& t = star.GetTransform();
    t.SetLocalScale(glm::vec3(StarPopScale));
    // OutBack carries the scale a little below 1 before it settles. The fade takes 0.35 * 0.6 =
    // 0.21 seconds, so the star is opaque before it comes to rest.
    Engine::Tweens::DoScale(t, 1.0f, StarPopSeconds).SetEase(Engine::Ease::OutBack);
    star.SetAlpha(0.0f);
    Engine::Tweens::DoFade(star, 1.0f, StarPopSeconds * 0.6f);
}

Engine::Routine WinPopup::AnimateCoins() {
    for (int i = 0; i < coinCount; ++i) {
        LaunchCoin(i == 0);
        co_await Engine::WaitForSeconds(spawnDelay);
    }
}

void WinPopup::LaunchCoin(bool first) {
    Engine::RectTransform* from = coinSpawnPoint.Get();
    Engine::RectTransform* to = coinDestination.Get();
    if (!coinPrefab || !from || !to) return;
    Engine::SceneObject& coin =
        Engine::Instantiate(*coinPrefab.asset, std::nullopt, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &to->GetTransform());
    // Interface elements are placed by their rectangles: the coin starts with its centre on
    // the spawn point and flies until it sits on the destination's.
    if (auto* rect = coin.GetComponent<Engine::RectTransform>()) {
        // Placed on the destination first only to read the anchored position there, in terms of
        // the coin's own parent; then it goes back to the spawn point, where the tween starts.
        rect->SetScreenPosition(to->ScreenPosition());
        const glm::vec2 arrival = rect->anchoredPosition;
        rect->SetScreenPosition(from->ScreenPosition());
        Engine::Tweens::DoAnchorPos(*rect, arrival, CoinFlightSeconds);
    }
    Engine::Ref<Engine::SceneObject> flying(&coin);
    Utils::Util::InvokeU(
        *this,
        [flying] {
            Audio::AudioManager::Instance().PlaySound2D("CoinTick");
            if (Engine::SceneObject* c = flying.Get()) c->GetWorld().Destroy(*c);
        },
        CoinFlightSeconds);
    // Only the first coin starts the money count, so the count needs a coinCount of at least 1 and
    // the prefab and both points set; otherwise the label keeps its starting amount.
    if (first)
        Utils::Util::InvokeU(
            *this, [this] { OnFirstCoinAnimated.Raise(); }, CoinFlightSeconds);
}

}  // namespace UI::Popups
