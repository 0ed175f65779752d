/*
 * Keeps the money label in step with the money system while the shop is enabled, and switches the
 * two upgrade panels. Enabling writes the amount at once and subscribes; a later change runs a
 * tween from the number on the label to the new one. Disabling ends both the subscription and the
 * tween.
 */
#include "game/UI/ShopUI/ShopUi.h"

#include <fmt/format.h>

#include <charconv>

#include "engine/scene/SceneObject.h"
#include "game/Core/MoneySystem.h"
#include "game/UI/GameUI.h"
#include "game/UI/ShopUI/SkillUpgradePanelUI.h"
#include "game/UI/ShopUI/UnitUpgradePanelUI.h"
#include "game/Utils/Util.h"

namespace UI::ShopUI {

SIEGEDROP_REGISTER_COMPONENT(ShopUi);

void ShopUi::OnEnabled() {
    ::Core::MoneySystem& money = ::Core::MoneySystem::Instance();
    if (moneyText) moneyText->SetText(fmt::format("{}", money.Money()));
    money.OnMoneyChanged.Subscribe(this, &ShopUi::UpdateMoney);
}

void ShopUi::OnDisabled() {
    ::Core::MoneySystem::Instance().OnMoneyChanged.UnsubscribeOwner(this);
    // A count-up left running would write into the label the next opening has just set.
    updateMoneyTween.Kill();
}

// The number the label shows now; a label without one counts from 0.
int ShopUi::ShownMoney() const {
    if (!moneyText) return 0;
    const std::string& shown = moneyText->GetText();
    int value = 0;
    // Reads the leading digits, so "120" gives 120; text with no number, or one too large for int,
    // gives an error and counts as 0.
    const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), value);
    return error == std::errc() ? value : 0;
}

void ShopUi::UpdateMoney(int newMoney) {
    if (!moneyText) return;
    // Starting from the shown number keeps an interrupted count from jumping: 100 to 200 stopped
    // at 150 goes on from 150 to the next amount.
    const int startValue = ShownMoney();
    updateMoneyTween.Kill();
    Engine::Ref<Engine::Text> label = moneyText;
    updateMoneyTween = Utils::Util::AnimateText(
        [label](const std::string& text) {
            if (Engine::Text* shown = label.Get()) shown->SetText(text);
        },
        startValue, newMoney, GameUI::DEFAULT_TEXT_ANIMATION_SPEED);
    updateMoneyTween.SetLink(moneyText->Object());
}

void ShopUi::OpenUnitUpgradePanel(const ::Core::UnitTemplate& unit) {
    ToggleUnitUpgradePanelUI(true);
    if (UnitUpgradePanelUI* panel = unitUpgradePanelUI.Get()) panel->Initialize(unit);
}

void ShopUi::ToggleUnitUpgradePanelUI(bool active) {
    if (UnitUpgradePanelUI* panel = unitUpgradePanelUI.Get()) panel->Object().SetActive(active);
    // The arrow is shared with the skill panel's toggle, so it follows whichever of the two was
    // called last.
    if (Engine::Button* back = backToStartArrow.Get()) back->Object().SetActive(!active);
}

void ShopUi::OpenSkillUpgradePanel(SkillSelectionUI& entry) {
    ToggleSkillUpgradePanelUI(true);
    if (SkillUpgradePanelUI* panel = skillUpgradePanelUI.Get()) panel->Initialize(entry);
}

void ShopUi::ToggleSkillUpgradePanelUI(bool active) {
    if (SkillUpgradePanelUI* panel = skillUpgradePanelUI.Get()) panel->Object().SetActive(active);
    if (Engine::Button* back = backToStartArrow.Get()) back->Object().SetActive(!active);
}

}  // namespace UI::ShopUI
