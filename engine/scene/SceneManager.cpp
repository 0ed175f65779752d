/*
 * Keeps the ordered list of scene paths and swaps the open scene for another one found by its file
 * name. Immediate and queued loads both end in Build, which reads the new scene whole before the
 * old one is unloaded. LoadSceneAsync only queues a load; Poll later reads its file, builds it and
 * marks it done, with any failure kept as text in the load. The list has to be set before a scene
 * can be found by name.
 */
#include "engine/scene/SceneManager.h"

#include <filesystem>

#include "engine/platform/Log.h"
#include "engine/scene/DataError.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"

namespace Engine {

AsyncSceneLoad::~AsyncSceneLoad() = default;

SceneManager::~SceneManager() = default;

// Collects into a local list and moves it into scenePaths_ only at the end, so a bad file leaves
// the earlier list in place. A path such as "levels/Desert.json" gives the scene name "Desert".
void SceneManager::LoadSceneList(const std::string& listPath) {
    const nlohmann::json list = Assets::ReadJson(listPath);
    if (!list.is_object() || !list.contains("scenes") || !list["scenes"].is_array() || list["scenes"].empty()) {
        throw DataError(fmt::format("file {}: needs a non-empty \"scenes\" array of scene paths", listPath));
    }
    std::vector<std::string> paths;
    for (const auto& entry : list["scenes"]) {
        if (!entry.is_string() || entry.get<std::string>().empty()) {
            throw DataError(fmt::format("file {}: every scene must be a path", listPath));
        }
        const std::string name = std::filesystem::path(entry.get<std::string>()).stem().string();
        for (const auto& earlier : paths) {
            // Scenes are loaded by name: two of one name would make the second unreachable.
            if (std::filesystem::path(earlier).stem().string() == name) {
                throw DataError(fmt::format("file {}: two scenes are named {}", listPath, name));
            }
        }
        paths.push_back(entry.get<std::string>());
    }
    scenePaths_ = std::move(paths);
}

std::optional<std::string> SceneManager::SceneNameAt(int index) const {
    if (index < 0 || index >= SceneCount()) return std::nullopt;
    return std::filesystem::path(scenePaths_[index]).stem().string();
}

int SceneManager::IndexOfScene(const std::string& name) const {
    for (int i = 0; i < SceneCount(); ++i) {
        if (SceneNameAt(i) == name) return i;
    }
    return -1;
}

std::string SceneManager::PathOf(const std::string& name) const {
    const int index = IndexOfScene(name);
    if (index < 0) throw DataError(fmt::format("scene \"{}\" is not in the scene list", name));
    return scenePaths_[index];
}

// Each build takes a fresh id, even a failed one: if the build with id 2 fails, the next takes 3.
// The id becomes active before building, so that UnloadAllScenesExcept can tell the new objects
// from the old.
void SceneManager::Build(const std::string& name, const std::string& path, const nlohmann::json& scene) {
    const int sceneId = nextSceneId_++;
    const int previous = world_.ActiveSceneId();
    world_.SetActiveSceneId(sceneId);
    try {
        // The old scene goes once the new one has been read whole, before its objects are
        // created: a bad file leaves the open scene as it was.
        SceneBuilder(world_).BuildScene(scene, path, [&](const std::vector<SceneObject*>& built) {
            // Must come before the unloading: it may throw, and the old scene is still there to
            // keep at this point.
            CheckRequiredComponents(path, built);
            world_.UnloadAllScenesExcept(sceneId);
            activeSceneName_ = name;
        });
    } catch (...) {
        world_.SetActiveSceneId(previous);
        throw;
    }
    // Listeners must not add to onSceneBuilt while it is being walked, since growth would
    // invalidate the loop.
    for (auto& listener : onSceneBuilt) listener(name);
}

// Counts components rather than objects, so one object holding two of a required type is refused
// as well. Inactive objects count too.
void SceneManager::CheckRequiredComponents(const std::string& path, const std::vector<SceneObject*>& built) const {
    for (const std::string& type : required_) {
        std::vector<std::string> holders;
        for (SceneObject* object : built) {
            for (const auto& component : object->Components()) {
                if (component->TypeName() == type) holders.push_back(object->Name());
            }
        }
        if (holders.empty()) throw DataError(fmt::format("file {}: a level needs one {}, and it has none", path, type));
        if (holders.size() > 1) {
            throw DataError(fmt::format("file {}: a level needs one {}, and it has {} (on {} and {})", path, type,
                                        holders.size(), holders[0], holders[1]));
        }
    }
}

void SceneManager::LoadSceneNow(const std::string& name) {
    const std::string path = PathOf(name);
    Build(name, path, Assets::ReadJson(path));
}

// An unknown name does not throw here: the load is queued with its error and counts as parsed, so
// the next Poll skips the build and ends it as done. A load from the factory is queued too, but
// Poll waits until its parsed_ is set, unless readOnPoll_ is.
std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    if (factory_) {
        auto load = factory_(name);
        loads_.push_back(load);
        return load;
    }
    auto load = std::make_shared<AsyncSceneLoad>();
    load->sceneName_ = name;
    try {
        load->path_ = PathOf(name);
    } catch (const DataError& e) {
        load->error_ = e.what();
        load->parsed_ = true;
        loads_.push_back(load);
        return load;
    }
    load->readOnPoll_ = true;
    loads_.push_back(load);
    return load;
}

// Lets no standard exception out: the reason goes into error_, and parsed_ is set last either way,
// so Poll can finish the load. Only templates named by root entries are read ahead, not those of
// children.
void SceneManager::ReadSceneFile(AsyncSceneLoad& load) {
    try {
        load.progress_ = 0.3f;
        load.parsed = Assets::ReadJson(load.path_);
        load.progress_ = 0.6f;
        // Read the templates the scene names ahead, so that building them is quick.
        if (load.parsed.contains("objects") && load.parsed["objects"].is_array()) {
            for (const auto& entry : load.parsed["objects"]) {
                if (!entry.is_object() || !entry.contains("template") || !entry["template"].is_string()) continue;
                try {
                    Assets::LoadTemplate(entry["template"].get<std::string>());
                } catch (const DataError&) {
                    // The build meets it again and names the object that names it.
                }
            }
        }
    } catch (const std::exception& e) {
        load.error_ = e.what();
    }
    load.progress_ = 0.9f;
    load.parsed_ = true;
}

void SceneManager::Poll() {
    // The copy keeps the loop valid when loads_ grows; a load started meanwhile waits for the next
    // Poll.
    const auto loads = loads_;  // building a scene may start another load
    for (const auto& load : loads) {
        if (load->done_) continue;
        if (load->readOnPoll_ && !load->parsed_) ReadSceneFile(*load);
        if (!load->parsed_) continue;
        if (load->error_.empty()) {
            try {
                Build(load->sceneName_, load->path_, load->parsed);
            } catch (const std::exception& e) {
                load->error_ = e.what();
            }
        }
        // Frees the JSON tree, as callers may hold the finished load for long.
        load->parsed = nullptr;
        load->progress_ = 1.0f;
        // Set last, so whoever sees IsDone() also finds the final error and progress 1.
        load->done_ = true;
    }
    std::erase_if(loads_, [](const auto& l) { return l->done_.load(); });
}

}  // namespace Engine
