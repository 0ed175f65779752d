#include "engine/audio/SoundBankReader.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <sstream>

#include "engine/scene/DataError.h"

namespace Engine {

namespace {

using nlohmann::json;

constexpr float kLongestSeconds = 60.0f;

// Where in the file a value sits, for error messages: `file: sound "Nuke", layer 2`.
struct Where {
    std::string text;
    Where Then(const std::string& part) const { return {text + ", " + part}; }
    [[noreturn]] void Fail(const std::string& problem) const { throw DataError(text + ": " + problem); }
};

Where FieldOf(const Where& where, const char* key) { return where.Then(fmt::format("field \"{}\"", key)); }

void RequireObject(const json& value, const Where& where) {
    if (!value.is_object()) where.Fail("expected an object");
}

void CheckFields(const json& object, const Where& where, std::initializer_list<const char*> allowed) {
    RequireObject(object, where);
    for (const auto& item : object.items()) {
        const bool known = std::any_of(allowed.begin(), allowed.end(),
                                       [&](const char* name) { return item.key() == name; });
        if (!known) where.Fail(fmt::format("unknown field \"{}\"", item.key()));
    }
}

std::optional<float> OptionalNumber(const json& object, const char* key, const Where& where, float min, float max) {
    if (!object.contains(key)) return std::nullopt;
    const json& value = object.at(key);
    if (!value.is_number()) FieldOf(where, key).Fail("expected a number");
    const float number = value.get<float>();
    if (!std::isfinite(number) || number < min || number > max) {
        FieldOf(where, key).Fail(fmt::format("{} is outside {}..{}", number, min, max));
    }
    return number;
}

float Number(const json& object, const char* key, const Where& where, float min, float max) {
    auto number = OptionalNumber(object, key, where, min, max);
    if (!number) where.Fail(fmt::format("missing field \"{}\"", key));
    return *number;
}

float NumberOr(const json& object, const char* key, const Where& where, float min, float max, float fallback) {
    return OptionalNumber(object, key, where, min, max).value_or(fallback);
}

int IntegerOr(const json& object, const char* key, const Where& where, int min, int max, int fallback) {
    if (!object.contains(key)) return fallback;
    const json& value = object.at(key);
    if (!value.is_number_integer()) FieldOf(where, key).Fail("expected a whole number");
    const auto number = value.get<long long>();
    if (number < min || number > max) FieldOf(where, key).Fail(fmt::format("{} is outside {}..{}", number, min, max));
    return static_cast<int>(number);
}

std::string Text(const json& object, const char* key, const Where& where) {
    if (!object.contains(key)) where.Fail(fmt::format("missing field \"{}\"", key));
    if (!object.at(key).is_string()) FieldOf(where, key).Fail("expected text");
    return object.at(key).get<std::string>();
}

template <typename Choice>
Choice Pick(const std::string& word, const Where& where, std::initializer_list<std::pair<const char*, Choice>> choices) {
    std::string names;
    for (const auto& [name, choice] : choices) {
        if (word == name) return choice;
        names += names.empty() ? name : std::string(", ") + name;
    }
    where.Fail(fmt::format("unknown value \"{}\" (expected one of: {})", word, names));
}

Envelope ReadEnvelope(const json& object, const Where& where) {
    CheckFields(object, where, {"attack", "decay", "sustain", "release", "curve"});
    Envelope envelope;
    envelope.attack = NumberOr(object, "attack", where, 0.0f, kLongestSeconds, 0.0f);
    envelope.decay = NumberOr(object, "decay", where, 0.0f, kLongestSeconds, 0.0f);
    envelope.sustain = NumberOr(object, "sustain", where, 0.0f, 1.0f, 1.0f);
    envelope.release = NumberOr(object, "release", where, 0.0f, kLongestSeconds, 0.0f);
    envelope.curve = NumberOr(object, "curve", where, 0.5f, 8.0f, 2.0f);
    return envelope;
}

SynthLayer::Filter ReadFilter(const json& object, const Where& where) {
    CheckFields(object, where, {"type", "cutoff", "cutoffEnd", "q"});
    SynthLayer::Filter filter;
    filter.kind = Pick<Biquad::Kind>(Text(object, "type", where), FieldOf(where, "type"),
                                     {{"lowpass", Biquad::Kind::LowPass},
                                      {"highpass", Biquad::Kind::HighPass},
                                      {"bandpass", Biquad::Kind::BandPass}});
    filter.cutoff = Number(object, "cutoff", where, 10.0f, 20000.0f);
    filter.cutoffEnd = OptionalNumber(object, "cutoffEnd", where, 10.0f, 20000.0f);
    filter.q = NumberOr(object, "q", where, 0.1f, 30.0f, 0.707f);
    return filter;
}

enum class LayerUse { Effect, PitchedInstrument };

SynthLayer ReadLayer(const json& object, const Where& where, LayerUse use) {
    CheckFields(object, where,
                {"type", "wave", "freq", "freqEnd", "ratio", "sweep", "sweepTime", "vibratoRate", "vibratoDepth",
                 "color", "start", "duration", "gain", "envelope", "filters", "tremoloRate", "tremoloDepth",
                 "drive"});
    SynthLayer layer;
    layer.source = Pick<SynthLayer::Source>(Text(object, "type", where), FieldOf(where, "type"),
                                            {{"tone", SynthLayer::Source::Tone}, {"noise", SynthLayer::Source::Noise}});
    const bool tone = layer.source == SynthLayer::Source::Tone;
    for (const char* key : {"wave", "freq", "freqEnd", "ratio", "sweep", "sweepTime", "vibratoRate", "vibratoDepth"}) {
        if (!tone && object.contains(key)) FieldOf(where, key).Fail("only tone layers have it");
    }
    if (tone && object.contains("color")) FieldOf(where, "color").Fail("only noise layers have it");

    if (tone) {
        layer.wave = Pick<SynthLayer::Wave>(Text(object, "wave", where), FieldOf(where, "wave"),
                                            {{"sine", SynthLayer::Wave::Sine},
                                             {"square", SynthLayer::Wave::Square},
                                             {"saw", SynthLayer::Wave::Saw},
                                             {"triangle", SynthLayer::Wave::Triangle}});
        if (use == LayerUse::PitchedInstrument) {
            for (const char* key : {"freq", "freqEnd"}) {
                if (object.contains(key)) FieldOf(where, key).Fail("an instrument plays its notes; use \"ratio\"");
            }
            layer.ratio = NumberOr(object, "ratio", where, 0.125f, 16.0f, 1.0f);
        } else {
            if (object.contains("ratio")) FieldOf(where, "ratio").Fail("only instruments of a track have it");
            layer.frequency = Number(object, "freq", where, 10.0f, 20000.0f);
            layer.frequencyEnd = OptionalNumber(object, "freqEnd", where, 10.0f, 20000.0f);
        }
        if (object.contains("sweep")) {
            layer.sweep = Pick<SynthLayer::Sweep>(Text(object, "sweep", where), FieldOf(where, "sweep"),
                                                  {{"exp", SynthLayer::Sweep::Exponential},
                                                   {"linear", SynthLayer::Sweep::Linear}});
        }
        layer.sweepTime = OptionalNumber(object, "sweepTime", where, 0.001f, kLongestSeconds);
        layer.vibratoRate = NumberOr(object, "vibratoRate", where, 0.0f, 200.0f, 0.0f);
        layer.vibratoDepth = NumberOr(object, "vibratoDepth", where, 0.0f, 24.0f, 0.0f);
    } else if (object.contains("color")) {
        layer.color = Pick<NoiseGenerator::Color>(Text(object, "color", where), FieldOf(where, "color"),
                                                  {{"white", NoiseGenerator::Color::White},
                                                   {"pink", NoiseGenerator::Color::Pink},
                                                   {"brown", NoiseGenerator::Color::Brown}});
    }

    layer.start = NumberOr(object, "start", where, 0.0f, kLongestSeconds, 0.0f);
    layer.duration = OptionalNumber(object, "duration", where, 0.001f, kLongestSeconds);
    if (!layer.duration && use == LayerUse::Effect) where.Fail("missing field \"duration\"");
    layer.gain = NumberOr(object, "gain", where, 0.0f, 4.0f, 1.0f);
    if (object.contains("envelope")) layer.envelope = ReadEnvelope(object.at("envelope"), FieldOf(where, "envelope"));
    if (object.contains("filters")) {
        const json& filters = object.at("filters");
        if (!filters.is_array()) FieldOf(where, "filters").Fail("expected a list");
        for (std::size_t i = 0; i < filters.size(); ++i) {
            layer.filters.push_back(ReadFilter(filters[i], where.Then(fmt::format("filter {}", i + 1))));
        }
    }
    layer.tremoloRate = NumberOr(object, "tremoloRate", where, 0.0f, 200.0f, 0.0f);
    layer.tremoloDepth = NumberOr(object, "tremoloDepth", where, 0.0f, 1.0f, 0.0f);
    layer.drive = NumberOr(object, "drive", where, 0.0f, 50.0f, 0.0f);
    return layer;
}

std::vector<SynthLayer> ReadLayers(const json& object, const Where& where, LayerUse use) {
    if (!object.contains("layers")) where.Fail("missing field \"layers\"");
    const json& layers = object.at("layers");
    if (!layers.is_array() || layers.empty()) FieldOf(where, "layers").Fail("expected a list of at least one layer");
    std::vector<SynthLayer> result;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        result.push_back(ReadLayer(layers[i], where.Then(fmt::format("layer {}", i + 1)), use));
    }
    return result;
}

SynthSound::Variant ReadVariant(const json& object, const Where& where) {
    CheckFields(object, where, {"pitch", "seed", "gain"});
    SynthSound::Variant variant;
    variant.pitch = NumberOr(object, "pitch", where, 0.25f, 4.0f, 1.0f);
    variant.seed = static_cast<std::uint32_t>(IntegerOr(object, "seed", where, 0, 1 << 30, 1));
    variant.gain = NumberOr(object, "gain", where, 0.05f, 1.0f, 1.0f);
    return variant;
}

SynthSound ReadSound(const json& object, const Where& where) {
    CheckFields(object, where, {"comment", "peak", "layers", "variants", "priority", "maxCopies", "level", "duckMusic"});
    SynthSound sound;
    sound.peak = NumberOr(object, "peak", where, 0.01f, 0.99f, 0.8f);
    sound.priority = static_cast<int>(IntegerOr(object, "priority", where, 0, 100, 0));
    sound.maxCopies = static_cast<int>(IntegerOr(object, "maxCopies", where, 0, 16, 0));
    sound.level = NumberOr(object, "level", where, 0.05f, 4.0f, 1.0f);
    sound.duckMusic = NumberOr(object, "duckMusic", where, 0.0f, 10.0f, 0.0f);
    sound.layers = ReadLayers(object, where, LayerUse::Effect);
    if (!object.contains("variants")) {
        sound.variants.push_back({});
        return sound;
    }
    const json& variants = object.at("variants");
    if (!variants.is_array() || variants.empty()) FieldOf(where, "variants").Fail("expected a list of at least one variant");
    for (std::size_t i = 0; i < variants.size(); ++i) {
        sound.variants.push_back(ReadVariant(variants[i], where.Then(fmt::format("variant {}", i + 1))));
    }
    return sound;
}

// "A2", "C#3", "Bb-1": a note name, an optional sharp or flat, an octave (A4 = 440 Hz).
std::optional<float> NoteFrequency(const std::string& name) {
    static const int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    int semitone = kSemitones[name[0] - 'A'];
    std::size_t at = 1;
    if (name[at] == '#') { ++semitone; ++at; }
    else if (name[at] == 'b') { --semitone; ++at; }
    const std::string octaveText = name.substr(at);
    if (octaveText.empty() || octaveText.size() > 2) return std::nullopt;
    const bool negative = octaveText[0] == '-';
    const std::string digits = negative ? octaveText.substr(1) : octaveText;
    if (digits.size() != 1 || !std::isdigit(static_cast<unsigned char>(digits[0]))) return std::nullopt;
    const int octave = (digits[0] - '0') * (negative ? -1 : 1);
    const int midi = (octave + 1) * 12 + semitone;
    return 440.0f * std::exp2((midi - 69) / 12.0f);
}

std::vector<std::string> Tokens(const std::string& pattern) {
    std::istringstream words(pattern);
    std::vector<std::string> tokens;
    for (std::string word; words >> word;) {
        if (word != "|") tokens.push_back(word);
    }
    return tokens;
}

// A pattern is one token a step (or `resolution` steps): "." rest, "-" hold the note
// before, a note or chord ("A2", "A2+C3+E3") for instruments, "X" (full) or "x" (soft)
// for drums. Bars may be split by "|" for reading.
std::vector<SynthTrack::Note> ReadPattern(const std::string& pattern, int resolution, bool pitched, const Where& where) {
    std::vector<SynthTrack::Note> notes;
    bool sounding = false;
    const auto tokens = Tokens(pattern);
    if (tokens.empty()) where.Fail("the pattern has no steps");
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::string& token = tokens[i];
        const int step = static_cast<int>(i) * resolution;
        const Where at = where.Then(fmt::format("step {} \"{}\"", i + 1, token));
        if (token == ".") {
            sounding = false;
        } else if (token == "-") {
            if (!sounding) at.Fail("a hold with no note before it");
            notes.back().lengthSteps += resolution;
        } else if (!pitched) {
            if (token != "X" && token != "x") at.Fail("a drum step is X, x, . or -");
            notes.push_back({step, resolution, {}, token == "X" ? 1.0f : 0.6f});
            sounding = true;
        } else {
            SynthTrack::Note note{step, resolution, {}, 1.0f};
            std::istringstream parts(token);
            for (std::string name; std::getline(parts, name, '+');) {
                auto frequency = NoteFrequency(name);
                if (!frequency) at.Fail(fmt::format("\"{}\" is not a note (like A2, C#3, Bb4)", name));
                note.frequencies.push_back(*frequency);
            }
            notes.push_back(std::move(note));
            sounding = true;
        }
    }
    return notes;
}

