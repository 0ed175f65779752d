#pragma once

#include <vector>

#include "engine/render/SceneRenderers.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Event.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/Core/GameState.h"

namespace Core {

// The level's fireworks: switched off until the level is won, then set off one after
// another, triggerDelay seconds apart.
class FireworkManager : public Engine::Component {
    SIEGEDROP_COMPONENT("Core.FireworkManager")

public:
    // Sets the fireworks off now.
    void TriggerFireworks();

    void VisitFields(Engine::FieldVisitor& v) override {
        v("fireworks", fireworks);
        v("triggerDelay", triggerDelay, Engine::Seconds);
    }

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    void OnWin(GameState state);
    Engine::Routine FireOneByOne();

    std::vector<Engine::Ref<Engine::ParticleEffect>> fireworks;
    float triggerDelay = 0.4f;
    Engine::ListenerId subscription{};
    bool subscribed = false;
};

}  // namespace Core
