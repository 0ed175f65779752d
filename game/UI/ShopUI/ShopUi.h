#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Core/PrefabStorage.h"
#include "game/UI/ShopUI/SkillUpgradePanelUI.h"
#include "game/UI/ShopUI/UnitUpgradePanelUI.h"

namespace UI::ShopUI {

class SkillSelectionUI;

// The shop screen: the money, counted up or down to each new amount, and the two upgrade
// panels that open over it. The back arrow shows while the unit panel is closed; the start
// screen wires it to close the shop.
class ShopUi : public Engine::Component {
    SIEGEDROP_COMPONENT("UI.ShopUI.ShopUi")

public:
    void UpdateMoney(int newMoney);
    void OpenUnitUpgradePanel(const ::Core::UnitTemplate& unit);
    void ToggleUnitUpgradePanelUI(bool active);
    void OpenSkillUpgradePanel(SkillSelectionUI& entry);
    void ToggleSkillUpgradePanelUI(bool active);

    Engine::Text* MoneyText() const { return moneyText.Get(); }
    Engine::Button* BackToStartArrow() const { return backToStartArrow.Get(); }
    UnitUpgradePanelUI* UnitUpgradePanel() const { return unitUpgradePanelUI.Get(); }
    SkillUpgradePanelUI* SkillUpgradePanel() const { return skillUpgradePanelUI.Get(); }
    const Engine::Tween& UpdateMoneyTween() const { return updateMoneyTween; }

    void VisitFields(Engine::FieldVisitor& v) override {
        v("moneyText", moneyText);
        v("unitUpgradePanelUI", unitUpgradePanelUI);
        v("skillUpgradePanelUI", skillUpgradePanelUI);
        v("backToStartArrow", backToStartArrow);
    }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    int ShownMoney() const;

    Engine::Ref<Engine::Text> moneyText;
    Engine::Ref<UnitUpgradePanelUI> unitUpgradePanelUI;
    Engine::Ref<SkillUpgradePanelUI> skillUpgradePanelUI;
    Engine::Ref<Engine::Button> backToStartArrow;
    Engine::Tween updateMoneyTween;
};

}  // namespace UI::ShopUI
