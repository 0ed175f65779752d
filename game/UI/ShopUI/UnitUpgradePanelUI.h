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
class MoneySystem;
class Player;
namespace Damageables::Units {
class Unit;
}
namespace Upgrades {
class UnitUpgrade;
class UpgradeManager;
}  // namespace Upgrades
}  // namespace Core

namespace UI::ShopUI {

// The upgrade panel of a unit type, over the shop: the unit's stats at its current upgrade
// level, the price of the next level and the button that buys it. It stays open after a
// purchase and shows the next level. A level the money does not pay for looks it, and a press
// on it is answered with a shake and the denied sound.
class UnitUpgradePanelUI : public Engine::Component {
    SIEGEDROP_COMPONENT("UI.ShopUI.UnitUpgradePanelUI")

public:
    void Initialize(const ::Core::UnitTemplate& unit);
    // The buy button: one more level through the player side, "Upgraded!!" in the log on success.
    void UpgradeLevel();

    const ::Core::UnitTemplate& Current() const { return current; }
    Engine::Text* UnitNameText() const { return unitNameText.Get(); }
    Engine::Text* UnitLevelText() const { return unitLevelText.Get(); }
    Engine::Text* UnitHealthText() const { return unitHealthText.Get(); }
    Engine::Text* NextHealthText() const { return nextHealthText.Get(); }
    Engine::Text* NextDamageText() const { return nextDamageText.Get(); }
    Engine::Text* NextCdText() const { return nextCdText.Get(); }
    Engine::Text* NextSpawnEnergyText() const { return nextSpawnEnergyText.Get(); }
    Engine::Text* UnitDamageText() const { return unitDamageText.Get(); }
    Engine::Text* UnitCdText() const { return unitCdText.Get(); }
    Engine::Text* UnitSpawnEnergyText() const { return unitSpawnEnergyText.Get(); }
    Engine::Text* UpgradeCostText() const { return upgradeCostText.Get(); }
    Engine::Button* UpgradeButton() const { return upgradeButton.Get(); }
    Engine::Button* CloseButton() const { return closeButton.Get(); }

    void VisitFields(Engine::FieldVisitor& v) override {
        v("unitNameText", unitNameText);
        v("unitIconImage", unitIconImage);
        v("unitLevelText", unitLevelText);
        v("unitHealthText", unitHealthText);
        v("unitDamageText", unitDamageText);
        v("unitCdText", unitCdText);
        v("unitSpawnEnergyText", unitSpawnEnergyText);
        v("upgradeCostText", upgradeCostText);
        v("nextHealthText", nextHealthText);
        v("nextDamageText", nextDamageText);
        v("nextCdText", nextCdText);
        v("nextSpawnEnergyText", nextSpawnEnergyText);
        v("upgradeButton", upgradeButton);
        v("closeButton", closeButton);
    }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void SetParamsUI(const ::Core::UnitTemplate& unit);
    void ShowCostAffordable();
    void ShowNextValues(const ::Core::Damageables::Units::Unit& data, const ::Core::Upgrades::UnitUpgrade& upgrade);

    Engine::Ref<Engine::Text> unitNameText;
    Engine::Ref<Engine::Image> unitIconImage;
    Engine::Ref<Engine::Text> unitLevelText;
    Engine::Ref<Engine::Text> unitHealthText;
    Engine::Ref<Engine::Text> unitDamageText;
    Engine::Ref<Engine::Text> unitCdText;
    Engine::Ref<Engine::Text> unitSpawnEnergyText;
    Engine::Ref<Engine::Text> upgradeCostText;
    // Each stat's value after the next upgrade ("-> 890"); empty at the highest level.
    Engine::Ref<Engine::Text> nextHealthText;
    Engine::Ref<Engine::Text> nextDamageText;
    Engine::Ref<Engine::Text> nextCdText;
    Engine::Ref<Engine::Text> nextSpawnEnergyText;
    Engine::Ref<Engine::Button> upgradeButton;
    Engine::Ref<Engine::Button> closeButton;
    ::Core::UnitTemplate current;
    std::shared_ptr<::Core::Upgrades::UnitUpgrade> currentUpgrade;
    Engine::Ref<::Core::Upgrades::UpgradeManager> upgradeManager;
    Engine::Ref<::Core::Player> player;
    Engine::Ref<::Core::MoneySystem> moneyListened;
};

}  // namespace UI::ShopUI
