#pragma once

#include <glm/glm.hpp>

#include "engine/render/SceneRenderers.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"

namespace Engine {
class World;
}

namespace Utils {

// A level maker's marker of a reach: while the world's debug view is on it draws a ring of
// radius `range` on the ground around its object, in `color`. With the debug view off (the
// game as played) it draws nothing.
class RangeChecker : public Engine::Component {
    SIEGEDROP_COMPONENT("Utils.RangeChecker")

public:
    static constexpr int RingSegments = 64;

    static void SetDebugView(Engine::World& world, bool shown);
    static bool IsDebugViewShown(Engine::World& world);

    float Range() const { return range; }
    const glm::vec4& Color() const { return color; }
    // The ring being drawn; null while nothing is drawn.
    const Engine::LineRenderer* ShownRing() const;

    void VisitFields(Engine::FieldVisitor& v) override {
        v("color", color);
        v("range", range, Engine::Between(0, Engine::MaxSize));
    }

protected:
    void OnLateUpdate() override;
    void OnDisabled() override;

private:
    Engine::LineRenderer& Ring();
    void TraceRing(Engine::LineRenderer& line) const;

    glm::vec4 color{0.51f, 0.12f, 1.0f, 1.0f};
    float range = 0.0f;
    Engine::Ref<Engine::LineRenderer> ring;
};

}  // namespace Utils
