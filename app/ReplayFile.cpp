/*
 * Converts a recorded run to JSON and back. Save goes through ToJson and replaces the file on
 * disk; Load checks the size, parses and hands over to FromJson, which checks each field it reads
 * through Reader and throws a DataError at the first one that does not fit. Steps are read before
 * screens and events, because their total frame count bounds the frame numbers of both. Writing
 * and reading share the kind table and the Has functions, so a change to either changes the file
 * format.
 */
#include "app/ReplayFile.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <span>
#include <sstream>
#include <system_error>

#include "app/Base64.h"
#include "engine/platform/FileReplacement.h"
#include "engine/scene/DataError.h"

namespace App {

namespace {

using Json = nlohmann::json;
using Kind = Engine::InputEvent::Kind;

constexpr double MaxCoordinate = 100000.0;
// GameSession caps a window run's step at 0.1 s and steps headless runs by 1/60 s, so recorded
// steps lie well below this.
constexpr double MaxDeltaTime = 1.0;
// Both keys double as the file names ReplayDataFolder writes, but that code spells them out
// itself, so a rename has to be made in both places.
constexpr const char* SaveFileKey = "save.txt";
constexpr const char* SettingsFileKey = "settings.json";

// The one table for both directions: ReadEvent looks a name up, NameOf searches for the kind. A
// new kind needs an entry here, or it would be written as "quit". Renaming an entry makes existing
// replays with the old name unreadable.
const std::map<std::string, Kind>& KindNames() {
    static const std::map<std::string, Kind> names{
        {"down", Kind::FingerDown},       {"move", Kind::FingerMove},         {"up", Kind::FingerUp},
        {"cancel", Kind::FingerCancel},   {"mousedown", Kind::MouseDown},     {"mouseup", Kind::MouseUp},
        {"mousemove", Kind::MouseMove},   {"keydown", Kind::KeyDown},         {"keyup", Kind::KeyUp},
        {"background", Kind::Background}, {"foreground", Kind::Foreground}, {"quit", Kind::Quit},
    };
    return names;
}

std::string NameOf(Kind kind) {
    for (const auto& [name, k] : KindNames()) {
        if (k == kind) return name;
    }
    return "quit";
}

// Decides whether an event has a "finger" field, for mouse buttons as well as touches. Together
// with the next two functions it settles which fields ToJson writes and ReadEvent demands;
// background, foreground and quit carry just a frame and a type.
bool HasButton(Kind k) { return k == Kind::FingerDown || k == Kind::FingerMove || k == Kind::FingerUp ||
                                k == Kind::FingerCancel || k == Kind::MouseDown || k == Kind::MouseUp; }
// A cancelled touch has a finger but no position; a mouse move has a position but no finger.
bool HasPosition(Kind k) { return (HasButton(k) && k != Kind::FingerCancel) || k == Kind::MouseMove; }
bool HasKey(Kind k) { return k == Kind::KeyDown || k == Kind::KeyUp; }

// Reading with checks: every failure names the file and the entry.
struct Reader {
    std::string file;

