#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/audio/AudioClip.h"

namespace Engine {
class SoundBank;
}

namespace Audio {

// Makes every clip of a sound bank on a thread of its own, so the game's first frame does
// not wait for them: read from the cache file when it holds this bank's clips, else
// synthesised one by one (the effects in the order the game first names them, then the
// rest of the effects, the music last) and then written to the cache file for the next
// start. Clips are handed over whole (AudioClip::Fill, MakeNow), so the game may play any
// of them meanwhile, or make one itself. Stops after the clip it is on, and is joined,
// when destroyed.
class BankClipMaker {
public:
    enum class Outcome { Working, ReadFromCache, Synthesised, Stopped };
    // The index-th clip the game has named so far, none past the last.
    using NamedOrder = std::function<std::optional<Engine::AudioClip>(std::size_t index)>;

    BankClipMaker(std::shared_ptr<const Engine::SoundBank> bank, std::filesystem::path cacheFile, NamedOrder named);
    ~BankClipMaker();
    BankClipMaker(const BankClipMaker&) = delete;
    BankClipMaker& operator=(const BankClipMaker&) = delete;

    // Waits until every clip is made (or the maker is stopped) and says how.
    Outcome Wait();

private:
    void Run();
    bool MakeEffects();
    bool MakeRest();
    void MarkKept();

    std::shared_ptr<const Engine::SoundBank> bank_;
    std::filesystem::path cacheFile_;
    NamedOrder named_;
    std::atomic<bool> stop_{false};
    Outcome outcome_ = Outcome::Working;
    std::thread thread_;
};

}  // namespace Audio
