#pragma once

#include "engine/render/SceneRenderers.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Event.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"

namespace Core {

class EnemyManager;
class UnitSpawner;

// Flashes the circle around the enemy position in which nothing may be dropped: each touch
// inside it (while the base stands) shows the circle at targetAlpha and fades it out over
// circleDisplayDuration, so a finger held inside keeps it shown.
class CircleDisplayManager : public Engine::Component {
    SIEGEDROP_COMPONENT("Core.CircleDisplayManager")

public:
    float CircleAlpha() const;
    bool IsFading() const { return fadeTween.IsActive(); }

    void VisitFields(Engine::FieldVisitor& v) override {
        v("blockCircle", blockCircle);
        v("circleDisplayDuration", circleDisplayDuration, Engine::Seconds);
        v("targetAlpha", targetAlpha, Engine::Share);
    }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void ShowBlockCircle();

    Engine::Ref<Engine::SceneObject> blockCircle;
    float circleDisplayDuration = 1.5f;
    float targetAlpha = 0.75f;
    Engine::Ref<Engine::MeshRenderer> circleRenderer;
    Engine::Tween fadeTween;
    Engine::Ref<UnitSpawner> unitSpawner;
    Engine::Ref<EnemyManager> enemyManager;
    Engine::ListenerId triggerListener = 0;
};

}  // namespace Core
