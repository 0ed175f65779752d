#include "engine/scene/Fields.h"

#include <algorithm>
#include <cctype>

namespace Engine {

void ReadPlace::Fail(std::string_view what) const {
    std::string message = fmt::format("file {}", file.empty() ? "?" : file);
    if (!object.empty()) message += fmt::format(", object {}", object);
    if (!component.empty()) message += fmt::format(", component {}", component);
    if (!field.empty()) message += fmt::format(", field {}", field);
    throw DataError(fmt::format("{}: {}", message, what));
}

std::string Limits::Describe() const {
    const bool hasMin = min > -std::numeric_limits<double>::max();
    const bool hasMax = max < std::numeric_limits<double>::max();
    if (hasMin && hasMax) {
        return aboveMin ? fmt::format("above {} and at most {}", min, max) : fmt::format("from {} to {}", min, max);
    }
    if (hasMin) return fmt::format("{} {}", aboveMin ? "above" : "at least", min);
    if (hasMax) return fmt::format("at most {}", max);
    return "a finite number";
}

SceneObject* ReadPlace::FindById(const std::string& id) const { return lookup ? lookup(id) : nullptr; }

void JsonFieldReader::Visit(std::string_view name, const std::function<void(const Json&, ReadContext&)>& read,
                            const std::function<Json()>&) {
    const std::string key(name);
    auto it = fields_.find(key);
    if (it == fields_.end()) return;
    used_.push_back(key);
    const std::string outer = ctx_.field;
    ctx_.field = outer.empty() ? key : outer + "." + key;
    read(*it, ctx_);
    ctx_.field = outer;
}

void JsonFieldReader::CheckAllUsed() const {
    for (auto it = fields_.begin(); it != fields_.end(); ++it) {
        if (std::find(used_.begin(), used_.end(), it.key()) == used_.end()) {
            ReadPlace where = ctx_;
            where.field = ctx_.field.empty() ? it.key() : ctx_.field + "." + it.key();
            where.Fail("no field of this name");
        }
    }
}

namespace Detail {

void FailOutsideEnumeration(const Json& j, std::span<const std::string_view> names, ReadContext& ctx) {
    std::string values;
    for (std::size_t i = 0; i < names.size(); ++i) values += fmt::format("{}{} = {}", i ? ", " : "", names[i], i);
    ctx.Fail(fmt::format("{} is not a value of this enumeration ({})", Quoted(j.dump()), values));
}

std::optional<glm::vec4> ParseColour(const Json& j) {
    // Brighter than white is allowed for glows, up to a limit.
    constexpr double MaxChannel = 16.0;
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        glm::vec4 c(1.0f);
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return std::nullopt;
            const double channel = j[i].get<double>();
            if (!(channel >= 0.0 && channel <= MaxChannel)) return std::nullopt;
            c[static_cast<int>(i)] = static_cast<float>(channel);
        }
        return c;
    }
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
        glm::vec4 c(1.0f);
        for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
            const std::string pair = s.substr(i + 1, 2);
            if (!std::all_of(pair.begin(), pair.end(), [](unsigned char ch) { return std::isxdigit(ch); })) {
                return std::nullopt;
            }
            c[static_cast<int>(i / 2)] = static_cast<float>(std::stoi(pair, nullptr, 16)) / 255.0f;
        }
        return c;
    }
    return std::nullopt;
}

}  // namespace Detail

}  // namespace Engine
