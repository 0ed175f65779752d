#include "engine/scene/Fields.h"

#include <algorithm>

namespace Engine {

void ReadContext::Fail(std::string_view what) const {
    std::string message = fmt::format("file {}", file.empty() ? "?" : file);
    if (!object.empty()) message += fmt::format(", object {}", object);
    if (!component.empty()) message += fmt::format(", component {}", component);
    if (!field.empty()) message += fmt::format(", field {}", field);
    throw DataError(fmt::format("{}: {}", message, what));
}

SceneObject* ReadContext::FindById(const std::string& id) const { return lookup ? lookup(id) : nullptr; }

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
            ReadContext where = ctx_;
            where.field = ctx_.field.empty() ? it.key() : ctx_.field + "." + it.key();
            where.Fail("no field of this name");
        }
    }
}

namespace Detail {

std::optional<glm::vec4> ParseColour(const Json& j) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        glm::vec4 c(1.0f);
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return std::nullopt;
            c[static_cast<int>(i)] = j[i].get<float>();
        }
        return c;
    }
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
        glm::vec4 c(1.0f);
        for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
            const std::string pair = s.substr(i + 1, 2);
            if (!std::all_of(pair.begin(), pair.end(), ::isxdigit)) return std::nullopt;
            c[static_cast<int>(i / 2)] = static_cast<float>(std::stoi(pair, nullptr, 16)) / 255.0f;
        }
        return c;
    }
    return std::nullopt;
}

}  // namespace Detail

}  // namespace Engine
