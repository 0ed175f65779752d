#pragma once

#include <vector>

#include "engine/render/SceneRenderers.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/Core/Damageables/Damageable.h"

namespace Core::Damageables::Buildings {

// A static structure of the enemy position. It sheds its destroyable parts as its health
// falls (the parts still standing always number InitialPartCount x health ratio, to the
// nearest whole number), puffs smoke at 75 %, 50 % and 25 %, and when destroyed sinks into
// the ground and disappears.
class Building : public Damageable {
public:
    static constexpr float PartMass = 5.0f;
    static constexpr float PartLifetime = 3.0f;
    static constexpr float SmokeLinger = 0.8f;

    // Every hit of any building in the running world, also of one already dead.
    static Engine::Event<>& OnBuildingDamaged(Engine::World& world = Engine::World::Current());

    void TakeDamage(float damage) override;
    void Die() override;

    int InitialPartCount() const { return initialPartCount; }
    int StandingPartCount() const { return static_cast<int>(destroyableParts.size()); }
    int SmokePuffCount() const { return countTriggered; }

    void VisitFields(Engine::FieldVisitor& v) override {
        Damageable::VisitFields(v);
        v("destroyableParts", destroyableParts);
        v("yDepthOnDestroy", yDepthOnDestroy, Engine::Between(-Engine::MaxSize, Engine::MaxSize));
        v("moveUnderGroundDuration", moveUnderGroundDuration, Engine::Seconds);
        v("smokeExplosion", smokeExplosion);
    }

protected:
    Building() = default;
    void OnCreated() override;

    void TryTriggerSmoke(float ratio);

private:
    void DropParts(int count);
    void DropPart(Engine::SceneObject& part);
    void ShowSmoke(bool shown);

    // The working list: reversed at creation, so its last entry is the first part listed.
    std::vector<Engine::Ref<Engine::SceneObject>> destroyableParts;
    float yDepthOnDestroy = -5.0f;
    float moveUnderGroundDuration = 2.0f;
    Engine::Ref<Engine::ParticleEffect> smokeExplosion;
    int countTriggered = 0;
    int initialPartCount = 0;
};

}  // namespace Core::Damageables::Buildings
