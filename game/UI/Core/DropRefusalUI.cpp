/*
 * Shows a short note above the finger when the spawner refuses a drop. Each refusal event sets the
 * text, restarts the hold time and places the note again, while the per-frame update counts the
 * time since the last refusal and hides the note. The two share hasRefusal, which tells the update
 * that a refusal came since it last ran. The spawner is listened to from enable to disable.
 */
#include "game/UI/Core/DropRefusalUI.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "game/Audio/AudioManager.h"
#include "game/Core/InputController.h"
#include "game/Core/UnitSpawner.h"
#include "game/UI/AffordableButton.h"

namespace UI::Core {

SIEGEDROP_REGISTER_COMPONENT(DropRefusalUI);

using ::Core::SpawnRefusal;

namespace {
constexpr float SCREEN_MARGIN = 30.0f;  // interface units kept free at the screen's edges
}

// Obstacle leaves the switch for the general text, as would a value that matches no case.
std::string DropRefusalUI::MessageFor(SpawnRefusal refusal) {
    switch (refusal) {
    case SpawnRefusal::BlockCircle: return "Too close to the enemy base";
    case SpawnRefusal::NoEnergy: return "Not enough energy";
    case SpawnRefusal::Water: return "Can't drop on water";
    case SpawnRefusal::Building: return "Can't drop on a building";
    case SpawnRefusal::Trap: return "Can't drop on a trap";
    case SpawnRefusal::EnemyUnit: return "Can't drop on the enemy";
    case SpawnRefusal::Obstacle: break;
    }
    return "Can't drop here";
}

void DropRefusalUI::OnCreated() {
    if (note) note->Object().SetActive(false);
}

void DropRefusalUI::OnEnabled() {
    Engine::World& world = GetWorld();
    input.Reset(world.FindObjectOfType<::Core::InputController>());
    if (auto* spawner = world.FindObjectOfType<::Core::UnitSpawner>()) {
        spawner->OnSpawnRefused.Subscribe(this, &DropRefusalUI::OnSpawnRefused);
        // Kept so that OnDisabled unsubscribes from this same spawner without a new search.
        spawnerListened.Reset(spawner);
    }
}

void DropRefusalUI::OnDisabled() {
    if (::Core::UnitSpawner* spawner = spawnerListened.Get()) spawner->OnSpawnRefused.UnsubscribeOwner(this);
    spawnerListened.Reset();
    if (note) note->Object().SetActive(false);
    hasRefusal = false;
}

bool DropRefusalUI::IsShown() const {
    return note && note->Object().ActiveSelf();
}

std::string DropRefusalUI::ShownMessage() const {
    return IsShown() && noteText ? noteText->GetText() : std::string();
}

void DropRefusalUI::OnSpawnRefused(SpawnRefusal refusal, const glm::vec3&) {
    if (!note) return;
    // A held finger is refused every frame: the sound goes with a new note, not with each frame.
    if (!IsShown() || refusal != lastRefusal)
        Audio::AudioManager::Instance().PlaySound2D(AffordableButton::DeniedSound);
    // Stored after the comparison above, which needs the earlier reason to tell a new note from a
    // repeated one.
    lastRefusal = refusal;
    hasRefusal = true;
    shownFor = 0.0f;
    if (noteText) noteText->SetText(MessageFor(refusal));
    note->Object().SetActive(true);
    PlaceAboveFinger();
}

void DropRefusalUI::OnUpdate() {
    if (!IsShown()) return;
    // A frame with a refusal adds no time, so the hold starts with the first update without one.
    // With 0.8 s to hold and frames of 0.25 s, the fourth such update reaches 1.0 s and hides the
    // note.
    if (hasRefusal) {
        hasRefusal = false;
        return;
    }
    // Unscaled time keeps the hold equally long at double speed.
    shownFor += GetWorld().GetTime().unscaledDeltaTime;
    if (shownFor >= holdSeconds) note->Object().SetActive(false);
}

float DropRefusalUI::NoteTop() const {
    return note ? note->ScreenRect().min.y : 0.0f;
}

// Above the finger, where the finger does not hide it, kept whole on the screen and below the
// numbers at its top.
void DropRefusalUI::PlaceAboveFinger() {
    const ::Core::InputController* finger = input.Get();
    const Engine::Canvas* canvas = Engine::Canvas::RootCanvasOf(Object());
    if (!finger || !canvas) return;
    const float scale = canvas->ScaleFactor();
    const glm::vec2 screen = Engine::Canvas::ScreenSize(GetWorld());
    const glm::vec2 size = note->ScreenRect().Size();
    const float margin = SCREEN_MARGIN * scale;
    // Screen y grows downwards, so subtracting moves the note up. With scale 2, a gap of 170 and a
    // note 80 px high, its centre lies 340 + 40 = 380 px above the finger.
    glm::vec2 at = glm::vec2(finger->FingerPosition()) - glm::vec2(0.0f, fingerGap * scale + size.y * 0.5f);
    const float half = size.x * 0.5f + margin;
    // The inner max keeps the upper bound from falling under the lower one, which std::clamp
    // requires. On a screen too narrow for the note and both margins, the left margin wins.
    at.x = std::clamp(at.x, half, std::max(half, screen.x - half));
    const float highest = size.y * 0.5f + std::max(margin, topClearance * scale);
    at.y = std::max(at.y, highest);
    for (const auto& hint : keepClearOf) {
        if (!hint || !hint->Object().ActiveInHierarchy()) continue;
        const Engine::UiRect clear = hint->ScreenRect();
        const bool overlaps =
            at.x + size.x * 0.5f > clear.min.x - margin && at.x - size.x * 0.5f < clear.max.x + margin &&
            at.y + size.y * 0.5f > clear.min.y - margin && at.y - size.y * 0.5f < clear.max.y + margin;
        if (!overlaps) continue;
        const float above = clear.min.y - margin - size.y * 0.5f;
        // Each hint is tested against the place the earlier ones left. The note goes above it if
        // its centre stays at or under the highest allowed place, otherwise below it.
        at.y = above >= highest ? above : clear.max.y + margin + size.y * 0.5f;
    }
    // The note's pivot is its centre.
    note->SetScreenPosition(at);
}

}  // namespace UI::Core
