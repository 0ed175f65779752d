#pragma once

#include <string>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace UiTest {

// A canvas on a 540 × 960 window (half the reference size) with a ray caster.
inline Engine::Canvas& MakeCanvas(Engine::World& world, glm::vec2 screen = {540, 960}, int sortOrder = 0) {
    Engine::Canvas::SetScreenSize(world, screen);
    Engine::SceneObject& object = world.CreateObject("Canvas");
    auto& canvas = object.AddComponent<Engine::Canvas>();
    canvas.sortOrder = sortOrder;
    object.AddComponent<Engine::GraphicRaycaster>();
    return canvas;
}

// An element with the given anchors; position and size in canvas units.
inline Engine::RectTransform& MakeRect(Engine::World& world, Engine::SceneObject& parent, const std::string& name,
                                       glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 position, glm::vec2 size,
                                       glm::vec2 pivot = {0.5f, 0.5f}) {
    Engine::SceneObject& object = world.CreateObject(name, &parent.GetTransform());
    auto& rect = object.AddComponent<Engine::RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    rect.pivot = pivot;
    return rect;
}

// A plain image centred at `center` (canvas units from the parent's top left).
inline Engine::Image& MakeImage(Engine::World& world, Engine::SceneObject& parent, const std::string& name,
                                glm::vec2 center, glm::vec2 size) {
    auto& rect = MakeRect(world, parent, name, {0, 0}, {0, 0}, center, size);
    return rect.Object().AddComponent<Engine::Image>();
}

// Whether any triangle of the list covers the point.
inline bool Covers(const Engine::UiDrawList& list, glm::vec2 p) {
    auto cross = [](glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    for (std::size_t i = 0; i + 2 < list.vertices.size(); i += 3) {
        const glm::vec2 a = list.vertices[i].position, b = list.vertices[i + 1].position,
                        c = list.vertices[i + 2].position;
        const float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
        const bool negative = d1 < 0 || d2 < 0 || d3<0, positive = d1> 0 || d2 > 0 || d3 > 0;
        if (!(negative && positive)) return true;
    }
    return false;
}

}  // namespace UiTest