    // Never returns, so the checks below can carry on after a failed test without a return of
    // their own.
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw Engine::DataError(fmt::format("{}: {}: {}", file, where, what));
    }
    // The reference points into the parsed document, which must outlive it. The presence test
    // comes first because indexing a const object with an absent key is undefined. A value that is
    // not an object is reported as a missing field too.
    const Json& Field(const Json& object, const char* name, const std::string& where) const {
        if (!object.is_object() || !object.contains(name)) Fail(where, fmt::format("\"{}\" is missing", name));
        return object[name];
    }
    // Accepts whole numbers from min to max, both included. The parser stores non-negative numbers
    // as unsigned and negative ones as signed, so each sort is compared in its own 64-bit type and
    // narrowed to T only once it is known to fit.
    template <class T>
    T Integer(const Json& value, T min, T max, const std::string& where) const {
        if (!value.is_number_integer()) Fail(where, "must be a whole number");
        if (value.is_number_unsigned()) {
            const auto v = value.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(max)) Fail(where, fmt::format("must be at most {}", max));
            // The test on min keeps a negative bound out of the cast: for a finger, min is -1,
            // which as unsigned would be 18446744073709551615 and refuse every finger number.
            if (min > 0 && v < static_cast<std::uint64_t>(min)) Fail(where, fmt::format("must be at least {}", min));
            return static_cast<T>(v);
        }
        const auto v = value.get<std::int64_t>();
        // When T is unsigned and max is above the signed range, casting max would turn it
        // negative, so the upper test is skipped; no signed value could exceed such a max anyway.
        if (v < static_cast<std::int64_t>(min) || (max <= std::numeric_limits<std::int64_t>::max() &&
                                                   v > static_cast<std::int64_t>(max))) {
            Fail(where, fmt::format("must lie in {}..{}", min, max));
        }
        return static_cast<T>(v);
    }
    double Number(const Json& value, double min, double max, const std::string& where) const {
        if (!value.is_number()) Fail(where, "must be a number");
        const double v = value.get<double>();
        // NaN compares false with both bounds and would pass them, hence the separate finite test.
        if (!std::isfinite(v) || v < min || v > max) Fail(where, fmt::format("must be a number in {}..{}", min, max));
        return v;
    }
    std::string Text(const Json& value, std::size_t maxLength, const std::string& where) const {
        if (!value.is_string()) Fail(where, "must be text");
        // Measures the text through a reference, so overlong text is refused before it is copied.
        if (value.get_ref<const std::string&>().size() > maxLength) Fail(where, "is too long");
        return value.get<std::string>();
    }
    const Json& List(const Json& value, std::size_t maxSize, const std::string& where) const {
        if (!value.is_array()) Fail(where, "must be a list");
        if (value.size() > maxSize) Fail(where, fmt::format("has more than {} entries", maxSize));
        return value;
    }
};

ReplayFile::Event ReadEvent(const Reader& r, const Json& entry, std::uint64_t frames, const std::string& where) {
    if (!entry.is_object()) r.Fail(where, "must be an object");
    ReplayFile::Event e;
    // Frames count from 1, so the last one allowed equals the replay's frame count.
    e.frame = r.Integer<std::uint64_t>(r.Field(entry, "frame", where), 1, frames, where + " frame");
    const std::string type = r.Text(r.Field(entry, "type", where), 20, where + " type");
    const auto kind = KindNames().find(type);
    if (kind == KindNames().end()) r.Fail(where, fmt::format("unknown type \"{}\"", type));
    e.event.kind = kind->second;
    if (HasButton(e.event.kind)) {
        e.event.finger = r.Integer<std::int64_t>(r.Field(entry, "finger", where), -1, std::numeric_limits<int>::max(),
                                                 where + " finger");
    }
    if (HasPosition(e.event.kind)) {
        e.event.position.x = static_cast<float>(r.Number(r.Field(entry, "x", where), -MaxCoordinate, MaxCoordinate, where + " x"));
        e.event.position.y = static_cast<float>(r.Number(r.Field(entry, "y", where), -MaxCoordinate, MaxCoordinate, where + " y"));
    }
    if (HasKey(e.event.kind)) {
        e.event.key = r.Integer<int>(r.Field(entry, "key", where), 0, std::numeric_limits<int>::max(), where + " key");
    }
    return e;
}

std::optional<std::string> ReadStoredFile(const Reader& r, const Json& files, const char* name) {
    // An absent or null entry means that the run started without this file, and ReplayDataFolder
    // then creates none.
    if (!files.contains(name) || files[name].is_null()) return std::nullopt;
    const std::string where = fmt::format("save \"{}\"", name);
    // The byte limit is converted to its base64 length, so the size is checked before any
    // decoding.
    const std::string text = r.Text(files[name], Base64::EncodedLength(ReplayFile::MaxStoredFileBytes), where);
    auto bytes = Base64::Decode(text);
    if (!bytes) r.Fail(where, "is not valid base64");
    return bytes;
}

}  // namespace

std::uint64_t ReplayFile::FrameCount() const {
    std::uint64_t total = 0;
    // Steps are runs of equal frames: {1/60 s, 100} and {0.02 s, 5} make 105 frames, not 2.
    for (const Step& step : steps) total += step.count;
    return total;
}

