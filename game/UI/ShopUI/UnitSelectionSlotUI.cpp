/*
 * Fills a unit slot from a template, keeps its spawn count current and raises or lowers it as it
 * is selected. OnCreated finds the spawner, and the enable and disable hooks then attach to and
 * leave its energy event. SelectSpawned is the player's route and announces the choice through the
 * world's event, while SetSelected makes the same change without raising it. Neither touches the
 * other slots.
 */
#include "game/UI/ShopUI/UnitSelectionSlotUI.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/Core/Damageables/Units/Unit.h"
#include "game/Core/PrefabStorage.h"
#include "game/Core/UnitSpawner.h"
#include "game/Utils/Util.h"

namespace UI::ShopUI {

SIEGEDROP_REGISTER_COMPONENT(UnitSelectionSlotUI);

namespace {

// Works byte by byte on its own copy, so in the default C locale only a to z change. The unsigned
// char parameter matters: toupper is undefined for negative values, which a plain char can hold.
std::string UpperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

Engine::Event<UnitSelectionSlotUI&>& UnitSelectionSlotUI::OnSelected(Engine::World& world) {
    return world.Global<Engine::Event<UnitSelectionSlotUI&>>();
}

void UnitSelectionSlotUI::OnCreated() {
    unitSpawner.Reset(GetWorld().FindObjectOfType<::Core::UnitSpawner>());
    if (unitNameText) unitNameText->Object().SetActive(false);
    if (Engine::Button* pressed = button.Get()) pressed->onClick.Subscribe(this, [this] { SelectSpawned(true); });
}

void UnitSelectionSlotUI::OnEnabled() {
    if (::Core::UnitSpawner* spawner = unitSpawner.Get()) {
        spawner->OnCurrentSpawnEnergyChanged.Subscribe(this, &UnitSelectionSlotUI::OnCurrentEnergyChanged);
    }
}

void UnitSelectionSlotUI::OnDisabled() {
    if (::Core::UnitSpawner* spawner = unitSpawner.Get()) spawner->OnCurrentSpawnEnergyChanged.UnsubscribeOwner(this);
}

void UnitSelectionSlotUI::Initialize(const UnitTemplate& unit) {
    unitPrefab = unit;
    if (const auto* kind = ::Core::PrefabStorage::Instance().UnitOf(unit)) {
        if (unitIcon) unitIcon->sprite = kind->UnitIcon();
        if (unitNameText) unitNameText->SetText(UpperCase(kind->UnitName()));
    }
    RememberInitialPosition();
    UpdateCountCanBeSpawnedText();
}

// Call this only while the slot is at rest, because MoveTo measures both heights from the stored
// value. With yMove at 100, capturing a slot already raised to y -100 would make -100 its resting
// place and -200 its raised one.
void UnitSelectionSlotUI::RememberInitialPosition() {
    if (auto* rect = Object().GetComponent<Engine::RectTransform>()) initialLocalPosition = rect->anchoredPosition;
}

void UnitSelectionSlotUI::UpdateCountCanBeSpawnedText() {
    const ::Core::UnitSpawner* spawner = unitSpawner.Get();
    if (countCanBeSpawnedText && spawner) {
        countCanBeSpawnedText->SetText(fmt::format("{}", spawner->CountCanBeSpawned(unitPrefab)));
    }
}

void UnitSelectionSlotUI::OnCurrentEnergyChanged(float, float) {
    UpdateCountCanBeSpawnedText();
}

void UnitSelectionSlotUI::SelectSpawned(bool animate) {
    if (selected) return;
    if (::Core::UnitSpawner* spawner = unitSpawner.Get()) spawner->SetCurrentUnitToSpawnPrefab(unitPrefab);
    if (animate) {
        AnimateSelection();
    } else {
        SetSelected(true);
    }
    // Set before the event goes out, so listeners already see IsSelected() as true, and one that
    // calls SelectSpawned on this slot again returns at once instead of raising the event in a
    // loop.
    selected = true;
    OnSelected(GetWorld()).Raise(*this);
}

void UnitSelectionSlotUI::AnimateSelection() {
    MoveTo(true, true);
    Utils::Util::InvokeU(
        *this,
        [this] {
            if (unitNameText) unitNameText->Object().SetActive(true);
        },
        yMoveDuration * 0.3f);
}

void UnitSelectionSlotUI::SetSelected(bool active) {
    if (!active) {
        Deselect();
        return;
    }
    MoveTo(true, false);
    if (::Core::UnitSpawner* spawner = unitSpawner.Get()) spawner->SetCurrentUnitToSpawnPrefab(unitPrefab);
    if (unitNameText) unitNameText->Object().SetActive(true);
    selected = true;
}

void UnitSelectionSlotUI::Deselect() {
    if (!selected) return;
    selected = false;
    if (unitNameText) unitNameText->Object().SetActive(false);
    MoveTo(false, true);
}

// Up on the screen is towards smaller y in interface coordinates.
void UnitSelectionSlotUI::MoveTo(bool raised, bool animate) {
    auto* rect = Object().GetComponent<Engine::RectTransform>();
    if (!rect) return;
    moveTween.Kill();
    // Measured from the stored resting place, not the current position, so repeated calls do not
    // add up: resting at y 0 with yMove 100, every raise aims at -100 and every lowering at 0.
    const float target = initialLocalPosition.y - (raised ? yMove : 0.0f);
    if (animate) {
        moveTween = Engine::Tweens::DoAnchorPosY(*rect, target, yMoveDuration).SetLink(*rect);
    } else {
        rect->anchoredPosition.y = target;
    }
}

}  // namespace UI::ShopUI
