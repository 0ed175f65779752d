#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

class World;

// One asynchronous scene load. The file is read and parsed off the main thread (progress
// up to 0.9); the objects are built on the main thread at the start of a later frame, which
// replaces every loaded scene but the objects that survive loads (progress 1).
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
    std::string error_;
    nlohmann::json parsed;
    std::thread worker_;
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

    // Builds the scene now, replacing the loaded ones (start-up, tests, --level).
    void LoadSceneNow(const std::string& name);
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(const std::string& name);
    // Tests may replace how a load is made, to drive its progress by hand.
    using LoadFactory = std::function<std::shared_ptr<AsyncSceneLoad>(const std::string& name)>;
    void SetLoadFactory(LoadFactory factory) { factory_ = std::move(factory); }

    // Called by the world once per frame: finishes loads whose file is parsed.
    void Poll();
    // In a run that must repeat exactly (headless), a load is built in the first frame after
    // it began: that frame waits for the file instead of a frame count that depends on the
    // machine's speed.
    void SetWaitForLoads(bool wait) { waitForLoads_ = wait; }

    // Raised on the main thread after a scene's objects were built, with its name.
    std::vector<std::function<void(const std::string&)>> onSceneBuilt;

private:
    void Build(const std::string& name, const std::string& path, const nlohmann::json& scene);
    std::string PathOf(const std::string& name) const;

    World& world_;
    std::vector<std::string> scenePaths_;
    std::string activeSceneName_;
    int nextSceneId_ = 2;
    std::vector<std::shared_ptr<AsyncSceneLoad>> loads_;
    LoadFactory factory_;
    bool waitForLoads_ = false;
};

}  // namespace Engine
