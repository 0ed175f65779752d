#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SceneRenderers.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "game/Core/Damageables/Side.h"

namespace Core::Damageables::Units {

// The rocket soldier's rocket: it flies level and straight toward where its target stood
// at launch, rolling as it goes, and bursts on the first opposing damageable it meets,
// hitting that one or, with area damage, everything of that side around it. Things without
// health do not stop it; it is gone after lifeTime seconds if it meets nothing.
class UnitProjectile : public Engine::Component {
    SIEGEDROP_COMPONENT("Core.Damageables.Units.UnitProjectile")

public:
    static constexpr float ROLL_DEGREES_PER_SECOND = 60.0f;
    static constexpr float EFFECT_DESTROY_MARGIN = 0.5f;

    void Initialize(float dmg, Side unitSide, float bonusDamageToBuildingsMlt, const Engine::Transform& target);

    float Damage() const { return damage; }
    Side GetSide() const { return side; }
    bool IsAoe() const { return isAoe; }
    float HitRadius() const { return hitRadius; }

    void OnTriggerEnter(Engine::Collider& other) override;

    void VisitFields(Engine::FieldVisitor& v) override {
        v("speed", speed, Engine::Between(0, 1000));
        v("collisionEffectPrefab", collisionEffectPrefab);
        v("lifeTime", lifeTime, Engine::Seconds);
        v("isAoe", isAoe);
        v("hitRadius", hitRadius, Engine::Positive(Engine::MaxSize));
    }

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    float speed = 10.0f;
    Engine::TemplateRef<Engine::ParticleEffect> collisionEffectPrefab;
    float lifeTime = 3.0f;
    bool isAoe = false;
    float hitRadius = 1.0f;

    float damage = 0.0f;
    Side side = Side::Player;
    float bonusDamageToBuildingsMultiplier = 1.0f;
    Engine::Ref<Engine::Rigidbody> body;
};

}  // namespace Core::Damageables::Units
