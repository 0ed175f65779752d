#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/AudioClip.h"

namespace Engine {

// The game's sounds, synthesised from a data file (assets/audio/soundbank.json): groups of
// interchangeable effect clips by sound name, and the looping music tracks.
// A bad file throws DataError naming the file, the entry and the field.
class SoundBank {
public:
    // Changes whenever the synthesiser would make different samples from the same data,
    // so clips kept from an older one are never taken for current ones.
    static constexpr std::uint32_t SynthesiserVersion = 3;

    // Every clip made before they return (spread over threads); a clip that renders silent
    // is a DataError.
    static SoundBank LoadFromFile(const std::string& path);
    static SoundBank FromJson(const nlohmann::json& data, const std::string& sourceName);
    // Every clip pending: nothing is synthesised until a clip is made (AudioClip::MakeNow).
    static SoundBank DescribeFile(const std::string& path);
    static SoundBank Describe(const nlohmann::json& data, const std::string& sourceName);

    // The clips of a sound name; empty when the bank has no such sound.
    const std::vector<AudioClip>& Group(const std::string& name) const;
    bool HasGroup(const std::string& name) const { return groups_.contains(name); }
    // A music track (its clip loops seamlessly); nullptr when the bank has no such track.
    const AudioClip* Track(const std::string& name) const;

    std::vector<std::string> GroupNames() const;
    std::vector<std::string> TrackNames() const;
    int SampleRate() const { return sampleRate_; }

    // Every clip: the effects in the file's order, then the music tracks.
    const std::vector<AudioClip>& AllClips() const { return allClips_; }
    // A hash of the bank's data and of the synthesiser's version: clips made from the same
    // data by the same synthesiser share it.
    std::uint64_t Key() const { return key_; }

private:
    void MakeAll() const;

    int sampleRate_ = 0;
    std::uint64_t key_ = 0;
    std::map<std::string, std::vector<AudioClip>> groups_;
    std::map<std::string, AudioClip> tracks_;
    std::vector<AudioClip> allClips_;
    std::vector<AudioClip::Render> renders_;  // renders_[i] makes allClips_[i], throwing when it is silent
};

}  // namespace Engine
