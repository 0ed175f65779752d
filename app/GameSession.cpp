#include "app/GameSession.h"

#include <SDL.h>

#include <cstdio>

#include "app/AutoPlayer.h"
#include "app/BattleStats.h"
#include "app/BrokenLevelStop.h"
#include "app/FixedStepFrames.h"
#include "app/FrameLimitStop.h"
#include "app/GameBoot.h"
#include "app/GameTimeStop.h"
#include "app/LevelCountStop.h"
#include "app/LevelEndStop.h"
#include "app/LevelLoadedStop.h"
#include "app/LevelResultLog.h"
#include "app/ProgramVersion.h"
#include "app/QuitRequestStop.h"
#include "app/ReplayDataFolder.h"
#include "app/ReplayEndStop.h"
#include "app/ReplayFrames.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "app/ResultLine.h"
#include "app/ScreenAlbum.h"
#include "app/ShopAutoplay.h"
#include "app/StalledLevelStop.h"
#include "app/StopConditions.h"
#include "app/UntilLevelStop.h"
#include "app/WallClockFrames.h"
#include "engine/audio/AudioDevice.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/SdlInputSource.h"
#include "engine/navigation/NavigationService.h"
#include "engine/platform/ApplicationEvents.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/FileReplacement.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Window.h"
#include "engine/scene/ResourceLoad.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRenderSubmitter.h"
#include "game/Audio/GameAudio.h"
#include "game/Audio/SoundBankCache.h"
#include "game/Core/GameManager.h"
#include "game/SaveLoad/SaveLoadManager.h"
#include "game/UI/Icons/ModelPictureBaker.h"
#include "game/UI/Icons/PicturesOnDemand.h"

