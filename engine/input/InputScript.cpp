#include "engine/input/InputScript.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>

#include "engine/scene/DataError.h"

namespace Engine {

namespace {

using Json = nlohmann::json;
using Kind = InputEvent::Kind;

const std::map<std::string, Kind>& KindNames() {
    static const std::map<std::string, Kind> names{
        {"down", Kind::FingerDown},   {"move", Kind::FingerMove},     {"up", Kind::FingerUp},
        {"cancel", Kind::FingerCancel}, {"key", Kind::KeyDown},
        {"background", Kind::Background}, {"foreground", Kind::Foreground}, {"quit", Kind::Quit},
    };
    return names;
}

bool IsFinger(Kind kind) {
    return kind == Kind::FingerDown || kind == Kind::FingerMove || kind == Kind::FingerUp || kind == Kind::FingerCancel;
}

double Number(const Json& entry, const char* name, const std::string& where) {
    if (!entry.contains(name) || !entry[name].is_number()) {
        throw DataError(fmt::format("{}: \"{}\" must be a number", where, name));
    }
    const double value = entry[name].get<double>();
    if (!std::isfinite(value)) throw DataError(fmt::format("{}: \"{}\" must be a finite number", where, name));
    return value;
}

KeyCode ReadKey(const Json& entry, const std::string& where) {
    if (entry.contains("key") && entry["key"].is_string()) {
        const std::string name = entry["key"].get<std::string>();
        if (name.size() == 1) return static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(name[0])));
        if (name == "escape") return KeyEscape;
        if (name == "back") return KeyBack;
    }
    throw DataError(fmt::format("{}: \"key\" must be one letter, \"escape\" or \"back\"", where));
}

}  // namespace

InputScript InputScript::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw DataError(fmt::format("{}: cannot open the input script", file.string()));
    Json data = Json::parse(in, nullptr, false);
    if (data.is_discarded()) throw DataError(fmt::format("{}: the input script is not valid JSON", file.string()));
    return Parse(data, file.string());
}

InputScript InputScript::Parse(const Json& data, const std::string& file) {
    bool normalized = true;
    const Json* events = &data;
    if (data.is_object()) {
        const std::string units = data.value("units", std::string("normalized"));
        if (units != "normalized" && units != "pixels") {
            throw DataError(fmt::format("{}: \"units\" must be \"normalized\" or \"pixels\"", file));
        }
        normalized = units == "normalized";
        if (!data.contains("events")) throw DataError(fmt::format("{}: no \"events\" list", file));
        events = &data["events"];
    }
    if (!events->is_array()) throw DataError(fmt::format("{}: expected a list of input events", file));

    InputScript script;
    for (std::size_t i = 0; i < events->size(); ++i) {
        const Json& entry = (*events)[i];
        const std::string where = fmt::format("{}: event {}", file, i);
        if (!entry.is_object()) throw DataError(where + ": expected an object");
        Step step;
        step.normalized = normalized;
        step.time = Number(entry, "t", where);
        if (step.time < 0) throw DataError(where + ": \"t\" must not be negative");
        const std::string type = entry.value("type", std::string());
        const auto kind = KindNames().find(type);
        if (kind == KindNames().end()) throw DataError(fmt::format("{}: unknown type \"{}\"", where, type));
        step.event.kind = kind->second;
        if (IsFinger(step.event.kind) && step.event.kind != Kind::FingerCancel) {
            step.event.position = {float(Number(entry, "x", where)), float(Number(entry, "y", where))};
            if (normalized && (step.event.position.x < 0 || step.event.position.x > 1 || step.event.position.y < 0 ||
                               step.event.position.y > 1)) {
                throw DataError(where + ": normalized \"x\" and \"y\" must lie in 0..1");
            }
        }
        if (IsFinger(step.event.kind) && entry.contains("finger")) {
            if (!entry["finger"].is_number_integer()) throw DataError(where + ": \"finger\" must be a whole number");
            step.event.finger = entry["finger"].get<std::int64_t>();
        }
        if (step.event.kind == Kind::KeyDown) step.event.key = ReadKey(entry, where);
        script.steps_.push_back(step);
    }
    std::stable_sort(script.steps_.begin(), script.steps_.end(),
                     [](const Step& a, const Step& b) { return a.time < b.time; });
    return script;
}

void InputScript::FeedUntil(double now, Input& input, glm::vec2 screenPixels) {
    while (next_ < steps_.size() && steps_[next_].time <= now + 1e-9) {
        const Step& step = steps_[next_++];
        InputEvent event = step.event;
        if (step.normalized) event.position *= screenPixels;
        input.Feed(event);
        // A scripted key is a quick tap: pressed and released in the same frame.
        if (event.kind == Kind::KeyDown) input.FeedKey(event.key, false);
    }
}

void InputScript::Attach(std::shared_ptr<InputScript> script, Input& input, std::function<glm::vec2()> screenPixels) {
    input.AddSource([script, screenPixels](Input& in, double now) { script->FeedUntil(now, in, screenPixels()); });
}

}  // namespace Engine
