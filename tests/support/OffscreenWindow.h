#pragma once

#include <memory>
#include <string>

#include "engine/render/Window.h"

namespace Testing {

// A hidden window of width × height pixels with its GL context, for tests that draw and read
// the pixels back; null, with the reason in `error`, where no GL context can be had (skip with
// SKIP_UNLESS_CI() then). Without multisampling a pixel is exactly the colour drawn there.
inline std::unique_ptr<Engine::Window> OpenOffscreenWindow(int width, int height, std::string& error,
                                                           bool multisampled = true) {
    Engine::WindowOptions options;
    options.offscreen = true;
    options.width = width;
    options.height = height;
    if (!multisampled) options.msaaSamples = 0;
    return Engine::Window::Create(options, error);
}

}  // namespace Testing
