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

class BrokenLevelStop;
class StalledLevelStop;
class FrameSource;
class LevelResultLog;
class ReplayDataFolder;
class ReplayPlayer;
class ReplayRecorder;
class StopConditions;

// One run of the game: the world with its persistent services, the first level scene, and
// the frame loop, with a window or headless. Where each frame's step comes from (a fixed
// step, the wall clock or a replay) and what ends the run are chosen once, from the options.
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
    void AddStopConditions();
    std::unique_ptr<FrameSource> MakeFrameSource() const;
    // Steps one frame on this screen (the window's, or the headless one).
    void StepFrame(FrameSource& frames, glm::vec2 screen);
    void WaitForFrameEnd(std::uint64_t frameStart) const;
    bool BrokenLevel() const;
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
    std::unique_ptr<StopConditions> stops_;         // as well
    BrokenLevelStop* brokenLevel_ = nullptr;        // one of the stops
    StalledLevelStop* stalledLevel_ = nullptr;      // one of the stops, for the built-in player
    std::unique_ptr<ReplayRecorder> recorder_;
    std::unique_ptr<Engine::Window> window_;
    bool quitting_ = false;
};

}  // namespace App
