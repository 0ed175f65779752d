#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Engine {
class FieldVisitor;
}

namespace Audio {

// Editor fields that hold clips of the sound bank, written in data files by name.
class BankClipFields {
public:
    // A list of sound names and take names: ["Rifleman"] is every take of the rifle
    // sound, ["Rifleman 1", "Rifleman 3"] two of them.
    static void Clips(Engine::FieldVisitor& visitor, std::string_view name, std::vector<Engine::AudioClip>& clips);
    // A music track by name ("MenuMusic"), or null for none.
    static void Track(Engine::FieldVisitor& visitor, std::string_view name, Engine::AudioClip& track);
};

}  // namespace Audio
