#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Engine {
class SoundBank;
}

namespace Audio {

// The game's sound bank (assets/audio/soundbank.json), synthesised once per program and
// shared by every world: synthesis takes a noticeable moment.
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
};

}  // namespace Audio