SynthTrack::Instrument ReadInstrument(const json& object, const Where& where) {
    CheckFields(object, where, {"comment", "pitched", "layers"});
    SynthTrack::Instrument instrument;
    if (object.contains("pitched")) {
        if (!object.at("pitched").is_boolean()) FieldOf(where, "pitched").Fail("expected true or false");
        instrument.pitched = object.at("pitched").get<bool>();
    }
    instrument.sound.layers =
        ReadLayers(object, where, instrument.pitched ? LayerUse::PitchedInstrument : LayerUse::Effect);
    return instrument;
}

// A long pattern may be a list of texts (a phrase a line), read as one.
std::string PatternText(const json& object, const Where& where) {
    if (!object.contains("pattern") || !object.at("pattern").is_array()) return Text(object, "pattern", where);
    std::string text;
    for (const json& line : object.at("pattern")) {
        if (!line.is_string()) FieldOf(where, "pattern").Fail("expected text or a list of texts");
        text += line.get<std::string>() + " ";
    }
    return text;
}

SynthTrack::Voice ReadVoice(const json& object, const Where& where, const SynthTrack& track) {
    CheckFields(object, where, {"comment", "instrument", "gain", "resolution", "pattern"});
    SynthTrack::Voice voice;
    voice.instrument = Text(object, "instrument", where);
    const auto instrument = track.instruments.find(voice.instrument);
    if (instrument == track.instruments.end()) {
        FieldOf(where, "instrument").Fail(fmt::format("no instrument \"{}\" in this track", voice.instrument));
    }
    voice.gain = NumberOr(object, "gain", where, 0.0f, 4.0f, 1.0f);
    const int resolution = IntegerOr(object, "resolution", where, 1, 256, 1);
    const std::string pattern = PatternText(object, where);
    voice.notes = ReadPattern(pattern, resolution, instrument->second.pitched, FieldOf(where, "pattern"));
    voice.patternSteps = static_cast<int>(Tokens(pattern).size()) * resolution;
    if (track.TotalSteps() % voice.patternSteps != 0) {
        FieldOf(where, "pattern")
            .Fail(fmt::format("{} steps long, which does not divide the loop's {} steps", voice.patternSteps,
                              track.TotalSteps()));
    }
    return voice;
}

