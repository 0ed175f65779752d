#pragma once

#include <span>
#include <string>

namespace Engine {

// Writes interleaved float samples as a 16-bit PCM WAV file (clipped to -1..1).
class WavFile {
public:
    // Throws std::runtime_error when the file cannot be written.
    static void Write(const std::string& path, std::span<const float> samples, int channels, int sampleRate);
};

}  // namespace Engine
