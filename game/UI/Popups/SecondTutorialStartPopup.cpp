/*
 * Walks the player through a fixed chain of lessons on a start screen: buy the offered unit, claim
 * it, open the shop, watch a card travel into the deck, upgrade it, close the panel, go back and
 * start the battle. Most steps are button handlers that remove themselves, change the hints and
 * listen on the next button. The card's journey runs on time instead, through a delay and a
 * coroutine that ends by raising OnCardFollowEnded. The offer and the card are lifted onto a
 * background and later returned to their remembered places.
 */
#include "game/UI/Popups/SecondTutorialStartPopup.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/Core/CurrentUnitSkillSelection.h"
#include "game/Core/Damageables/Units/UnitType.h"
#include "game/Core/GameManager.h"
#include "game/Core/PrefabStorage.h"
#include "game/UI/BackKeyUI.h"
#include "game/UI/CheapestUnitUI.h"
#include "game/UI/ShopUI/BattleDeckUi.h"
#include "game/UI/ShopUI/CollectionUi.h"
#include "game/UI/ShopUI/ShopUi.h"
#include "game/UI/ShopUI/UnitShopCard.h"
#include "game/UI/ShopUI/UnitUpgradePanelUI.h"
#include "game/UI/Tutorial/TutorialFinger.h"
#include "game/UI/UnitAcquiredUI.h"
#include "game/Utils/Util.h"

