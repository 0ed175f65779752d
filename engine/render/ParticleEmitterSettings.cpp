/*
 * Converts particle settings from JSON and back. FromJson starts from the defaults or a named
 * preset, then hands each remaining key to ApplyField, which picks the reader and the limits for
 * it. A reader that meets a bad value throws BadField; FromJson catches it, fills in the error and
 * drops the partly filled settings. The two Check methods use the same lookup and parsing but keep
 * only the failure, passing it to the ReadContext. ToJson writes the names ApplyField reads, so a
 * new setting needs an entry in both.
 */
#include "engine/render/ParticleEmitterSettings.h"

#include "engine/render/ParticlePresets.h"

#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Engine {

namespace {

using nlohmann::json;

// Thrown while reading and turned into the caller's error message.
struct BadField : std::runtime_error {
    using std::runtime_error::runtime_error;
};

float ReadNumber(const json& value, const std::string& field, float low, float high) {
    if (!value.is_number()) throw BadField(field + " must be a number");
    const double v = value.get<double>();
    // NaN would slip through both comparisons, hence the finite test. The range is checked in
    // double, before narrowing, so the cast below cannot overflow.
    if (!std::isfinite(v) || v < low || v > high) {
        throw BadField(fmt::format("{} must be from {} to {}, got {}", field, low, high, value.dump()));
    }
    return float(v);
}

// A single number gives a range of no width: 2 becomes {2, 2}. [1, 3] is taken as it is, [2, 2]
// passes and [3, 1] is refused.
FloatRange ReadRange(const json& value, const std::string& field, float low, float high) {
    if (value.is_number()) {
        const float v = ReadNumber(value, field, low, high);
        return {v, v};
    }
    if (!value.is_array() || value.size() != 2) throw BadField(field + " must be a number or [min, max]");
    const FloatRange range{ReadNumber(value[0], field, low, high), ReadNumber(value[1], field, low, high)};
    if (range.max < range.min) throw BadField(field + " has max below min");
    return range;
}

glm::vec4 ReadColor(const json& value, const std::string& field) {
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) {
        throw BadField(field + " must be a colour [r, g, b] or [r, g, b, a]");
    }
    // Alpha stays 1 when only three components are given: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
    // Components may go up to 16, not just 1.
    glm::vec4 c(1.0f);
    for (std::size_t i = 0; i < value.size(); ++i) c[int(i)] = ReadNumber(value[i], field, 0.0f, 16.0f);
    return c;
}

// Also checks the shape of the whole key, which lets callers index key[1] once this has returned.
float ReadKeyTime(const json& key, const std::string& field) {
    if (!key.is_array() || key.size() != 2) throw BadField(field + " keys must be [time, value]");
    return ReadNumber(key[0], field + " time", 0.0f, 1.0f);
}

FloatCurve ReadCurve(const json& value, const std::string& field) {
    if (!value.is_array() || value.empty()) throw BadField(field + " must be a list of [time, value] keys");
    std::vector<FloatCurve::Key> keys;
    // The braces guarantee left-to-right evaluation, so ReadKeyTime has verified the pair before
    // key[1] is touched. Times are checked one at a time, not against each other.
    for (const json& key : value) keys.push_back({ReadKeyTime(key, field), ReadNumber(key[1], field, 0.0f, 1000.0f)});
    return FloatCurve(std::move(keys));
}

ColorGradient ReadGradient(const json& value, const std::string& field) {
    if (!value.is_array() || value.empty()) throw BadField(field + " must be a list of [time, colour] keys");
    std::vector<ColorGradient::Key> keys;
    for (const json& key : value) keys.push_back({ReadKeyTime(key, field), ReadColor(key[1], field)});
    return ColorGradient(std::move(keys));
}

// Matches the exact spelling, case included. The names are collected along the way, so by the time
// every choice has failed the message can list them all, such as "cone, sphere".
template <typename Enum>
Enum ReadChoice(const json& value, const std::string& field, std::initializer_list<std::pair<const char*, Enum>> choices) {
    std::string names;
    for (const auto& [name, e] : choices) {
        // The type test comes first because get on a non-string throws the library's own
        // exception, which FromJson does not catch.
        if (value.is_string() && value.get<std::string>() == name) return e;
        names += names.empty() ? name : std::string(", ") + name;
    }
    throw BadField(field + " must be one of " + names + ", got " + value.dump());
}

// json::array states the type outright, where a bare brace list leaves the library to choose
// between array and object.
json RangeJson(const FloatRange& r) { return json::array({r.min, r.max}); }
json ColorJson(const glm::vec4& c) { return json::array({c.x, c.y, c.z, c.w}); }

