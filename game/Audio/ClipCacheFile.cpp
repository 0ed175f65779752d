/*
 * Turns a set of rendered clips into one checksummed file and back. Write builds the whole file in
 * memory through Writer and then hands it to ReplaceFile; Read goes through Reader in the same
 * order and holds each field against the clips it was given. Both pass their bytes on to a
 * Checksum as they go. The order of the Put and Get calls is the file's format, so a change on one
 * side needs the same change on the other and a new version byte.
 */
#include "game/Audio/ClipCacheFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>

#include "engine/platform/FileReplacement.h"

namespace Audio {

namespace {

// The last byte is the layout's version: 1 held float samples, 2 holds 16-bit ones.
constexpr std::array<char, 8> kMagic{'S', 'D', 'C', 'L', 'I', 'P', 'S', '2'};
// Compared apart from the seven characters before it, so that a cache of another layout reads as
// Stale and not as Damaged.
constexpr std::size_t kVersionByte = kMagic.size() - 1;

// FNV-1a over 8-byte words: any one changed word changes the result, since every step is
// a bijection of the running hash.
class Checksum {
public:
    // Gathers bytes into word_, lowest byte first, and carries a part-filled word over to the next
    // call, so the result depends on the bytes and not on how they were split: 3 bytes and then 5
    // give the same sum as 8 at once.
    void Add(const void* bytes, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(bytes);
        for (; size > 0; --size, ++p) {
            word_ |= static_cast<std::uint64_t>(*p) << (8 * filled_);
            if (++filled_ == 8) Flush();
        }
    }
    // Mixes in a last word of fewer than 8 bytes, its upper bytes zero. It ends the sum: bytes
    // added afterwards would begin a new word, so it is called once, after the last Add.
    std::uint64_t Value() {
        if (filled_ > 0) Flush();
        return hash_;
    }

private:
    void Flush() {
        // The multiplier is odd, so multiplying modulo 2^64 loses nothing and two different hashes
        // stay different.
        hash_ = (hash_ ^ word_) * 1099511628211ull;
        word_ = 0;
        filled_ = 0;
    }
    std::uint64_t hash_ = 14695981039346656037ull;
    std::uint64_t word_ = 0;
    int filled_ = 0;
};

class Writer {
public:
    explicit Writer(std::size_t size) { bytes_.reserve(size); }
    template <typename T>
    void Put(const T& value) {
        PutBytes(&value, sizeof value);
    }
    void PutBytes(const void* bytes, std::size_t size) {
        const auto* p = static_cast<const std::byte*>(bytes);
        bytes_.insert(bytes_.end(), p, p + size);
        checksum_.Add(bytes, size);
    }
    // The checksum is appended straight to bytes_, since it covers what comes before it and not
    // itself. The buffer is moved out, so the writer is done after this.
    std::vector<std::byte> Finish() {
        const std::uint64_t sum = checksum_.Value();
        const auto* p = reinterpret_cast<const std::byte*>(&sum);
        bytes_.insert(bytes_.end(), p, p + sizeof sum);
        return std::move(bytes_);
    }

private:
    std::vector<std::byte> bytes_;
    Checksum checksum_;
};

class Reader {
public:
    explicit Reader(std::ifstream& in) : in_(in) {}
    template <typename T>
    bool Get(T& value) {
        return GetBytes(&value, sizeof value);
    }
    bool GetBytes(void* bytes, std::size_t size) {
        if (!in_.read(static_cast<char*>(bytes), static_cast<std::streamsize>(size))) return false;
        checksum_.Add(bytes, size);
        return true;
    }
    std::uint64_t Sum() { return checksum_.Value(); }

private:
    std::ifstream& in_;
    Checksum checksum_;
};

// The exact length of a file for these clips, at one 16-bit sample per frame. One clip named "Tap"
// with 100 frames takes 28 bytes for header and checksum and 4 + 3 + 4 + 8 + 200 = 219 for itself,
// 247 in all.
std::uintmax_t ExpectedSize(const std::vector<Engine::AudioClip>& clips) {
    std::uintmax_t size = kMagic.size() + sizeof(std::uint64_t) + sizeof(std::uint32_t) + sizeof(std::uint64_t);
    for (const auto& clip : clips) {
        size += sizeof(std::uint32_t) + clip.Name().size() + sizeof(std::uint32_t) + sizeof(std::uint64_t) +
                clip.FrameCount() * sizeof(std::int16_t);
    }
    return size;
}

}  // namespace

ClipCacheFile::ReadResult ClipCacheFile::Read(const std::filesystem::path& file, std::uint64_t key,
                                              const std::vector<Engine::AudioClip>& clips, std::string& problem) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        problem = "no cache file";
        return ReadResult::Missing;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "the file cannot be opened";
        return ReadResult::Missing;
    }
    Reader reader(in);
    std::array<char, 8> magic{};
    std::uint64_t fileKey = 0;
    std::uint32_t count = 0;
    if (!reader.GetBytes(magic.data(), magic.size()) ||
        !std::equal(magic.begin(), magic.begin() + kVersionByte, kMagic.begin())) {
        problem = "not a clip cache file";
        return ReadResult::Damaged;
    }
    if (magic[kVersionByte] != kMagic[kVersionByte]) {
        problem = "written by another version of the game";
        return ReadResult::Stale;
    }
    if (!reader.Get(fileKey) || !reader.Get(count)) {
        problem = "not a clip cache file";
        return ReadResult::Damaged;
    }
    if (fileKey != key || count != clips.size()) {
        problem = "made from another sound bank or synthesiser";
        return ReadResult::Stale;
    }
    // The sizes come from the bank, never from the file, so a damaged file cannot make the
    // reader allocate more than the clips themselves need.
    if (size != ExpectedSize(clips)) {
        problem = fmt::format("{} bytes long instead of {}", size, ExpectedSize(clips));
        return ReadResult::Damaged;
    }
    // Samples wait here until the checksum has been compared, so a file found bad at its last
    // bytes has filled no clip.
    std::vector<std::vector<std::int16_t>> samples(clips.size());
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const auto& clip = clips[i];
        std::uint32_t nameLength = 0;
        std::uint32_t rate = 0;
        std::uint64_t frames = 0;
        std::string name;
        // The chain stops at the first mismatch, and the name's length is compared before the
        // string is resized to it.
        bool ok = reader.Get(nameLength) && nameLength == clip.Name().size();
        if (ok) {
            name.resize(nameLength);
            ok = reader.GetBytes(name.data(), nameLength) && name == clip.Name() && reader.Get(rate) &&
                 rate == static_cast<std::uint32_t>(clip.SampleRate()) && reader.Get(frames) &&
                 frames == clip.FrameCount();
        }
        if (ok) {
            samples[i].resize(clip.FrameCount());
            ok = reader.GetBytes(samples[i].data(), samples[i].size() * sizeof(std::int16_t));
        }
        if (!ok) {
            problem = fmt::format("clip {} (\"{}\") does not match the bank", i + 1, clip.Name());
            return ReadResult::Damaged;
        }
    }
    const std::uint64_t sum = reader.Sum();
    std::uint64_t fileSum = 0;
    // Read from the stream and not through reader, because the stored sum is not among the bytes
    // it covers.
    in.read(reinterpret_cast<char*>(&fileSum), sizeof fileSum);
    if (!in || fileSum != sum) {
        problem = "its checksum does not match";
        return ReadResult::Damaged;
    }
    for (std::size_t i = 0; i < clips.size(); ++i) clips[i].Fill(std::move(samples[i]));
    return ReadResult::Read;
}

