#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace UI::Popups {

class WinPopup;

// The win screen's line under the stars that says where the reward comes from: the level's
// base (with the early-levels bonus), the stars' share and the kill money. Its numbers count
// up from zero together with the money counter, starting when the first coin arrives.
class RewardBreakdownUI : public Engine::Component {
    SIEGEDROP_COMPONENT("UI.Popups.RewardBreakdownUI")

public:
    struct Parts {
        int level = 0;
        int stars = 0;
        int kills = 0;
        int Total() const { return level + stars + kills; }
    };
    const Parts& Reward() const { return parts; }
    // The line for the parts counted so far (0 to 1 of each).
    static std::string Line(const Parts& parts, float shown);

    void VisitFields(Engine::FieldVisitor& v) override { v("breakdownText", breakdownText); }

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    Engine::Ref<WinPopup> winPopup;
    Engine::Ref<Engine::Text> breakdownText;
    Parts parts;
    bool counting = false;
    float elapsed = 0.0f;
    float duration = 0.0f;
};

}  // namespace UI::Popups
