#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "app/CommandLine.h"

namespace Engine {
class DataFolderLock;
class World;
class Window;
class Renderer;
}  // namespace Engine

namespace App {

class LevelResultLog;
class ReplayDataFolder;
class ReplayPlayer;
class ReplayRecorder;

// One run of the game: the world with its persistent services, the first level scene, and
// the frame loop, with a window or headless.
class GameSession {
public:
    explicit GameSession(Options options);
    ~GameSession();

    // Runs until the player quits or the run's limit is reached; returns the exit status.
    int Run();

private:
    void Boot();
    void AttachScript(std::function<glm::vec2()> screenPixels);
    bool OpenWindow();
    int RunHeadless();
    int RunWindow();
    // Starts making the game's sounds in the background, kept between runs in this file of
    // the data folder.
    void StartMakingSounds();
    static constexpr const char* SoundCacheFile = "sound-cache.bin";
    void StepFrame(float dt);
    void WaitForFrameEnd(std::uint64_t frameStart) const;
    bool ReachedLimit() const;
    void Quit();
    void PrintResult() const;
    // Replays: a window run always keeps the last one; --record and --replay ask for them.
    bool Records() const { return options_.record || (!options_.headless && !options_.replay); }
    int LoadReplay();
    int LockDataFolder();
    void SaveReplays() const;

    Options options_;
    std::unique_ptr<Engine::DataFolderLock> dataLock_;
    std::unique_ptr<ReplayPlayer> replay_;
    std::unique_ptr<ReplayDataFolder> replayData_;  // outlives the world that uses it
    std::unique_ptr<Engine::World> world_;
    std::unique_ptr<LevelResultLog> levelResults_;  // goes before the world it listens to
    std::unique_ptr<ReplayRecorder> recorder_;
    std::unique_ptr<Engine::Window> window_;
    bool quitting_ = false;
    bool levelRead_ = false;
    int levelsFinished_ = 0;
    bool wonLastLevel_ = false;  // --until-level: that level's win screen is open
    bool reachedLevel_ = false;  // --until-level: and has been left
    double lastStateChange_ = 0.0;  // unscaled game seconds
    std::string brokenLevel_;  // the loader's message when a level scene cannot be built
};

}  // namespace App
