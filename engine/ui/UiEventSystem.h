#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/PointerEventData.h"

namespace Engine {

class World;
class Input;
class Graphic;
class SceneObject;

// Takes the first touch of each frame and sends press, release, click, enter, exit and drag
// events to the interface under it (see PointerHandlers.h). A drag starts once the finger has moved
// dragThreshold pixels from where it pressed; a drag cancels the click.
class UiEventSystem {
public:
    static UiEventSystem& Of(World& world);
    // Installs Input's frame step and, after it in the input phase, this system's.
    static void Install(World& world);

    float dragThreshold = 10.0f;  // pixels

    // One frame: reads the touch of the input and dispatches.
    void Process(World& world, const Input& input);

    // Graphics under a screen point over every canvas with a GraphicRaycaster, topmost
    // first (canvases of higher sortOrder first).
    static std::vector<Graphic*> RaycastAll(World& world, glm::vec2 screenPoint);
    static bool IsPointerOverUi(World& world, glm::vec2 screenPoint) { return !RaycastAll(world, screenPoint).empty(); }

    bool IsPressed() const { return pressed_; }
    const PointerEventData& Pointer() const { return pointer_; }

private:
    void Press(World& world, glm::vec2 position);
    void Move(World& world, glm::vec2 position);
    void Release(World& world, glm::vec2 position, bool completed);
    void Raycast(World& world, glm::vec2 position);
    // Sends exit to what the finger has left and enter to what it has come onto.
    void SetHovered(SceneObject* now);

    PointerEventData pointer_;
    bool pressed_ = false;
    bool installed_ = false;
};

}  // namespace Engine
