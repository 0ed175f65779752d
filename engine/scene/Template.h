#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>

namespace Engine {

class Component;

// A template (prefab): a tree of objects and components read from a JSON file, copied into
// the scene by Instantiate.
struct Template {
    std::string path;  // relative to the assets folder, e.g. "templates/units/Rifleman.json"
    nlohmann::json root;
    // Whether a trial copy was built from it, so that a file naming it is refused at once
    // when it is broken rather than when the game first copies it.
    enum class Check { NotYet, Running, Passed };
    mutable Check check = Check::NotYet;
};

// A field that names a template; T is the component expected on the template's root.
template <class T = Component>
struct TemplateRef {
    std::shared_ptr<const Template> asset;
    explicit operator bool() const { return asset != nullptr; }
    const std::string& Path() const {
        static const std::string none;
        return asset ? asset->path : none;
    }
};

// Where the game's data lives and the parsed files already read, shared by every world.
class Assets {
public:
    // Far larger and deeper than any real data file (a level is tens of kilobytes and its
    // JSON nests a few dozen levels), small enough to refuse a broken file before it costs much.
    static constexpr std::uintmax_t MaxFileBytes = 16u << 20;
    static constexpr int MaxJsonDepth = 512;

    static std::filesystem::path Root();
    static void SetRoot(std::filesystem::path root);
    static std::filesystem::path Resolve(const std::string& relativePath);

    // Reads and parses a JSON file under the assets folder; DataError when it is missing,
    // broken, too large or too deeply nested. Thread-safe: background loads read their
    // templates ahead.
    static nlohmann::json ReadJson(const std::string& relativePath);
    // Reads the size bytes that the file was found to hold from its opened stream; DataError
    // naming file when the system hands over less (a read error, or a file cut short meanwhile).
    static std::string ReadText(std::istream& in, std::uintmax_t size, const std::string& file);
    // The same checks for text already read; file names it in the messages.
    static nlohmann::json ParseJson(const std::string& text, const std::string& file);
    static std::shared_ptr<const Template> LoadTemplate(const std::string& relativePath);
    static void ClearCache();

private:
    static std::mutex mutex_;
    static std::unordered_map<std::string, std::shared_ptr<const Template>> cache_;
};

}  // namespace Engine