namespace App {

namespace {
// The screen of a run without a window: the phone's, at half size.
constexpr glm::vec2 HeadlessScreen(540.0f, 960.0f);
}  // namespace

GameSession::GameSession(Options options) : options_(std::move(options)) {}

GameSession::~GameSession() = default;

void GameSession::Boot() {
    if (replay_) {
        replayData_ = std::make_unique<ReplayDataFolder>(replay_->File());
        Engine::DataFolder::SetOverride(replayData_->Path());
    } else if (options_.dataDir) {
        Engine::DataFolder::SetOverride(*options_.dataDir);
    }
    world_ = std::make_unique<Engine::World>();
    if (options_.seed) world_->GetRandom().Seed(*options_.seed);
    if (replay_ || Records()) {
        // A recorded run must play the same again: nothing may take a number of frames that
        // depends on the machine's speed.
        Engine::NavigationService::Of(*world_).SetWaitForUpdates(true);
        Engine::ResourceLoad::SetWaitForCompletion(true);
    }
    if (replay_) replay_->Attach(*world_);
    if (Records()) {
        recorder_ = std::make_unique<ReplayRecorder>(*world_, world_->GetRandom().CurrentSeed(), options_.level,
                                                     Engine::DataFolder::Path());
    }
    // The input's own app events are the app's: the save system listens to those.
    auto& input = Engine::Input::Of(*world_);
    auto& app = Engine::ApplicationEvents::Of(*world_);
    input.OnAppBackground.Subscribe([&app] { app.OnBackground.Raise(); });
    input.OnQuit.Subscribe([this] { Quit(); });
    // A phone may end an app in the background: the battle just played is kept by then.
    if (!options_.headless) app.OnBackground.Subscribe([this] { SaveReplays(); });
    BootGame(*world_, {options_.headless, options_.level});
    AddStopConditions();
    BattleStats::Install(*world_);
    if (levelResults_) levelResults_->Attach(*world_);
    if (options_.autoplay) {
        AutoPlayer::Install(*world_, options_.autoplayProfile);
        ShopAutoplay::Install(*world_, options_.autoplayProfile);
    }
}

// What ends this run, as its options ask.
void GameSession::AddStopConditions() {
    auto& game = Core::GameManager::Instance();
    stops_ = std::make_unique<StopConditions>();
    brokenLevel_ = &stops_->Add<BrokenLevelStop>(game);
    if (replay_) {
        // Whatever ended the recorded run is in it: the replay ends at its last frame.
        stops_->Add<ReplayEndStop>(*replay_, *world_);
        return;
    }
    // The window's close is the window loop's own: it ends the run after that frame.
    if (options_.headless) stops_->Add<QuitRequestStop>(Engine::Input::Of(*world_));
    // On a level opened directly the built-in player stops when the level ends; otherwise
    // it plays on from level to level.
    if (options_.autoplay && options_.level) stops_->Add<LevelEndStop>(game);
    if (options_.levels) stops_->Add<LevelCountStop>(game, *options_.levels);
    if (options_.untilLevel) stops_->Add<UntilLevelStop>(game, *options_.untilLevel);
    if (options_.autoplay) stalledLevel_ = &stops_->Add<StalledLevelStop>(game, *world_);
    if (options_.frames) stops_->Add<FrameLimitStop>(*world_, *options_.frames);
    if (options_.seconds) stops_->Add<GameTimeStop>(*world_, *options_.seconds);
    const bool endsByItself =
        options_.autoplay || options_.levels || options_.untilLevel || options_.frames || options_.seconds;
    if (options_.headless && !endsByItself) stops_->Add<LevelLoadedStop>(game, *world_);
}

std::unique_ptr<FrameSource> GameSession::MakeFrameSource() const {
    if (replay_) return std::make_unique<ReplayFrames>(*replay_);
    // Headless and timed runs step evenly, so they repeat exactly.
    if (options_.headless || options_.frames || options_.seconds) return std::make_unique<FixedStepFrames>();
    return std::make_unique<WallClockFrames>();
}

bool GameSession::BrokenLevel() const {
    return brokenLevel_ && brokenLevel_->Reached();
}

void GameSession::StepFrame(FrameSource& frames, glm::vec2 screen) {
    const std::uint64_t frame = world_->GetTime().frameCount + 1;
    const float dt = frames.StepOf(frame);
    Engine::Canvas::SetScreenSize(*world_, frames.ScreenOf(frame, screen));
    if (recorder_) recorder_->BeforeFrame(Engine::Canvas::ScreenSize(*world_), dt);
    world_->Step(dt);
}

void GameSession::Quit() {
    if (quitting_) return;
    quitting_ = true;
    // A broken level file is a broken installation: the player's progress stays as saved.
    if (BrokenLevel()) return;
    Engine::ApplicationEvents::Of(*world_).OnQuit.Raise();
}

void GameSession::AttachScript(std::function<glm::vec2()> screenPixels) {
    if (!options_.script) return;
    auto script = std::make_shared<Engine::InputScript>(Engine::InputScript::Load(*options_.script));
    Engine::InputScript::Attach(script, Engine::Input::Of(*world_), std::move(screenPixels));
}

int GameSession::RunHeadless() {
    AttachScript([] { return HeadlessScreen; });
    const auto frames = MakeFrameSource();
    while (!stops_->Reached()) StepFrame(*frames, HeadlessScreen);
    Quit();
    return 0;
}

// Without vsync the loop would spin as fast as it can: hold each frame to the game's
// target frame rate instead.
void GameSession::WaitForFrameEnd(std::uint64_t frameStart) const {
    const int target = world_->GetTime().targetFrameRate;
    if (target <= 0) return;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double budget = 1.0 / target;
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
    if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
}

bool GameSession::OpenWindow() {
    Engine::WindowOptions windowOptions;
    if (options_.windowSize) {
        windowOptions.width = options_.windowSize->first;
        windowOptions.height = options_.windowSize->second;
    } else if (replay_) {
        windowOptions.width = replay_->File().screens.front().width;
        windowOptions.height = replay_->File().screens.front().height;
    }
    std::string error;
    Engine::SdlInputSource::ConfigureHints();
    window_ = Engine::Window::Create(windowOptions, error);
    if (!window_) std::fprintf(stderr, "siegedrop: %s\n", error.c_str());
    return window_ != nullptr;
}

int GameSession::RunWindow() {
    std::string error;
    StartMakingSounds();
    auto& window = window_;
    Engine::ScreenCapture::Of(*world_).SetWriter(
        [&window](const std::string& path, std::string& e) { return window->SaveScreenshotPng(path, e); });
    Engine::Renderer renderer;
    UI::Icons::ModelPictureBaker::BakeGamePictures(renderer);
    const UI::Icons::PicturesOnDemand::Attachment pictures(renderer);
    Engine::UiRenderSubmitter ui(renderer, Engine::UiRenderSubmitter::PixelsAfterUpload::Free);
    Engine::RenderScene& scene = Engine::RenderScene::Of(*world_);
    Engine::Input& input = Engine::Input::Of(*world_);
    // A replay's touches are the recorded ones: the window's own only close it.
    Engine::Input windowInput;
    Engine::Input& windowEvents = replay_ ? windowInput : input;
    Engine::SdlInputSource source(windowEvents);
    AttachScript([&window] { return glm::vec2(window->FramebufferSize()); });
    std::optional<ScreenAlbum> album;
    if (options_.captureScreens) {
        album.emplace(*options_.captureScreens);
        // The built-in player lets each screen settle before it presses on.
        AutoPlayer::SetScreenDwellFrames(150);
        AutoPlayer::SetAsksOnce(true);  // and the question before leaving a battle
        AutoPlayer::SetLingersForPhotos(true);
    }
    const auto frames = MakeFrameSource();
    while (!stops_->Reached()) {
        source.SetSizesFrom(window->Handle());
        source.Pump();
        if (replay_) windowInput.Update();
        // A closed window still steps and draws the frame it was closed in.
        const bool closing = windowEvents.QuitRequested();
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        StepFrame(*frames, glm::vec2(window->FramebufferSize()));
        const glm::ivec2 size = window->BeginFrame();
        renderer.BeginFrame(size);
        scene.Submit(renderer, size);
        ui.Draw(*world_);
        renderer.EndFrame();
        Engine::ScreenCapture::Of(*world_).WritePending();
        if (album) album->AfterFrame(*world_, *window);
        if (closing || stops_->Reached()) break;
        window->Present();
        WaitForFrameEnd(frameStart);
    }
    Engine::ScreenCapture::Of(*world_).SetWriter(nullptr);  // the window closes with this function
    if (options_.screenshot) {
        if (!window->SaveScreenshotPng(*options_.screenshot, error)) {
            std::fprintf(stderr, "siegedrop: %s\n", error.c_str());
        }
    }
    Quit();
    // A run ended before its sounds were all made finishes them, so that the next start
    // reads them from the data folder: at most one synthesis of the bank, once.
    Audio::SoundBankCache::WaitForMaking();
    Audio::SoundBankCache::StopMaking();
    return 0;
}

void GameSession::StartMakingSounds() {
    // Nothing to make for a machine without sound; the first frame never waits for them.
    if (Audio::GameAudio::Of(*world_).Device()->IsSilent()) return;
    const std::filesystem::path folder = Engine::DataFolder::Path();
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    Audio::SoundBankCache::StartMaking(folder / SoundCacheFile);
}

int GameSession::LoadReplay() {
    if (!options_.replay) return 0;
    ReplayFile file = ReplayFile::Load(*options_.replay);
    if (file.version != ProgramVersion()) {
        std::fprintf(stderr,
                     "siegedrop: %s was recorded by %s, and this is %s; another version would not play it the "
                     "same, so it is not played\n",
                     options_.replay->c_str(), file.version.c_str(), ProgramVersion());
        return 2;
    }
    options_.seed = file.seed;
    options_.level = file.level;
    replay_ = std::make_unique<ReplayPlayer>(std::move(file));
    return 0;
}

void GameSession::SaveReplays() const {
    if (!recorder_) return;
    std::string error;
    if (options_.record && !recorder_->File().Save(*options_.record, error)) {
        std::fprintf(stderr, "siegedrop: the replay was not written: %s\n", error.c_str());
    }
    if (!options_.headless && !recorder_->File().Save(Engine::DataFolder::Path() / "replays" / "last.json", error)) {
        Engine::Log::Warning("The last battle's replay was not kept: {}", error);
    }
}

// One game at a time on a data folder. A replay plays on a folder of its own and takes no lock
// on the player's. Leftovers of a save that a killed game was writing go once the lock is
// held: no other game can be writing them then.
int GameSession::LockDataFolder() {
    if (replay_) return 0;
    std::filesystem::path folder;
    try {
        if (options_.dataDir) Engine::DataFolder::SetOverride(*options_.dataDir);
        folder = Engine::DataFolder::Path();
    } catch (const std::exception&) {
        return 0;  // the save system says so at start-up, and keeps nothing this run
    }
    Engine::DataFolderLock::Outcome outcome;
    std::string message;
    dataLock_ = Engine::DataFolderLock::Take(folder, outcome, message);
    if (outcome == Engine::DataFolderLock::Outcome::HeldByAnother) {
        std::fprintf(stderr, "siegedrop: %s; this one does not start, so that neither replaces the other's progress\n",
                     message.c_str());
        return 2;
    }
    if (!dataLock_) {
        Engine::Log::Warning("The data folder is not locked against a second game: {}", message);
        return 0;
    }
    for (const auto& leftover : Engine::RemoveLeftoverTemporaries(folder)) {
        Engine::Log::Info("Removed {}, left by a game that ended while it saved", leftover.string());
    }
    return 0;
}

int GameSession::Run() {
    if (const int refused = LoadReplay()) return refused;
    if (const int refused = LockDataFolder()) return refused;
    // The window comes before the sound, so that a machine without a display says so
    // before the sound library says anything.
    if (!options_.headless && !OpenWindow()) return 2;
    if (options_.levelResults) {
        std::string error;
        levelResults_ = LevelResultLog::Open(*options_.levelResults, error);
        if (!levelResults_) {
            std::fprintf(stderr, "siegedrop: the level results cannot be written: %s\n", error.c_str());
            return 2;
        }
    }
    Boot();
    int status = options_.headless ? RunHeadless() : RunWindow();
    SaveReplays();
    if (levelResults_) levelResults_->Finish();
    if (BrokenLevel()) {
        std::fprintf(stderr, "siegedrop: bad data: %s\n", brokenLevel_->Message().c_str());
        return 2;
    }
    if (options_.resultJson) PrintResult();
    // A level the built-in player could not finish is a failure of the level or the game, not an end.
    if (stalledLevel_ && stalledLevel_->Reached()) {
        std::fprintf(stderr,
                     "siegedrop: the built-in player made no progress on level %d for %.0f minutes of play "
                     "(the game stayed in one state); the run stops here\n",
                     Core::GameManager::Instance().CurrentLevel(), StalledLevelStop::Limit / 60.0);
        return StalledLevelStop::ExitStatus;
    }
    return status;
}

void GameSession::PrintResult() const {
    std::printf("%s\n", ResultLine(*world_).c_str());
}

}  // namespace App
