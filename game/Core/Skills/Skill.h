#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/ui/SpriteName.h"
#include "game/Core/Skills/SkillType.h"

namespace Core {
class EnemyManager;
class InputController;
}  // namespace Core

namespace Core::Upgrades {
class SkillUpgrade;
class UpgradeManager;
}  // namespace Core::Upgrades

namespace Core::Skills {

// The player's one special attack of a level. It charges with the share of the enemy's
// health destroyed, becomes ready at fillAmountRequired, is selected on its button and fires
// where the next finger put on the field is lifted (the point that the touch ray hits). Each kind overrides Activate,
// calls this base step first, and then produces its effect.
class Skill : public Engine::Component {
public:
    // The skill fired.
    Engine::Event<> OnActivated;
    // Charging made the skill usable (not raised for a skill usable from the start).
    Engine::Event<> OnSkillReady;
    // The normalized charge, on every write of the charge (it may exceed 1).
    Engine::Event<float> OnFillAmountChanged;

    int AvailableAtLevel() const { return availableAtLevel; }
    bool CanBeUsedImmediately() const { return canBeUsedImmediately; }
    Skills::SkillType SkillType() const { return skillType; }
    const Engine::SpriteName& Icon() const { return icon; }
    const std::string& SkillName() const { return skillName; }
    // One line for the shop: what the skill does.
    const std::string& Description() const { return description; }
    float FillAmountRequired() const { return fillAmountRequired; }

    // Plain flags: writing them raises nothing. The skill button sets Selected and IsInUse
    // together; while IsInUse no unit is spawned.
    bool Selected() const { return selected; }
    void SetSelected(bool value) { selected = value; }
    bool CanSkillBeUsed() const { return canSkillBeUsed; }
    void SetCanSkillBeUsed(bool value) { canSkillBeUsed = value; }
    bool IsInUse() const { return isInUse; }
    void SetIsInUse(bool value) { isInUse = value; }

    float CurrentFillAmount() const { return currentFillAmount; }
    // Stores the charge and raises OnFillAmountChanged, also when it did not change.
    void SetCurrentFillAmount(float value);
    float CurrentFillAmountNormalized() const { return currentFillAmount / fillAmountRequired; }

    // Where the skill would hit now: the point under a finger put on the field since the skill
    // was selected; none while no such finger is down.
    const std::optional<glm::vec3>& AimPoint() const { return aimPoint; }

    // Fires at `position`: the charge drops to 0 (any surplus is lost), the flags clear and
    // OnActivated is raised. Kinds add their effect after this step.
    virtual void Activate(const glm::vec3& position);

    void VisitFields(Engine::FieldVisitor& v) override;

protected:
    Skill() = default;

    // The set-up step, before the skill's first frame.
    void OnStart() override;
    // Aiming, the same for every kind: while selected, a finger put on the field aims at the
    // point its ray hits first and may slide to move it; the skill fires where the finger is
    // lifted. A ray into empty sky leaves the skill selected.
    void OnUpdate() override;
    void OnDestroyed() override;

    std::optional<glm::vec3> PointUnderFinger() const;

    Core::InputController* GetInputController() const { return inputController.Get(); }
    Upgrades::UpgradeManager* GetUpgradeManager() const { return upgradeManager.Get(); }
    // Null when the upgrade manager has no entry for this type (a configuration error).
    const std::shared_ptr<Upgrades::SkillUpgrade>& GetSkillUpgrade() const { return skillUpgrade; }

private:
    void UpdateFillAmount(float fillChange);

    float fillAmountRequired = 0.5f;
    Engine::SpriteName icon;
    std::string skillName;
    Skills::SkillType skillType = Skills::SkillType::Airstrike;
    bool canBeUsedImmediately = false;
    int availableAtLevel = 1;
    std::string description;

    bool selected = false;
    bool canSkillBeUsed = false;
    bool isInUse = false;
    Engine::Ref<Core::InputController> inputController;
    Engine::Ref<Upgrades::UpgradeManager> upgradeManager;
    std::shared_ptr<Upgrades::SkillUpgrade> skillUpgrade;
    Engine::Ref<EnemyManager> enemyManager;
    Engine::ListenerId chargeListener = 0;
    float currentFillAmount = 0.0f;
    // A finger that went down on the field while the skill was selected.
    bool aiming = false;
    std::optional<glm::vec3> aimPoint;
};

}  // namespace Core::Skills
