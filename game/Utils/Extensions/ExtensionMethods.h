#pragma once

#include "engine/ui/Graphic.h"

namespace Utils::Extensions {

class ExtensionMethods {
public:
    // Keeps the graphic's colour and replaces its alpha.
    static void SetAlpha(Engine::Graphic& graphic, float alpha) { graphic.SetAlpha(alpha); }
};

}  // namespace Utils::Extensions
