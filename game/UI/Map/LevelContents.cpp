/*
 * Finds out what a level contains by scanning its scene file, without loading the scene. Read
 * gathers the template paths, then opens the battlefield template among them for its ground
 * colour. Of caches the results for the whole run behind a mutex, and OfSceneIndex turns an index
 * in the scene list into a path for it.
 */
#include "game/UI/Map/LevelContents.h"

#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/scene/DataError.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"

namespace UI::Map {

namespace {

constexpr const char* BattlefieldFolder = "templates/level/";

// Takes a string under a "template" key at whatever depth, and still descends into that object, so
// templates nested inside it are found too. The set drops repeats.
void CollectTemplates(const nlohmann::json& node, std::set<std::string>& found) {
    if (node.is_object()) {
        if (auto it = node.find("template"); it != node.end() && it->is_string()) found.insert(it->get<std::string>());
        for (const auto& [key, child] : node.items()) CollectTemplates(child, found);
    } else if (node.is_array()) {
        for (const auto& child : node) CollectTemplates(child, found);
    }
}

// The colour of the mesh of the battlefield's object named "Ground".
std::optional<glm::vec4> GroundColour(const nlohmann::json& battlefield) {
    const auto children = battlefield.find("children");
    if (children == battlefield.end() || !children->is_array()) return std::nullopt;
    for (const auto& child : *children) {
        if (!child.is_object() || child.value("name", "") != "Ground") continue;
        const auto components = child.find("components");
        if (components == child.end() || !components->is_array()) return std::nullopt;
        for (const auto& component : *components) {
            if (!component.is_object() || component.value("type", "") != "Engine.MeshRenderer") continue;
            const auto fields = component.find("fields");
            // The first mesh renderer decides: without a colour there, no other is tried.
            if (fields == component.end() || !fields->is_object() || !fields->contains("color")) return std::nullopt;
            return Engine::Detail::ParseColour((*fields)["color"]);
        }
    }
    return std::nullopt;
}

LevelContents Read(const std::string& scenePath) {
    LevelContents contents;
    try {
        // Filled before the battlefield is read, so if that read fails the templates are kept and
        // only the colour is missing.
        CollectTemplates(Engine::Assets::ReadJson(scenePath), contents.templates);
        // The set is sorted, so with several battlefield templates the first by path gives the
        // colour.
        for (const std::string& path : contents.templates) {
            if (path.starts_with(BattlefieldFolder)) {
                contents.groundColour = GroundColour(Engine::Assets::ReadJson(path));
                break;
            }
        }
    } catch (const Engine::DataError&) {
        // The level's own load reports what is wrong with the file, once.
    }
    return contents;
}

}  // namespace

const LevelContents& LevelContents::Of(const std::string& scenePath) {
    static std::mutex mutex;
    static std::map<std::string, LevelContents> cache;
    const std::lock_guard lock(mutex);
    // Keyed by the file itself: tests point the assets folder elsewhere.
    const std::string file = Engine::Assets::Resolve(scenePath).string();
    auto it = cache.find(file);
    // A failed read is cached as well. Map entries do not move and none is erased, so the returned
    // reference stays valid after the lock is released.
    if (it == cache.end()) it = cache.emplace(file, Read(scenePath)).first;
    return it->second;
}

LevelContents LevelContents::OfSceneIndex(int sceneIndex) {
    const auto& paths = Engine::World::Current().Scenes().ScenePaths();
    if (sceneIndex < 0 || sceneIndex >= static_cast<int>(paths.size())) return {};
    return Of(paths[static_cast<std::size_t>(sceneIndex)]);
}

}  // namespace UI::Map
