/*
 * Turns a JSON script of timed events into input steps and plays them back into Input. Load reads
 * the file and hands the document to Parse, which checks each entry through the field visitor and
 * keeps the steps sorted by time. FeedUntil then moves a cursor over them, so each step is fed
 * once, and Attach hooks that playback to an Input as one of its sources.
 */
#include "engine/input/InputScript.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>

#include "engine/scene/DataError.h"
#include "engine/scene/Fields.h"

namespace Engine {

namespace {

using Json = nlohmann::json;
using Kind = InputEvent::Kind;

// What a script entry may be; each becomes one input event.
enum class ScriptType { Down, Move, Up, Cancel, Key, Background, Foreground, Quit };
enum class ScriptUnits { Normalized, Pixels };

}  // namespace
}  // namespace Engine

SIEGEDROP_ENUM_NAMES(Engine::ScriptType, "down", "move", "up", "cancel", "key", "background", "foreground", "quit");
SIEGEDROP_ENUM_NAMES(Engine::ScriptUnits, "normalized", "pixels");

namespace Engine {
namespace {

// A key maps to its press alone; FeedUntil adds the release.
constexpr Kind KindOf(ScriptType type) {
    switch (type) {
    case ScriptType::Down: return Kind::FingerDown;
    case ScriptType::Move: return Kind::FingerMove;
    case ScriptType::Up: return Kind::FingerUp;
    case ScriptType::Cancel: return Kind::FingerCancel;
    case ScriptType::Key: return Kind::KeyDown;
    case ScriptType::Background: return Kind::Background;
    case ScriptType::Foreground: return Kind::Foreground;
    case ScriptType::Quit: return Kind::Quit;
    }
    return Kind::Quit;
}

// Relies on Down, Move, Up and Cancel being declared first in ScriptType; a type that is not a
// finger's has to come after Cancel.
bool IsFinger(ScriptType type) {
    return type <= ScriptType::Cancel;
}

// A key is one letter, "escape" or "back".
void CheckKeyName(const std::string& name, ReadContext& ctx) {
    if (name.size() != 1 && name != "escape" && name != "back") ctx.Fail("must be one letter, \"escape\" or \"back\"");
}

// Expects a name that CheckKeyName has passed. "K" becomes 'k'; the inner cast keeps negative
// chars away from tolower, which is undefined for them.
KeyCode KeyOf(const std::string& name) {
    if (name == "escape") return KeyEscape;
    if (name == "back") return KeyBack;
    return static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(name[0])));
}

struct ScriptEntry {
    bool normalized = true;
    double time = 0.0;
    ScriptType type = ScriptType::Quit;
    glm::vec2 position{0.0f};
    std::int64_t finger = 0;
    std::string key;

    void VisitFields(FieldVisitor& v) {
        v.Require({"t", "type"});
        v("t", time, AtLeast(0));
        v("type", type);
        // The type has to be read by now, because it decides which other fields are required. A
        // cancel needs no position.
        if (IsFinger(type) && type != ScriptType::Cancel) v.Require({"x", "y"});
        if (type == ScriptType::Key) v.Require({"key"});
        // normalized is not a field of the entry: Parse sets it before the visit, and it picks the
        // range the coordinates are checked against.
        const Limits coordinates = normalized ? Share : Between(-MaxCoordinate, MaxCoordinate);
        v("x", position.x, coordinates);
        v("y", position.y, coordinates);
        v("finger", finger, Unbounded);
        v("key", key, CheckKeyName);
    }
};

struct ScriptFile {
    ScriptUnits units = ScriptUnits::Normalized;
    Json events;

    void VisitFields(FieldVisitor& v) {
        v.Require({"events"});
        v("units", units);
        v("events", events);
    }
};

}  // namespace

InputScript InputScript::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw DataError(fmt::format("file {}: cannot open the input script", file.string()));
    Json data = Json::parse(in, nullptr, false);
    if (data.is_discarded()) throw DataError(fmt::format("file {}: the input script is not valid JSON", file.string()));
    return Parse(data, file.string());
}

InputScript InputScript::Parse(const Json& data, const std::string& file) {
    ReadContext ctx;
    ctx.file = file;
    // A bare list is the events themselves, so the whole document starts out in that role; an
    // object then supplies its own events.
    ScriptFile script{ScriptUnits::Normalized, data};
    if (data.is_object()) {
        ReadField(data, script, ctx);
        ctx.field = "events";
    }
    if (!script.events.is_array()) ctx.Fail("expected a list of input events");

    InputScript result;
    for (std::size_t i = 0; i < script.events.size(); ++i) {
        ScriptEntry entry;
        entry.normalized = script.units == ScriptUnits::Normalized;
        ctx.field = fmt::format("events[{}]", i);
        ReadField(script.events[i], entry, ctx);
        Step step;
        step.normalized = entry.normalized;
        step.time = entry.time;
        step.event.kind = KindOf(entry.type);
        if (IsFinger(entry.type)) {
            // A cancel always carries position zero, even if its entry gives one.
            step.event.position = entry.type == ScriptType::Cancel ? glm::vec2(0.0f) : entry.position;
            step.event.finger = entry.finger;
        }
        if (entry.type == ScriptType::Key) step.event.key = KeyOf(entry.key);
        result.steps_.push_back(step);
    }
    // FeedUntil stops at the first step that is not due, so the order must be by time. The sort is
    // stable so that a down and an up with the same "t" stay in file order.
    std::stable_sort(result.steps_.begin(), result.steps_.end(),
                     [](const Step& a, const Step& b) { return a.time < b.time; });
    return result;
}

void InputScript::FeedUntil(double now, Input& input, glm::vec2 screenPixels) {
    // The margin absorbs rounding in summed frame times: ten frames of 0.1 add up to slightly less
    // than 1.0, yet a step at 1.0 is due.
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
    // The captured pointer keeps the script alive for as long as the source exists.
    input.AddSource([script, screenPixels](Input& in, double now) { script->FeedUntil(now, in, screenPixels()); });
}

}  // namespace Engine
