#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Event.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "game/UI/Popups/StartPopup.h"
#include "game/UI/Tutorial/TutorialFinger.h"
#include "game/UI/UnitAcquiredUI.h"

namespace UI::ShopUI {
class BattleDeckUi;
class CollectionUi;
class UnitShopCard;
}  // namespace UI::ShopUI

namespace UI::Popups {

// The second level's start screen walks a new player through the shop once: buy the
// offered unit, claim it, open the shop, watch the Flamethrower's card move into the deck,
// open its upgrade panel, buy a level, close the panel, go back and start the battle. At
// each step only the element to press stands above a darkening background, marked by a
// tapping finger, and each press adds the listener of the next step, after the handlers
// the screen itself gives that button. The shop's own buttons and areas are found in the
// screen's shop panel; the backgrounds, hints and fingers come with the screen.
class SecondTutorialStartPopup : public StartPopup {
    SIEGEDROP_COMPONENT("UI.Popups.SecondTutorialStartPopup")

public:
    // Seconds the card follows the finger toward the deck.
    static constexpr float CardFollowDuration = 1.6f;
    // Seconds from opening the shop to the card's move.
    static constexpr float CardMoveDelay = 0.2f;

    // The start button: the battle starts with the Flamethrower among the selected units.
    void StartPlayingFromTutorial();

    // Raised when the carried card has been dropped.
    Engine::Event<> OnCardFollowEnded;

    ShopUI::UnitShopCard* FlamethrowerShopCard() const { return flamethrowerShopCard.Get(); }
    Tutorial::TutorialFinger* BuyUpgradeFinger() const { return buyUpgradeFinger.Get(); }
    Engine::Button* BuyUpgradeButton() const { return buyUpgradeButton.Get(); }
    Engine::Button* CloseUpgradesButton() const { return closeUpgradesButton.Get(); }
    Engine::SceneObject* BuyCheapestBackground() const { return buyCheapestBackground.Get(); }
    Engine::SceneObject* ShopButtonTutorialUI() const { return shopButtonTutorialUI.Get(); }
    Engine::SceneObject* UnitMoveBackground() const { return unitMoveBackground.Get(); }
    Engine::SceneObject* TutorialUpgradeBackground() const { return tutorialUpgradeBackground.Get(); }
    Engine::SceneObject* BackToStartBackground() const { return backToStartBackground.Get(); }
    Engine::SceneObject* StartBackground() const { return startBackground.Get(); }

    void VisitFields(Engine::FieldVisitor& v) override {
        StartPopup::VisitFields(v);
        v("buyCheapestBackground", buyCheapestBackground);
        v("shopButtonTutorialUI", shopButtonTutorialUI);
        v("shopButtonFingerUI", shopButtonFingerUI);
        v("unitMoveBackground", unitMoveBackground);
        v("unitSelectionTutorialFinger", unitSelectionTutorialFinger);
        v("tutorialUpgradeBackground", tutorialUpgradeBackground);
        v("tutorialUpgradePosition", tutorialUpgradePosition, Engine::Between(-Engine::MaxSize, Engine::MaxSize));
        v("buyUpgradeFinger", buyUpgradeFinger);
        v("closeUpgradesFinger", closeUpgradesFinger);
        v("backToStartFinger", backToStartFinger);
        v("backToStartBackground", backToStartBackground);
        v("startBackground", startBackground);
        v("startTutorialFinger", startTutorialFinger);
    }

protected:
    void OnCreated() override;
    // Replaces the start screen's hook and runs it first.
    void OnStart() override;
    // The tutorial leads through the shop: Back only asks whether to quit.
    void OnBackKey() override;
    void OnDestroyed() override;

private:
    void FindShopParts();
    void PlaceFingersInTheirPanels();
    void PutTheOfferBack();
    void TurnOnShopButtonTutorialUI();
    void TurnOffShopButtonTutorialUI();
    void TurnShopButtonTutorialUI(bool active);
    void OpenShopDelegate();
    void MoveTheCardIntoTheDeck();
    Engine::Routine CardFollow();
    void ShowUpgradeTutorial();
    void OnTutorialShowButtonClick();
    void OnUpgradeBought();
    void OnUpgradeMenuClosed();
    void OnBackToStart();
    void OnStartPressed();

    Engine::Ref<Engine::SceneObject> buyCheapestBackground;
    Engine::Ref<Engine::Transform> buyCheapestUi;
    Engine::Ref<Engine::Button> buyCheapestButton;
    Engine::Ref<Engine::Button> claimButton;
    Engine::Ref<Engine::SceneObject> shopButtonTutorialUI;
    Engine::Ref<Engine::SceneObject> shopButtonFingerUI;
    Engine::Ref<Engine::Button> openShopButton;
    Engine::Ref<Engine::Transform> shopCanvas;
    Engine::Ref<Engine::SceneObject> unitMoveBackground;
    Engine::Ref<Tutorial::TutorialFinger> unitSelectionTutorialFinger;
    Engine::Ref<ShopUI::CollectionUi> collectionUi;
    Engine::Ref<Engine::SceneObject> tutorialUpgradeBackground;
    glm::vec3 tutorialUpgradePosition{0.0f};
    Engine::Ref<Tutorial::TutorialFinger> buyUpgradeFinger;
    Engine::Ref<Engine::Button> buyUpgradeButton;
    Engine::Ref<Engine::Button> closeUpgradesButton;
    Engine::Ref<Tutorial::TutorialFinger> closeUpgradesFinger;
    Engine::Ref<Engine::Button> backToStartButton;
    Engine::Ref<Tutorial::TutorialFinger> backToStartFinger;
    Engine::Ref<Engine::SceneObject> backToStartBackground;
    Engine::Ref<Engine::SceneObject> startBackground;
    Engine::Ref<Engine::Button> startButton;
    Engine::Ref<Tutorial::TutorialFinger> startTutorialFinger;
    Engine::Ref<ShopUI::BattleDeckUi> battleDeckUi;
    Engine::Ref<ShopUI::UnitShopCard> flamethrowerShopCard;
    Engine::Ref<Engine::Transform> cheapestButtonParent;
    int cheapestButtonSiblingIndex = 0;
    glm::vec2 cheapestButtonPosition{0.0f};
    Engine::Ref<Engine::Transform> prevCardParent;
    Engine::Ref<Engine::SceneObject> liftedCardPlace;  // keeps the lifted card's place in the deck

    // The listeners this screen adds to buttons, so that each step can take its own away.
    struct Added {
        Engine::Ref<Engine::Button> button;
        Engine::ListenerId id{};
    };
    Added Listen(Engine::Button* button, void (SecondTutorialStartPopup::*step)());
    static void Remove(Added& listener);
    Added offerPutBack, claimed, shopOpened, upgradeBought, upgradeMenuClosed, backToStart, startPressed;
};

}  // namespace UI::Popups
