#pragma once

#include <memory>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Event.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Core/PrefabStorage.h"

namespace Engine {
class World;
}
namespace Core::Upgrades {
class SkillUpgrade;
class UpgradeManager;
}  // namespace Core::Upgrades

namespace UI::ShopUI {

class ShopUi;

// One skill in the shop's skill row: its icon and upgrade level, a mark while it is the
// equipped skill (exactly one entry has it), and a cover while the current level does not
// allow it yet, with the level that unlocks it. Its upgrade and max-level buttons open the
// skill's upgrade panel (the panel equips it); a tap on the cover says how it unlocks.
class SkillSelectionUI : public Engine::Component {
    SIEGEDROP_COMPONENT("UI.ShopUI.SkillSelectionUI")

public:
    // Raised when an entry becomes the equipped one; the others deselect themselves.
    static Engine::Event<SkillSelectionUI&>& OnSelected(Engine::World& world);

    void Initialize(const ::Core::SkillTemplate& skillPrefab);
    // Equips the skill when isSelected becomes true.
    void Select(bool isSelected);
    void OpenUpgradeMenu();
    // The locked cover's tap: the skill, what it does and the level that unlocks it.
    void ShowHowItUnlocks();

    const ::Core::SkillTemplate& SkillPrefab() const { return skillPrefab; }
    void SetSkillPrefab(::Core::SkillTemplate skill) { skillPrefab = std::move(skill); }
    bool IsSelected() const { return isSelected; }
    bool IsSkillAvailable() const;
    bool IsUpgradeMaxLevel() const;
    Engine::Image* SelectedEffect() const { return selectedEffect.Get(); }
    Engine::Image* NotAvailableCover() const { return notAvailableCover.Get(); }
    Engine::Text* LevelText() const { return levelText.Get(); }
    Engine::Button* OpenUpgradeMenuButton() const { return openUpgradeMenuButton.Get(); }
    Engine::Button* MaxLevelButton() const { return maxLevelButton.Get(); }
    Engine::Button* LockedButton() const { return lockedButton.Get(); }
    Engine::Text* UnlockLevelText() const { return unlockLevelText.Get(); }

    void VisitFields(Engine::FieldVisitor& v) override {
        v("selectedEffect", selectedEffect);
        v("skillIcon", skillIcon);
        v("levelText", levelText);
        v("notAvailableCover", notAvailableCover);
        v("openUpgradeMenuButton", openUpgradeMenuButton);
        v("maxLevelButton", maxLevelButton);
        v("lockedButton", lockedButton);
        v("unlockLevelText", unlockLevelText);
    }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnSelectedCallback(SkillSelectionUI& entry);
    void UpdateLevelText(int newLevel);
    void UpdateNotAvailableCover();
    void SetOpenUpgradeButtonActive(bool active);
    void OnCurrentLevelIncrease(int newLevel);

    Engine::Ref<Engine::Image> selectedEffect;
    Engine::Ref<Engine::Image> skillIcon;
    Engine::Ref<Engine::Text> levelText;
    Engine::Ref<Engine::Image> notAvailableCover;
    Engine::Ref<Engine::Button> openUpgradeMenuButton;
    Engine::Ref<Engine::Button> maxLevelButton;
    Engine::Ref<Engine::Button> lockedButton;
    Engine::Ref<Engine::Text> unlockLevelText;
    ::Core::SkillTemplate skillPrefab;
    bool isSelected = false;
    Engine::Ref<ShopUi> shopUi;
    Engine::Ref<::Core::Upgrades::UpgradeManager> upgradeManager;
    std::shared_ptr<::Core::Upgrades::SkillUpgrade> skillUpgrade;
};

}  // namespace UI::ShopUI
