/*
 * Builds the view and projection matrices from the camera's pose and lens, and converts between
 * world points and screen pixels. ScreenPointToRay inverts no matrix: it rebuilds the lens from
 * the field of view and aspect, so a change to the projection has to be made there too.
 */
#include "engine/render/Camera.h"

#include "engine/scene/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

namespace {
float AspectOf(glm::ivec2 size) {
    return size.y > 0 ? float(size.x) / float(size.y) : 1.0f;
}
}  // namespace

void Camera::LookAt(const glm::vec3& target, const glm::vec3& up) {
    rotation = LookRotation(target - position, up);
}

glm::mat4 Camera::ViewMatrix() const {
    return glm::lookAtLH(position, position + Forward(), Up());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    const float fov = glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f));
    return glm::perspectiveLH_NO(fov, aspect, nearPlane, farPlane);
}

glm::mat4 Camera::ViewProjection(glm::ivec2 viewportSize) const {
    return ProjectionMatrix(AspectOf(viewportSize)) * ViewMatrix();
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, glm::ivec2 viewportSize) const {
    const glm::vec4 clip = ViewProjection(viewportSize) * glm::vec4(world, 1.0f);
    const float depth = glm::dot(world - position, Forward());
    // w is the depth along the view axis, so a point in the camera's own plane would divide by
    // zero. Behind the camera w is negative and x and y come out mirrored; test z before using
    // them.
    if (std::abs(clip.w) < 1e-6f) return {0.0f, 0.0f, depth};
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // The flip puts ndc.y = 1 at the top: in a view 600 pixels high, ndc.y = 0.5 gives (0.5 -
    // 0.25) * 600 = 150.
    return {(ndc.x * 0.5f + 0.5f) * float(viewportSize.x), (0.5f - ndc.y * 0.5f) * float(viewportSize.y), depth};
}

Ray Camera::ScreenPointToRay(const glm::vec2& pixel, glm::ivec2 viewportSize) const {
    const glm::vec2 ndc{pixel.x / float(std::max(1, viewportSize.x)) * 2.0f - 1.0f,
                        1.0f - pixel.y / float(std::max(1, viewportSize.y)) * 2.0f};
    const float tanHalf = std::tan(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f);
    const glm::vec3 local{ndc.x * tanHalf * AspectOf(viewportSize), ndc.y * tanHalf, 1.0f};
    return {position, glm::normalize(rotation * local)};
}

}  // namespace Engine