// Changes the one setting that field names. An unknown name is an error, so a misspelt key is
// reported instead of being ignored.
void ApplyField(ParticleEmitterSettings& s, const std::string& field, const json& v) {
    if (field == "duration") s.duration = ReadNumber(v, field, 0.001f, 3600.0f);
    else if (field == "looping") {
        if (!v.is_boolean()) throw BadField("looping must be true or false");
        s.looping = v.get<bool>();
    } else if (field == "emissionRate") s.emissionRate = ReadNumber(v, field, 0.0f, 10000.0f);
    else if (field == "bursts") {
        if (!v.is_array()) throw BadField("bursts must be a list of {\"time\", \"count\"}");
        // The list replaces the preset's bursts instead of adding to them, and an empty list
        // removes them all.
        s.bursts.clear();
        for (const json& b : v) {
            // Both keys must be known to exist before the lookups below, since operator[] on a
            // const object requires the key to be present.
            if (!b.is_object() || !b.contains("time") || !b.contains("count")) {
                throw BadField("bursts entries need \"time\" and \"count\"");
            }
            // A fractional count is cut down, not rounded: 2.7 gives 2. maxParticles is treated
            // the same way.
            s.bursts.push_back({ReadNumber(b["time"], "bursts time", 0.0f, 3600.0f),
                                int(ReadNumber(b["count"], "bursts count", 0.0f, 10000.0f))});
        }
    } else if (field == "lifetime") s.lifetime = ReadRange(v, field, 0.001f, 600.0f);
    else if (field == "startSpeed") s.startSpeed = ReadRange(v, field, -1000.0f, 1000.0f);
    else if (field == "startSize") s.startSize = ReadRange(v, field, 0.0f, 1000.0f);
    else if (field == "startColors") {
        // Unlike bursts, this list may not be empty, because each particle picks its colour from
        // it.
        if (!v.is_array() || v.empty()) throw BadField("startColors must be a non-empty list of colours");
        s.startColors.clear();
        for (const json& c : v) s.startColors.push_back(ReadColor(c, field));
    } else if (field == "shape") s.shape = ReadChoice<ParticleShape>(v, field, {{"cone", ParticleShape::Cone}, {"sphere", ParticleShape::Sphere}});
    else if (field == "coneAngle") s.coneAngle = ReadNumber(v, field, 0.0f, 180.0f);
    else if (field == "shapeRadius") s.shapeRadius = ReadNumber(v, field, 0.0f, 1000.0f);
    else if (field == "sizeOverLife") s.sizeOverLife = ReadCurve(v, field);
    else if (field == "colorOverLife") s.colorOverLife = ReadGradient(v, field);
    else if (field == "gravity") s.gravity = ReadNumber(v, field, -100.0f, 100.0f);
    else if (field == "drag") s.drag = ReadNumber(v, field, 0.0f, 100.0f);
    else if (field == "maxParticles") s.maxParticles = int(ReadNumber(v, field, 1.0f, 100000.0f));
    else if (field == "blend") s.blend = ReadChoice<ParticleBlend>(v, field, {{"alpha", ParticleBlend::Alpha}, {"additive", ParticleBlend::Additive}});
    else throw BadField("there is no particle setting " + field);
}

}  // namespace

std::optional<ParticleEmitterSettings> ParticleEmitterSettings::FromJson(const json& value, std::string& error) {
    if (!value.is_object()) {
        error = "particle settings must be a JSON object";
        return std::nullopt;
    }
    ParticleEmitterSettings settings;
    try {
        // The preset replaces all settings at once, so it has to be applied before any single
        // field. Inside the loop it would wipe out keys visited earlier, such as "blend", which
        // sorts before "preset".
        if (value.contains("preset")) {
            const json& preset = value["preset"];
            // A preset that is not a string counts as not found and gets the same message.
            const auto found = preset.is_string() ? ParticlePresets::Find(preset.get<std::string>()) : std::nullopt;
            if (!found) throw BadField("unknown particle preset " + preset.dump());
            settings = *found;
        }
        for (const auto& [field, v] : value.items()) {
            // ApplyField has no branch for "preset" and would reject it.
            if (field != "preset") ApplyField(settings, field, v);
        }
    } catch (const BadField& e) {
        // Only BadField is turned into a message; any other exception goes on to the caller. On
        // success error is left untouched.
        error = e.what();
        return std::nullopt;
    }
    return settings;
}

void ParticleEmitterSettings::CheckPreset(const std::string& preset, ReadContext& ctx) {
    if (!ParticlePresets::Find(preset)) ctx.Fail("no particle preset \"" + preset + "\"");
}

void ParticleEmitterSettings::CheckOverrides(const json& overrides, ReadContext& ctx) {
    // Null means there are no overrides and passes, whereas FromJson would refuse it as not being
    // an object.
    if (overrides.is_null()) return;
    // Each setting replaces the preset's whole value, so the settings are sound on top of
    // any preset when they are sound on their own.
    std::string error;
    // The parsed settings are thrown away; only the message matters here.
    if (!FromJson(overrides, error)) ctx.Fail(error);
}

// Writes every setting, defaults included, and no "preset" key, so the result does not depend on a
// preset. Ranges come out as pairs even when both ends are equal.
json ParticleEmitterSettings::ToJson() const {
    json bursts = json::array();
    // The local array hides the member of the same name, so this-> is needed to reach the
    // settings' own bursts.
    for (const ParticleBurst& b : this->bursts) bursts.push_back({{"time", b.time}, {"count", b.count}});
    json colors = json::array();
    for (const glm::vec4& c : startColors) colors.push_back(ColorJson(c));
    json size = json::array();
    for (const auto& k : sizeOverLife.Keys()) size.push_back(json::array({k.time, k.value}));
    json gradient = json::array();
    for (const auto& k : colorOverLife.Keys()) gradient.push_back(json::array({k.time, ColorJson(k.value)}));
    // Each entry is a pair that starts with a string, which makes the library build an object. The
    // enums are written by a two-way test, so a third shape or blend would need its own name here
    // as well as in ApplyField.
    return {{"duration", duration},
            {"looping", looping},
            {"emissionRate", emissionRate},
            {"bursts", bursts},
            {"lifetime", RangeJson(lifetime)},
            {"startSpeed", RangeJson(startSpeed)},
            {"startSize", RangeJson(startSize)},
            {"startColors", colors},
            {"shape", shape == ParticleShape::Cone ? "cone" : "sphere"},
            {"coneAngle", coneAngle},
            {"shapeRadius", shapeRadius},
            {"sizeOverLife", size},
            {"colorOverLife", gradient},
            {"gravity", gravity},
            {"drag", drag},
            {"maxParticles", maxParticles},
            {"blend", blend == ParticleBlend::Alpha ? "alpha" : "additive"}};
}

}  // namespace Engine
