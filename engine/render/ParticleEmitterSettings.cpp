/*
 * Converts particle emitter settings to and from JSON. VisitFields is the one list of field names
 * and limits, and both directions run through it: Read with a reader, ToJson with a writer. Read
 * starts from the defaults or a named preset and lays the object's own fields on top. Bad values
 * are reported through the context's Fail, and the code after each such call relies on it not
 * returning.
 */
#include "engine/render/ParticleEmitterSettings.h"

#include "engine/render/ParticlePresets.h"

#include <fmt/format.h>
#include <cmath>
#include <nlohmann/json.hpp>

namespace Engine {

namespace {

using nlohmann::json;

// A number, or [min, max] for a value picked anew for each particle.
void VisitRange(FieldVisitor& v, std::string_view name, FloatRange& range, const Limits& limits) {
    v.Visit(
        name,
        [&range, limits](const json& j, ReadContext& ctx) {
            if (j.is_number()) {
                // A single number fills both ends: 3 becomes {3, 3}, and is later written back as
                // [3, 3].
                float value = 0.0f;
                ReadField(j, value, ctx, limits);
                range = {value, value};
                return;
            }
            if (!j.is_array() || j.size() != 2) ctx.Fail("expected a number or [min, max]");
            glm::vec2 pair;
            ReadField(j, pair, ctx, limits);
            // Equal ends pass; [2, 1] fails.
            if (pair.y < pair.x) ctx.Fail(fmt::format("max {} is below min {}", pair.y, pair.x));
            range = {pair.x, pair.y};
        },
        [&range] {
            return json::array({range.min, range.max});
        });
}

// [[time, value], ...] over a particle's life, times from 0 to 1, at least one key.
template <class T, class ReadValue>
void VisitCurve(FieldVisitor& v, std::string_view name, KeyframeCurve<T>& curve, ReadValue readValue) {
    v.Visit(
        name,
        [&curve, readValue](const json& j, ReadContext& ctx) {
            if (!j.is_array() || j.empty()) ctx.Fail("expected a list of at least one [time, value] key");
            // Keys gather in a local list and replace the curve only once all have been read, so a
            // bad key leaves the old curve whole.
            std::vector<typename KeyframeCurve<T>::Key> keys;
            const std::string field = ctx.field;
            for (std::size_t i = 0; i < j.size(); ++i) {
                // Puts the key's index in the field name while its time and value are read, so an
                // error in the third key of a field "size" names "size[2]". The plain name is put
                // back after the loop.
                ctx.field = fmt::format("{}[{}]", field, i);
                if (!j[i].is_array() || j[i].size() != 2) ctx.Fail("expected [time, value]");
                float time = 0.0f;
                ReadField(j[i][0], time, ctx, Share);
                keys.push_back({time, readValue(j[i][1], ctx)});
            }
            ctx.field = field;
            curve = KeyframeCurve<T>(std::move(keys));
        },
        [&curve] {
            json keys = json::array();
            for (const auto& k : curve.Keys()) keys.push_back(json::array({k.time, WriteField(k.value)}));
            return keys;
        });
}

}  // namespace

// A setting added to the struct must be listed here too, or it is neither read nor written.
void ParticleEmitterSettings::VisitFields(FieldVisitor& v) {
    v("duration", duration, Between(0.001, 3600));
    v("looping", looping);
    v("emissionRate", emissionRate, Between(0, 10000));
    v("bursts", bursts);
    // The lower limit stays above zero because a particle's age is divided by its lifetime.
    VisitRange(v, "lifetime", lifetime, Between(0.001, 600));
    VisitRange(v, "startSpeed", startSpeed, Between(-1000, 1000));
    VisitRange(v, "startSize", startSize, Between(0, 1000));
    // The extra check refuses an empty list, which would leave particles no colour to pick from.
    v("startColors", startColors, [](const std::vector<glm::vec4>& colours, ReadContext& ctx) {
        if (colours.empty()) ctx.Fail("expected a list of at least one colour");
    });
    v("shape", shape);
    v("coneAngle", coneAngle, Between(0, 180));
    v("shapeRadius", shapeRadius, Between(0, 1000));
    VisitCurve(v, "sizeOverLife", sizeOverLife, [](const json& j, ReadContext& ctx) {
        float size = 0.0f;
        ReadField(j, size, ctx, Between(0, 1000));
        return size;
    });
    VisitCurve(v, "colorOverLife", colorOverLife,
               [](const json& j, ReadContext& ctx) { return Detail::ReadColour(j, ctx); });
    v("gravity", gravity, Between(-100, 100));
    v("drag", drag, Between(0, 100));
    v("maxParticles", maxParticles, Between(1, 100000));
    v("blend", blend);
}

ParticleEmitterSettings ParticleEmitterSettings::Read(const json& value, ReadContext& ctx) {
    if (!value.is_object()) ctx.Fail("particle settings must be a JSON object");
    ParticleEmitterSettings settings;
    JsonFieldReader reader(value, ctx);
    // The preset must be visited before the other fields: it assigns the whole struct, and would
    // wipe out values already read.
    reader.Visit(
        "preset",
        [&settings](const json& j, ReadContext& at) {
            // A preset that is not a string ends in the same error as an unknown name.
            const auto found = j.is_string() ? ParticlePresets::Find(j.get<std::string>()) : std::nullopt;
            if (!found) at.Fail(fmt::format("no particle preset {}", Quoted(j.dump())));
            settings = *found;
        },
        [] { return json(); });
    settings.VisitFields(reader);
    // Comes last, when the preset and all the settings have been visited.
    reader.CheckAllUsed();
    return settings;
}

// Only DataError becomes a message; other exceptions pass through. On success error is left
// untouched.
std::optional<ParticleEmitterSettings> ParticleEmitterSettings::FromJson(const json& value, std::string& error) {
    ReadContext ctx;
    ctx.file = "particle settings";
    try {
        return Read(value, ctx);
    } catch (const DataError& e) {
        error = e.what();
        return std::nullopt;
    }
}

void ParticleEmitterSettings::CheckPreset(const std::string& preset, ReadContext& ctx) {
    // An empty name fails as well, since ParticlePresets::Add takes none.
    if (!ParticlePresets::Find(preset)) ctx.Fail("no particle preset \"" + preset + "\"");
}

void ParticleEmitterSettings::CheckOverrides(const json& overrides, ReadContext& ctx) {
    if (overrides.is_null()) return;
    // Each setting replaces the preset's whole value, so the settings are sound on top of
    // any preset when they are sound on their own.
    Read(overrides, ctx);
}

// Writes every setting in full and no preset name, so reading the result back does not depend on
// the presets.
json ParticleEmitterSettings::ToJson() const {
    JsonFieldWriter writer;
    // VisitFields is not const because reading shares it. The write halves of the range and curve
    // visitors only look at the values.
    const_cast<ParticleEmitterSettings&>(*this).VisitFields(writer);
    return writer.result;
}

}  // namespace Engine
