#pragma once

#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Core/SpawnRefusal.h"

namespace Core {
class InputController;
class UnitSpawner;
}  // namespace Core

namespace UI::Core {

// Says on the battle screen why a finger on the field drops nothing: a short note just above
// the finger ("Can't drop on water", "Not enough energy", ...) that stays while the finger is
// refused and goes holdSeconds after the last refusal. Each new note plays the denied sound.
// It never lies over a hint that is shown (keepClearOf): it moves above the hint, or below it
// when the top of the screen leaves no room.
class DropRefusalUI : public Engine::Component {
    SIEGEDROP_COMPONENT("UI.Core.DropRefusalUI")

public:
    static std::string MessageFor(::Core::SpawnRefusal refusal);

    bool IsShown() const;
    std::string ShownMessage() const;

    void VisitFields(Engine::FieldVisitor& v) override {
        v("note", note);
        v("noteText", noteText);
        v("holdSeconds", holdSeconds, Engine::Seconds);
        v("fingerGap", fingerGap, Engine::Between(0, 2000));
        v("topClearance", topClearance, Engine::Between(0, 2000));
        v("keepClearOf", keepClearOf);
    }
    // The note's place on the screen, in pixels, top edge first.
    float NoteTop() const;
    Engine::UiRect NoteRect() const { return note ? note->ScreenRect() : Engine::UiRect{}; }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;

private:
    void OnSpawnRefused(::Core::SpawnRefusal refusal, const glm::vec3& point);
    void PlaceAboveFinger();

    Engine::Ref<Engine::RectTransform> note;
    Engine::Ref<Engine::Text> noteText;
    float holdSeconds = 0.8f;
    float fingerGap = 170.0f;  // interface units between the finger and the note's bottom
    // Interface units at the top of the screen the note stays below: the money, the destruction
    // bar and its stars.
    float topClearance = 320.0f;
    std::vector<Engine::Ref<Engine::RectTransform>> keepClearOf;
    Engine::Ref<::Core::UnitSpawner> spawnerListened;
    Engine::Ref<::Core::InputController> input;
    float shownFor = 0.0f;
    bool hasRefusal = false;
    ::Core::SpawnRefusal lastRefusal = ::Core::SpawnRefusal::Obstacle;
};

}  // namespace UI::Core
