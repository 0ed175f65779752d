/*
 * Builds the clip library by parsing JSON, having SoundBankReader::Read check it, and rendering
 * the resulting descriptions to samples. FromJson works in three phases: it sizes an output buffer
 * for each job, runs the jobs on several threads, then assembles clips and mixes tracks on the
 * calling thread. Each job writes only its own buffer, so the buffers need no lock. The finished
 * bank answers lookups from two maps.
 */
#include "engine/audio/SoundBank.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <exception>
#include <fstream>
#include <functional>
#include <thread>

#include "engine/audio/SoundBankReader.h"
#include "engine/scene/DataError.h"

namespace Engine {

namespace {

// A music voice with notes is rendered in this many slices of its notes, side by side
// (drum voices are quick in one piece).
constexpr std::size_t kPartsPerPitchedVoice = 4;

// Every clip is independent, so start-up spreads them over a few threads.
void RunAll(const std::vector<std::function<void()>>& jobs) {
    // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into 1.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::atomic<std::size_t> next{0};
    std::vector<std::exception_ptr> errors(jobs.size());
    auto work = [&] {
        // The atomic next++ hands each index to exactly one thread, so a long job holds up only
        // the thread running it.
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            try {
                jobs[i]();
            } catch (...) {
                // An exception leaving a thread's function would end the program, so it is parked
                // in the job's own slot and the other jobs still run.
                errors[i] = std::current_exception();
            }
        }
    };
    std::vector<std::thread> pool;
    // The calling thread works too, so the pool is one smaller: 8 threads and 3 jobs start 2 here.
    for (unsigned i = 1; i < std::min<std::size_t>(threads, jobs.size()); ++i) pool.emplace_back(work);
    work();
    for (auto& thread : pool) thread.join();
    // Scanned in job order after the joins, so the error reported is the earliest job's, whichever
    // thread failed first.
    for (const auto& error : errors) {
        if (error) std::rethrow_exception(error);
    }
}

}  // namespace

SoundBank SoundBank::LoadFromFile(const std::string& path) {
    std::ifstream file(path);
    if (!file) throw DataError(path + ": the sound bank file cannot be opened");
    nlohmann::json data;
    try {
        data = nlohmann::json::parse(file);
    } catch (const nlohmann::json::parse_error& error) {
        throw DataError(fmt::format("{}: not valid JSON ({})", path, error.what()));
    }
    return FromJson(data, path);
}

SoundBank SoundBank::FromJson(const nlohmann::json& data, const std::string& sourceName) {
    const SoundBankReader::Bank bank = SoundBankReader::Read(data, sourceName);
    const auto rate = static_cast<float>(bank.sampleRate);

    // Indexed by sound, variant and sample; voiceSamples by track, slice and sample. Jobs hold
    // references to the inner vectors, so the levels above them must be sized before a job is
    // queued and not resized after.
    std::vector<std::vector<std::vector<float>>> effectSamples(bank.sounds.size());
    std::vector<std::vector<std::vector<float>>> voiceSamples(bank.tracks.size());
    std::vector<std::function<void()>> jobs;
    // Music voices are the longest jobs, so they start first.
    for (std::size_t t = 0; t < bank.tracks.size(); ++t) {
        const SynthTrack& track = bank.tracks[t].second;
        auto partsOf = [&track](std::size_t voice) {
            return track.instruments.at(track.voices[voice].instrument).pitched ? kPartsPerPitchedVoice : 1;
        };
        std::size_t slices = 0;
        // One pitched and one unpitched voice need 4 + 1 = 5 slices, numbered on from voice to
        // voice.
        for (std::size_t v = 0; v < track.voices.size(); ++v) slices += partsOf(v);
        voiceSamples[t].resize(slices);
        std::size_t slice = 0;
        for (std::size_t v = 0; v < track.voices.size(); ++v) {
            const std::size_t parts = partsOf(v);
            for (std::size_t part = 0; part < parts; ++part) {
                // Counters are captured by value because they change before the job runs; the
                // references point into bank and voiceSamples, which outlive RunAll.
                jobs.push_back([&out = voiceSamples[t][slice++], &track = bank.tracks[t].second, v, part, parts, rate] {
                    out = track.RenderVoice(v, rate, part, parts);
                });
            }
        }
    }
    for (std::size_t s = 0; s < bank.sounds.size(); ++s) {
        const SynthSound& sound = bank.sounds[s].second;
        effectSamples[s].resize(sound.variants.size());
        for (std::size_t v = 0; v < sound.variants.size(); ++v) {
            jobs.push_back([&out = effectSamples[s][v], &sound = bank.sounds[s].second, &name = bank.sounds[s].first, &sourceName, v, rate] {
                out = sound.RenderVariant(rate, sound.variants[v]);
                if (out.empty()) {
                    throw DataError(fmt::format("{}, sound \"{}\", variant {}: renders silent", sourceName, name, v + 1));
                }
            });
        }
    }
    RunAll(jobs);

    SoundBank result;
    result.sampleRate_ = bank.sampleRate;
    for (std::size_t s = 0; s < bank.sounds.size(); ++s) {
        auto& group = result.groups_[bank.sounds[s].first];
        for (std::size_t v = 0; v < effectSamples[s].size(); ++v) {
            group.emplace_back(fmt::format("{} {}", bank.sounds[s].first, v + 1), std::move(effectSamples[s][v]),
                               bank.sampleRate);
        }
    }
    for (std::size_t t = 0; t < bank.tracks.size(); ++t) {
        const auto& [name, track] = bank.tracks[t];
        // Mixing needs all the slices of the track, so it waits until RunAll has returned.
        std::vector<float> loop = track.MixVoices(voiceSamples[t]);
        if (loop.empty()) throw DataError(fmt::format("{}, track \"{}\": renders silent", sourceName, name));
        result.tracks_.emplace(name, AudioClip(name, std::move(loop), bank.sampleRate));
    }
    return result;
}

const std::vector<AudioClip>& SoundBank::Group(const std::string& name) const {
    // One shared empty list gives unknown names something to refer to after the return.
    static const std::vector<AudioClip> none;
    const auto found = groups_.find(name);
    return found == groups_.end() ? none : found->second;
}

const AudioClip* SoundBank::Track(const std::string& name) const {
    const auto found = tracks_.find(name);
    // The pointer refers to the clip inside the map, so it must not outlive the bank.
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
