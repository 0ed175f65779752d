#pragma once

#include "engine/scene/Fields.h"

namespace Engine {

// Space kept free inside a layout group's edges, in canvas units.
struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    void VisitFields(FieldVisitor& v) {
        v("left", left, Between(-MaxSize, MaxSize));
        v("right", right, Between(-MaxSize, MaxSize));
        v("top", top, Between(-MaxSize, MaxSize));
        v("bottom", bottom, Between(-MaxSize, MaxSize));
    }
};

}  // namespace Engine
