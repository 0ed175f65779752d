#include "app/NoviceBattle.h"

#include <cmath>
#include <limits>

#include "app/Finger.h"
#include "engine/navigation/NavigationService.h"
#include "engine/physics/PhysicsService.h"
#include "engine/render/SceneRenderers.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiEventSystem.h"
#include "game/Core/Damageables/Buildings/Building.h"
#include "game/Core/EnemyManager.h"
#include "game/Core/Player.h"
#include "game/Core/Skills/Skill.h"
#include "game/Core/UnitSpawner.h"
#include "game/UI/Core/UnitSelectionPanelUI.h"
#include "game/Utils/Util.h"

namespace App {

namespace {
// What a touch on the field meets first, the player's own units aside (they never stop a drop).
Engine::LayerMask TouchableLayers() {
    Engine::LayerMask mask = Engine::Layers::DefaultRaycastMask();
    if (const auto own = Engine::Layers::NameToLayer("PlayerUnit")) mask &= ~Engine::LayerMask::Of({*own}).value;
    return mask;
}
}  // namespace

void NoviceBattle::Reset() {
    rest_.Clear();
    burst_.Clear();
    noticingSkill_.reset();
    aimingSkill_ = false;
}

void NoviceBattle::Play(Engine::World& world, Finger& finger) {
    rest_.Advance();
    if (!finger.IsDown() && TryUseSkill(world, finger)) return;
    Drop(world, finger);
}

void NoviceBattle::Drop(Engine::World& world, Finger& finger) {
    auto* spawner = world.FindObjectOfType<Core::UnitSpawner>();
    if (!spawner) return;
    if (finger.IsDown()) {
        // The finger stays where it came down until the burst is over or the energy is spent.
        if (!burst_.Advance() || !spawner->CanSpawnAnything()) {
            finger.Lift();
            rest_.Clear();
            rest_.Wait(random_.Range(MinRestFrames, MaxRestFrames + 1));
        } else {
            finger.MoveTo(finger.Point());
        }
        return;
    }
    if (!rest_.Done() || !spawner->CanSpawnAnything()) return;
    if (!spawner->HasEnoughEnergy(spawner->SpawnCostOf(spawner->CurrentUnitToSpawnPrefab()))) {
        TrySelectAffordableUnit(world, finger);
        return;
    }
    const auto ground = RandomDropPoint(world);
    const auto point = ground ? Finger::ScreenPointOf(world, *ground) : std::nullopt;
    if (!point) return;
    lastDrop_ = *ground;
    finger.Press(*point);
    burst_.Clear();
    burst_.Wait(random_.Range(MinBurstFrames, MaxBurstFrames + 1));
}

// The first unit of the bar the energy pays for.
bool NoviceBattle::TrySelectAffordableUnit(Engine::World& world, Finger& finger) {
    auto* spawner = world.FindObjectOfType<Core::UnitSpawner>();
    auto* bar = world.FindObjectOfType<UI::Core::UnitSelectionPanelUI>();
    if (!spawner || !bar) return false;
    for (const auto& slot : bar->Slots()) {
        if (!slot || slot->IsSelected() || !spawner->HasEnoughEnergy(spawner->SpawnCostOf(slot->UnitPrefab())))
            continue;
        return finger.TapIfPressable(slot->Button());
    }
    return false;
}

// A point of the ground in front of the base, outside the block circle, that a finger can
// reach (on the screen, not under the interface, nothing standing on it) and from which
// units can walk (on the navigation mesh).
std::optional<glm::vec3> NoviceBattle::RandomDropPoint(Engine::World& world) {
    auto* enemy = world.FindObjectOfType<Core::EnemyManager>();
    Engine::CameraComponent* camera = Engine::CameraComponent::Main();
    if (!enemy || !camera) return std::nullopt;
    const glm::vec3 centre = enemy->BlockCentre();
    glm::vec3 toCamera = camera->GetTransform().Position() - centre;
    toCamera.y = 0.0f;
    const float facing = glm::length(toCamera) > 1e-3f ? std::atan2(toCamera.z, toCamera.x) : 0.0f;
    const auto& navigation = Engine::NavigationService::Of(world).Surface();
    const glm::ivec2 screen(Engine::Canvas::ScreenSize(world));
    for (int draw = 0; draw < PointDraws; ++draw) {
        const float angle = facing + random_.Range(-SpreadRadians, SpreadRadians);
        const float radius = enemy->SpawnBlockRange() + random_.Range(MinReach, MaxReach);
        const glm::vec3 ground = centre + glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) * radius;
        const auto pixel = Finger::ScreenPointOf(world, ground);
        if (!pixel || Engine::UiEventSystem::IsPointerOverUi(world, *pixel)) continue;
        if (!navigation.IsBuilt() || !navigation.NearestPoint(ground, 0.5f)) continue;
        const Engine::Ray ray = camera->ScreenPointToRay(*pixel, screen);
        // Triggers count, as they do for a drop: a trap under the finger refuses it.
        const auto first =
            Engine::PhysicsService::Of(world).Raycast(ray.origin, ray.direction, 1000.0f, TouchableLayers());
        if (!first || !Utils::Util::IsEqual(first->point.y, 0.0f)) continue;
        return first->point;
    }
    return std::nullopt;
}

bool NoviceBattle::TryUseSkill(Engine::World& world, Finger& finger) {
    auto* player = world.FindObjectOfType<Core::Player>();
    Core::Skills::Skill* skill = player ? player->SelectedSkill() : nullptr;
    if (!skill) return false;
    if (aimingSkill_) {
        aimingSkill_ = false;
        const auto target = NearestTarget(world);
        if (!skill->Selected() || !target) return false;
        finger.Tap(*target);
        return true;
    }
    if (!skill->CanSkillBeUsed() || skill->IsInUse()) {
        noticingSkill_.reset();
        return false;
    }
    // Someone new notices the charged button late.
    if (!noticingSkill_) noticingSkill_.emplace().Wait(random_.Range(MinSkillWaitFrames, MaxSkillWaitFrames + 1));
    if (noticingSkill_->Advance() || !NearestTarget(world)) return false;
    if (!finger.TapNamed("SkillButton")) return false;
    noticingSkill_.reset();
    aimingSkill_ = true;
    return true;
}

// The enemy building or unit nearest the last drop that shows on the screen.
std::optional<glm::vec2> NoviceBattle::NearestTarget(Engine::World& world) const {
    auto* enemy = world.FindObjectOfType<Core::EnemyManager>();
    if (!enemy) return std::nullopt;
    std::optional<glm::vec2> nearest;
    float nearestDistance = std::numeric_limits<float>::max();
    const auto consider = [&](const glm::vec3& at) {
        const float distance = glm::distance(at, lastDrop_);
        if (distance >= nearestDistance) return;
        const auto pixel = Finger::ScreenPointOf(world, at);
        if (!pixel || Engine::UiEventSystem::IsPointerOverUi(world, *pixel)) return;
        nearest = pixel;
        nearestDistance = distance;
    };
    for (auto& b : enemy->Buildings()) {
        if (b && !b->Dead()) consider(b->GetTransform().Position());
    }
    for (auto& u : enemy->Units()) {
        if (u && !u->Dead()) consider(u->GetTransform().Position());
    }
    return nearest;
}

}  // namespace App
