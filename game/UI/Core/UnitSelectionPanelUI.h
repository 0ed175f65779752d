#pragma once

#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "game/UI/ShopUI/UnitSelectionSlotUI.h"

namespace UI::Core {

// The unit bar of the battle screen: one slot per unit of the battle deck, built once when
// the battle starts; exactly one slot is selected, the first one to begin with.
class UnitSelectionPanelUI : public Engine::Component {
    SIEGEDROP_COMPONENT("UI.Core.UnitSelectionPanelUI")

public:
    const std::vector<Engine::Ref<ShopUI::UnitSelectionSlotUI>>& Slots() const { return selectionSlotUis; }

    void VisitFields(Engine::FieldVisitor& v) override {
        v("horizontalLayoutGroup", horizontalLayoutGroup);
        v("selectionSlotUIPrefab", selectionSlotUIPrefab);
    }

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    void OnSlotSelected(ShopUI::UnitSelectionSlotUI& slot);

    Engine::Ref<Engine::HorizontalLayoutGroup> horizontalLayoutGroup;
    Engine::TemplateRef<ShopUI::UnitSelectionSlotUI> selectionSlotUIPrefab;
    std::vector<Engine::Ref<ShopUI::UnitSelectionSlotUI>> selectionSlotUis;
};

}  // namespace UI::Core