SynthTrack ReadTrack(const json& object, const Where& where) {
    CheckFields(object, where, {"comment", "bpm", "beatsPerBar", "stepsPerBeat", "bars", "peak", "instruments", "voices"});
    SynthTrack track;
    track.bpm = Number(object, "bpm", where, 30.0f, 300.0f);
    track.beatsPerBar = IntegerOr(object, "beatsPerBar", where, 1, 16, 4);
    track.stepsPerBeat = IntegerOr(object, "stepsPerBeat", where, 1, 16, 4);
    track.bars = IntegerOr(object, "bars", where, 1, 64, 4);
    track.peak = NumberOr(object, "peak", where, 0.01f, 0.99f, 0.6f);
    if (track.bars * track.beatsPerBar * 60.0f / track.bpm > kLongestSeconds) {
        where.Fail(fmt::format("the loop is longer than {} seconds", kLongestSeconds));
    }
    if (!object.contains("instruments")) where.Fail("missing field \"instruments\"");
    RequireObject(object.at("instruments"), FieldOf(where, "instruments"));
    for (const auto& item : object.at("instruments").items()) {
        track.instruments[item.key()] =
            ReadInstrument(item.value(), where.Then(fmt::format("instrument \"{}\"", item.key())));
    }
    if (!object.contains("voices") || !object.at("voices").is_array() || object.at("voices").empty()) {
        FieldOf(where, "voices").Fail("expected a list of at least one voice");
    }
    const json& voices = object.at("voices");
    for (std::size_t i = 0; i < voices.size(); ++i) {
        track.voices.push_back(ReadVoice(voices[i], where.Then(fmt::format("voice {}", i + 1)), track));
    }
    return track;
}

}  // namespace

SoundBankReader::Bank SoundBankReader::Read(const json& data, const std::string& fileName) {
    const Where file{fileName};
    CheckFields(data, file, {"comment", "sampleRate", "sounds", "tracks"});
    Bank bank;
    bank.sampleRate = IntegerOr(data, "sampleRate", file, 8000, 96000, 44100);
    if (data.contains("sounds")) {
        RequireObject(data.at("sounds"), FieldOf(file, "sounds"));
        for (const auto& item : data.at("sounds").items()) {
            bank.sounds.emplace_back(item.key(), ReadSound(item.value(), file.Then(fmt::format("sound \"{}\"", item.key()))));
        }
    }
    if (data.contains("tracks")) {
        RequireObject(data.at("tracks"), FieldOf(file, "tracks"));
        for (const auto& item : data.at("tracks").items()) {
            bank.tracks.emplace_back(item.key(), ReadTrack(item.value(), file.Then(fmt::format("track \"{}\"", item.key()))));
        }
    }
    return bank;
}

}  // namespace Engine
