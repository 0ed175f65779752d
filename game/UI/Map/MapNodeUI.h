#pragma once

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace UI::Map {

enum class MapNodeState { Won, Current, Locked };

// One stop on the campaign map: a round button in the colour of the level's battlefield with
// its number, the best stars won there, a ring round the level to play next and a cover over
// the levels not reached yet.
class MapNodeUI : public Engine::Component {
    SIEGEDROP_COMPONENT("UI.Map.MapNodeUI")

public:
    void Show(const std::string& title, MapNodeState state, int stars, const glm::vec4& colour,
              const std::string& caption = {});

    MapNodeState State() const { return state; }
    int ShownStars() const;
    const std::string& Title() const;
    const std::string& Caption() const;
    Engine::Button* NodeButton() const { return button.Get(); }

    void VisitFields(Engine::FieldVisitor& v) override {
        v("button", button);
        v("face", face);
        v("titleText", titleText);
        v("captionText", captionText);
        v("currentRing", currentRing);
        v("lockCover", lockCover);
        v("starsRow", starsRow);
        v("stars", stars);
    }

private:
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Image> face;
    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::Text> captionText;
    Engine::Ref<Engine::SceneObject> currentRing;
    Engine::Ref<Engine::SceneObject> lockCover;
    Engine::Ref<Engine::SceneObject> starsRow;  // hidden where no star can be won yet
    // The won star of each place, first star first; the place's empty star stays beneath it.
    std::vector<Engine::Ref<Engine::SceneObject>> stars;
    MapNodeState state = MapNodeState::Locked;
};

}  // namespace UI::Map
