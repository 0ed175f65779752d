/*
 * Runs the screen shown before a level by swapping a start panel and a shop panel. Creation finds
 * the player and wires the buttons; enabling and disabling add and drop the listener for acquired
 * units. The money listener lives longer, from start to destruction, so changes still reach the
 * label's code while the screen is disabled. Each change starts a new count-up from the number the
 * label shows.
 */
#include "game/UI/Popups/StartPopup.h"

#include <fmt/format.h>

#include <charconv>
#include <string>

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/GameManager.h"
#include "game/Core/MoneySystem.h"
#include "game/Core/Player.h"
#include "game/UI/BackKeyUI.h"
#include "game/UI/GameUI.h"
#include "game/UI/ShopUI/ShopUi.h"
#include "game/UI/ShopUI/SkillUpgradePanelUI.h"
#include "game/UI/ShopUI/UnitUpgradePanelUI.h"
#include "game/UI/UnitAcquiredUI.h"
#include "game/Utils/Util.h"

namespace UI::Popups {

SIEGEDROP_REGISTER_COMPONENT(StartPopup);

namespace {

// Searches depth first, the root before its children. An object with the right name but no button
// does not end the search: its children are still looked through. Returns null when nothing
// matches.
Engine::Button* FindButtonNamed(Engine::Transform& root, const std::string& name) {
    if (root.Object().Name() == name) {
        if (auto* button = root.Object().GetComponent<Engine::Button>()) return button;
    }
    for (Engine::Transform* child : root.Children()) {
        if (Engine::Button* found = FindButtonNamed(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

void StartPopup::OnCreated() {
    CustomPopup::OnCreated();
    player.Reset(GetWorld().FindObjectOfType<::Core::Player>());
    if (Engine::Button* fight = fightButton.Get()) {
        // Yoyo with -1 loops swings between the two scales without end, so with the default 1
        // second a full pulse takes 2 seconds.
        Engine::Tweens::DoScale(fight->GetTransform(), endScale, scaleDuration)
            .SetLoops(-1, Engine::LoopType::Yoyo)
            .SetLink(*fight);
    }
    CloseShop();
    WireButtons();
}

void StartPopup::WireButtons() {
    if (Engine::Button* fight = fightButton.Get()) fight->onClick.Subscribe(this, [this] { StartPlaying(); });
    if (Engine::Button* shop = shopButton.Get()) shop->onClick.Subscribe(this, [this] { OpenShop(); });
    if (Engine::SceneObject* shopPanel = shopUiHolder.Get()) {
        // This button is not among the visited fields but looked up by name: renaming the object
        // without changing BackToStartButtonName would leave it unwired.
        backToStartButton.Reset(FindButtonNamed(shopPanel->GetTransform(), BackToStartButtonName));
    }
    if (Engine::Button* back = backToStartButton.Get()) back->onClick.Subscribe(this, [this] { CloseShop(); });
}

void StartPopup::OnEnabled() {
    if (::Core::Player* side = player.Get()) side->OnUnitAcquired.Subscribe(this, &StartPopup::OpenUnitAcquiredUI);
}

void StartPopup::OnDisabled() {
    if (::Core::Player* side = player.Get()) side->OnUnitAcquired.UnsubscribeOwner(this);
}

void StartPopup::OnStart() {
    auto& money = ::Core::MoneySystem::Instance();
    if (waveText) waveText->SetText(fmt::format("Wave {}", ::Core::GameManager::Instance().CurrentLevel()));
    if (moneyText) moneyText->SetText(fmt::format("{}", money.Money()));
    money.OnMoneyChanged.Subscribe(this, &StartPopup::UpdateMoney);
    listensToMoney = true;
}

// The listener goes with the screen, whether or not the screen is enabled then.
void StartPopup::OnDestroyed() {
    CustomPopup::OnDestroyed();
    // The flag is set only once OnStart has subscribed, so a screen destroyed before that has
    // nothing to remove. The money system is left alone when no world is current.
    if (listensToMoney && Engine::World::HasCurrent())
        ::Core::MoneySystem::Instance().OnMoneyChanged.UnsubscribeOwner(this);
    listensToMoney = false;
}

void StartPopup::OpenShop() {
    if (startUiHolder) startUiHolder->SetActive(false);
    if (shopUiHolder) shopUiHolder->SetActive(true);
}

void StartPopup::CloseShop() {
    if (startUiHolder) startUiHolder->SetActive(true);
    if (shopUiHolder) shopUiHolder->SetActive(false);
}

void StartPopup::OnBackKey() {
    // The reward is tested first, as it can be open while the shop is too; Back claims it rather
    // than just hiding it.
    if (UnitAcquiredUI* reward = unitAcquiredUI.Get(); reward && reward->Object().ActiveInHierarchy()) {
        reward->Claim();
        return;
    }
    Engine::SceneObject* shopPanel = shopUiHolder.Get();
    if (shopPanel && shopPanel->ActiveInHierarchy()) {
        auto* shop = GetWorld().FindObjectOfType<ShopUI::ShopUi>();
        if (shop && shop->UnitUpgradePanel() && shop->UnitUpgradePanel()->Object().ActiveInHierarchy()) {
            shop->ToggleUnitUpgradePanelUI(false);
        } else if (shop && shop->SkillUpgradePanel() && shop->SkillUpgradePanel()->Object().ActiveInHierarchy()) {
            shop->ToggleSkillUpgradePanelUI(false);
        } else {
            CloseShop();
        }
        return;
    }
    BackKeyUI::AskToQuit();
}

void StartPopup::StartPlaying() {
    ::Core::GameManager::Instance().SetState(::Core::GameState::Playing);
}

void StartPopup::OpenUnitAcquiredUI(const ::Core::UnitTemplate& unit) {
    UnitAcquiredUI* reward = unitAcquiredUI.Get();
    if (!reward) return;
    reward->Object().SetActive(true);
    reward->Initialize(unit);
}

// Counts on from the number shown now, so that a change during a count-up carries on from
// where the label stands.
void StartPopup::UpdateMoney(int newMoney) {
    Engine::Text* label = moneyText.Get();
    if (!label) return;
    int shown = newMoney;
    const std::string& text = label->GetText();
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), shown);
    // The whole text must be a number. With a label of 120 and a new amount of 150 the count runs
    // from 120 to 150; with an empty label, or one like 120x where from_chars stops early, it
    // starts at 150 and shows no climb.
    if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size()) shown = newMoney;
    // Stops a count still running, or two tweens would write to the same label.
    updateMoneyTween.Kill();
    Engine::Ref<Engine::Text> target(label);
    updateMoneyTween = Utils::Util::AnimateText(
                           [target](const std::string& value) {
                               if (Engine::Text* t = target.Get()) t->SetText(value);
                           },
                           shown, newMoney, GameUI::DEFAULT_TEXT_ANIMATION_SPEED)
                           .SetLink(*label);
}

}  // namespace UI::Popups