void ReplayFile::AddStep(float deltaTime) {
    // Exact comparison is intended: merging steps that are merely close would change the time a
    // replayed frame gets. Steps of 0.02, 0.02 and 0.03 are stored as {0.02, 2} and {0.03, 1}.
    if (!steps.empty() && steps.back().deltaTime == deltaTime) {
        ++steps.back().count;
    } else {
        steps.push_back({deltaTime, 1});
    }
}

Json ReplayFile::ToJson() const {
    Json out = Json::object();
    out["format"] = Format;
    out["formatVersion"] = FormatVersion;
    out["version"] = version;
    out["seed"] = seed;
    out["level"] = level ? Json(*level) : Json(nullptr);
    Json files = Json::object();
    if (saveFile) files[SaveFileKey] = Base64::Encode(*saveFile);
    if (settingsFile) files[SettingsFileKey] = Base64::Encode(*settingsFile);
    out["save"] = files;
    Json stepList = Json::array();
    // A float widens to double without loss, and the JSON text keeps enough digits to restore that
    // double, so reading gives back the same step.
    for (const Step& s : steps) stepList.push_back(Json::array({s.deltaTime, s.count}));
    out["steps"] = stepList;
    Json screenList = Json::array();
    for (const Screen& s : screens) screenList.push_back({{"frame", s.frame}, {"width", s.width}, {"height", s.height}});
    out["screens"] = screenList;
    Json eventList = Json::array();
    const std::uint64_t frames = FrameCount();
    for (const Event& e : events) {
        // FromJson would refuse such a frame number. Stopping at the first one relies on the
        // events being in frame order.
        if (e.frame > frames) break;  // fed after the last frame: the run never saw it
        Json entry = {{"frame", e.frame}, {"type", NameOf(e.event.kind)}};
        if (HasButton(e.event.kind)) entry["finger"] = e.event.finger;
        if (HasPosition(e.event.kind)) {
            entry["x"] = e.event.position.x;
            entry["y"] = e.event.position.y;
        }
        if (HasKey(e.event.kind)) entry["key"] = e.event.key;
        eventList.push_back(std::move(entry));
    }
    out["events"] = eventList;
    return out;
}

