/*
 * Reads each sound bank once per path, looks up its clips by name and remembers the order in which
 * they were named. Clips and Track record what they hand out, and the background maker is given
 * NamedAt to ask for that order. One mutex guards the banks and the naming lists; it is not
 * recursive, so Bank has to return before Named is called.
 */
#include "game/Audio/SoundBankCache.h"

#include <fmt/format.h>

#include <charconv>
#include <map>
#include <mutex>
#include <optional>
#include <set>

#include "engine/audio/SoundBank.h"
#include "engine/scene/DataError.h"
#include "engine/scene/Template.h"

namespace Audio {

namespace {

std::mutex cacheMutex;
std::map<std::string, std::shared_ptr<const Engine::SoundBank>> banksByPath;
// Every clip data files have named, in the order they were first named.
std::vector<Engine::AudioClip> namedOrder;
std::set<std::uint64_t> namedIds;
std::unique_ptr<BankClipMaker> maker;

// namedIds lets a clip in once by its Id, and namedOrder only grows, so an index keeps meaning the
// same clip.
void Named(const std::vector<Engine::AudioClip>& clips) {
    std::lock_guard lock(cacheMutex);
    for (const auto& clip : clips) {
        if (namedIds.insert(clip.Id()).second) namedOrder.push_back(clip);
    }
}

// Returns a copy made under the lock, since a later push_back may move the vector's elements. None
// means that fewer clips have been named so far.
std::optional<Engine::AudioClip> NamedAt(std::size_t index) {
    std::lock_guard lock(cacheMutex);
    if (index >= namedOrder.size()) return std::nullopt;
    return namedOrder[index];
}

// "Rifleman 2" → take 2 of "Rifleman"; none when the reference does not end in a number.
std::optional<std::pair<std::string, std::size_t>> SplitTake(const std::string& reference) {
    // The last space splits, so "Heavy Gun 12" gives take 12 of "Heavy Gun". "Gun 2b", "Gun -1"
    // and a number too large give none.
    const auto space = reference.rfind(' ');
    if (space == std::string::npos || space + 1 == reference.size()) return std::nullopt;
    std::size_t take = 0;
    const char* first = reference.data() + space + 1;
    const char* last = reference.data() + reference.size();
    const auto [end, error] = std::from_chars(first, last, take);
    if (error != std::errc() || end != last) return std::nullopt;
    return std::pair{reference.substr(0, space), take};
}

}  // namespace

std::shared_ptr<const Engine::SoundBank> SoundBankCache::Bank() {
    const std::string path = Engine::Assets::Resolve(BankFile).string();
    std::lock_guard lock(cacheMutex);
    auto& slot = banksByPath[path];
    // Read under the lock, so callers arriving together read the file once. If reading throws, the
    // slot stays null and the next call tries again.
    if (!slot) slot = std::make_shared<const Engine::SoundBank>(Engine::SoundBank::DescribeFile(path));
    return slot;
}

void SoundBankCache::StartMaking(const std::filesystem::path& cacheFile) {
    StopMaking();
    auto bank = Bank();
    maker = std::make_unique<BankClipMaker>(std::move(bank), cacheFile, NamedAt);
}

BankClipMaker::Outcome SoundBankCache::WaitForMaking() {
    return maker ? maker->Wait() : BankClipMaker::Outcome::Stopped;
}

void SoundBankCache::StopMaking() {
    maker.reset();
}

std::vector<Engine::AudioClip> SoundBankCache::Clips(const std::string& reference) {
    std::vector<Engine::AudioClip> clips = FindClips(reference);
    Named(clips);
    return clips;
}

std::vector<Engine::AudioClip> SoundBankCache::FindClips(const std::string& reference) {
    const auto bank = Bank();
    // The whole reference goes first, so a group whose own name ends in a number is found as
    // itself.
    if (bank->HasGroup(reference)) return bank->Group(reference);
    if (const auto take = SplitTake(reference); take && bank->HasGroup(take->first)) {
        const auto& group = bank->Group(take->first);
        // Takes count from 1: "Rifleman 2" is element 1, and with three takes both 0 and 4 throw.
        if (take->second >= 1 && take->second <= group.size()) return {group[take->second - 1]};
        throw Engine::DataError(
            fmt::format("the sound \"{}\" has takes 1 to {}, not {}", take->first, group.size(), take->second));
    }
    throw Engine::DataError(fmt::format("the sound bank has no sound \"{}\"", reference));
}

Engine::AudioClip SoundBankCache::Track(const std::string& name) {
    const auto bank = Bank();
    if (const Engine::AudioClip* track = bank->Track(name)) {
        Named({*track});
        return *track;
    }
    throw Engine::DataError(fmt::format("the sound bank has no track \"{}\"", name));
}

}  // namespace Audio
