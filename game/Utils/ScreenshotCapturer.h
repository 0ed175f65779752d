#pragma once

#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "game/Utils/Singleton.h"

namespace Utils {

// The developer's screenshot key: K writes the screen to "screenshot <GUID>.png" in the
// Screenshots folder of the data folder, or in a custom folder. With a
// resolutionIncreaseFactor above 1 the battlefield is drawn again offscreen at that many
// times the screen's size (without the interface, which is laid out for the screen).
class ScreenshotCapturer : public Singleton<ScreenshotCapturer> {
    SIEGEDROP_COMPONENT("Utils.ScreenshotCapturer")

public:
    // "screenshot " + a new random GUID in its 36-character form + ".png".
    static std::string NewFileName();

    // Names a new file and asks for the screen to be written there; false (and a line in
    // the debug log) when there is no screen or no folder to write to.
    bool Capture();

    const std::string& FileName() const { return fileName; }
    const std::string& DefaultPath() const { return defaultPath; }
    // The folder of the next screenshot, with its closing separator; the file name is
    // appended to it directly.
    const std::string& Folder() const { return hasCustomPath ? path : defaultPath; }

    void VisitFields(Engine::FieldVisitor& v) override {
        Singleton::VisitFields(v);
        v("hasCustomPath", hasCustomPath);
        v("path", path);
        v("resolutionIncreaseFactor", resolutionIncreaseFactor, Engine::Between(1, 8));
    }

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    bool hasCustomPath = false;
    std::string path;
    int resolutionIncreaseFactor = 1;
    std::string fileName;
    std::string defaultPath;
};

}  // namespace Utils
