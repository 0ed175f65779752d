#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/SynthSound.h"

namespace Engine {

// A looping piece of music written as step patterns for a few instruments. The loop is a
// whole number of samples, and whatever still sounds at its end (a pad's release, a
// cymbal) is mixed back into its start, so the loop plays on without a seam.
struct SynthTrack {
    struct Instrument {
        SynthSound sound;
        bool pitched = true;  // false: a drum, the same hit at every note
    };
    struct Note {
        int step = 0;
        int lengthSteps = 1;
        std::vector<float> frequencies;  // several make a chord; empty for drums
        float velocity = 1.0f;
    };
    struct Voice {
        std::string instrument;
        float gain = 1.0f;
        int patternSteps = 0;  // the notes repeat with this period over the loop
        std::vector<Note> notes;
    };

    float bpm = 120.0f;
    int beatsPerBar = 4;
    int stepsPerBeat = 4;
    int bars = 4;
    float peak = 0.6f;
    std::map<std::string, Instrument> instruments;
    std::vector<Voice> voices;

    int TotalSteps() const { return bars * beatsPerBar * stepsPerBeat; }
    std::size_t LoopFrames(float sampleRate) const;
    // The loop levelled to `peak`; empty when nothing in it is audible. A note that comes
    // back (the same instrument, pitch and length) is made once and copied in again.
    std::vector<float> Render(float sampleRate) const;
};

}  // namespace Engine
