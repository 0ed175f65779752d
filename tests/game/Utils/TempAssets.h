#pragma once

#include <filesystem>
#include <string>

#include "engine/scene/Template.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace GameTesting {

using TempFolder = Testing::TempFolder;

// A temporary assets folder: the asset root while it lives, with no cached files of another.
class TempAssets {
public:
    TempAssets() : root_(folder_.Path()) { Engine::Assets::ClearCache(); }
    ~TempAssets() { Engine::Assets::ClearCache(); }

    void Write(const std::string& relativePath, const std::string& text) const {
        folder_.Write(relativePath, text);
    }

private:
    TempFolder folder_;
    Testing::ScopedAssetRoot root_;
};

}  // namespace GameTesting
