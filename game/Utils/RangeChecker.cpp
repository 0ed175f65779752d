/*
 * Draws a horizontal circle around an object, switched by one flag per world. Each late update
 * reads the flag and the range, then either turns the ring off or retraces it from the current
 * position, colour and radius.
 */
#include "game/Utils/RangeChecker.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace Utils {

SIEGEDROP_REGISTER_COMPONENT(RangeChecker);

namespace {
// Kept in the world's globals, so all checkers of a world share one switch, which starts off.
struct DebugView {
    bool shown = false;
};
constexpr float RingWidth = 0.08f;
}  // namespace

void RangeChecker::SetDebugView(Engine::World& world, bool shown) {
    world.Global<DebugView>().shown = shown;
}

bool RangeChecker::IsDebugViewShown(Engine::World& world) {
    return world.Global<DebugView>().shown;
}

const Engine::LineRenderer* RangeChecker::ShownRing() const {
    const Engine::LineRenderer* line = ring.Get();
    return line && line->Enabled() && line->Object().ActiveInHierarchy() ? line : nullptr;
}

void RangeChecker::OnLateUpdate() {
    const bool shown = IsDebugViewShown(GetWorld()) && range > 0.0f;
    if (!shown) {
        // Tests the reference instead of calling Ring(), which would create a ring just to hide
        // it.
        if (ring) ring->SetEnabled(false);
        return;
    }
    Engine::LineRenderer& line = Ring();
    line.SetEnabled(true);
    TraceRing(line);
}

void RangeChecker::OnDisabled() {
    if (ring) ring->SetEnabled(false);
}

// Made on first use only, so a game played without the debug view never carries it.
Engine::LineRenderer& RangeChecker::Ring() {
    if (!ring) {
        Engine::SceneObject& holder = GetWorld().CreateObject("RangeRing", &GetTransform());
        Engine::LineRenderer& line = holder.AddComponent<Engine::LineRenderer>();
        // TraceRing writes world positions, so the parent's rotation and scale must not be applied
        // to them again.
        line.useWorldSpace = true;
        line.width = RingWidth;
        ring.Reset(&line);
    }
    return *ring;
}

void RangeChecker::TraceRing(Engine::LineRenderer& line) const {
    const glm::vec3 centre = GetTransform().Position();
    line.color = color;
    // The extra point closes the ring: i = 64 wraps to angle 0 and repeats point 0 exactly.
    line.points.resize(RingSegments + 1);
    for (int i = 0; i <= RingSegments; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i % RingSegments) / RingSegments;
        line.points[i] = centre + glm::vec3(std::cos(angle) * range, 0.0f, std::sin(angle) * range);
    }
}

}  // namespace Utils
