#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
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

    void Write(const std::string& relativePath, const std::string& text) const { folder_.Write(relativePath, text); }
    // A file of the shipped assets, copied as it is.
    void CopyShipped(const std::string& relativePath) const {
        std::ifstream in(Testing::SourceDir() / "assets" / relativePath, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        Write(relativePath, text.str());
    }

private:
    TempFolder folder_;
    Testing::ScopedAssetRoot root_;
};

}  // namespace GameTesting
