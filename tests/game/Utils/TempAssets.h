#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <unistd.h>

#include "engine/scene/Template.h"
#include "support/TestWorld.h"

namespace GameTesting {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        std::random_device device;
        path_ = std::filesystem::temp_directory_path() /
                ("siegedrop-game-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                 std::to_string(device()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    void Write(const std::string& relativePath, const std::string& text) const {
        const auto file = path_ / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path path_;
};

// A temporary assets folder: the asset root while it lives, with no cached files of another.
class TempAssets {
public:
    TempAssets() : root_(folder_.Path()) { Engine::Assets::ClearCache(); }
    ~TempAssets() { Engine::Assets::ClearCache(); }

    void Write(const std::string& relativePath, const std::string& text) const { folder_.Write(relativePath, text); }

private:
    TempFolder folder_;
    Testing::ScopedAssetRoot root_;
};

}  // namespace GameTesting