bool ClipCacheFile::Write(const std::filesystem::path& file, std::uint64_t key,
                          const std::vector<Engine::AudioClip>& clips, std::string& error) {
    Writer writer(ExpectedSize(clips));
    writer.PutBytes(kMagic.data(), kMagic.size());
    writer.Put(key);
    writer.Put(static_cast<std::uint32_t>(clips.size()));
    for (const auto& clip : clips) {
        // A clip without its full samples ends the write here, before ReplaceFile is called, so
        // the file on disk keeps its contents.
        const auto samples = clip.Samples16();
        if (samples.size() != clip.FrameCount() || clip.FrameCount() == 0) {
            error = fmt::format("the clip \"{}\" has no samples", clip.Name());
            return false;
        }
        writer.Put(static_cast<std::uint32_t>(clip.Name().size()));
        writer.PutBytes(clip.Name().data(), clip.Name().size());
        writer.Put(static_cast<std::uint32_t>(clip.SampleRate()));
        writer.Put(static_cast<std::uint64_t>(clip.FrameCount()));
        writer.PutBytes(samples.data(), samples.size() * sizeof(std::int16_t));
    }
    const std::vector<std::byte> bytes = writer.Finish();
    if (const auto failure = Engine::ReplaceFile(file, bytes)) {
        error = fmt::format("{}: {}", failure->file.string(), failure->reason);
        return false;
    }
    return true;
}

}  // namespace Audio
