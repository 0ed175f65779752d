#include "game/Core/Damageables/Buildings/Building.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/Core/Damageables/Buildings/BuildingEvents.h"
#include "game/Utils/Util.h"

namespace Core::Damageables::Buildings {

namespace {
struct DamagedEvent {
    Engine::Event<> onBuildingDamaged;
};

// A timer of the world rather than a routine of the building, so that the building's death,
// which stops its routines, does not keep a part or the building itself alive.
void DestroyAfter(Engine::SceneObject& object, float seconds) {
    Engine::Ref<Engine::SceneObject> target(&object);
    Engine::World* world = &object.GetWorld();
    Engine::Tweens::Delay(seconds).SetLink(object).OnComplete([target, world] {
        if (target) world->Destroy(*target.Get());
    });
}
}  // namespace

Engine::Event<>& Building::OnBuildingDamaged(Engine::World& world) {
    return world.Global<DamagedEvent>().onBuildingDamaged;
}

void Building::OnCreated() {
    Damageable::OnCreated();
    ShowSmoke(false);
    initialPartCount = static_cast<int>(destroyableParts.size());
    std::reverse(destroyableParts.begin(), destroyableParts.end());
}

void Building::TakeDamage(float damage) {
    Damageable::TakeDamage(damage);
    OnBuildingDamaged(GetWorld()).Raise();
    if (destroyableParts.empty()) return;
    const float ratio = HealthRatio();
    const int left = static_cast<int>(destroyableParts.size());
    const int standing = Utils::Util::RoundToInt(static_cast<double>(initialPartCount) * ratio);
    DropParts(std::clamp(left - standing, 0, left));
    TryTriggerSmoke(ratio);
}

void Building::DropParts(int count) {
    for (int i = 0; i < count; ++i) {
        Engine::Ref<Engine::SceneObject> part = destroyableParts.back();
        destroyableParts.pop_back();
        if (part) DropPart(*part.Get());  // a part someone else removed just leaves the list
    }
}

void Building::DropPart(Engine::SceneObject& part) {
    // Asleep while it is fitted out, so that the body wakes with its mass.
    const bool wasActive = part.ActiveSelf();
    part.SetActive(false);
    if (!part.GetComponent<Engine::Collider>()) {
        // A part of plain art gets a box of its own size; the debris layer keeps the falling
        // piece out of the navigation mesh.
        part.SetLayer(*Engine::Layers::NameToLayer("Debris"));
        part.AddComponent<Engine::BoxCollider>();
    }
    if (auto* kept = part.GetComponent<Engine::Rigidbody>()) {
        kept->mass = PartMass;
        kept->SetKinematic(false);  // a part the designer held kinematic is let go
    } else {
        auto& body = part.AddComponent<Engine::Rigidbody>();
        body.mass = PartMass;
    }
    part.SetActive(wasActive);
    DestroyAfter(part, PartLifetime);
}

void Building::TryTriggerSmoke(float ratio) {
    int next = countTriggered;
    if (ratio <= 0.75f && countTriggered == 0) {
        next = 1;
    } else if (ratio <= 0.5f && countTriggered == 1) {
        next = 2;
    } else if (ratio <= 0.25f && countTriggered == 2) {
        next = 3;
    } else {
        return;
    }
    countTriggered = next;
    Engine::ParticleEffect* smoke = smokeExplosion.Get();
    if (!smoke) return;
    ShowSmoke(true);
    smoke->Play();
    Utils::Util::InvokeU(
        *this, [this] { ShowSmoke(false); }, smoke->Duration() + SmokeLinger);
}

void Building::Die() {
    Damageable::Die();
    BuildingEvents::Of(GetWorld()).OnBuildingDestroyed.Raise(Object());
    StopAllRoutines();
    GetWorld().Global<Engine::Haptics>().Play(Engine::Haptics::Kind::Medium);
    Engine::Tweens::DoMoveY(GetTransform(), yDepthOnDestroy, moveUnderGroundDuration);
    DestroyAfter(Object(), moveUnderGroundDuration);
}

void Building::ShowSmoke(bool shown) {
    if (Engine::ParticleEffect* smoke = smokeExplosion.Get()) smoke->Object().SetActive(shown);
}

}  // namespace Core::Damageables::Buildings
