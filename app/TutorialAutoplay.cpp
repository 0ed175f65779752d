/*
 * Plays the second tutorial by feeding finger events into the world's input from a step registered
 * with AutoPlayer. A tap takes two turns: TryTap puts the finger down on one, and the next call of
 * Step lifts it at the same point. Between them fingerDown_ and lastTap_ carry the tap, so one
 * instance has to serve the whole walk.
 */
#include "app/TutorialAutoplay.h"

#include <memory>
#include <string>

#include "app/AutoPlayer.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/Core/GameManager.h"
#include "game/UI/Popups/SecondTutorialStartPopup.h"
#include "game/UI/ShopUI/UnitShopCard.h"
#include "game/UI/Tutorial/TutorialFinger.h"
#include "game/UI/UnitAcquiredUI.h"

namespace App {

namespace {
constexpr std::int64_t Finger = 0;
}  // namespace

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
    // A pending release comes before any new search; the finger goes up where it went down, even
    // if the button has moved since.
    if (fingerDown_) {
        Engine::Input::Of(world).FeedFingerUp(Finger, lastTap_);
        fingerDown_ = false;
        return true;
    }
    // Each background lets only its lifted element through, and the upgrade panel's close
    // button waits for the buy button: the first of these a finger can reach is the step's.
    const UI::ShopUI::UnitShopCard* card = tutorial->FlamethrowerShopCard();
    // Order is priority, since the loop stops at the first successful tap. Entries may be null,
    // which TryTap turns down.
    Engine::Button* candidates[] = {
        AutoPlayer::FindPressableButton(world, "CheapestUnitButton"),
        AutoPlayer::FindPressableButton(world, "ClaimButton"),
        AutoPlayer::FindPressableButton(world, "ShopButton"),
        card ? card->OpenUpgradeMenuButton() : nullptr,
        card ? card->UpgradeOnClickButton() : nullptr,
        tutorial->CloseUpgradesButton(),
        tutorial->BuyUpgradeButton(),
        AutoPlayer::FindPressableButton(world, "BackToStartArrow"),
        AutoPlayer::FindPressableButton(world, "FightButton"),
    };
    for (Engine::Button* button : candidates) {
        if (TryTap(world, button)) return true;
    }
    return true;  // the card is on its way: wait
}

bool TutorialAutoplay::TryTap(Engine::World& world, Engine::Button* button) {
    if (!button || !button->Interactable() || !button->IsActiveAndEnabled()) return false;
    // The look-up goes by name, so a different button with the same name, or no result, rejects
    // this candidate.
    if (AutoPlayer::FindPressableButton(world, button->Object().Name()) != button) return false;
    const auto* rect = button->Object().GetComponent<Engine::RectTransform>();
    if (!rect) return false;
    lastTap_ = rect->ScreenRect().Center();
    Engine::Input::Of(world).FeedFingerDown(Finger, lastTap_);
    fingerDown_ = true;
    return true;
}

}  // namespace App
