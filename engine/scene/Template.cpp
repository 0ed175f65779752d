/*
 * Turns paths relative to the assets folder into parsed JSON and keeps parsed templates for reuse.
 * LoadTemplate looks in the cache and on a miss goes through ReadJson, which resolves the path,
 * checks the size, reads the text and parses it. Input refused at any of these steps ends in a
 * DataError and leaves the cache as it was. One mutex guards the cache, and it is not held while a
 * file is read.
 */
#include "engine/scene/Template.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/scene/DataError.h"

#ifndef SIEGEDROP_ASSET_DIR
#define SIEGEDROP_ASSET_DIR "assets"
#endif

namespace Engine {

std::mutex Assets::mutex_;
std::unordered_map<std::string, std::shared_ptr<const Template>> Assets::cache_;

namespace {
std::filesystem::path& RootPath() {
    static std::filesystem::path root = SIEGEDROP_ASSET_DIR;
    return root;
}
}  // namespace

std::filesystem::path Assets::Root() {
    return RootPath();
}

void Assets::SetRoot(std::filesystem::path root) {
    std::lock_guard lock(mutex_);
    RootPath() = std::move(root);
    // Cache keys are relative paths, so under a new root the same key would name a different file.
    // Templates already handed out live on through their shared pointers.
    cache_.clear();
}

std::filesystem::path Assets::Resolve(const std::string& relativePath) {
    const std::filesystem::path relative(relativePath);
    // Data files name other data files; they never leave the assets folder.
    bool climbs = false;
    // Compares whole path parts: "maps/../a.json" is refused although it would end up inside,
    // while "a..b.json" passes.
    for (const auto& part : relative) climbs = climbs || part == "..";
    if (relativePath.empty() || relative.is_absolute() || climbs) {
        throw DataError(fmt::format("file {}: a data path must stay inside the assets folder", Quoted(relativePath)));
    }
    return RootPath() / relative;
}

nlohmann::json Assets::ReadJson(const std::string& relativePath) {
    const auto path = Resolve(relativePath);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        throw DataError(fmt::format("file {}: cannot be opened", Quoted(relativePath)));
    }
    // Measured before reading, so that an oversized file is refused before ReadText allocates a
    // buffer for it.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) throw DataError(fmt::format("file {}: cannot be read ({})", relativePath, error.message()));
    if (size > MaxFileBytes) {
        throw DataError(
            fmt::format("file {}: {} bytes, more than the {} a data file may hold", relativePath, size, MaxFileBytes));
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataError(fmt::format("file {}: cannot be opened ({})", relativePath, std::strerror(errno)));
    return ParseJson(ReadText(in, size, relativePath), relativePath);
}

std::string Assets::ReadText(std::istream& in, std::uintmax_t size, const std::string& file) {
    std::string text(size, '\0');
    // Cleared so that a code left by an earlier call is not reported as the reason here.
    errno = 0;
    // If 100 bytes were expected and 60 arrive, gcount is 60 and the text is refused, not parsed
    // in part.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // What the system could not hand over is a read error, not a fault of the file's text.
    if (in.bad() || static_cast<std::uintmax_t>(in.gcount()) != text.size()) {
        throw DataError(
            fmt::format("file {}: cannot be read ({})", file, errno != 0 ? std::strerror(errno) : "it ended early"));
    }
    return text;
}

nlohmann::json Assets::ParseJson(const std::string& text, const std::string& file) {
    if (text.size() > MaxFileBytes) {
        throw DataError(
            fmt::format("file {}: {} bytes, more than the {} a data file may hold", file, text.size(), MaxFileBytes));
    }
    // Refused while parsing, so that no code that walks the tree later meets a deep one.
    bool tooDeep = false;
    const auto depthCheck = [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > MaxJsonDepth) tooDeep = true;
        // Returning false only makes the parser drop the value and read on; the flag is what turns
        // a depth of 513 into an error afterwards.
        return !tooDeep;
    };
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(text, depthCheck);
    } catch (const nlohmann::json::exception& e) {
        // Also a number too large for any field ("1e999"), which the parser reports apart.
        throw DataError(fmt::format("file {}: not valid JSON ({})", file, e.what()));
    }
    if (tooDeep) throw DataError(fmt::format("file {}: nested more than {} levels deep", file, MaxJsonDepth));
    return parsed;
}

std::shared_ptr<const Template> Assets::LoadTemplate(const std::string& relativePath) {
    {
        std::lock_guard lock(mutex_);
        if (auto it = cache_.find(relativePath); it != cache_.end()) return it->second;
    }
    // Built outside the lock, so that a slow read does not hold up lookups on other threads.
    auto asset = std::make_shared<Template>();
    asset->path = relativePath;
    asset->root = ReadJson(relativePath);
    if (!asset->root.is_object())
        throw DataError(fmt::format("file {}: a template must be a JSON object", relativePath));
    std::lock_guard lock(mutex_);
    // Two threads may have read the same file meanwhile; emplace keeps the entry that came first,
    // and both callers get that one object.
    return cache_.emplace(relativePath, std::move(asset)).first->second;
}

void Assets::ClearCache() {
    std::lock_guard lock(mutex_);
    cache_.clear();
}

}  // namespace Engine
