#include "app/AutoPlayer.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/SceneRenderers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "game/Core/Damageables/Buildings/Building.h"
#include "game/Core/EnemyManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/Player.h"
#include "game/Core/Skills/Skill.h"
#include "game/Core/UnitSpawner.h"

namespace App {

namespace {
constexpr std::int64_t Finger = 0;
}

AutoPlayer& AutoPlayer::Install(Engine::World& world) {
    Engine::SceneObject& object = world.CreateObject("AutoPlayer");
    object.MarkSurvivesLoads();
    return object.AddComponent<AutoPlayer>();
}

std::optional<glm::vec2> AutoPlayer::ScreenPoint(const glm::vec3& world) const {
    Engine::CameraComponent* camera = Engine::CameraComponent::Main();
    if (!camera) return std::nullopt;
    const glm::ivec2 screen(Engine::Canvas::ScreenSize(GetWorld()));
    const glm::vec3 p = camera->View().WorldToScreenPoint(world, screen);
    if (p.z <= 0.0f || p.x < 0 || p.y < 0 || p.x >= screen.x || p.y >= screen.y) return std::nullopt;
    return glm::vec2(p.x, p.y);
}

glm::vec3 AutoPlayer::EdgePoint() const {
    auto* enemy = GetWorld().FindObjectOfType<Core::EnemyManager>();
    const glm::vec3 centre = enemy ? enemy->BlockCentre() : glm::vec3(0.0f);
    const float radius = (enemy ? enemy->SpawnBlockRange() : 0.0f) + EdgeMargin;
    // The arc that faces the camera: the side the player's troops come from.
    glm::vec3 toCamera(0, 0, -1);
    if (auto* camera = Engine::CameraComponent::Main()) {
        toCamera = camera->GetTransform().Position() - centre;
        toCamera.y = 0.0f;
        if (glm::length(toCamera) > 1e-3f) toCamera = glm::normalize(toCamera);
    }
    const float facing = std::atan2(toCamera.z, toCamera.x);
    const float a = facing + std::sin(angle_) * SweepRadians;
    return centre + glm::vec3(std::cos(a), 0.0f, std::sin(a)) * radius;
}

std::optional<glm::vec3> AutoPlayer::DensestEnemyCluster() const {
    auto* enemy = GetWorld().FindObjectOfType<Core::EnemyManager>();
    if (!enemy) return std::nullopt;
    std::vector<glm::vec3> targets;
    for (auto& b : enemy->Buildings()) {
        if (b && !b->Dead()) targets.push_back(b->GetTransform().Position());
    }
    for (auto& u : enemy->Units()) {
        if (u && !u->Dead()) targets.push_back(u->GetTransform().Position());
    }
    std::optional<glm::vec3> best;
    int bestCount = 0;
    for (const auto& candidate : targets) {
        int count = 0;
        for (const auto& other : targets) {
            if (glm::distance(candidate, other) <= ClusterRadius) ++count;
        }
        if (count > bestCount) {  // the first of equals wins: repeatable
            bestCount = count;
            best = candidate;
        }
    }
    return best;
}

bool AutoPlayer::TryFireSkill() {
    auto* player = GetWorld().FindObjectOfType<Core::Player>();
    Core::Skills::Skill* skill = player ? player->SelectedSkill() : nullptr;
    if (!skill || !skill->CanSkillBeUsed() || skill->IsInUse()) return false;
    const auto target = DensestEnemyCluster();
    const auto point = target ? ScreenPoint(*target) : std::nullopt;
    if (!point) return false;
    skill->SetSelected(true);  // what a press on the skill button does
    Engine::Input::Of(GetWorld()).FeedFingerDown(Finger, *point);
    lastPoint_ = *point;
    tapping_ = true;
    return true;
}

void AutoPlayer::PickNextDeckUnit() {
    auto* player = GetWorld().FindObjectOfType<Core::Player>();
    auto* spawner = GetWorld().FindObjectOfType<Core::UnitSpawner>();
    if (!player || !spawner) return;
    const auto& deck = player->SelectedUnitPrefabs();
    for (std::size_t tries = 0; tries < deck.size(); ++tries) {
        const auto& unit = deck[static_cast<std::size_t>(deckIndex_++) % deck.size()];
        if (spawner->HasEnoughEnergy(spawner->SpawnCostOf(unit))) {
            spawner->SetCurrentUnitToSpawnPrefab(unit);
            return;
        }
    }
}

void AutoPlayer::PlaySpawns() {
    auto& input = Engine::Input::Of(GetWorld());
    auto* spawner = GetWorld().FindObjectOfType<Core::UnitSpawner>();
    if (!spawner) return;
    if (fingerDown_) {
        angle_ += 0.05f;
        const auto point = ScreenPoint(EdgePoint());
        if (!point || ++framesHeld_ >= HoldFrames || !spawner->CanSpawnAnything()) {
            input.FeedFingerUp(Finger, point.value_or(lastPoint_));
            fingerDown_ = false;
            restFrames_ = RestFrames;
        } else {
            input.FeedFingerMove(Finger, *point);
            lastPoint_ = *point;
        }
        return;
    }
    if (restFrames_ > 0 || !spawner->CanSpawnAnything()) return;
    PickNextDeckUnit();
    angle_ += 0.7f;
    if (const auto point = ScreenPoint(EdgePoint())) {
        input.FeedFingerDown(Finger, *point);
        lastPoint_ = *point;
        fingerDown_ = true;
        framesHeld_ = 0;
    }
}

void AutoPlayer::OnUpdate() {
    auto& game = Core::GameManager::Instance();
    auto& input = Engine::Input::Of(GetWorld());
    if (tapping_) {
        input.FeedFingerUp(Finger, lastPoint_);
        tapping_ = false;
        return;
    }
    if (restFrames_ > 0) --restFrames_;
    if (!game.IsPlaying()) {
        if (fingerDown_) input.FeedFingerUp(Finger, lastPoint_);
        fingerDown_ = false;
        return;
    }
    if (!fingerDown_ && TryFireSkill()) return;
    PlaySpawns();
}

}  // namespace App
