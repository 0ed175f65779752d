#pragma once

#include "engine/scene/Layers.h"

namespace Utils::Extensions {

class LayerExtensions {
public:
    // True when bit (layer mod 32) of the mask is set.
    static bool MaskContains(Engine::LayerMask mask, int layer) { return mask.Contains(layer); }
};

}  // namespace Utils::Extensions
