/*
 * Writes a small stereo file and reads its raw bytes back, so header offsets and sample values are
 * checked without relying on a reader of the same engine. A path that cannot be opened must throw.
 */
#include "engine/audio/WavFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

TEST(WavFile, WritesA16BitPcmFileWithClippedSamples) {
    const std::string path = ::testing::TempDir() + "siegedrop_wav_test.wav";
    const std::vector<float> samples = {0.0f, 0.5f, -1.0f, 2.0f};  // two stereo frames
    Engine::WavFile::Write(path, samples, 2, 22050);

    std::ifstream file(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A 44-byte header, then four samples of two bytes each.
    ASSERT_EQ(bytes.size(), 44u + 8u);
    EXPECT_EQ(std::string(bytes.data(), 4), "RIFF");
    EXPECT_EQ(std::string(bytes.data() + 8, 8), "WAVEfmt ");
    auto u16 = [&](std::size_t at) {
        // Goes through uint8_t because char may be signed, and a byte such as 0x80 would then
        // spill ones into the high half. The low byte comes first.
        return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                          static_cast<std::uint8_t>(bytes[at + 1]) << 8);
    };
    auto s16 = [&](std::size_t at) { return static_cast<std::int16_t>(u16(at)); };
    EXPECT_EQ(u16(22), 2);      // channels
    EXPECT_EQ(u16(24), 22050);  // sample rate, low half
    EXPECT_EQ(u16(34), 16);     // bits
    EXPECT_EQ(s16(44), 0);
    // Full scale is 32767 both ways: 0.5 gives 16383.5, rounded up, -1 gives -32767 and not
    // -32768, and 2.0 is held at 32767.
    EXPECT_EQ(s16(46), 16384);
    EXPECT_EQ(s16(48), -32767);
    EXPECT_EQ(s16(50), 32767);
    std::remove(path.c_str());

    EXPECT_THROW(Engine::WavFile::Write("/nonexistent-dir/x.wav", samples, 2, 22050), std::runtime_error);
}

}  // namespace
