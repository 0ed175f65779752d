#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/navigation/Crowd.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavigationSurface.h"

namespace NavTest {

constexpr float FRAME = 1.0f / 60.0f;

// A 60 x 60 m field centred on the origin.
inline void AddField(Engine::NavigationSurface& surface, float size = 60.0f) {
    surface.Source().AddGroundPlane({0, 0, 0}, {size, size});
}

inline Engine::NavObstacle Box(int id, glm::vec3 center, glm::vec3 halfExtents, float yawDegrees = 0.0f) {
    Engine::NavObstacle box;
    box.id = id;
    box.center = center;
    box.halfExtents = halfExtents;
    box.rotation = glm::angleAxis(glm::radians(yawDegrees), glm::vec3{0, 1, 0});
    return box;
}

// A wall across the field at z = 0 from x = -20 to 20: going from z < 0 to z > 0 means
// walking around one of its ends.
inline Engine::NavObstacle Wall(int id = 1) {
    return Box(id, {0, 2, 0}, {20, 2, 1});
}

// Four walls closing a 10 x 10 m yard around (15, 0, 15).
inline void AddYard(Engine::NavMeshSource& source, int firstId) {
    const glm::vec3 c{15, 2, 15};
    source.AddObstacle(Box(firstId, c + glm::vec3{0, 0, -6}, {6.5f, 2, 0.5f}));
    source.AddObstacle(Box(firstId + 1, c + glm::vec3{0, 0, 6}, {6.5f, 2, 0.5f}));
    source.AddObstacle(Box(firstId + 2, c + glm::vec3{-6, 0, 0}, {0.5f, 2, 6.5f}));
    source.AddObstacle(Box(firstId + 3, c + glm::vec3{6, 0, 0}, {0.5f, 2, 6.5f}));
}

inline float Flat(const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(glm::vec2{a.x, a.z}, glm::vec2{b.x, b.z});
}

inline bool InsideBox(const glm::vec3& p, const Engine::NavObstacle& box, float margin = 0.0f) {
    const glm::vec3 local = glm::inverse(box.rotation) * (p - box.center);
    return std::abs(local.x) < box.halfExtents.x - margin && std::abs(local.z) < box.halfExtents.z - margin;
}

// Steps the crowd (polling the surface first, as a frame does) until `done` or `seconds` pass.
template <class Done>
int StepUntil(Engine::NavigationSurface& surface, Engine::Crowd& crowd, float seconds, Done done) {
    const int frames = static_cast<int>(seconds / FRAME);
    for (int frame = 0; frame < frames; ++frame) {
        surface.PollUpdate();
        crowd.Update(FRAME);
        if (done()) return frame + 1;
    }
    return -1;
}

}  // namespace NavTest
