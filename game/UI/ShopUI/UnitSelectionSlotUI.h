#pragma once

#include <glm/glm.hpp>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Event.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Engine {
class World;
}

namespace Core {
class UnitSpawner;
namespace Damageables::Units {
class Unit;
}
}  // namespace Core

namespace UI::ShopUI {

// One slot of the battle screen's unit bar: a deck unit's icon and how many of it the spawn
// energy pays for. The selected slot is raised and shows the unit's name, and it is the unit a
// finger on the field drops.
class UnitSelectionSlotUI : public Engine::Component {
    SIEGEDROP_COMPONENT("UI.ShopUI.UnitSelectionSlotUI")

public:
    using UnitTemplate = Engine::TemplateRef<::Core::Damageables::Units::Unit>;

    // Raised when the player selects a slot.
    static Engine::Event<UnitSelectionSlotUI&>& OnSelected(Engine::World& world);

    void Initialize(const UnitTemplate& unit);
    // The slot's button: selects it, raising it over yMoveDuration when animate is set.
    void SelectSpawned(bool animate);
    void AnimateSelection();
    void SetSelected(bool active);
    void Deselect();
    // The slot's resting place, once the bar has laid its slots out.
    void RememberInitialPosition();

    bool IsSelected() const { return selected; }
    const UnitTemplate& UnitPrefab() const { return unitPrefab; }
    Engine::Button* Button() const { return button.Get(); }
    float YMove() const { return yMove; }

    void VisitFields(Engine::FieldVisitor& v) override {
        v("unitNameText", unitNameText);
        v("unitIcon", unitIcon);
        v("countCanBeSpawnedText", countCanBeSpawnedText);
        v("yMove", yMove, Engine::Between(-Engine::MaxSize, Engine::MaxSize));
        v("yMoveDuration", yMoveDuration, Engine::Seconds);
        v("button", button);
    }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void UpdateCountCanBeSpawnedText();
    void OnCurrentEnergyChanged(float, float);
    // To the resting height, or yMove above it; a move still running stops first, so that
    // quick reselections never leave the slot off either height.
    void MoveTo(bool raised, bool animate);

    Engine::Ref<Engine::Text> unitNameText;
    Engine::Ref<Engine::Image> unitIcon;
    Engine::Ref<Engine::Text> countCanBeSpawnedText;
    float yMove = 100.0f;
    float yMoveDuration = 0.6f;
    Engine::Ref<Engine::Button> button;
    Engine::Ref<::Core::UnitSpawner> unitSpawner;
    bool selected = false;
    glm::vec2 initialLocalPosition{0.0f};
    UnitTemplate unitPrefab;
    Engine::Tween moveTween;
};

}  // namespace UI::ShopUI
