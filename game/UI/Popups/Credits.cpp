/*
 * Builds the credits text anew on each call, from the version kept in memory and the licence files
 * on disk. Text shortens the version, collects and sorts the files, then appends what ReadShort
 * returns for each. SetVersion has to run before Text for the program's own version to appear.
 */
#include "game/UI/Popups/Credits.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include <fmt/format.h>

#include "engine/platform/Log.h"
#include "engine/scene/Template.h"

namespace UI::Popups {

namespace {

std::string& StoredVersion() {
    static std::string version = "siegedrop";
    return version;
}

std::string ReadShort(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text(Credits::MaxFileBytes, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Cuts the buffer to the bytes actually read; a file that could not be opened gives zero,
    // hence an empty string.
    text.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    return text;
}

}  // namespace

void Credits::SetVersion(std::string version) {
    StoredVersion() = std::move(version);
}

const std::string& Credits::Version() {
    return StoredVersion();
}

std::string Credits::Text() {
    // The program's version reads "siegedrop <release>+<revision>".
    std::string version = Version();
    // Ten is the length of the prefix with its space: "siegedrop 1.2+ab" becomes "1.2+ab".
    if (version.starts_with("siegedrop ")) version.erase(0, 10);
    std::string text = fmt::format("Siegedrop, version {}\n", version);
    std::vector<std::filesystem::path> files;
    std::error_code error;
    const std::filesystem::path folder = Engine::Assets::Resolve(LicencesFolder);
    // With the error code, a missing folder ends the loop instead of throwing.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() == ".txt" && it->is_regular_file(error)) files.push_back(it->path());
    }
    if (error || files.empty()) {
        Engine::Log::Warning("The licences are missing from {}", folder.string());
        return text + "\nThe licence files are missing from this installation.";
    }
    // Directory order is unspecified, so sorting comes before the cut to keep the same files each
    // time.
    std::sort(files.begin(), files.end());
    if (static_cast<int>(files.size()) > MaxFiles) files.resize(MaxFiles);
    for (const auto& file : files) {
        // "name\nlicence\ncopyright" reads as "name: licence" over its copyright line.
        std::string entry = ReadShort(file);
        if (const auto end = entry.find('\n'); end != std::string::npos) entry.replace(end, 1, ": ");
        text += "\n" + entry + "\n";
    }
    return text;
}

}  // namespace UI::Popups
