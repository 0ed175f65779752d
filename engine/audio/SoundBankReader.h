#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/SynthSound.h"
#include "engine/audio/SynthTrack.h"

namespace Engine {

// Reads the sound bank's data into sound and track descriptions, checking every field.
// A bad file throws DataError naming the file and the path of the field (sounds.Nuke.layers[1].gain).
//
// { "sampleRate": 44100,
//   "sounds": { "<name>": { "peak": 0.8, "layers": [LAYER...], "variants": [{"pitch", "seed", "gain"}...],
//                           "priority": 0-100, "maxCopies": 0-16 (0 no limit), "level": play volume scale,
//                           "duckMusic": seconds the music dips under it } },
//   "tracks": { "<name>": { "bpm", "beatsPerBar", "stepsPerBeat", "bars", "peak",
//                           "instruments": { "<name>": { "pitched": true, "layers": [LAYER...] } },
//                           "voices": [{ "instrument", "gain", "resolution", "pattern" }...] } } }
// A pattern is a text, or a list of texts read one after another (a phrase a line).
// LAYER: "type" tone|noise; tones: "wave" sine|square|saw|triangle, "freq"/"freqEnd" (effects
// and drums) or "ratio" (of the note, pitched instruments), "sweep" exp|linear, "sweepTime",
// "vibratoRate"/"vibratoDepth"; noise: "color" white|pink|brown; both: "start", "duration",
// "gain", "envelope" {attack, decay, sustain, release, curve}, "filters" [{type
// lowpass|highpass|bandpass, cutoff, cutoffEnd, q}], "tremoloRate"/"tremoloDepth", "drive".
// The bank, sounds, tracks, instruments and voices may carry a "comment"; unknown fields are errors.
class SoundBankReader {
public:
    struct Bank {
        int sampleRate = 44100;
        std::vector<std::pair<std::string, SynthSound>> sounds;
        std::vector<std::pair<std::string, SynthTrack>> tracks;
    };

    static Bank Read(const nlohmann::json& data, const std::string& fileName);
};

}  // namespace Engine
