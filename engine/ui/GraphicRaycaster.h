#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"

namespace Engine {

class Graphic;
class Canvas;

// Sits on a canvas and answers "what is drawn under this screen point": the enabled
// graphics with raycastTarget whose rectangle holds the point, topmost first (children
// over their parents, later siblings over earlier ones).
class GraphicRaycaster : public Component {
    SIEGEDROP_COMPONENT("Engine.UI.GraphicRaycaster")
public:
    std::vector<Graphic*> Raycast(glm::vec2 screenPoint) const;
    bool HitsAnything(glm::vec2 screenPoint) const { return !Raycast(screenPoint).empty(); }
    Canvas* GetCanvas() const;
};

}  // namespace Engine
