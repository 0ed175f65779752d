#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "game/UI/Core/SkillUI.h"

namespace UI::Core {

// Hands the skill button the skill the player took into this level.
class SkillPanelUI : public Engine::Component {
    SIEGEDROP_COMPONENT("UI.Core.SkillPanelUI")

public:
    void VisitFields(Engine::FieldVisitor& v) override { v("skillUi", skillUi); }

protected:
    void OnStart() override;

private:
    Engine::Ref<SkillUI> skillUi;
};

}  // namespace UI::Core
