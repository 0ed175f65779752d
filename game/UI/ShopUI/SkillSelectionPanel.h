#pragma once

#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/ui/HorizontalLayoutGroup.h"

namespace UI::ShopUI {

class SkillSelectionUI;

// The shop's skill row: one entry per catalogue skill, made before the first frame in the
// catalogue's order. The row is laid out once and then left alone.
class SkillSelectionPanel : public Engine::Component {
    SIEGEDROP_COMPONENT("UI.ShopUI.SkillSelectionPanel")

public:
    const std::vector<Engine::Ref<SkillSelectionUI>>& SkillSelectionUis() const { return skillSelectionUis; }

    void VisitFields(Engine::FieldVisitor& v) override {
        v("skillSelectionUIPrefab", skillSelectionUIPrefab);
        v("horizontalLayout", horizontalLayout);
    }

protected:
    void OnStart() override;

private:
    Engine::TemplateRef<SkillSelectionUI> skillSelectionUIPrefab;
    Engine::Ref<Engine::HorizontalLayoutGroup> horizontalLayout;
    std::vector<Engine::Ref<SkillSelectionUI>> skillSelectionUis;
};

}  // namespace UI::ShopUI