ReplayFile ReplayFile::FromJson(const Json& data, const std::string& file) {
    const Reader r{file};
    if (!data.is_object()) r.Fail("the file", "must be a JSON object");
    if (r.Text(r.Field(data, "format", "the file"), 40, "format") != Format) r.Fail("format", "is not a siegedrop replay");
    // Checked before the remaining fields, so a file in another format version gets this message
    // and not a complaint about some field.
    if (r.Integer<int>(r.Field(data, "formatVersion", "the file"), 0, 1000, "formatVersion") != FormatVersion) {
        r.Fail("formatVersion", fmt::format("this program reads replay format {}", FormatVersion));
    }
    ReplayFile replay;
    replay.version = r.Text(r.Field(data, "version", "the file"), MaxVersionLength, "version");
    replay.seed = r.Integer<std::uint32_t>(r.Field(data, "seed", "the file"), 0, std::numeric_limits<std::uint32_t>::max(), "seed");
    const Json& level = r.Field(data, "level", "the file");
    if (!level.is_null()) replay.level = r.Integer<int>(level, 1, 100000, "level");

    const Json& files = r.Field(data, "save", "the file");
    if (!files.is_object()) r.Fail("save", "must be an object");
    // Unknown names are refused, so a misspelt key is reported and not silently dropped.
    for (auto it = files.begin(); it != files.end(); ++it) {
        if (it.key() != SaveFileKey && it.key() != SettingsFileKey) r.Fail("save", fmt::format("unknown file \"{}\"", it.key()));
    }
    replay.saveFile = ReadStoredFile(r, files, SaveFileKey);
    replay.settingsFile = ReadStoredFile(r, files, SettingsFileKey);

    const Json& steps = r.List(r.Field(data, "steps", "the file"), MaxFrames, "steps");
    std::uint64_t frames = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::string where = fmt::format("step {}", i);
        const Json& entry = r.List(steps[i], 2, where);
        // List only caps the length at 2; this catches entries with none or one.
        if (entry.size() != 2) r.Fail(where, "must be [time step, frame count]");
        Step step;
        step.deltaTime = static_cast<float>(r.Number(entry[0], 0.0, MaxDeltaTime, where + " time step"));
        // Tested after the cast, because a tiny positive number such as 1e-60 becomes 0 as a
        // float.
        if (!(step.deltaTime > 0.0f)) r.Fail(where, "the time step must be more than 0");
        step.count = r.Integer<std::uint64_t>(entry[1], 1, MaxFrames, where + " frame count");
        frames += step.count;
        // Checked after each addition: the old sum and the new count are each at most MaxFrames,
        // so the total never grows past twice that before it is refused.
        if (frames > MaxFrames) r.Fail("steps", fmt::format("more than {} frames", MaxFrames));
        replay.steps.push_back(step);
    }
    // Each count is at least 1, so this means an empty list. The frame ranges of screens and
    // events below start at 1 and need at least one frame.
    if (frames == 0) r.Fail("steps", "a replay has at least one frame");

    const Json& screens = r.List(r.Field(data, "screens", "the file"), MaxFrames, "screens");
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const std::string where = fmt::format("screen {}", i);
        Screen screen;
        screen.frame = r.Integer<std::uint64_t>(r.Field(screens[i], "frame", where), 1, frames, where + " frame");
        screen.width = r.Integer<int>(r.Field(screens[i], "width", where), 64, 8192, where + " width");
        screen.height = r.Integer<int>(r.Field(screens[i], "height", where), 64, 8192, where + " height");
        if (i == 0 && screen.frame != 1) r.Fail(where, "the first screen size holds from frame 1");
        // Each size holds until the next entry's frame, so two entries for one frame would
        // contradict each other: 1, 300 passes, 1, 300, 300 does not.
        if (i > 0 && screen.frame <= replay.screens.back().frame) r.Fail(where, "frames must grow from entry to entry");
        replay.screens.push_back(screen);
    }
    // GameSession opens its window from the first entry without testing for one.
    if (replay.screens.empty()) r.Fail("screens", "the screen size is missing");

    const Json& events = r.List(r.Field(data, "events", "the file"), MaxEvents, "events");
    for (std::size_t i = 0; i < events.size(); ++i) {
        const std::string where = fmt::format("event {}", i);
        Event e = ReadEvent(r, events[i], frames, where);
        // Equal frames are fine, as several events can arrive in one frame: 5, 5, 7 passes, 5, 4
        // does not.
        if (!replay.events.empty() && e.frame < replay.events.back().frame) r.Fail(where, "events must be in frame order");
        replay.events.push_back(e);
    }
    return replay;
}

ReplayFile ReplayFile::Load(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error) throw Engine::DataError(fmt::format("{}: cannot read the replay ({})", file.string(), error.message()));
    // Tested before parsing, so an oversized file is never read into memory.
    if (size > MaxFileBytes) throw Engine::DataError(fmt::format("{}: a replay file is at most {} bytes", file.string(), MaxFileBytes));
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Engine::DataError(fmt::format("{}: cannot open the replay", file.string()));
    // With exceptions turned off, a syntax error yields a discarded value, which the next line
    // turns into a DataError naming the file.
    const Json data = Json::parse(in, nullptr, false);
    if (data.is_discarded()) throw Engine::DataError(fmt::format("{}: the replay is not valid JSON", file.string()));
    return FromJson(data, file.string());
}

bool ReplayFile::Save(const std::filesystem::path& file, std::string& error) const {
    std::error_code ec;
    // A failure to create the folder is not reported here; the result depends on the replacement
    // below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    const std::string text = ToJson().dump() + '\n';
    if (const auto failure = Engine::ReplaceFile(file, std::as_bytes(std::span(text)))) {
        // Only the Replace step reports the target with a reason; an earlier failure names the
        // file it concerned, which may be a different one.
        error = failure->step == Engine::FileReplacementFailure::Step::Replace
                    ? fmt::format("cannot write {}: {}", file.string(), failure->reason)
                    : fmt::format("cannot write {}", failure->file.string());
        return false;
    }
    return true;
}

}  // namespace App
