/*
 * Builds a whole WAV file in memory, a 44-byte header followed by the samples, and writes it out
 * in one go.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace Engine {

namespace {

// Lowest byte first, as WAV requires: 44100 (0xAC44) becomes 44 AC 00 00.
void PutU32(std::vector<char>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}
void PutU16(std::vector<char>& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}
void PutTag(std::vector<char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

void WavFile::Write(const std::string& path, std::span<const float> samples, int channels, int sampleRate) {
    if (channels <= 0 || sampleRate <= 0) throw std::invalid_argument("WAV file: bad channel count or sample rate");
    // Two bytes per sample; `samples` already counts every channel.
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<char> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    // The RIFF size leaves out its own tag and size field, so the header adds 44 - 8 = 36.
    PutU32(bytes, 36 + dataBytes);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    PutU32(bytes, 16);
    PutU16(bytes, 1);  // integer PCM
    PutU16(bytes, static_cast<std::uint16_t>(channels));
    PutU32(bytes, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second: 44100 Hz in stereo gives 176400.
    PutU32(bytes, static_cast<std::uint32_t>(sampleRate * channels * 2));
    PutU16(bytes, static_cast<std::uint16_t>(channels * 2));
    PutU16(bytes, 16);
    PutTag(bytes, "data");
    PutU32(bytes, dataBytes);
    for (float sample : samples) {
        // Clamping comes first so the value fits 16 bits; -1 becomes -32767 and 0.5 becomes 16384.
        const auto value = static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
        PutU16(bytes, static_cast<std::uint16_t>(value));
    }
    std::ofstream file(path, std::ios::binary);
    // A stream that failed to open also fails this write, so one check covers both.
    if (!file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        throw std::runtime_error(path + ": the WAV file cannot be written");
    }
}

}  // namespace Engine
