#pragma once

#include <glm/glm.hpp>
#include <iterator>
#include <limits>
#include <type_traits>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Utils::Extensions {

class SceneObjectExtensions {
public:
    // Destroys every child object (at the end of the frame), from the last child to the first.
    static void DestroyChildren(Engine::SceneObject& object);

    // The element nearest to the centre's position, straight-line; null for an empty sequence
    // (null elements are skipped). On equal distances the earlier element stays.
    template <class Sequence>
    static auto GetClosest(const Engine::Component& centre, const Sequence& items) {
        using Element = std::remove_cvref_t<decltype(*std::begin(items))>;
        const glm::vec3 origin = centre.GetTransform().Position();
        Element closest{};
        float best = std::numeric_limits<float>::infinity();
        for (const auto& item : items) {
            if (!item) continue;
            const glm::vec3 d = item->GetTransform().Position() - origin;
            const float distance = glm::dot(d, d);
            if (distance < best) {
                best = distance;
                closest = item;
            }
        }
        return closest;
    }
};

}  // namespace Utils::Extensions
