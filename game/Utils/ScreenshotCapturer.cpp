#include "game/Utils/ScreenshotCapturer.h"

#include <array>
#include <filesystem>
#include <random>

#include <fmt/format.h>

#include "engine/input/Input.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlatformError.h"
#include "engine/render/ScreenCapture.h"

namespace Utils {

SIEGEDROP_REGISTER_COMPONENT(ScreenshotCapturer);

namespace {

// A version 4 GUID, lower case, 8-4-4-4-12. Drawn from the system's entropy and not from the
// game's seeded random source: a seeded run must not repeat the names of an earlier run
// (and a screenshot must not change the game's own draws).
std::string NewGuid() {
    static std::mt19937_64 generator{std::random_device{}()};
    std::array<unsigned, 16> bytes{};
    for (unsigned& byte : bytes) byte = static_cast<unsigned>(generator() & 0xFF);
    bytes[6] = (bytes[6] & 0x0F) | 0x40;  // version 4
    bytes[8] = (bytes[8] & 0x3F) | 0x80;  // RFC 4122 variant
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += fmt::format("{:02x}", bytes[i]);
    }
    return text;
}

}  // namespace

std::string ScreenshotCapturer::NewFileName() {
    return "screenshot " + NewGuid() + ".png";
}

void ScreenshotCapturer::OnCreated() {
    Singleton::OnCreated();
    if (IsDuplicateInstance()) return;
    Engine::Input::Install(GetWorld());
    try {
        defaultPath = (Engine::DataFolder::ScreenshotsFolder() / "").string();
    } catch (const Engine::PlatformError& error) {
        Engine::Log::Error("Screenshots are off: {}", error.what());
    }
}

void ScreenshotCapturer::OnUpdate() {
    if (Engine::Input::Of(GetWorld()).GetKeyDown(Engine::KeyK)) Capture();
}

bool ScreenshotCapturer::Capture() {
    fileName = NewFileName();
    const std::string& folder = Folder();
    if (folder.empty()) {
        Engine::Log::Error("Screenshot not taken: no folder to write it to");
        return false;
    }
    int factor = resolutionIncreaseFactor;
    if (factor < 1) {
        Engine::Log::Warning("resolutionIncreaseFactor {} is below 1; the screenshot is taken at the screen's size",
                             factor);
        factor = 1;
    }
    std::string error;
    if (!Engine::ScreenCapture::Of(GetWorld()).Request(folder + fileName, factor, error)) {
        Engine::Log::Warning("Screenshot not taken: {}", error);
        return false;
    }
    return true;
}

}  // namespace Utils
