#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Audio {

// Rendered clips kept on disk between runs, so a second start reads them instead of
// synthesising them. The file names the key of the bank it was made from (a hash of the
// bank's data and of the synthesiser's version) and ends with a checksum of everything
// before it. It is read only when it holds exactly the clips asked for (same names, sample
// rates and lengths, in the same order) under the same key, and matches its checksum; any
// other file is left unread and is replaced when the clips have been made again.
//
// Layout (this machine's byte order): "SDCLIPS2", key u64, clip count u32, then per clip:
// name length u32, name, sample rate u32, frame count u64, the 16-bit samples; then the
// checksum u64. A file of another layout version is stale and rebuilt.
class ClipCacheFile {
public:
    enum class ReadResult { Read, Missing, Stale, Damaged };

    // Fills every clip from `file` when the file holds them, else none; `problem` says
    // what was wrong with a file that is not read.
    static ReadResult Read(const std::filesystem::path& file, std::uint64_t key,
                           const std::vector<Engine::AudioClip>& clips, std::string& problem);
    // False with `error` set when the file cannot be written, or some clip has no samples.
    static bool Write(const std::filesystem::path& file, std::uint64_t key, const std::vector<Engine::AudioClip>& clips,
                      std::string& error);
};

}  // namespace Audio
