/*
 * Turns the bank's JSON into checked sound and track recipes, failing at the first problem with
 * the path of the field at fault. Read walks down from the bank through sounds or tracks to
 * layers, filters and notes, with one small reader for each kind of object. They all share one
 * context, whose field path grows on the way down and shrinks on the way back. Order matters
 * inside several readers, because a field read early decides which later ones are allowed or how
 * they are understood.
 */
#include "engine/audio/SoundBankReader.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <sstream>

#include "engine/scene/DataError.h"
#include "engine/scene/Fields.h"

namespace Engine {

namespace {

using nlohmann::json;

constexpr float kLongestSeconds = 60.0f;
constexpr Limits kTime = Between(0.0, kLongestSeconds);
constexpr Limits kFrequency = Between(10.0, 20000.0);

// Reads one object of the bank through the fields that `visit` names; any other field is an
// error. Every failure names the file and the field's path (`sounds.Nuke.layers[1].gain`).
template <class Visit>
void ReadFields(const json& object, ReadContext& ctx, Visit visit) {
    if (!object.is_object()) ctx.Fail("expected an object");
    // The reader notes which fields `visit` asks for, so the check for leftovers has to come last.
    JsonFieldReader reader(object, ctx);
    visit(reader);
    reader.CheckAllUsed();
}

// Runs `read` with the context's field one step deeper: a named entry or a list's index.
template <class Read>
auto Within(ReadContext& ctx, const std::string& part, Read read) {
    // The path is put back only when `read` returns; after a throw it stays deep, which does no
    // harm because the error ends the whole read. `read` must return a value, as its result is
    // stored.
    const std::string outer = ctx.field;
    // An index joins directly and a name joins with a dot: "voices" and "[0]" give "voices[0]",
    // and then "pattern" gives "voices[0].pattern".
    ctx.field = outer.empty() ? part : part.starts_with('[') ? outer + part : outer + "." + part;
    auto result = read();
    ctx.field = outer;
    return result;
}

[[noreturn]] void FailField(const ReadContext& ctx, const char* key, const std::string& problem) {
    // A copy, so the longer path never gets into the shared context.
    ReadPlace where = ctx;
    where.field = ctx.field + "." + key;
    where.Fail(problem);
}

template <typename Choice>
Choice Pick(const std::string& word, ReadContext& ctx, std::initializer_list<std::pair<const char*, Choice>> choices) {
    // Collects the names passed over on the way, so by the time nothing has matched the message
    // can list every choice.
    std::string names;
    for (const auto& [name, choice] : choices) {
        if (word == name) return choice;
        names += names.empty() ? name : std::string(", ") + name;
    }
    // Fail throws, which is why no value is returned after it.
    ctx.Fail(fmt::format("unknown value \"{}\" (expected one of: {})", word, names));
}

// A text field that names one of the choices.
template <typename Choice>
void VisitChoice(FieldVisitor& v, std::string_view key, Choice& value,
                 std::initializer_list<std::pair<const char*, Choice>> choices) {
    v.Visit(
        key,
        [&value, choices](const json& j, ReadContext& ctx) {
            std::string word;
            // Reads the value as text first, so the choices are only ever compared with a string.
            ReadField(j, word, ctx);
            value = Pick<Choice>(word, ctx, choices);
        },
        [] { return json(); });
}

Envelope ReadEnvelope(const json& object, ReadContext& ctx) {
    Envelope envelope;
    ReadFields(object, ctx, [&](FieldVisitor& v) {
        v("attack", envelope.attack, kTime);
        v("decay", envelope.decay, kTime);
        v("sustain", envelope.sustain, Share);
        v("release", envelope.release, kTime);
        v("curve", envelope.curve, Between(0.5, 8.0));
    });
    return envelope;
}

SynthLayer::Filter ReadFilter(const json& object, ReadContext& ctx) {
    SynthLayer::Filter filter;
    ReadFields(object, ctx, [&](FieldVisitor& v) {
        v.Require({"type", "cutoff"});
        VisitChoice<Biquad::Kind>(v, "type", filter.kind,
                                  {{"lowpass", Biquad::Kind::LowPass},
                                   {"highpass", Biquad::Kind::HighPass},
                                   {"bandpass", Biquad::Kind::BandPass}});
        v("cutoff", filter.cutoff, kFrequency);
        v("cutoffEnd", filter.cutoffEnd, kFrequency);
        v("q", filter.q, Between(0.1, 30.0));
    });
    return filter;
}

// Decides which pitch fields a layer may have. Sounds and unpitched instruments use Effect, where
// a tone names its own frequency; in a pitched instrument the pattern's notes supply it.
enum class LayerUse { Effect, PitchedInstrument };

SynthLayer ReadLayer(const json& object, ReadContext& ctx, LayerUse use) {
    SynthLayer layer;
    ReadFields(object, ctx, [&](FieldVisitor& v) {
        v.Require({"type"});
        VisitChoice<SynthLayer::Source>(v, "type", layer.source,
                                        {{"tone", SynthLayer::Source::Tone}, {"noise", SynthLayer::Source::Noise}});
        // Valid only once "type" has been read just above; everything below branches on it.
        const bool tone = layer.source == SynthLayer::Source::Tone;
        // These keys would be refused as unknown anyway; checking them by name gives an error that
        // tells the reason.
        for (const char* key :
             {"wave", "freq", "freqEnd", "ratio", "sweep", "sweepTime", "vibratoRate", "vibratoDepth"}) {
            if (!tone && object.contains(key)) FailField(ctx, key, "only tone layers have it");
        }
        if (tone && object.contains("color")) FailField(ctx, "color", "only noise layers have it");

        if (tone) {
            v.Require({"wave"});
            VisitChoice<SynthLayer::Wave>(v, "wave", layer.wave,
                                          {{"sine", SynthLayer::Wave::Sine},
                                           {"square", SynthLayer::Wave::Square},
                                           {"saw", SynthLayer::Wave::Saw},
                                           {"triangle", SynthLayer::Wave::Triangle}});
            if (use == LayerUse::PitchedInstrument) {
                for (const char* key : {"freq", "freqEnd"}) {
                    if (object.contains(key)) FailField(ctx, key, "an instrument plays its notes; use \"ratio\"");
                }
                // A ratio instead of a frequency: relative to the note played, 2 is an octave
                // above and 0.5 an octave below.
                v("ratio", layer.ratio, Between(0.125, 16.0));
            } else {
                if (object.contains("ratio")) FailField(ctx, "ratio", "only instruments of a track have it");
                v.Require({"freq"});
                v("freq", layer.frequency, kFrequency);
                v("freqEnd", layer.frequencyEnd, kFrequency);
            }
            VisitChoice<SynthLayer::Sweep>(
                v, "sweep", layer.sweep,
                {{"exp", SynthLayer::Sweep::Exponential}, {"linear", SynthLayer::Sweep::Linear}});
            v("sweepTime", layer.sweepTime, Between(0.001, kLongestSeconds));
            v("vibratoRate", layer.vibratoRate, Between(0.0, 200.0));
            v("vibratoDepth", layer.vibratoDepth, Between(0.0, 24.0));
        } else {
            VisitChoice<NoiseGenerator::Color>(v, "color", layer.color,
                                               {{"white", NoiseGenerator::Color::White},
                                                {"pink", NoiseGenerator::Color::Pink},
                                                {"brown", NoiseGenerator::Color::Brown}});
        }

        // Only effects must give a length, since notes in a pattern carry their own in steps.
        if (use == LayerUse::Effect) v.Require({"duration"});
        v("start", layer.start, kTime);
        v("duration", layer.duration, Between(0.001, kLongestSeconds));
        v("gain", layer.gain, Between(0.0, 4.0));
        v.Visit(
            "envelope", [&](const json& j, ReadContext& at) { layer.envelope = ReadEnvelope(j, at); },
            [] { return json(); });
        v.Visit(
            "filters",
            [&](const json& filters, ReadContext& at) {
                if (!filters.is_array()) at.Fail("expected a list");
                for (std::size_t i = 0; i < filters.size(); ++i) {
                    // Filters are kept in the order of the list, and each is read with its index
                    // in the path, as in "filters[0]".
                    layer.filters.push_back(
                        Within(at, fmt::format("[{}]", i), [&] { return ReadFilter(filters[i], at); }));
                }
            },
            [] { return json(); });
        v("tremoloRate", layer.tremoloRate, Between(0.0, 200.0));
        v("tremoloDepth", layer.tremoloDepth, Share);
        v("drive", layer.drive, Between(0.0, 50.0));
    });
    return layer;
}

// The "layers" field: a list of at least one layer.
void VisitLayers(FieldVisitor& v, std::vector<SynthLayer>& result, LayerUse use) {
    v.Require({"layers"});
    v.Visit(
        "layers",
        [&result, use](const json& layers, ReadContext& ctx) {
            // An empty list is refused as well as a missing one, so every sound and instrument has
            // something to play.
            if (!layers.is_array() || layers.empty()) ctx.Fail("expected a list of at least one layer");
            for (std::size_t i = 0; i < layers.size(); ++i) {
                result.push_back(Within(ctx, fmt::format("[{}]", i), [&] { return ReadLayer(layers[i], ctx, use); }));
            }
        },
        [] { return json(); });
}

SynthSound::Variant ReadVariant(const json& object, ReadContext& ctx) {
    SynthSound::Variant variant;
    ReadFields(object, ctx, [&](FieldVisitor& v) {
        v("pitch", variant.pitch, Between(0.25, 4.0));
        v("seed", variant.seed, Between(0, 1 << 30));
        v("gain", variant.gain, Between(0.05, 1.0));
    });
    return variant;
}

SynthSound ReadSound(const json& object, ReadContext& ctx) {
    SynthSound sound;
    // Read and then dropped: naming the field here is what lets a file carry comments without
    // failing the check for unknown fields.
    std::string comment;
    ReadFields(object, ctx, [&](FieldVisitor& v) {
        v("comment", comment);
        v("peak", sound.peak, Between(0.01, 0.99));
        v("priority", sound.priority, Between(0, 100));
        v("maxCopies", sound.maxCopies, Between(0, 16));
        v("level", sound.level, Between(0.05, 4.0));
        v("duckMusic", sound.duckMusic, Between(0.0, 10.0));
        // Always as Effect, so a sound that uses "ratio" is refused and its tones must give
        // "freq".
        VisitLayers(v, sound.layers, LayerUse::Effect);
        v.Visit(
            "variants",
            [&](const json& variants, ReadContext& at) {
                if (!variants.is_array() || variants.empty()) at.Fail("expected a list of at least one variant");
                for (std::size_t i = 0; i < variants.size(); ++i) {
                    sound.variants.push_back(
                        Within(at, fmt::format("[{}]", i), [&] { return ReadVariant(variants[i], at); }));
                }
            },
            [] { return json(); });
    });
    // A sound that lists no variants still gets one with default settings, so it yields exactly
    // one clip.
    if (sound.variants.empty()) sound.variants.push_back({});
    return sound;
}

// "A2", "C#3", "Bb-1": a note name, an optional sharp or flat, an octave (A4 = 440 Hz).
std::optional<float> NoteFrequency(const std::string& name) {
    // Counted from C, because octave numbers change at C: A and B, though first in the alphabet,
    // are the highest two.
    static const int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    // The shortest name is a letter and a digit. This check also makes the reads of name[0] and
    // name[1] valid.
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    int semitone = kSemitones[name[0] - 'A'];
    std::size_t at = 1;
    if (name[at] == '#') {
        ++semitone;
        ++at;
    } else if (name[at] == 'b') {
        --semitone;
        ++at;
    }
    const std::string octaveText = name.substr(at);
    // At most a minus sign and one digit, so octaves run from -9 to 9; "10" and a lone "-" are
    // both turned away below.
    if (octaveText.empty() || octaveText.size() > 2) return std::nullopt;
    const bool negative = octaveText[0] == '-';
    const std::string digits = negative ? octaveText.substr(1) : octaveText;
    // The cast matters because isdigit is undefined for negative char values, which non-ASCII text
    // can produce.
    if (digits.size() != 1 || !std::isdigit(static_cast<unsigned char>(digits[0]))) return std::nullopt;
    const int octave = (digits[0] - '0') * (negative ? -1 : 1);
    // A4 is (4 + 1) * 12 + 9 = 69, giving 440 Hz; A2 is 45, two octaves lower, giving 110 Hz.
    // "Cb4" has semitone -1 and lands on 59, the same as B3.
    const int midi = (octave + 1) * 12 + semitone;
    return 440.0f * std::exp2((midi - 69) / 12.0f);
}

std::vector<std::string> Tokens(const std::string& pattern) {
    std::istringstream words(pattern);
    std::vector<std::string> tokens;
    for (std::string word; words >> word;) {
        // Bar marks are dropped here, so they take no time and do not count in the step numbers of
        // error messages. They need spaces around them: "A2|" stays one token and fails as a note.
        if (word != "|") tokens.push_back(word);
    }
    return tokens;
}

// A pattern is one token a step (or `resolution` steps): "." rest, "-" hold the note
// before, a note or chord ("A2", "A2+C3+E3") for instruments, "X" (full) or "x" (soft)
// for drums. Bars may be split by "|" for reading.
std::vector<SynthTrack::Note> ReadPattern(const std::string& pattern, int resolution, bool pitched, ReadContext& ctx) {
    std::vector<SynthTrack::Note> notes;
    bool sounding = false;
    const auto tokens = Tokens(pattern);
    // Also keeps the pattern's length above zero, which ReadVoice needs when it divides by it.
    if (tokens.empty()) ctx.Fail("the pattern has no steps");
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::string& token = tokens[i];
        // The start in track steps, while errors count tokens from 1: with resolution 4 the third
        // token starts at step 8 and is reported as step 3.
        const int step = static_cast<int>(i) * resolution;
        const auto fail = [&](const std::string& problem) {
            ctx.Fail(fmt::format("step {} \"{}\": {}", i + 1, token, problem));
        };
        if (token == ".") {
            // A rest ends the note, so a hold straight after it is an error and cannot stretch the
            // note across the gap.
            sounding = false;
        } else if (token == "-") {
            if (!sounding) fail("a hold with no note before it");
            // `sounding` guarantees that a last note exists. With resolution 2, "A2 - - ." makes
            // one note at step 0 that is 2 + 2 + 2 = 6 steps long.
            notes.back().lengthSteps += resolution;
        } else if (!pitched) {
            if (token != "X" && token != "x") fail("a drum step is X, x, . or -");
            // Drum notes have no frequencies; the last value is the strength, full for X and 0.6
            // for x.
            notes.push_back({step, resolution, {}, token == "X" ? 1.0f : 0.6f});
            sounding = true;
        } else {
            SynthTrack::Note note{step, resolution, {}, 1.0f};
            std::istringstream parts(token);
            // A chord becomes one note with several frequencies, so a hold after it lengthens all
            // of them together.
            for (std::string name; std::getline(parts, name, '+');) {
                auto frequency = NoteFrequency(name);
                if (!frequency) fail(fmt::format("\"{}\" is not a note (like A2, C#3, Bb4)", name));
                note.frequencies.push_back(*frequency);
            }
            notes.push_back(std::move(note));
            sounding = true;
        }
    }
    return notes;
}

SynthTrack::Instrument ReadInstrument(const json& object, ReadContext& ctx) {
    SynthTrack::Instrument instrument;
    std::string comment;
    ReadFields(object, ctx, [&](FieldVisitor& v) {
        v("comment", comment);
        v("pitched", instrument.pitched);
        // "pitched" has to be read before this line, because it decides which fields the layers
        // may have.
        VisitLayers(v, instrument.sound.layers, instrument.pitched ? LayerUse::PitchedInstrument : LayerUse::Effect);
    });
    return instrument;
}

// A long pattern may be a list of texts (a phrase a line), read as one.
std::string PatternText(const json& value, ReadContext& ctx) {
    if (value.is_string()) return value.get<std::string>();
    if (!value.is_array()) ctx.Fail("expected text or a list of texts");
    std::string text;
    for (const json& line : value) {
        if (!line.is_string()) ctx.Fail("expected text or a list of texts");
        // The added space keeps the last token of one line from merging with the first of the
        // next.
        text += line.get<std::string>() + " ";
    }
    return text;
}

SynthTrack::Voice ReadVoice(const json& object, ReadContext& ctx, const SynthTrack& track) {
    SynthTrack::Voice voice;
    std::string comment;
    int resolution = 1;
    std::string pattern;
    ReadFields(object, ctx, [&](FieldVisitor& v) {
        v.Require({"instrument", "pattern"});
        v("comment", comment);
        // The name is checked while it is read, so the error points at this field and the lookup
        // below is sure to find the instrument.
        v("instrument", voice.instrument, [&track](const std::string& name, ReadContext& at) {
            if (!track.instruments.contains(name)) at.Fail(fmt::format("no instrument \"{}\" in this track", name));
        });
        v("gain", voice.gain, Between(0.0, 4.0));
        v("resolution", resolution, Between(1, 256));
        v.Visit(
            "pattern", [&](const json& j, ReadContext& at) { pattern = PatternText(j, at); }, [] { return json(); });
    });
    // The pattern is only stored as text above and parsed from here on, since its meaning depends
    // on the instrument and the resolution, whatever order the file gives them in.
    const bool pitched = track.instruments.at(voice.instrument).pitched;
    Within(ctx, "pattern", [&] {
        voice.notes = ReadPattern(pattern, resolution, pitched, ctx);
        // Counts rests and holds too, so silence at the end of a pattern is part of its length: 8
        // tokens at resolution 2 make 16 steps.
        voice.patternSteps = static_cast<int>(Tokens(pattern).size()) * resolution;
        // The pattern must repeat a whole number of times in the loop. For 64 steps, a 16-step
        // pattern fits four times, but 24 is refused because 64 % 24 leaves 16.
        if (track.TotalSteps() % voice.patternSteps != 0) {
            ctx.Fail(fmt::format("{} steps long, which does not divide the loop's {} steps", voice.patternSteps,
                                 track.TotalSteps()));
        }
        // Only there because Within needs a result to hand back.
        return 0;
    });
    return voice;
}

SynthTrack ReadTrack(const json& object, ReadContext& ctx) {
    SynthTrack track;
    std::string comment;
    ReadFields(object, ctx, [&](FieldVisitor& v) {
        v.Require({"bpm", "instruments", "voices"});
        v("comment", comment);
        v("bpm", track.bpm, Between(30.0, 300.0));
        v("beatsPerBar", track.beatsPerBar, Between(1, 16));
        v("stepsPerBeat", track.stepsPerBeat, Between(1, 16));
        v("bars", track.bars, Between(1, 64));
        v("peak", track.peak, Between(0.01, 0.99));
        // Needs bars, beats and bpm already read; the lower limit on bpm rules out dividing by
        // zero. At 120 bpm, 8 bars of 4 beats last 16 seconds and pass, while 64 bars last 128 and
        // fail.
        if (track.bars * track.beatsPerBar * 60.0f / track.bpm > kLongestSeconds) {
            ctx.Fail(fmt::format("the loop is longer than {} seconds", kLongestSeconds));
        }
        v.Visit(
            "instruments",
            [&](const json& instruments, ReadContext& at) {
                if (!instruments.is_object()) at.Fail("expected an object");
                for (const auto& item : instruments.items()) {
                    track.instruments[item.key()] =
                        Within(at, item.key(), [&] { return ReadInstrument(item.value(), at); });
                }
            },
            [] { return json(); });
        // Must follow the instruments and the timing fields: each voice looks up its instrument in
        // the half-built track and measures its pattern against the track's total steps.
        v.Visit(
            "voices",
            [&](const json& voices, ReadContext& at) {
                if (!voices.is_array() || voices.empty()) at.Fail("expected a list of at least one voice");
                for (std::size_t i = 0; i < voices.size(); ++i) {
                    track.voices.push_back(
                        Within(at, fmt::format("[{}]", i), [&] { return ReadVoice(voices[i], at, track); }));
                }
            },
            [] { return json(); });
    });
    return track;
}

}  // namespace

