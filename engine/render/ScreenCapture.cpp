#include "engine/render/ScreenCapture.h"

#include "engine/platform/Log.h"
#include "engine/scene/World.h"

namespace Engine {

ScreenCapture& ScreenCapture::Of(World& world) { return world.Global<ScreenCapture>(); }

bool ScreenCapture::Request(std::string path, std::string& error) {
    if (!writer_) {
        error = "there is no screen to capture (no window)";
        return false;
    }
    pending_.push_back(std::move(path));
    return true;
}

int ScreenCapture::WritePending() {
    std::vector<std::string> requests;
    requests.swap(pending_);
    int written = 0;
    for (const std::string& path : requests) {
        std::string error;
        if (writer_ && writer_(path, error)) {
            Log::Info("Screenshot saved to {}", path);
            ++written;
        } else {
            Log::Error("Screenshot {} was not saved: {}", path, writer_ ? error : "the screen has gone");
        }
    }
    return written;
}

}  // namespace Engine
