#include "app/ShopAutoplay.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/AutoPlayer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/Core/CurrentUnitSkillSelection.h"
#include "game/Core/Damageables/Units/Unit.h"
#include "game/Core/MoneySystem.h"
#include "game/Core/PrefabStorage.h"
#include "game/Core/Skills/Skill.h"
#include "game/Core/Upgrades/SkillUpgrade.h"
#include "game/Core/Upgrades/UnitUpgrade.h"
#include "game/Core/Upgrades/UpgradeManager.h"
#include "game/UI/ShopUI/BattleDeckUi.h"
#include "game/UI/ShopUI/CollectionUi.h"
#include "game/UI/ShopUI/ShopUi.h"
#include "game/UI/ShopUI/SkillSelectionPanel.h"
#include "game/UI/ShopUI/SkillSelectionUI.h"
#include "game/UI/ShopUI/UnitShopCard.h"

namespace App {

namespace {

using UI::ShopUI::UnitShopCard;

glm::vec2 Centre(const Engine::Component& part) {
    const auto* rect = part.Object().GetComponent<Engine::RectTransform>();
    // A part without a rectangle yields the screen position (0, 0), not an error.
    return rect ? rect->ScreenRect().Center() : glm::vec2(0.0f);
}

const Core::Damageables::Units::Unit* DataOf(const Core::UnitTemplate& unit) {
    return Core::PrefabStorage::Instance().UnitOf(unit);
}

// Stronger units cost more; among equal prices the later catalogue entry.
bool Stronger(const UnitShopCard& a, const UnitShopCard& b) {
    const auto& storage = Core::PrefabStorage::Instance();
    // A unit without data is priced at 0 and so ranks below units with a positive price. With
    // prices 300, 100 and 100 at catalogue indices 1, 2 and 5, the order is index 1, 5, 2.
    const int priceA = DataOf(a.UnitPrefab()) ? DataOf(a.UnitPrefab())->PurchasePrice() : 0;
    const int priceB = DataOf(b.UnitPrefab()) ? DataOf(b.UnitPrefab())->PurchasePrice() : 0;
    if (priceA != priceB) return priceA > priceB;
    return storage.IndexOfUnit(a.UnitPrefab()) > storage.IndexOfUnit(b.UnitPrefab());
}

// A missing upgrade and one at its top level both count as not affordable, so callers can pass a
// null pointer straight from a lookup.
bool Affordable(const Core::Upgrades::Upgrade* upgrade) {
    return upgrade && !upgrade->IsMaxLevel() && Core::MoneySystem::Instance().HasEnoughMoney(upgrade->CurrentCost());
}

}  // namespace

ShopAutoplay::ShopAutoplay(AutoplayProfile profile, std::string openShopButton)
    : profile_(profile), openShopButton_(std::move(openShopButton)) {}

void ShopAutoplay::Install(Engine::World& world, AutoplayProfile profile) {
    auto visit = std::make_shared<ShopAutoplay>(profile);
    Engine::World* in = &world;
    AutoPlayer::AddStartScreenStep(world, [visit, in] { return visit->Step(*in); });
}

bool ShopAutoplay::Step(Engine::World& world) {
    if (!finger_) finger_.emplace(world);
    if (finger_->Continue()) return true;
    auto* shop = world.FindObjectOfType<UI::ShopUI::ShopUi>();
    if (!shop) shop = world.FindObjectOfType<UI::ShopUI::ShopUi>(true);
    if (!shop) return false;
    if (visitedShop_.Get() != shop) {  // a new level's start screen
        visitedShop_.Reset(shop);
        phase_ = Phase::Opening;
        visitedPanels_.clear();
        dragAttempts_.clear();
        swipeAttempts_.clear();
    }
    const bool open = shop->IsActiveAndEnabled();
    switch (phase_) {
    case Phase::Opening:
    case Phase::Entering:
        if (open) {
            phase_ = Phase::Working;
            return true;
        }
        // One tap on the way in; a shop still closed after it has no way in from here.
        if (phase_ == Phase::Opening && finger_->TapNamed(openShopButton_)) {
            phase_ = Phase::Entering;
            return true;
        }
        phase_ = Phase::Done;
        return false;
    case Phase::Working:
        if (!open) {
            phase_ = Phase::Done;
            return false;
        }
        if (WorkInShop(world, *shop)) return true;
        phase_ = Phase::Closing;
        return true;
    case Phase::Closing: phase_ = Phase::Done; return open && finger_->TapNamed("BackToStartArrow");
    case Phase::Done: return false;
    }
    return false;
}

bool ShopAutoplay::WorkInShop(Engine::World& world, UI::ShopUI::ShopUi& shop) {
    if (TryBuyInOpenPanel(shop)) return true;
    if (profile_ == AutoplayProfile::Novice) return TryOpenCheapestUpgrade(world);
    if (TryArrangeDeck(world)) return true;
    return TryOpenAffordableUpgrade(world);
}

// An open panel: its buy button while the money pays for the next level (the novice buys one
// level, then looks for the cheapest again), then its close button.
bool ShopAutoplay::TryBuyInOpenPanel(UI::ShopUI::ShopUi& shop) {
    auto& upgrades = Core::Upgrades::UpgradeManager::Instance();
    if (auto* panel = shop.UnitUpgradePanel(); panel && panel->IsActiveAndEnabled()) {
        const auto* unit = DataOf(panel->Current());
        const auto upgrade = unit ? upgrades.GetUnitUpgradeByType(unit->UnitType()) : nullptr;
        return TryBuyOrClose(Affordable(upgrade.get()), "UnitUpgradeBuyButton", "UnitUpgradeCloseButton");
    }
    if (auto* panel = shop.SkillUpgradePanel(); panel && panel->IsActiveAndEnabled()) {
        const auto* entry = panel->Entry();
        const auto* skill = entry ? Core::PrefabStorage::Instance().SkillOf(entry->SkillPrefab()) : nullptr;
        const auto upgrade = skill ? upgrades.GetSkillUpgradeByType(skill->SkillType()) : nullptr;
        return TryBuyOrClose(Affordable(upgrade.get()), "SkillUpgradeBuyButton", "SkillUpgradeCloseButton");
    }
    return false;
}

bool ShopAutoplay::TryBuyOrClose(bool affordable, const std::string& buy, const std::string& close) {
    const bool mayBuy = profile_ == AutoplayProfile::Expert || !boughtInPanel_;
    if (affordable && mayBuy && finger_->TapNamed(buy)) {
        boughtInPanel_ = true;
        return true;
    }
    // A panel the novice left without buying is not opened again on this visit.
    if (profile_ == AutoplayProfile::Novice && !boughtInPanel_) visitedPanels_.push_back(openedPanel_);
    return finger_->TapNamed(close);
}

// The novice's way: the cheapest upgrade level of a deck unit or of the equipped skill that
// the money pays for, one level at a time.
bool ShopAutoplay::TryOpenCheapestUpgrade(Engine::World& world) {
    struct Offer {
        const void* owner;
        Engine::Button* open;
        int cost;
    };
    std::vector<Offer> offers;
    auto& upgrades = Core::Upgrades::UpgradeManager::Instance();
    const auto consider = [&](const void* owner, Engine::Button* open, const Core::Upgrades::Upgrade* upgrade) {
        if (!Affordable(upgrade) ||
            std::find(visitedPanels_.begin(), visitedPanels_.end(), owner) != visitedPanels_.end())
            return;
        offers.push_back({owner, open, upgrade->CurrentCost()});
    };
    if (auto* deck = world.FindObjectOfType<UI::ShopUI::BattleDeckUi>()) {
        for (const auto& card : deck->DeckCards()) {
            const auto* unit = card ? DataOf(card->UnitPrefab()) : nullptr;
            if (unit)
                consider(card.Get(), card->OpenUpgradeMenuButton(),
                         upgrades.GetUnitUpgradeByType(unit->UnitType()).get());
        }
    }
    if (auto* skills = world.FindObjectOfType<UI::ShopUI::SkillSelectionPanel>()) {
        for (const auto& entry : skills->SkillSelectionUis()) {
            const auto* skill =
                entry && entry->IsSelected() ? Core::PrefabStorage::Instance().SkillOf(entry->SkillPrefab()) : nullptr;
            if (skill)
                consider(entry.Get(), entry->OpenUpgradeMenuButton(),
                         upgrades.GetSkillUpgradeByType(skill->SkillType()).get());
        }
    }
    std::stable_sort(offers.begin(), offers.end(), [](const Offer& a, const Offer& b) { return a.cost < b.cost; });
    for (const Offer& offer : offers) {
        if (!finger_->TapIfPressable(offer.open)) {
            visitedPanels_.push_back(offer.owner);
            continue;
        }
        openedPanel_ = offer.owner;
        boughtInPanel_ = false;
        return true;
    }
    return false;
}

// The cheapest and the strongest owned units belong in the deck: a missing one is dragged into a free place,
// or onto the weakest card that does not belong there when the deck is full.
bool ShopAutoplay::TryArrangeDeck(Engine::World& world) {
    auto* collection = world.FindObjectOfType<UI::ShopUI::CollectionUi>();
    auto* deck = world.FindObjectOfType<UI::ShopUI::BattleDeckUi>();
    if (!collection || !deck) return false;
    std::vector<UnitShopCard*> owned;
    for (const auto& card : collection->UnitShopCards()) {
        if (card && card->IsUnitAvailable()) owned.push_back(card.Get());
    }
    std::sort(owned.begin(), owned.end(),
              [](const UnitShopCard* a, const UnitShopCard* b) { return Stronger(*a, *b); });
    // The cheapest unit always goes along, so that every drop of energy buys a body; the
    // strongest of the rest fill the other places.
    std::vector<UnitShopCard*> wanted;
    if (!owned.empty()) wanted.push_back(owned.back());
    for (UnitShopCard* card : owned) {
        if (wanted.size() >= UI::ShopUI::BattleDeckUi::MaxDeckCount) break;
        if (card != owned.back()) wanted.push_back(card);
    }
    for (UnitShopCard* card : wanted) {
        if (card->CardPosition() == UI::ShopUI::CardPosition::BattleDeck) continue;
        // A card that twice did not arrive is left where it is.
        if (std::count(dragAttempts_.begin(), dragAttempts_.end(), card) >= 2) continue;
        if (TrySwipeIntoView(*collection, *card)) return true;
        dragAttempts_.push_back(card);
        const auto* area = deck->Object().GetComponent<Engine::RectTransform>();
        if (!area) return false;
        // Beside the row, on the card's side: a finger heading up for the deck, not along the collection.
        const Engine::UiRect deckArea = area->ScreenRect();
        const bool leftSide = Centre(*card).x < deckArea.Center().x;
        glm::vec2 target{leftSide ? deckArea.min.x + 12.0f : deckArea.max.x - 12.0f, deckArea.Center().y};
        if (deck->IsFull()) {
            UnitShopCard* weakest = nullptr;
            for (const auto& held : deck->DeckCards()) {
                if (!held || std::find(wanted.begin(), wanted.end(), held.Get()) != wanted.end()) continue;
                if (!weakest || Stronger(*weakest, *held)) weakest = held.Get();
            }
            if (!weakest) return false;
            target = Centre(*weakest);
        }
        finger_->Drag(Centre(*card), target, DragMoves);
        return true;
    }
    return false;
}

// The upgrade button of a deck unit, then of the equipped skill, whose next level the money
// pays for.
bool ShopAutoplay::TryOpenAffordableUpgrade(Engine::World& world) {
    auto& upgrades = Core::Upgrades::UpgradeManager::Instance();
    if (auto* deck = world.FindObjectOfType<UI::ShopUI::BattleDeckUi>()) {
        for (const auto& card : deck->DeckCards()) {
            const auto* unit = card ? DataOf(card->UnitPrefab()) : nullptr;
            if (!unit || std::find(visitedPanels_.begin(), visitedPanels_.end(), card.Get()) != visitedPanels_.end())
                continue;
            if (!Affordable(upgrades.GetUnitUpgradeByType(unit->UnitType()).get())) continue;
            visitedPanels_.push_back(card.Get());  // one visit to each panel buys all it can there
            if (finger_->TapIfPressable(card->OpenUpgradeMenuButton())) return true;
        }
    }
    if (auto* skills = world.FindObjectOfType<UI::ShopUI::SkillSelectionPanel>()) {
        for (const auto& entry : skills->SkillSelectionUis()) {
            if (!entry || !entry->IsSelected()) continue;
            if (std::find(visitedPanels_.begin(), visitedPanels_.end(), entry.Get()) != visitedPanels_.end()) continue;
            const auto* skill = Core::PrefabStorage::Instance().SkillOf(entry->SkillPrefab());
            if (!skill || !Affordable(upgrades.GetSkillUpgradeByType(skill->SkillType()).get())) continue;
            visitedPanels_.push_back(entry.Get());
            if (finger_->TapIfPressable(entry->OpenUpgradeMenuButton())) return true;
        }
    }
    return false;
}

// The collection's row is wider than the screen: a card partly past the area's edge is
// brought into view by a sideways swipe along the row first, as a player would.
bool ShopAutoplay::TrySwipeIntoView(const UI::ShopUI::CollectionUi& collection, const UnitShopCard& card) {
    const auto* areaRect = collection.Object().GetComponent<Engine::RectTransform>();
    const auto* cardRect = card.Object().GetComponent<Engine::RectTransform>();
    if (!areaRect || !cardRect) return false;
    const Engine::UiRect area = areaRect->ScreenRect();
    const Engine::UiRect seen = cardRect->ScreenRect();
    const float margin = 0.02f * area.Width();
    float shift = 0.0f;
    if (seen.max.x > area.max.x)
        shift = area.max.x - margin - seen.max.x;
    else if (seen.min.x < area.min.x)
        shift = area.min.x + margin - seen.min.x;
    if (std::abs(shift) < 1.0f) return false;
    // Swipes that the row's end stops short are still a move: each one is counted as a try.
    if (std::count(swipeAttempts_.begin(), swipeAttempts_.end(), &card) >= 3) return false;
    swipeAttempts_.push_back(&card);
    const glm::vec2 from{area.Center().x - shift / 2.0f, area.Center().y};
    finger_->Drag(from, from + glm::vec2(shift, 0.0f), DragMoves);
    return true;
}

}  // namespace App
