/*
 * Shows the state of a running battle from two sources: energy and destruction arrive through
 * events of the spawner and the enemy manager, while the stars are read from the enemy manager on
 * every update. OnStart finds both objects, fills in the opening values and subscribes, and
 * OnDestroyed takes the subscriptions off again. Leaving goes through a question that holds the
 * battle paused and ends in a restart by the game manager.
 */
#include "game/UI/Popups/GamePopup.h"

#include <fmt/format.h>

#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/Core/EnemyManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/MoneySystem.h"
#include "game/Core/UnitSpawner.h"
#include "game/UI/Core/TimeControlsUI.h"
#include "game/UI/Popups/ConfirmPopup.h"
#include "game/Utils/GameTimer.h"

namespace UI::Popups {

SIEGEDROP_REGISTER_COMPONENT(GamePopup);

void GamePopup::OnCreated() {
    CustomPopup::OnCreated();
    if (Engine::Button* back = backButton.Get()) back->onClick.Subscribe(this, [this] { AskBackToMenu(); });
}

void GamePopup::OnStart() {
    ShowBattleDisplays();
}

// Both objects are looked up once and kept, and the event handlers and UpdateStars rely on these
// references. If one is not found, its displays keep their opening values: full energy bar, no
// glow, empty destruction bar, no stars.
void GamePopup::ShowBattleDisplays() {
    unitSpawner.Reset(GetWorld().FindObjectOfType<::Core::UnitSpawner>());
    enemyManager.Reset(GetWorld().FindObjectOfType<::Core::EnemyManager>());
    if (::Core::UnitSpawner* spawner = unitSpawner.Get()) {
        if (energyText) energyText->SetText(fmt::format("{}", spawner->CurrentSpawnEnergy()));
        spawner->OnCurrentSpawnEnergyChanged.Subscribe(this, &GamePopup::UpdateSpawnEnergyUI);
    }
    if (energyFillBar) energyFillBar->SetFillAmount(1.0f);
    if (noEnergyGlow) noEnergyGlow->Object().SetActive(false);
    if (destructionFillBar) destructionFillBar->SetFillAmount(0.0f);
    if (levelText) levelText->SetText(fmt::format("LEVEL {}", ::Core::GameManager::Instance().CurrentLevel()));
    if (::Core::EnemyManager* enemies = enemyManager.Get()) {
        enemies->OnCurrentCapacityChanged.Subscribe(this, &GamePopup::UpdateCurrentDestructionUI);
        PlaceStarMarks(*enemies);
    }
    for (const auto& star : stars) {
        if (star) star->Object().SetActive(false);
    }
    if (currencyText) currencyText->SetText(fmt::format("{}", ::Core::MoneySystem::Instance().Money()));
}

void GamePopup::PlaceStarMarks(const ::Core::EnemyManager& enemies) {
    auto place = [](const std::vector<Engine::Ref<Engine::RectTransform>>& marks, float fill) {
        for (const auto& mark : marks) {
            // Setting both anchors to one value pins the mark to a single fraction of its parent's
            // width, so a threshold of 0.6 puts it 60% of the way along. The vertical anchors stay
            // as they are.
            if (mark) mark->anchorMin.x = mark->anchorMax.x = fill;
        }
    };
    place(oneStarMarks, enemies.StarFill(1));
    place(twoStarsMarks, enemies.StarFill(2));
}

void GamePopup::OnUpdate() {
    UpdateStars();
}

void GamePopup::OnDestroyed() {
    CustomPopup::OnDestroyed();
    // The handlers were bound to this popup as owner, so they must come off before it is gone, or
    // the next change would call into a destroyed screen.
    if (::Core::UnitSpawner* spawner = unitSpawner.Get()) spawner->OnCurrentSpawnEnergyChanged.UnsubscribeOwner(this);
    if (::Core::EnemyManager* enemies = enemyManager.Get()) enemies->OnCurrentCapacityChanged.UnsubscribeOwner(this);
}

void GamePopup::BackToMenu() {
    ::Core::GameManager::Instance().Restart();
}

// The battle waits while the player decides, and runs on if they stay.
void GamePopup::AskBackToMenu() {
    Utils::GameTimer* timer = GetWorld().FindObjectOfType<Utils::GameTimer>();
    if (timer && timer->Paused()) return;  // paused: the pause popup is over the button
    if (timer) timer->SwitchPaused(true);
    // The answer comes later, when the timer or this screen may no longer exist, so the callbacks
    // hold references and check them again instead of keeping raw pointers.
    Engine::Ref<Utils::GameTimer> pausedTimer(timer);
    Engine::Ref<GamePopup> self(this);
    ConfirmPopup::Ask(
        {"Leave the battle?", "LEAVE"},
        [self] {
            if (GamePopup* screen = self.Get(); screen && screen->Object().ActiveInHierarchy()) screen->BackToMenu();
        },
        [pausedTimer] {
            // Only staying resumes the battle here; the leave branch goes straight to the restart.
            if (Utils::GameTimer* t = pausedTimer.Get()) t->SwitchPaused(false);
        });
}

void GamePopup::OnBackKey() {
    if (auto* controls = GetWorld().FindObjectOfType<Core::TimeControlsUI>()) controls->Pause();
}

void GamePopup::UpdateSpawnEnergyUI(float currentEnergy, float startingEnergy) {
    if (energyText) energyText->SetText(fmt::format("{:.1f}", currentEnergy));
    // A starting energy of zero would divide by zero, so the bar is then left as it was. With 3 of
    // 12 left it is filled to 0.25.
    if (energyFillBar && startingEnergy > 0.0f) energyFillBar->SetFillAmount(currentEnergy / startingEnergy);
    const ::Core::UnitSpawner* spawner = unitSpawner.Get();
    const bool canSpawn = spawner && spawner->CanSpawnAnything();
    if (energyText) energyText->color = canSpawn ? hasEnergyTextColor : noEnergyTextColor;
    ChangeGlowState();
}

void GamePopup::ChangeGlowState() {
    const ::Core::UnitSpawner* spawner = unitSpawner.Get();
    if (noEnergyGlow) noEnergyGlow->Object().SetActive(!(spawner && spawner->CanSpawnAnything()));
}

void GamePopup::UpdateCurrentDestructionUI(float newCapacity) {
    // The event reports what is still standing, and the bar shows the opposite: a capacity of 0.3
    // fills it to 0.7.
    if (destructionFillBar) destructionFillBar->SetFillAmount(1.0f - newCapacity);
}

void GamePopup::UpdateStars() {
    const ::Core::EnemyManager* enemies = enemyManager.Get();
    const int earned = enemies ? enemies->Stars() : 0;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        // With two stars earned, indices 0 and 1 are lit and index 2 is dark. Images beyond the
        // earned count are switched off again, so the row also follows a falling count.
        if (stars[i]) stars[i]->Object().SetActive(static_cast<int>(i) < earned);
    }
}

}  // namespace UI::Popups
