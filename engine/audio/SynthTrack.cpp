#include "engine/audio/SynthTrack.h"

#include <cmath>
#include <map>
#include <string>
#include <tuple>

namespace Engine {

namespace {

void AddWrapped(std::vector<float>& loop, const std::vector<float>& sound, std::size_t start, float gain) {
    const std::size_t length = loop.size();
    std::size_t at = start % length;
    for (float sample : sound) {
        loop[at] += sample * gain;
        if (++at == length) at = 0;
    }
}

// Long tracks repeat their bars with small changes, so most notes come back many times;
// each different one is synthesised once. A drum is one hit whatever the note.
class NoteMaker {
public:
    NoteMaker(const SynthTrack& track, float sampleRate, float stepSeconds)
        : track_(track), sampleRate_(sampleRate), stepSeconds_(stepSeconds) {}

    const std::vector<float>& Note(const std::string& instrumentName, float frequency, int lengthSteps,
                                   std::uint32_t seed) {
        const SynthTrack::Instrument& instrument = track_.instruments.at(instrumentName);
        if (!instrument.pitched) {
            frequency = 0.0f;
            lengthSteps = 0;
        }
        auto [found, isNew] = made_.try_emplace(Key{instrumentName, frequency, lengthSteps});
        if (isNew) {
            SynthLayer::Context context;
            context.sampleRate = sampleRate_;
            if (instrument.pitched) {
                context.seed = seed;
                context.noteFrequency = frequency;
                context.noteSeconds = lengthSteps * stepSeconds_;
            }
            found->second = instrument.sound.Mix(context);
        }
        return found->second;
    }

    // Lets go of the instrument's notes, once no voice left to play asks for them.
    void Forget(const std::string& instrumentName) {
        std::erase_if(made_, [&](const auto& made) { return std::get<0>(made.first) == instrumentName; });
    }

private:
    using Key = std::tuple<std::string, float, int>;
    const SynthTrack& track_;
    float sampleRate_;
    float stepSeconds_;
    std::map<Key, std::vector<float>> made_;
};

}  // namespace

std::size_t SynthTrack::LoopFrames(float sampleRate) const {
    // Four bars of four beats at 120 bpm last 8 seconds, or 352800 frames at 44100 Hz.
    const double seconds = bars * beatsPerBar * 60.0 / bpm;
    return static_cast<std::size_t>(std::llround(seconds * sampleRate));
}

std::vector<float> SynthTrack::Render(float sampleRate) const {
    const std::size_t frames = LoopFrames(sampleRate);
    const int totalSteps = TotalSteps();
    if (frames == 0 || totalSteps <= 0) return {};
    const double framesPerStep = static_cast<double>(frames) / totalSteps;
    NoteMaker maker(*this, sampleRate, static_cast<float>(framesPerStep / sampleRate));
    // One loop-long buffer for the whole track: every note is added into it where it sounds,
    // and whatever rings past the loop's end wraps into its start.
    std::vector<float> loop(frames, 0.0f);
    // The notes of an instrument are kept only until the last voice that plays it is done.
    std::map<std::string, std::size_t> lastVoiceOf;
    for (std::size_t v = 0; v < voices.size(); ++v) lastVoiceOf[voices[v].instrument] = v;
    for (std::size_t v = 0; v < voices.size(); ++v) {
        const Voice& voice = voices[v];
        std::uint32_t sounded = 0;
        for (int repeat = 0; repeat * voice.patternSteps < totalSteps; ++repeat) {
            for (const auto& note : voice.notes) {
                const int step = repeat * voice.patternSteps + note.step;
                const auto start = static_cast<std::size_t>(std::llround(step * framesPerStep));
                const float gain = voice.gain * note.velocity;
                if (note.frequencies.empty()) {
                    AddWrapped(loop, maker.Note(voice.instrument, 0.0f, 0, 0), start, gain);
                    continue;
                }
                for (float frequency : note.frequencies) {
                    const auto seed = static_cast<std::uint32_t>(v * 100000) + ++sounded;
                    AddWrapped(loop, maker.Note(voice.instrument, frequency, note.lengthSteps, seed), start, gain);
                }
            }
        }
        if (lastVoiceOf[voice.instrument] == v) maker.Forget(voice.instrument);
    }
    if (!SynthSound::NormalizePeak(loop, peak)) return {};
    return loop;
}

}  // namespace Engine
