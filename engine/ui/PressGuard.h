#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"

namespace Engine {

class SceneObject;

// Holds back presses on every button under its object until the object has been shown for
// settleSeconds of real time: a screen that appears while the player is tapping at something
// else (the end of a battle) is not pressed by a finger that was already on its way.
class PressGuard : public Component {
    SIEGEDROP_COMPONENT("Engine.UI.PressGuard")
public:
    float settleSeconds = 0.5f;

    bool Settled() const;
    // Whether an unsettled guard on the object or above it holds its presses back.
    static bool HoldsBack(const SceneObject& object);

    void VisitFields(FieldVisitor& v) override { v("settleSeconds", settleSeconds, Between(0.0, 10.0)); }

protected:
    void OnEnabled() override;

private:
    double shownAt_ = 0.0;  // unscaled seconds
};

}  // namespace Engine
