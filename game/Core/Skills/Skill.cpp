#include "game/Core/Skills/Skill.h"

#include "engine/physics/PhysicsService.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"
#include "game/Core/EnemyManager.h"
#include "game/Core/InputController.h"
#include "game/Core/Upgrades/SkillUpgrade.h"
#include "game/Core/Upgrades/UpgradeManager.h"

namespace Core::Skills {

void Skill::VisitFields(Engine::FieldVisitor& v) {
    v("fillAmountRequired", fillAmountRequired, Engine::Share);
    v("icon", icon);
    v("skillName", skillName);
    v("skillType", skillType);
    v("canBeUsedImmediately", canBeUsedImmediately);
    v("availableAtLevel", availableAtLevel, Engine::Between(1, 1e6));
    v("description", description);
}

void Skill::OnStart() {
    Engine::World& world = GetWorld();
    inputController.Reset(world.FindObjectOfType<Core::InputController>());
    enemyManager.Reset(world.FindObjectOfType<EnemyManager>());
    upgradeManager.Reset(&Upgrades::UpgradeManager::Instance());
    skillUpgrade = upgradeManager->GetSkillUpgradeByType(skillType);
    if (fillAmountRequired <= 0.0f) {
        Engine::Log::Error("Skill {}: fillAmountRequired must be above 0, not {}", skillName, fillAmountRequired);
    }
    if (EnemyManager* enemies = enemyManager.Get()) {
        chargeListener =
            enemies->OnCurrentCapacityChangedAmount.Subscribe([this](float change) { UpdateFillAmount(change); });
    }
    if (canBeUsedImmediately) {
        canSkillBeUsed = true;
        SetCurrentFillAmount(fillAmountRequired);
    }
}

void Skill::OnDestroyed() {
    // The listener captures this, so it must be removed before the skill goes. The manager may
    // already be gone, hence the check.
    if (EnemyManager* enemies = enemyManager.Get()) enemies->OnCurrentCapacityChangedAmount.Unsubscribe(chargeListener);
    chargeListener = 0;
}

void Skill::SetCurrentFillAmount(float value) {
    currentFillAmount = value;
    OnFillAmountChanged.Raise(CurrentFillAmountNormalized());
}

void Skill::UpdateFillAmount(float fillChange) {
    SetCurrentFillAmount(currentFillAmount + fillChange);
    // With 0.5 required, a charge of 0.4 plus 0.15 gives 0.55: listeners get 1.1, then
    // OnSkillReady is raised. Further charge still adds up, but the flag stops a second ready
    // event.
    if (currentFillAmount >= fillAmountRequired && !canSkillBeUsed) {
        canSkillBeUsed = true;
        OnSkillReady.Raise();
    }
}

void Skill::OnUpdate() {
    const Core::InputController* input = inputController.Get();
    if (!selected || !input) {
        aiming = false;
        aimPoint.reset();
        return;
    }
    // Only a finger put down on the field once the skill is selected aims: a press over the
    // interface (the skill button's own tap) sets no flag, and a finger already down is no tap.
    if (input->HasLeftClicked()) aiming = true;
    if (input->HasLeftClicked() || input->IsPressingLeft()) {
        if (aiming) aimPoint = PointUnderFinger();
        return;
    }
    if (!input->HasLeftUp()) return;
    const bool wasAiming = aiming;
    aiming = false;
    aimPoint.reset();
    if (!wasAiming) return;
    if (auto point = PointUnderFinger()) Activate(*point);
}

std::optional<glm::vec3> Skill::PointUnderFinger() const {
    const Core::InputController* input = inputController.Get();
    if (!input) return std::nullopt;
    const Engine::Ray& ray = input->TouchRay();
    auto hit = Engine::PhysicsService::Of(GetWorld())
                   .Raycast(ray.origin, ray.direction, Engine::PhysicsWorld::Infinity, Engine::AllLayers);
    if (!hit) return std::nullopt;
    return hit->point;
}

void Skill::Activate(const glm::vec3&) {
    SetCurrentFillAmount(0.0f);
    isInUse = false;
    selected = false;
    aiming = false;
    aimPoint.reset();
    canSkillBeUsed = false;
    OnActivated.Raise();
}

}  // namespace Core::Skills
