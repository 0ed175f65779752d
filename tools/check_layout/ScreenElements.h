#pragma once

#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

#include "tools/check_layout/ScreenElement.h"

namespace Engine {
class World;
}

namespace Tools {

// Reads what the world's interface draws at its current screen size: every graphic of every
// active canvas, in drawing order, laid out by the interface toolkit itself, labels measured
// with the font atlas after wrapping. Elements that draw nothing (no area, no colour, empty
// labels) are left out.
class ScreenElements {
public:
    using Places = std::map<const Engine::SceneObject*, Engine::UiRect>;

    // `before`: where the elements were a moment ago at this size; those that have moved
    // since are marked moving. `scrollViewStyles`: the theme styles that mark a scrolling
    // viewport; what lies inside one is told with the viewport's rectangle.
    static ScreenView Read(Engine::World& world, const Places* before = nullptr,
                           const std::vector<std::string>& scrollViewStyles = {});
    static Places PlacesOf(const ScreenView& view);
};

}  // namespace Tools
