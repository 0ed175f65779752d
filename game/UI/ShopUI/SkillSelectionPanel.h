#pragma once

#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/time/Routine.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Text.h"

namespace UI::ShopUI {

class SkillSelectionUI;

// The shop's skill row: one entry per catalogue skill, made before the first frame in the
// catalogue's order. The row is laid out once and then left alone. Above it, a hint that a
// tap on a locked skill shows for a few seconds.
class SkillSelectionPanel : public Engine::Component {
    SIEGEDROP_COMPONENT("UI.ShopUI.SkillSelectionPanel")

public:
    static constexpr float UnlockHintSeconds = 3.0f;

    const std::vector<Engine::Ref<SkillSelectionUI>>& SkillSelectionUis() const { return skillSelectionUis; }
    // Shows the hint with these two lines; a new one replaces it and starts its time again.
    void ShowUnlockHint(const std::string& howItUnlocks, const std::string& description);
    void HideUnlockHint();
    Engine::SceneObject* UnlockHint() const { return unlockHint.Get(); }
    Engine::Text* UnlockHintText() const { return unlockHintText.Get(); }
    Engine::Text* UnlockHintDescription() const { return unlockHintDescription.Get(); }

    void VisitFields(Engine::FieldVisitor& v) override {
        v("skillSelectionUIPrefab", skillSelectionUIPrefab);
        v("horizontalLayout", horizontalLayout);
        v("unlockHint", unlockHint);
        v("unlockHintText", unlockHintText);
        v("unlockHintDescription", unlockHintDescription);
    }

protected:
    void OnStart() override;

private:
    Engine::TemplateRef<SkillSelectionUI> skillSelectionUIPrefab;
    Engine::Ref<Engine::HorizontalLayoutGroup> horizontalLayout;
    std::vector<Engine::Ref<SkillSelectionUI>> skillSelectionUis;
    Engine::Ref<Engine::SceneObject> unlockHint;
    Engine::Ref<Engine::Text> unlockHintText;
    Engine::Ref<Engine::Text> unlockHintDescription;
    Engine::RoutineHandle hideUnlockHint;
};

}  // namespace UI::ShopUI