SoundBankReader::Bank SoundBankReader::Read(const json& data, const std::string& fileName) {
    // The path starts empty, so top-level fields appear in errors without a leading dot.
    ReadContext ctx;
    ctx.file = fileName;
    Bank bank;
    std::string comment;
    ReadFields(data, ctx, [&](FieldVisitor& v) {
        v("comment", comment);
        v("sampleRate", bank.sampleRate, Between(8000, 96000));
        v.Visit(
            "sounds",
            [&](const json& sounds, ReadContext& at) {
                if (!sounds.is_object()) at.Fail("expected an object");
                for (const auto& item : sounds.items()) {
                    // Stored as name and recipe pairs in a list, so a sound can later be found by
                    // its index.
                    bank.sounds.emplace_back(item.key(),
                                             Within(at, item.key(), [&] { return ReadSound(item.value(), at); }));
                }
            },
            [] { return json(); });
        v.Visit(
            "tracks",
            [&](const json& tracks, ReadContext& at) {
                if (!tracks.is_object()) at.Fail("expected an object");
                for (const auto& item : tracks.items()) {
                    bank.tracks.emplace_back(item.key(),
                                             Within(at, item.key(), [&] { return ReadTrack(item.value(), at); }));
                }
            },
            [] { return json(); });
    });
    return bank;
}

}  // namespace Engine
