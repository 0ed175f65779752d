/*
 * Fills a sound bank on a background thread, from the cache file if that can be read, otherwise by
 * making effects first and music last and then writing the file. The constructor starts Run; Wait
 * and the destructor both join it, but only the destructor asks it to stop.
 */
#include "game/Audio/BankClipMaker.h"

#include <exception>

#include "engine/audio/SoundBank.h"
#include "engine/platform/Log.h"
#include "game/Audio/ClipCacheFile.h"

namespace Audio {

BankClipMaker::BankClipMaker(std::shared_ptr<const Engine::SoundBank> bank, std::filesystem::path cacheFile,
                             NamedOrder named)
    : bank_(std::move(bank)), cacheFile_(std::move(cacheFile)), named_(std::move(named)) {
    // Marked before the thread starts; marking later could undo the clearing done when Run fails.
    for (const auto& clip : bank_->AllClips()) clip.SetQueued(true);
    thread_ = std::thread([this] {
        try {
            Run();
        } catch (const std::exception& error) {
            // The game plays on: what is not made here is made when first played.
            Engine::Log::Error("The sounds could not be made in the background: {}", error.what());
            outcome_ = Outcome::Stopped;
            for (const auto& clip : bank_->AllClips()) clip.SetQueued(false);
        }
    });
}

BankClipMaker::~BankClipMaker() {
    // Set before joining, so the thread quits after its current clip instead of finishing the
    // bank.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

BankClipMaker::Outcome BankClipMaker::Wait() {
    if (thread_.joinable()) thread_.join();
    // outcome_ is not atomic: reading it is sound only because the thread has been joined.
    return outcome_;
}

void BankClipMaker::Run() {
    const auto& clips = bank_->AllClips();
    std::string problem;
    const auto read = ClipCacheFile::Read(cacheFile_, bank_->Key(), clips, problem);
    if (read == ClipCacheFile::ReadResult::Read) {
        MarkKept();
        outcome_ = Outcome::ReadFromCache;
        return;
    }
    // A missing file is no cause for a message; other failed reads are logged with their reason.
    if (read != ClipCacheFile::ReadResult::Missing) {
        Engine::Log::Info("The sound cache {} is made again: {}", cacheFile_.string(), problem);
    }
    // A stopped run leaves before the write, so a partly made bank is never cached.
    if (!MakeEffects() || !MakeRest()) {
        outcome_ = Outcome::Stopped;
        return;
    }
    std::string error;
    if (ClipCacheFile::Write(cacheFile_, bank_->Key(), clips, error)) {
        MarkKept();
    } else {
        Engine::Log::Warning("The sounds cannot be kept for the next start: {}", error);
    }
    outcome_ = Outcome::Synthesised;
}

void BankClipMaker::MarkKept() {
    for (const auto& clip : bank_->AllClips()) clip.MarkKept();
}

bool BankClipMaker::MakeEffects() {
    // The named order grows while the game loads; a clip named meanwhile is made next.
    std::size_t next = 0;
    const auto& clips = bank_->AllClips();
    std::size_t rest = 0;
    // Sharing a track's name is not enough to count as music; the ids must match too.
    const auto isTrack = [this](const Engine::AudioClip& clip) {
        const Engine::AudioClip* track = bank_->Track(clip.Name());
        return track && track->Id() == clip.Id();
    };
    while (!stop_) {
        // The named list is asked again after every clip made. If it has nothing new, one unnamed
        // effect is made and the list is tried once more.
        std::optional<Engine::AudioClip> clip = named_(next);
        if (clip) {
            ++next;
            if (!isTrack(*clip)) clip->MakeNow();
            continue;
        }
        while (rest < clips.size() && (clips[rest].IsReady() || isTrack(clips[rest]))) ++rest;
        if (rest == clips.size()) return true;
        clips[rest].MakeNow();
    }
    return false;
}

bool BankClipMaker::MakeRest() {
    // The music: the tracks the game named first, then any other.
    for (std::size_t next = 0; !stop_; ++next) {
        // Starts again from index 0, because MakeEffects passed over the tracks in this list.
        const std::optional<Engine::AudioClip> clip = named_(next);
        if (!clip) break;
        clip->MakeNow();
    }
    for (const auto& clip : bank_->AllClips()) {
        if (stop_) return false;
        clip.MakeNow();
    }
    // A clip the game is making itself at this moment is ready a moment later.
    for (const auto& clip : bank_->AllClips()) {
        while (!clip.IsReady() && !stop_) std::this_thread::yield();
    }
    // A stop can also end the wait above, so true is returned only if no stop was requested.
    return !stop_;
}

}  // namespace Audio
