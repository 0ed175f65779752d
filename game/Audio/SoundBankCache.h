#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/Audio/BankClipMaker.h"

namespace Engine {
class SoundBank;
}

namespace Audio {

// The game's sound bank (assets/audio/soundbank.json), read once per program and shared by
// every world. Its clips are pending until made: a player on a real device makes a clip
// when it first plays it, and a window starts a background maker (StartMaking) so that
// they are ready before that. A run without sound synthesises nothing.
class SoundBankCache {
public:
    static constexpr const char* BankFile = "audio/soundbank.json";

    // The bank of the current assets folder. Throws DataError, naming the file, when the
    // bank cannot be read.
    static std::shared_ptr<const Engine::SoundBank> Bank();

    // The clips a data file names: a sound of the bank gives every take of it
    // ("Rifleman"), a take by its number only that one ("Rifleman 2", as clips are named).
    // Throws DataError for a name the bank does not hold.
    static std::vector<Engine::AudioClip> Clips(const std::string& reference);
    // A music track of the bank; throws DataError for a name the bank does not hold.
    static Engine::AudioClip Track(const std::string& name);

    // Makes every clip of the bank in the background, reading and keeping them in
    // `cacheFile` (BankClipMaker). WaitForMaking waits until they are all made and kept;
    // StopMaking stops after the clip being made and joins. A program calls one of them
    // before it ends.
    static void StartMaking(const std::filesystem::path& cacheFile);
    static BankClipMaker::Outcome WaitForMaking();
    static void StopMaking();

private:
    static std::vector<Engine::AudioClip> FindClips(const std::string& reference);
};

}  // namespace Audio