namespace UI::Popups {

SIEGEDROP_REGISTER_COMPONENT(SecondTutorialStartPopup);

namespace {

template <class T>
void SetShown(const Engine::Ref<T>& part, bool shown) {
    if (T* p = part.Get()) p->Object().SetActive(shown);
}
void SetShown(const Engine::Ref<Engine::SceneObject>& part, bool shown) {
    if (Engine::SceneObject* p = part.Get()) p->SetActive(shown);
}

glm::vec2 ScreenPositionOf(Engine::Transform& element) {
    const auto* rect = element.Object().GetComponent<Engine::RectTransform>();
    return rect ? rect->ScreenPosition() : glm::vec2(0.0f);
}

// Moves an element under a new parent where it stays on screen.
void MoveUnder(Engine::Transform& element, Engine::Transform& parent) {
    // The position has to be read before the parent changes, because the same local values under
    // another parent can land elsewhere on screen.
    const glm::vec2 onScreen = ScreenPositionOf(element);
    element.SetParent(&parent, false);
    if (auto* rect = element.Object().GetComponent<Engine::RectTransform>()) rect->SetScreenPosition(onScreen);
}

// Puts a finger's pivot on the middle of the element it marks.
void PointAt(Tutorial::TutorialFinger* finger, Engine::Button* target) {
    if (!finger || !target) return;
    auto* fingerRect = finger->Object().GetComponent<Engine::RectTransform>();
    const auto* targetRect = target->Object().GetComponent<Engine::RectTransform>();
    if (fingerRect && targetRect) fingerRect->SetScreenPosition(targetRect->ScreenRect().Center());
}

}  // namespace

// Returns the button together with the subscription's id, so that one step can be removed alone.
// Removing by owner would not do: the start button, for one, carries two handlers of this popup at
// once. A missing button gives an empty record.
SecondTutorialStartPopup::Added SecondTutorialStartPopup::Listen(Engine::Button* button,
                                                                 void (SecondTutorialStartPopup::*step)()) {
    if (!button) return {};
    return {Engine::Ref<Engine::Button>(button), button->onClick.Subscribe(this, [this, step] { (this->*step)(); })};
}

// Clearing the record makes a second call harmless, which OnDestroyed relies on when it goes over
// steps that have already finished or never began.
void SecondTutorialStartPopup::Remove(Added& listener) {
    if (Engine::Button* button = listener.button.Get()) button->onClick.Unsubscribe(listener.id);
    listener = {};
}

// The start button starts this screen's battle its own way.
void SecondTutorialStartPopup::OnCreated() {
    StartPopup::OnCreated();
    startButton.Reset(FightButton());
    if (Engine::Button* start = startButton.Get()) {
        // Runs after the base class's OnCreated so that handlers it bound to this popup are
        // dropped, and before the new subscription, which would otherwise be dropped with them.
        start->onClick.UnsubscribeOwner(this);
        start->onClick.Subscribe(this, [this] { StartPlayingFromTutorial(); });
    }
}

void SecondTutorialStartPopup::FindShopParts() {
    openShopButton.Reset(ShopButton());
    backToStartButton.Reset(BackToStartButton());
    if (auto* offer = Object().GetComponentInChildren<UI::CheapestUnitUI>(true)) {
        buyCheapestUi.Reset(&offer->GetTransform());
        buyCheapestButton.Reset(offer->BuyButton());
    }
    if (UnitAcquiredUI* reward = UnitAcquired()) claimButton.Reset(reward->ClaimButton());
    collectionUi.Reset(Object().GetComponentInChildren<ShopUI::CollectionUi>(true));
    battleDeckUi.Reset(Object().GetComponentInChildren<ShopUI::BattleDeckUi>(true));
    if (auto* shop = Object().GetComponentInChildren<ShopUI::ShopUi>(true)) {
        if (ShopUI::UnitUpgradePanelUI* panel = shop->UnitUpgradePanel()) {
            buyUpgradeButton.Reset(panel->UpgradeButton());
            closeUpgradesButton.Reset(panel->CloseButton());
        }
    }
    // The loop does not stop at the first match, so the outermost canvas above this popup wins.
    // The card lesson later puts its finger there.
    for (Engine::Transform* at = GetTransform().Parent(); at; at = at->Parent()) {
        if (at->Object().GetComponent<Engine::Canvas>()) shopCanvas.Reset(at);
    }
}

// The fingers of the upgrade panel and of the way back live in those panels, so that they
// go when the panels close.
void SecondTutorialStartPopup::PlaceFingersInTheirPanels() {
    if (Engine::Button* buy = buyUpgradeButton.Get()) {
        // Climbs from the upgrade button to the ancestor that holds the panel component; if none
        // has it, the climb ends at the topmost parent.
        Engine::Transform* panel = &buy->GetTransform();
        while (panel->Parent() && !panel->Object().GetComponent<ShopUI::UnitUpgradePanelUI>()) panel = panel->Parent();
        for (Tutorial::TutorialFinger* finger : {buyUpgradeFinger.Get(), closeUpgradesFinger.Get()}) {
            if (finger) finger->GetTransform().SetParent(panel, false);
        }
    }
    if (Engine::SceneObject* shop = ShopUiHolder()) {
        if (Engine::SceneObject* background = backToStartBackground.Get()) {
            background->GetTransform().SetParent(&shop->GetTransform(), false);
        }
        if (Tutorial::TutorialFinger* finger = backToStartFinger.Get()) {
            finger->GetTransform().SetParent(&shop->GetTransform(), false);
        }
    }
}

void SecondTutorialStartPopup::OnStart() {
    StartPopup::OnStart();
    // The parts must be found before the fingers are placed and the listeners added, since both
    // work on the references filled here.
    FindShopParts();
    PlaceFingersInTheirPanels();
    Engine::Transform* offer = buyCheapestUi.Get();
    Engine::SceneObject* background = buyCheapestBackground.Get();
    if (offer && background) {
        // Parent, sibling index and anchored position are noted before the offer is lifted,
        // because PutTheOfferBack needs all three to restore it.
        cheapestButtonParent.Reset(offer->Parent());
        cheapestButtonSiblingIndex = offer->SiblingIndex();
        if (auto* rect = offer->Object().GetComponent<Engine::RectTransform>())
            cheapestButtonPosition = rect->anchoredPosition;
        background->SetActive(true);
        MoveUnder(*offer, background->GetTransform());
        offer->SetAsFirstSibling();
        PointAt(background->GetComponentInChildren<Tutorial::TutorialFinger>(true), buyCheapestButton.Get());
    }
    // Buying and claiming are listened to from the start, as separate steps: the first only puts
    // the offer back, the second moves the lesson on to the shop button.
    offerPutBack = Listen(buyCheapestButton.Get(), &SecondTutorialStartPopup::PutTheOfferBack);
    claimed = Listen(claimButton.Get(), &SecondTutorialStartPopup::TurnOnShopButtonTutorialUI);
}

void SecondTutorialStartPopup::PutTheOfferBack() {
    Remove(offerPutBack);
    Engine::Transform* offer = buyCheapestUi.Get();
    Engine::Transform* parent = cheapestButtonParent.Get();
    if (offer && parent) {
        // The parent comes first, since both the sibling index and the anchored position are
        // relative to it.
        offer->SetParent(parent, false);
        offer->SetSiblingIndex(cheapestButtonSiblingIndex);
        if (auto* rect = offer->Object().GetComponent<Engine::RectTransform>())
            rect->anchoredPosition = cheapestButtonPosition;
    }
    SetShown(buyCheapestBackground, false);
}

void SecondTutorialStartPopup::TurnOnShopButtonTutorialUI() {
    TurnShopButtonTutorialUI(true);
    Remove(claimed);
    shopOpened = Listen(openShopButton.Get(), &SecondTutorialStartPopup::OpenShopDelegate);
}

void SecondTutorialStartPopup::TurnOffShopButtonTutorialUI() {
    TurnShopButtonTutorialUI(false);
}

void SecondTutorialStartPopup::TurnShopButtonTutorialUI(bool active) {
    SetShown(shopButtonTutorialUI, active);
    SetShown(shopButtonFingerUI, active);
}

// The shop button's own handler has opened the shop already; this step opens it again (it
// only swaps the panels) and takes itself off the button.
void SecondTutorialStartPopup::OpenShopDelegate() {
    TurnOffShopButtonTutorialUI();
    Remove(shopOpened);
    OpenShop();
    // Subscribed before the delayed card move is scheduled, so the end of the journey cannot be
    // missed. ShowUpgradeTutorial takes it off again.
    OnCardFollowEnded.Subscribe(this, [this] { ShowUpgradeTutorial(); });
    Utils::Util::InvokeU(
        *this, [this] { MoveTheCardIntoTheDeck(); }, CardMoveDelay);
}

void SecondTutorialStartPopup::MoveTheCardIntoTheDeck() {
    Tutorial::TutorialFinger* finger = unitSelectionTutorialFinger.Get();
    ShopUI::CollectionUi* collection = collectionUi.Get();
    // The lesson uses the second card of the collection, index 1, so at least two are needed; with
    // fewer, the step returns before showing anything.
    if (!finger || !collection || collection->UnitShopCards().size() < 2) return;
    finger->Object().SetActive(true);
    if (Engine::SceneObject* background = unitMoveBackground.Get()) {
        background->SetActive(true);
        background->GetTransform().SetAsLastSibling();
    }
    ShopUI::UnitShopCard* card = collection->UnitShopCards()[1].Get();
    if (!card) return;
    flamethrowerShopCard.Reset(card);
    // The listener goes on before the journey, but the card's upgrade buttons are disabled further
    // down until it ends, so they cannot set off the next step early.
    card->OnUpgradeMenuOpened.Subscribe(this, [this] { OnTutorialShowButtonClick(); });
    // The drag is played by the code: the card receives a begin event at its own position, as if a
    // pointer had picked it up, and CardFollow later sends the matching end event.
    Engine::PointerEventData drag;
    drag.position = card->ScreenPosition();
    card->OnBeginDrag(drag);
    if (Engine::Transform* canvas = shopCanvas.Get()) {
        // The finger moves to the outermost canvas and to the end of its children after the drag
        // has begun, keeping its place on screen.
        MoveUnder(finger->GetTransform(), *canvas);
        finger->GetTransform().SetAsLastSibling();
    }
    for (Engine::Button* button : {card->OpenUpgradeMenuButton(), card->UpgradeOnClickButton()}) {
        if (button) button->SetInteractable(false);
    }
    StartRoutine(CardFollow());
}

// The finger leads and the card copies its screen position each frame. Both references are fetched
// anew after every wait, because either object may vanish between frames; if one does, the routine
// ends without a drop and without raising the event.
Engine::Routine SecondTutorialStartPopup::CardFollow() {
    float elapsed = 0.0f;
    while (elapsed < CardFollowDuration) {
        ShopUI::UnitShopCard* card = flamethrowerShopCard.Get();
        Tutorial::TutorialFinger* finger = unitSelectionTutorialFinger.Get();
        if (!card || !finger) co_return;
        if (auto* rect = card->Object().GetComponent<Engine::RectTransform>()) {
            rect->SetScreenPosition(ScreenPositionOf(finger->GetTransform()));
        }
        elapsed += GetWorld().DeltaTime();
        co_await Engine::NextFrame();
    }
    if (ShopUI::UnitShopCard* card = flamethrowerShopCard.Get()) {
        // The drop happens wherever the card stands when the time is up, so the finger's path
        // decides where it lands.
        Engine::PointerEventData drop;
        drop.position = card->ScreenPosition();
        card->OnEndDrag(drop);
    }
    SetShown(unitSelectionTutorialFinger, false);
    SetShown(unitMoveBackground, false);
    // Raised only after the drop, because the next step reads the card's parent at that moment as
    // the row to return it to.
    OnCardFollowEnded.Raise();
}

void SecondTutorialStartPopup::ShowUpgradeTutorial() {
    OnCardFollowEnded.UnsubscribeOwner(this);
    ShopUI::UnitShopCard* card = flamethrowerShopCard.Get();
    Engine::SceneObject* background = tutorialUpgradeBackground.Get();
    if (!card || !background) return;
    for (Engine::Button* button : {card->OpenUpgradeMenuButton(), card->UpgradeOnClickButton()}) {
        if (button) button->SetInteractable(true);
    }
    background->SetActive(true);
    // Read before the card is lifted, since MoveUnder replaces the parent.
    Engine::Transform* deckRow = card->GetTransform().Parent();
    prevCardParent.Reset(deckRow);
    // Its place in the deck stays taken while it is lifted, so the cards beside it stay put.
    if (deckRow) {
        Engine::SceneObject& place = GetWorld().CreateObject("LiftedCardPlace");
        place.GetTransform().SetParent(deckRow, false);
        place.GetTransform().SetSiblingIndex(card->GetTransform().SiblingIndex());
        auto& placeRect = place.AddComponent<Engine::RectTransform>();
        if (const auto* cardRect = card->Object().GetComponent<Engine::RectTransform>()) {
            // With both anchors on the same point, the size delta is the full size, so the card's
            // measured size can be copied directly, even if the card itself is stretched between
            // its anchors.
            placeRect.anchorMin = placeRect.anchorMax = cardRect->anchorMin;
            placeRect.pivot = cardRect->pivot;
            placeRect.sizeDelta = cardRect->Size();
        }
        liftedCardPlace.Reset(&place);
    }
    // Lifted over the dim exactly where it lies in the deck, whatever the screen's shape.
    MoveUnder(card->GetTransform(), background->GetTransform());
    card->GetTransform().SetAsFirstSibling();
}

// Undoes the lift once the card's upgrade menu opens, then begins the buying lesson. The
// subscription is dropped first so that later openings of the menu do not repeat the step.
void SecondTutorialStartPopup::OnTutorialShowButtonClick() {
    ShopUI::UnitShopCard* card = flamethrowerShopCard.Get();
    if (!card) return;
    card->OnUpgradeMenuOpened.UnsubscribeOwner(this);
    if (Engine::SceneObject* place = liftedCardPlace.Get()) {
        // The placeholder is switched off and destroyed before the card returns, so the two do not
        // share the row.
        place->SetActive(false);
        GetWorld().Destroy(*place);
    }
    liftedCardPlace.Reset();
    if (Engine::Transform* parent = prevCardParent.Get()) card->GetTransform().SetParent(parent, false);
    if (ShopUI::BattleDeckUi* deck = battleDeckUi.Get()) deck->AddUnitCard(*card, -1);
    SetShown(tutorialUpgradeBackground, false);
    SetShown(buyUpgradeFinger, true);
    PointAt(buyUpgradeFinger.Get(), buyUpgradeButton.Get());
    SetShown(closeUpgradesFinger, false);
    // Closing is blocked until the upgrade is bought; OnUpgradeBought enables the button again and
    // starts listening for the close.
    if (Engine::Button* close = closeUpgradesButton.Get()) close->SetInteractable(false);
    upgradeBought = Listen(buyUpgradeButton.Get(), &SecondTutorialStartPopup::OnUpgradeBought);
}

void SecondTutorialStartPopup::OnUpgradeBought() {
    Remove(upgradeBought);
    SetShown(buyUpgradeFinger, false);
    SetShown(closeUpgradesFinger, true);
    PointAt(closeUpgradesFinger.Get(), closeUpgradesButton.Get());
    if (Engine::Button* close = closeUpgradesButton.Get()) close->SetInteractable(true);
    upgradeMenuClosed = Listen(closeUpgradesButton.Get(), &SecondTutorialStartPopup::OnUpgradeMenuClosed);
}

void SecondTutorialStartPopup::OnUpgradeMenuClosed() {
    Remove(upgradeMenuClosed);
    SetShown(backToStartFinger, true);
    SetShown(backToStartBackground, true);
    Engine::Button* back = backToStartButton.Get();
    Engine::SceneObject* background = backToStartBackground.Get();
    if (back && background) {
        // The background goes to the end of the shop's children and the finger after it, so the
        // finger follows the background that now holds the back button. Inside the background the
        // button comes first.
        background->GetTransform().SetAsLastSibling();
        MoveUnder(back->GetTransform(), background->GetTransform());
        back->GetTransform().SetAsFirstSibling();
        if (Tutorial::TutorialFinger* finger = backToStartFinger.Get()) finger->GetTransform().SetAsLastSibling();
    }
    PointAt(backToStartFinger.Get(), back);
    backToStart = Listen(back, &SecondTutorialStartPopup::OnBackToStart);
}

void SecondTutorialStartPopup::OnBackToStart() {
    Remove(backToStart);
    Engine::Button* start = startButton.Get();
    Engine::SceneObject* background = startBackground.Get();
    if (background) background->SetActive(true);
    // The start button stays under this background; unlike the offer, it has no remembered place
    // to return to.
    if (start && background) MoveUnder(start->GetTransform(), background->GetTransform());
    SetShown(startTutorialFinger, true);
    PointAt(startTutorialFinger.Get(), start);
    if (start) start->GetTransform().SetAsFirstSibling();
    startPressed = Listen(start, &SecondTutorialStartPopup::OnStartPressed);
}

void SecondTutorialStartPopup::OnBackKey() {
    BackKeyUI::AskToQuit();
}

// Runs beside the handler from OnCreated that starts the battle. It is attached only once the
// player has come back from the shop, so starting earlier does not mark the tutorial as shown.
void SecondTutorialStartPopup::OnStartPressed() {
    Remove(startPressed);
    ::Core::GameManager::Instance().SetShowedSecondLevelTutorial(true);
}

void SecondTutorialStartPopup::StartPlayingFromTutorial() {
    auto& selection = ::Core::CurrentUnitSkillSelection::Instance();
    const ::Core::UnitTemplate flamethrower =
        ::Core::PrefabStorage::Instance().GetUnitByType(::Core::Damageables::Units::UnitType::Flamethrower);
    auto& selected = selection.CurrentlySelectedUnits();
    // Units are compared by asset. If the flamethrower already went into the selection, the list
    // stays as it is; an empty list gains it as its one unit. An empty template from the storage
    // is not added.
    const bool present = std::any_of(selected.begin(), selected.end(), [&](const ::Core::UnitTemplate& unit) {
        return unit.asset == flamethrower.asset;
    });
    if (flamethrower && !present) selected.push_back(flamethrower);
    ::Core::GameManager::Instance().SetState(::Core::GameState::Playing);
}

void SecondTutorialStartPopup::OnDestroyed() {
    // The handlers capture this popup, so every step's listener is removed whatever point the
    // lesson reached.
    for (Added* listener :
         {&offerPutBack, &claimed, &shopOpened, &upgradeBought, &upgradeMenuClosed, &backToStart, &startPressed}) {
        Remove(*listener);
    }
    // The card's event is not among those records, because it was subscribed by owner; it is still
    // attached if the upgrade menu was never opened.
    if (ShopUI::UnitShopCard* card = flamethrowerShopCard.Get()) card->OnUpgradeMenuOpened.UnsubscribeOwner(this);
    StartPopup::OnDestroyed();
}

}  // namespace UI::Popups
