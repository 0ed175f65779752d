/*
 * Reads named JSON fields into values and reports bad data with its place in the file. Each
 * visited field extends the context's path while its value is read, and its name is remembered so
 * that leftover names can be rejected once all visits are done. Colours are split first into
 * palette names and literal numbers, then parsed or looked up.
 */
#include "engine/scene/Fields.h"

#include "engine/scene/Palette.h"

#include <algorithm>
#include <cctype>

namespace Engine {

void ReadPlace::Fail(std::string_view what) const {
    // Unknown parts are left out, giving for example "file a.json, object 3, field speed:
    // missing".
    std::string message = fmt::format("file {}", file.empty() ? "?" : file);
    if (!object.empty()) message += fmt::format(", object {}", object);
    if (!component.empty()) message += fmt::format(", component {}", component);
    if (!field.empty()) message += fmt::format(", field {}", field);
    throw DataError(fmt::format("{}: {}", message, what));
}

SceneObject* ReadPlace::FindById(const std::string& id) const {
    return lookup ? lookup(id) : nullptr;
}

void JsonFieldReader::Visit(std::string_view name, const std::function<void(const Json&, ReadContext&)>& read,
                            const std::function<Json()>&) {
    const std::string key(name);
    auto it = fields_.find(key);
    // An absent field is not an error here: its value stays as it was.
    if (it == fields_.end()) return;
    used_.push_back(key);
    const std::string outer = ctx_.field;
    // Nested records build a dotted path: "damage" read inside "weapon" becomes "weapon.damage".
    // The outer path is put back afterwards so that the next sibling starts from it.
    ctx_.field = outer.empty() ? key : outer + "." + key;
    read(*it, ctx_);
    ctx_.field = outer;
}

// Call this after the visits, since a field not yet visited would count as unknown.
void JsonFieldReader::CheckAllUsed() const {
    for (auto it = fields_.begin(); it != fields_.end(); ++it) {
        if (std::find(used_.begin(), used_.end(), it.key()) == used_.end()) {
            ReadPlace where = ctx_;
            where.field = ctx_.field.empty() ? it.key() : ctx_.field + "." + it.key();
            where.Fail("no field of this name");
        }
    }
}

void RequireFields(const Json& object, std::initializer_list<std::string_view> names, ReadContext& ctx) {
    if (!object.is_object()) ctx.Fail("expected an object of fields");
    for (const std::string_view name : names) {
        if (!object.contains(name)) {
            // The copy takes the longer path, leaving the caller's context unchanged.
            ReadPlace where = ctx;
            where.field = ctx.field.empty() ? std::string(name) : fmt::format("{}.{}", ctx.field, name);
            where.Fail("missing");
        }
    }
}

void RequireAtMost(const Json& list, std::size_t most, ReadContext& ctx) {
    // A value that is not an array passes, so its type has to be checked separately.
    if (list.is_array() && list.size() > most) ctx.Fail(fmt::format("has more than {} entries", most));
}

namespace Detail {

void FailOutsideEnumeration(const Json& j, std::span<const std::string_view> names, ReadContext& ctx) {
    std::string values;
    for (std::size_t i = 0; i < names.size(); ++i) values += fmt::format("{}{} = {}", i ? ", " : "", names[i], i);
    ctx.Fail(fmt::format("{} is not a value of this enumeration ({})", Quoted(j.dump()), values));
}

namespace {

std::optional<glm::vec4> ParseColourNumbers(const Json& j) {
    // Brighter than white is allowed for glows, up to a limit.
    constexpr double MaxChannel = 16.0;
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha stays 1 when only three channels are given.
        glm::vec4 c(1.0f);
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return std::nullopt;
            const double channel = j[i].get<double>();
            // Written as a negated range so that NaN fails too.
            if (!(channel >= 0.0 && channel <= MaxChannel)) return std::nullopt;
            c[static_cast<int>(i)] = static_cast<float>(channel);
        }
        return c;
    }
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
        glm::vec4 c(1.0f);
        // For "#ff8800", i = 0, 2, 4 reads "ff", "88", "00", giving 1, 136/255 (about 0.53) and 0.
        // At i = 6 the test 7 < 7 ends the loop; with nine characters it goes on to read alpha.
        for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
            const std::string pair = s.substr(i + 1, 2);
            // std::stoi alone would accept pairs such as "+f" or "1g".
            if (!std::all_of(pair.begin(), pair.end(), [](unsigned char ch) { return std::isxdigit(ch); })) {
                return std::nullopt;
            }
            c[static_cast<int>(i / 2)] = static_cast<float>(std::stoi(pair, nullptr, 16)) / 255.0f;
        }
        return c;
    }
    return std::nullopt;
}

bool IsPaletteName(const Json& j) {
    // Any string without a leading '#' counts as a name, even an empty one, so a hex colour
    // missing its '#' is looked up in the palette.
    return j.is_string() && !j.get_ref<const std::string&>().starts_with('#');
}

}  // namespace

std::optional<glm::vec4> ParseColour(const Json& j) {
    if (IsPaletteName(j)) return Palette::Find(j.get<std::string>());
    return ParseColourNumbers(j);
}

glm::vec4 ReadColour(const Json& j, ReadContext& ctx) {
    if (IsPaletteName(j)) {
        std::optional<glm::vec4> named;
        try {
            named = Palette::Find(j.get<std::string>());
        } catch (const DataError& e) {
            // Reports the palette's own error again with the place of the field that needed it.
            ctx.Fail(e.what());
        }
        if (!named) ctx.Fail(fmt::format("no colour {} in the palette ({})", Quoted(j.dump()), Palette::File));
        return *named;
    }
    const auto colour = ParseColourNumbers(j);
    if (!colour) {
        ctx.Fail(
            fmt::format("expected [r, g, b] or [r, g, b, a] with channels from 0 to 16, a colour like "
                        "\"#ff8800\", or a palette name, got {}",
                        Quoted(j.dump())));
    }
    return *colour;
}

}  // namespace Detail

}  // namespace Engine
