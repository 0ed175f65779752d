#pragma once

#include <memory>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Core/PrefabStorage.h"

namespace Core {
class Player;
namespace Upgrades {
class SkillUpgrade;
class UpgradeManager;
}  // namespace Upgrades
}  // namespace Core

namespace UI::ShopUI {

class SkillSelectionUI;

// The upgrade panel of a skill, over the shop: damage and radius at the current upgrade
// level, the price of the next level with its buy button, and a button that equips the skill
// (it reads EQUIPPED, greyed, while the skill is the equipped one). A line says what it does.
class SkillUpgradePanelUI : public Engine::Component {
    SIEGEDROP_COMPONENT("UI.ShopUI.SkillUpgradePanelUI")

public:
    void Initialize(SkillSelectionUI& entry);
    // The buy button: one more level through the player side.
    void UpgradeLevel();
    // The equip button: the entry becomes the equipped skill.
    void EquipSkill();

    SkillSelectionUI* Entry() const { return skillSelectionUI.Get(); }
    Engine::Text* SkillNameText() const { return skillNameText.Get(); }
    Engine::Text* SkillLevelText() const { return skillLevelText.Get(); }
    Engine::Text* SkillDamageText() const { return skillDamageText.Get(); }
    Engine::Text* SkillRadiusText() const { return skillRadiusText.Get(); }
    Engine::Text* UpgradeCostText() const { return upgradeCostText.Get(); }
    Engine::Button* UpgradeButton() const { return upgradeButton.Get(); }
    Engine::Button* EquipButton() const { return equipButton.Get(); }
    Engine::Button* CloseButton() const { return closeButton.Get(); }
    Engine::Text* SkillDescriptionText() const { return skillDescriptionText.Get(); }
    Engine::Text* EquipButtonText() const { return equipButtonText.Get(); }

    void VisitFields(Engine::FieldVisitor& v) override {
        v("skillNameText", skillNameText);
        v("skillIconImage", skillIconImage);
        v("skillLevelText", skillLevelText);
        v("skillDamageText", skillDamageText);
        v("skillRadiusText", skillRadiusText);
        v("upgradeCostText", upgradeCostText);
        v("upgradeButton", upgradeButton);
        v("equipButton", equipButton);
        v("closeButton", closeButton);
        v("skillDescriptionText", skillDescriptionText);
        v("equipButtonText", equipButtonText);
    }

protected:
    void OnCreated() override;

private:
    void SetParamsUI();
    void ShowDescriptionAndEquipped();

    Engine::Ref<Engine::Text> skillNameText;
    Engine::Ref<Engine::Image> skillIconImage;
    Engine::Ref<Engine::Text> skillLevelText;
    Engine::Ref<Engine::Text> skillDamageText;
    Engine::Ref<Engine::Text> skillRadiusText;
    Engine::Ref<Engine::Text> upgradeCostText;
    Engine::Ref<Engine::Button> upgradeButton;
    Engine::Ref<Engine::Button> equipButton;
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Text> skillDescriptionText;
    Engine::Ref<Engine::Text> equipButtonText;
    Engine::Ref<SkillSelectionUI> skillSelectionUI;
    ::Core::SkillTemplate current;
    std::shared_ptr<::Core::Upgrades::SkillUpgrade> currentUpgrade;
    Engine::Ref<::Core::Upgrades::UpgradeManager> upgradeManager;
    Engine::Ref<::Core::Player> player;
};

}  // namespace UI::ShopUI
