/*
 * Creates a uniquely named folder and fills it with whichever of the two files the replay carries;
 * the destructor deletes the folder with all it holds.
 */
#include "app/ReplayDataFolder.h"

#include <fmt/format.h>
#include <stdlib.h>

#include <fstream>
#include <stdexcept>
#include <string>

namespace App {

namespace {

void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Flushing here brings out write errors that buffering would otherwise hide until the stream
    // closes.
    if (!out.flush()) throw std::runtime_error(fmt::format("cannot write {}", path.string()));
}

}  // namespace

ReplayDataFolder::ReplayDataFolder(const ReplayFile& replay) {
    std::string pattern = (std::filesystem::temp_directory_path() / "siegedrop-replay-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real name afterwards.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder for the replay");
    path_ = pattern;
    try {
        if (replay.saveFile) Write(path_ / "save.txt", *replay.saveFile);
        if (replay.settingsFile) Write(path_ / "settings.json", *replay.settingsFile);
    } catch (...) {
        // A constructor that throws gets no destructor call, so the half-filled folder is removed
        // here.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
        throw;
    }
}

ReplayDataFolder::~ReplayDataFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace App
