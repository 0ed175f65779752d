#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

class World;
class SceneObject;

// One asynchronous scene load: it is read and its objects are built at the start of the next
// frame, which replaces every loaded scene but the objects that survive loads (progress 1).
// A load takes that one frame on every machine, so a run with a fixed time step repeats
// exactly. (Reading on a thread saved nothing: the file is read in well under a millisecond,
// its templates are already read, and building the objects must happen on the main thread.)
class AsyncSceneLoad {
public:
    virtual ~AsyncSceneLoad();
    float Progress() const { return progress_.load(); }
    bool IsDone() const { return done_.load(); }
    const std::string& SceneName() const { return sceneName_; }
    // Empty unless the load failed; a failed load leaves the open scene as it was.
    const std::string& Error() const { return error_; }

protected:
    friend class SceneManager;
    std::string sceneName_;
    std::string path_;
    std::atomic<float> progress_{0.0f};
    std::atomic<bool> done_{false};
    std::atomic<bool> parsed_{false};
    bool readOnPoll_ = false;  // a load of the manager's own, read at the next frame
    std::string error_;
    nlohmann::json parsed;
};

// The build's scene list (assets/scenes.json, in play order) and scene loading.
class SceneManager {
public:
    explicit SceneManager(World& world) : world_(world) {}
    ~SceneManager();

    // Reads the scene list; DataError for a bad list.
    void LoadSceneList(const std::string& listPath = "scenes.json");
    void SetSceneList(std::vector<std::string> scenePaths) { scenePaths_ = std::move(scenePaths); }
    int SceneCount() const { return static_cast<int>(scenePaths_.size()); }
    const std::vector<std::string>& ScenePaths() const { return scenePaths_; }
    // The file name without folders and extension of the scene at that index.
    std::optional<std::string> SceneNameAt(int index) const;
    int IndexOfScene(const std::string& name) const;  // -1 when absent

    const std::string& ActiveSceneName() const { return activeSceneName_; }
    int ActiveSceneIndex() const { return IndexOfScene(activeSceneName_); }

    // Component types every scene of the list must hold exactly once (the managers a
    // level cannot be played without); a scene without them is refused when it is loaded.
    void SetRequiredComponents(std::vector<std::string> typeNames) { required_ = std::move(typeNames); }
    // Builds the scene now, replacing the loaded ones (start-up, tests, --level).
    void LoadSceneNow(const std::string& name);
    // The same from a scene file already read, under the given name and path (checks of
    // level files that are not in the list).
    void Build(const std::string& name, const std::string& path, const nlohmann::json& scene);
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(const std::string& name);
    // Tests may replace how a load is made, to drive its progress by hand.
    using LoadFactory = std::function<std::shared_ptr<AsyncSceneLoad>(const std::string& name)>;
    void SetLoadFactory(LoadFactory factory) { factory_ = std::move(factory); }

    // Called by the world once per frame: finishes loads whose file is parsed.
    void Poll();

    // Raised on the main thread after a scene's objects were built, with its name.
    std::vector<std::function<void(const std::string&)>> onSceneBuilt;

private:
    void CheckRequiredComponents(const std::string& path, const std::vector<SceneObject*>& built) const;
    std::string PathOf(const std::string& name) const;
    static void ReadSceneFile(AsyncSceneLoad& load);

    World& world_;
    std::vector<std::string> scenePaths_;
    std::string activeSceneName_;
    int nextSceneId_ = 2;
    std::vector<std::string> required_;
    std::vector<std::shared_ptr<AsyncSceneLoad>> loads_;
    LoadFactory factory_;
};

}  // namespace Engine
