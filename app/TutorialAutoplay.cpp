#include "app/TutorialAutoplay.h"

#include <memory>
#include <string>

#include "app/AutoPlayer.h"
#include "app/Finger.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/Core/GameManager.h"
#include "game/UI/Popups/SecondTutorialStartPopup.h"
#include "game/UI/ShopUI/UnitShopCard.h"
#include "game/UI/Tutorial/TutorialFinger.h"
#include "game/UI/UnitAcquiredUI.h"

namespace App {

// The callback shares ownership of the walk, which keeps its tap state alive between turns. The
// world is held as a plain pointer and must outlive the registered step.
void TutorialAutoplay::Install(Engine::World& world) {
    auto walk = std::make_shared<TutorialAutoplay>();
    Engine::World* in = &world;
    AutoPlayer::AddStartScreenStep(world, [walk, in] { return walk->Step(*in); });
}

bool TutorialAutoplay::Step(Engine::World& world) {
    auto& game = Core::GameManager::Instance();
    if (game.State() != Core::GameState::SecondTutorialStart || game.ShowedSecondLevelTutorial()) return false;
    auto* tutorial = world.FindObjectOfType<UI::Popups::SecondTutorialStartPopup>();
    if (!tutorial) return false;
    if (!finger_) finger_.emplace(world);
    if (finger_->Continue()) return true;
    // Each background lets only its lifted element through, and the upgrade panel's close
    // button waits for the buy button: the first of these a finger can reach is the step's.
    const UI::ShopUI::UnitShopCard* card = tutorial->FlamethrowerShopCard();
    Engine::Button* candidates[] = {
        Finger::FindPressable(world, "CheapestUnitButton"),
        Finger::FindPressable(world, "ClaimButton"),
        Finger::FindPressable(world, "ShopButton"),
        card ? card->OpenUpgradeMenuButton() : nullptr,
        card ? card->UpgradeOnClickButton() : nullptr,
        tutorial->CloseUpgradesButton(),
        tutorial->BuyUpgradeButton(),
        Finger::FindPressable(world, "BackToStartArrow"),
        Finger::FindPressable(world, "FightButton"),
    };
    for (Engine::Button* button : candidates) {
        if (TryTap(world, button)) return true;
    }
    return true;  // the card is on its way: wait
}

bool TutorialAutoplay::TryTap(Engine::World& world, Engine::Button* button) {
    // The first of equally named buttons is the one a finger meets.
    if (!button || Finger::FindPressable(world, button->Object().Name()) != button) return false;
    return finger_->TapIfPressable(button);
}

}  // namespace App
