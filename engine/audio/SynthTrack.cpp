#include "engine/audio/SynthTrack.h"

#include <cmath>

namespace Engine {

namespace {

void AddWrapped(std::vector<float>& loop, const std::vector<float>& sound, std::size_t start, float gain) {
    const std::size_t length = loop.size();
    for (std::size_t i = 0; i < sound.size(); ++i) loop[(start + i) % length] += sound[i] * gain;
}

}  // namespace

std::size_t SynthTrack::LoopFrames(float sampleRate) const {
    const double seconds = bars * beatsPerBar * 60.0 / bpm;
    return static_cast<std::size_t>(std::llround(seconds * sampleRate));
}

std::vector<float> SynthTrack::Render(float sampleRate) const {
    const std::size_t frames = LoopFrames(sampleRate);
    if (frames == 0 || TotalSteps() <= 0) return {};
    // One loop-long buffer for the whole track: every note is added into it as it is made,
    // so the only other memory is the note being made.
    std::vector<float> loop(frames, 0.0f);
    for (std::size_t i = 0; i < voices.size(); ++i) AddVoice(loop, i, sampleRate);
    if (!SynthSound::NormalizePeak(loop, peak)) return {};
    return loop;
}

void SynthTrack::AddVoice(std::vector<float>& loop, std::size_t voiceIndex, float sampleRate) const {
    const std::size_t frames = loop.size();
    const int totalSteps = TotalSteps();
    const double framesPerStep = static_cast<double>(frames) / totalSteps;
    const float stepSeconds = static_cast<float>(framesPerStep / sampleRate);

    const Voice& voice = voices.at(voiceIndex);
    const Instrument& instrument = instruments.at(voice.instrument);
    std::vector<float> drumHit;
    if (!instrument.pitched) {
        SynthLayer::Context context;
        context.sampleRate = sampleRate;
        drumHit = instrument.sound.Mix(context);
    }
    std::size_t sounded = 0;
    for (int repeat = 0; repeat * voice.patternSteps < totalSteps; ++repeat) {
        for (const auto& note : voice.notes) {
            const int step = repeat * voice.patternSteps + note.step;
            const auto start = static_cast<std::size_t>(std::llround(step * framesPerStep));
            const float gain = voice.gain * note.velocity;
            if (!instrument.pitched) {
                ++sounded;
                AddWrapped(loop, drumHit, start, gain);
                continue;
            }
            for (float frequency : note.frequencies) {
                ++sounded;
                SynthLayer::Context context;
                context.sampleRate = sampleRate;
                context.seed = static_cast<std::uint32_t>(voiceIndex * 100000 + sounded);
                context.noteFrequency = frequency;
                context.noteSeconds = note.lengthSteps * stepSeconds;
                AddWrapped(loop, instrument.sound.Mix(context), start, gain);
            }
        }
    }
}

}  // namespace Engine
