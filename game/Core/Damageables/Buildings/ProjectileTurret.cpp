/*
 * Runs the turret's frame loop while the game is playing and the turret is alive: cooldowns fall,
 * the target is kept or replaced, the head turns, and a shot follows once the head is aligned and
 * the attack cooldown has run out. The target reference links these steps, as aiming, the
 * alignment test and the projectile all read it. Muzzles and their flashes are paired by list
 * index.
 */
#include "game/Core/Damageables/Buildings/ProjectileTurret.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/SceneBuilder.h"
#include "engine/scene/World.h"
#include "game/Audio/AudioManager.h"
#include "game/Core/Damageables/Units/Unit.h"
#include "game/Core/GameManager.h"
#include "game/Core/Player.h"
#include "game/Utils/Util.h"

namespace Core::Damageables::Buildings {

SIEGEDROP_REGISTER_COMPONENT(ProjectileTurret);

namespace {
// Two rotations less than about 0.16 degrees apart count as equal, because 2 * acos(1 - 1e-6) is
// about 0.0028 radians.
constexpr double EQUAL_ROTATION_DOT = 1.0 - 1e-6;
}

float ProjectileTurret::AngleBetween(const glm::quat& a, const glm::quat& b) {
    // A quaternion and its negative are the same rotation, hence the absolute value; the cap at 1
    // keeps rounding from pushing acos out of its domain. A dot of 0.9962 is a half angle of about
    // 5 degrees, so the result is about 10.
    const double dot = std::min(std::abs(static_cast<double>(a.w) * b.w + static_cast<double>(a.x) * b.x +
                                         static_cast<double>(a.y) * b.y + static_cast<double>(a.z) * b.z),
                                1.0);
    if (dot > EQUAL_ROTATION_DOT) return 0.0f;
    return static_cast<float>(glm::degrees(2.0 * std::acos(dot)));
}

void ProjectileTurret::OnCreated() {
    Building::OnCreated();
    player.Reset(GetWorld().FindObjectOfType<Core::Player>());
    for (const auto& flash : muzzleEffects) {
        if (flash) flash->Object().SetActive(false);
    }
    ShowChargeEffect(false);
}

void ProjectileTurret::OnUpdate() {
    Building::OnUpdate();
    // A stun shows the ice but does not stop a turret.
    if (!GameManager::Instance().IsPlaying() || Dead()) return;
    const float dt = GetWorld().DeltaTime();
    // Both timers keep falling below zero without a target, so a turret that has waited long
    // enough fires as soon as its head is aligned.
    currentAttackCooldown -= dt;
    currentScanForTargetCooldown -= dt;

    // A target that is alive and in range is kept without a new scan, even if another unit comes
    // closer.
    if (!TargetStays()) {
        target.Reset();
        if (currentScanForTargetCooldown <= 0.0f) TryAcquireTarget();
    }
    if (!target) return;
    UpdateLookAtRotation();
    if (IsLookingAtTarget() && currentAttackCooldown <= 0.0f && !attacking) Attack();
}

bool ProjectileTurret::TargetStays() const {
    const Damageable* current = target.Get();
    return current && !current->Dead() &&
           glm::distance(current->GetTransform().Position(), GetTransform().Position()) < attackRange;
}

void ProjectileTurret::TryAcquireTarget() {
    // Set before the search, so a scan that finds nobody also waits the full interval before the
    // next.
    currentScanForTargetCooldown = ScanForTargetCooldown;
    Core::Player* side = player.Get();
    target.Reset(side ? side->GetUnitInRange(GetTransform().Position(), attackRange) : nullptr);
    if (target) UpdateLookAtRotation();
}

// Reads target and rotatableT unchecked; callers test both first. Dropping the height difference
// keeps the head from tilting toward targets above or below it.
glm::quat ProjectileTurret::WantedRotation(const glm::vec3& up) const {
    glm::vec3 toTarget = target->GetTransform().Position() - rotatableT->Position();
    toTarget.y = 0.0f;
    return Engine::LookRotation(toTarget, up);
}

void ProjectileTurret::UpdateLookAtRotation() {
    Engine::Transform* head = rotatableT.Get();
    if (!head || !target) return;
    const glm::quat wanted = WantedRotation(GetTransform().Up());
    // The share of the remaining turn made this frame: at rotateSpeed 20 a frame of 0.02 s covers
    // 40 percent, and one of 0.05 s or longer reaches the wanted rotation outright.
    const float t = std::clamp(GetWorld().DeltaTime() * rotateSpeed, 0.0f, 1.0f);
    head->SetRotation(t >= 1.0f ? wanted : glm::slerp(head->Rotation(), wanted, t));
}

bool ProjectileTurret::IsLookingAtTarget() const {
    const Engine::Transform* head = rotatableT.Get();
    if (!head || !target) return false;
    return AngleBetween(head->Rotation(), WantedRotation(head->Up())) < minAngleToShoot - ANGLE_TOLERANCE;
}

void ProjectileTurret::Attack() {
    attacking = true;
    ShowChargeEffect(false);
    if (!attackSoundName.empty()) Audio::AudioManager::Instance().PlaySound2D(attackSoundName, ATTACK_SOUND_VOLUME);
    const int muzzles = static_cast<int>(projectileSpawnsT.size());
    if (muzzles > 0) {
        FireFrom(shootOrder == ShootOrder::Random ? GetWorld().GetRandom().Range(0, muzzles) : spawnIndex);
    }
    // The charge effect appears a short delay after this shot and stays until the next Attack
    // hides it.
    if (chargeEffect) {
        Utils::Util::InvokeU(
            *this,
            [this] {
                if (!chargeEffect) return;
                ShowChargeEffect(true);
                chargeEffect->Play();
            },
            CHARGE_EFFECT_DELAY);
    }
    attacking = false;
    currentAttackCooldown = totalAttackCooldown;
    ++spawnIndex;
    // Three muzzles give 0, 1, 2, 0; with no muzzles the index returns to 0 each time.
    if (spawnIndex >= muzzles) spawnIndex = 0;
}

void ProjectileTurret::FireFrom(int index) {
    const auto i = static_cast<std::size_t>(index);
    // The flash list may be shorter than the muzzle list; a muzzle without an entry fires with no
    // flash.
    if (i < muzzleEffects.size()) {
        if (Engine::ParticleEffect* flash = muzzleEffects[i].Get()) {
            flash->Object().SetActive(true);
            flash->Play();
            // The callback holds a Ref, so a flash destroyed before the delay ends is skipped.
            Engine::Ref<Engine::ParticleEffect> shown(flash);
            Utils::Util::InvokeU(
                *this,
                [shown] {
                    if (shown) shown->Object().SetActive(false);
                },
                flash->Duration() + MUZZLE_FLASH_LINGER);
        }
    }
    const Engine::Transform* muzzle = projectileSpawnsT[i].Get();
    if (!muzzle || !projectilePrefab) return;
    TurretProjectile* shot = Engine::Instantiate(projectilePrefab, muzzle->Position(), glm::quat(1, 0, 0, 0));
    if (shot && target) shot->Initialize(projectileDamage, &target->GetTransform());
}

void ProjectileTurret::ShowChargeEffect(bool shown) {
    if (Engine::ParticleEffect* charge = chargeEffect.Get()) charge->Object().SetActive(shown);
}

}  // namespace Core::Damageables::Buildings
