/*
 * Turns a bank's JSON into named clips that can be synthesised at once or later. Describe does the
 * shared work: it reads the data into a recipe, then pairs a pending clip with a render function
 * for each variant and track. The loading functions go on to run all those renders over several
 * threads, while the describing ones stop there. A clip is copied into both the full list and its
 * group or track, and filling happens through further copies, so the design relies on copies of a
 * clip sharing their samples.
 */
#include "engine/audio/SoundBank.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <exception>
#include <fstream>
#include <memory>
#include <thread>

#include "engine/audio/SoundBankReader.h"
#include "engine/scene/DataError.h"

namespace Engine {

namespace {

// Every clip is independent, so a bank made whole spreads them over a few threads.
void RunAll(const std::vector<AudioClip::Render>& jobs, const std::vector<AudioClip>& clips) {
    // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into 1.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::atomic<std::size_t> next{0};
    std::vector<std::exception_ptr> errors(jobs.size());
    auto work = [&] {
        // The atomic counter hands each index to one thread only, so the threads never write to
        // the same error slot and need no lock.
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            try {
                clips[i].Fill(jobs[i]());
            } catch (...) {
                // An exception that escaped a thread would end the program, so it is kept here and
                // the remaining jobs still run.
                errors[i] = std::current_exception();
            }
        }
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too: 3 jobs on 8 allowed threads start 2 more.
    // With no jobs, none start.
    for (unsigned i = 1; i < std::min<std::size_t>(threads, jobs.size()); ++i) pool.emplace_back(work);
    work();
    for (auto& thread : pool) thread.join();
    // Only after every join, since the threads use these locals. The first error in job order is
    // thrown, whichever thread failed first.
    for (const auto& error : errors) {
        if (error) std::rethrow_exception(error);
    }
}

// Passing an earlier result as `hash` continues it, as if the two texts were joined.
std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t hash = 14695981039346656037ull) {
    for (unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    return hash;
}

nlohmann::json ReadJsonFile(const std::string& path) {
    std::ifstream file(path);
    if (!file) throw DataError(path + ": the sound bank file cannot be opened");
    try {
        return nlohmann::json::parse(file);
    } catch (const nlohmann::json::parse_error& error) {
        throw DataError(fmt::format("{}: not valid JSON ({})", path, error.what()));
    }
}

}  // namespace

SoundBank SoundBank::LoadFromFile(const std::string& path) {
    return FromJson(ReadJsonFile(path), path);
}

SoundBank SoundBank::FromJson(const nlohmann::json& data, const std::string& sourceName) {
    SoundBank bank = Describe(data, sourceName);
    bank.MakeAll();
    return bank;
}

SoundBank SoundBank::DescribeFile(const std::string& path) {
    return Describe(ReadJsonFile(path), path);
}

SoundBank SoundBank::Describe(const nlohmann::json& data, const std::string& sourceName) {
    const auto recipe = std::make_shared<const SoundBankReader::Bank>(SoundBankReader::Read(data, sourceName));
    const int sampleRate = recipe->sampleRate;
    const auto rate = static_cast<float>(sampleRate);

    SoundBank result;
    result.sampleRate_ = sampleRate;
    // dump() writes the parsed data back in one compact form with sorted keys, so spacing and key
    // order in the file do not alter the key.
    result.key_ = Fnv1a(data.dump(), Fnv1a(fmt::format("synthesiser {};", SynthesiserVersion)));
    auto add = [&result, sampleRate](std::string name, std::size_t frames, AudioClip::Render render,
                                     AudioClip::Voicing voicing) {
        // `render` is passed here unmoved because renders_ takes it two lines below; both lists
        // grow together, which keeps their indices matched.
        AudioClip clip = AudioClip::Pending(std::move(name), frames, sampleRate, render, std::move(voicing));
        result.allClips_.push_back(clip);
        result.renders_.push_back(std::move(render));
        return clip;
    };
    for (std::size_t s = 0; s < recipe->sounds.size(); ++s) {
        const auto& [name, sound] = recipe->sounds[s];
        auto& group = result.groups_[name];
        const AudioClip::Voicing voicing{name, sound.priority, sound.maxCopies, sound.level, sound.duckMusic};
        for (std::size_t v = 0; v < sound.variants.size(); ++v) {
            // The frame count is worked out without rendering. The render function may run long
            // after this call returns, so it shares ownership of the recipe and finds its variant
            // by index.
            group.push_back(add(
                fmt::format("{} {}", name, v + 1), sound.VariantFrames(rate, sound.variants[v]),
                [recipe, s, v, rate, sourceName] {
                    const auto& [soundName, sound] = recipe->sounds[s];
                    std::vector<float> samples = sound.RenderVariant(rate, sound.variants[v]);
                    if (samples.empty()) {
                        throw DataError(
                            fmt::format("{}, sound \"{}\", variant {}: renders silent", sourceName, soundName, v + 1));
                    }
                    return samples;
                },
                voicing));
        }
    }
    for (std::size_t t = 0; t < recipe->tracks.size(); ++t) {
        const auto& [name, track] = recipe->tracks[t];
        result.tracks_.emplace(
            name, add(
                      name, track.LoopFrames(rate),
                      [recipe, t, rate, sourceName] {
                          const auto& [trackName, track] = recipe->tracks[t];
                          std::vector<float> loop = track.Render(rate);
                          if (loop.empty())
                              throw DataError(fmt::format("{}, track \"{}\": renders silent", sourceName, trackName));
                          return loop;
                      },
                      AudioClip::Voicing{}));
    }
    return result;
}

void SoundBank::MakeAll() const {
    // Music tracks are the longest jobs, so they start first.
    std::vector<AudioClip::Render> jobs(renders_.rbegin(), renders_.rend());
    std::vector<AudioClip> clips(allClips_.rbegin(), allClips_.rend());
    RunAll(jobs, clips);
}

const std::vector<AudioClip>& SoundBank::Group(const std::string& name) const {
    // Gives unknown names something lasting to refer to, as the function returns a reference.
    static const std::vector<AudioClip> none;
    const auto found = groups_.find(name);
    return found == groups_.end() ? none : found->second;
}

const AudioClip* SoundBank::Track(const std::string& name) const {
    const auto found = tracks_.find(name);
    // Points into the bank's own map, so it must not outlive the bank.
    return found == tracks_.end() ? nullptr : &found->second;
}

std::vector<std::string> SoundBank::GroupNames() const {
    std::vector<std::string> names;
    for (const auto& [name, group] : groups_) names.push_back(name);
    return names;
}

std::vector<std::string> SoundBank::TrackNames() const {
    std::vector<std::string> names;
    for (const auto& [name, clip] : tracks_) names.push_back(name);
    return names;
}

}  // namespace Engine
