#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/AudioClip.h"

namespace Engine {

// The game's sounds, synthesised at start-up from a data file (assets/audio/soundbank.json):
// groups of interchangeable effect clips by sound name, and the looping music tracks.
// A bad file throws DataError naming the file, the entry and the field.
class SoundBank {
public:
    static SoundBank LoadFromFile(const std::string& path);
    static SoundBank FromJson(const nlohmann::json& data, const std::string& sourceName);

    // The clips of a sound name; empty when the bank has no such sound.
    const std::vector<AudioClip>& Group(const std::string& name) const;
    bool HasGroup(const std::string& name) const { return groups_.contains(name); }
    // A music track (its clip loops seamlessly); nullptr when the bank has no such track.
    const AudioClip* Track(const std::string& name) const;

    std::vector<std::string> GroupNames() const;
    std::vector<std::string> TrackNames() const;
    int SampleRate() const { return sampleRate_; }

private:
    int sampleRate_ = 0;
    std::map<std::string, std::vector<AudioClip>> groups_;
    std::map<std::string, AudioClip> tracks_;
};

}  // namespace Engine
