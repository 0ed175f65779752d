/*
 * Turns a recorded run into JSON and back, holding what it reads to the format's limits. Loading
 * goes from the size check through the parse to ReplayFields, where the steps give the total of
 * frames that screens and events are then checked against. Saved files travel as base64 and are
 * decoded only once the fields have been read. Load throws DataError for a file it cannot read or
 * parse, while Save returns false and fills in a message.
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
#include "engine/scene/Fields.h"

namespace App {

namespace {

using Json = nlohmann::json;
using Kind = Engine::InputEvent::Kind;

constexpr double MaxDeltaTime = 1.0;
// Keys inside the "save" object, shared by the reader and ToJson so that both agree.
constexpr const char* SaveFileKey = "save.txt";
constexpr const char* SettingsFileKey = "settings.json";

// One table for both directions: reading looks up the name, NameOf searches for the kind. Renaming
// an entry makes replays already written unreadable.
const std::map<std::string, Kind>& KindNames() {
    static const std::map<std::string, Kind> names{
        {"down", Kind::FingerDown},       {"move", Kind::FingerMove},       {"up", Kind::FingerUp},
        {"cancel", Kind::FingerCancel},   {"mousedown", Kind::MouseDown},   {"mouseup", Kind::MouseUp},
        {"mousemove", Kind::MouseMove},   {"keydown", Kind::KeyDown},       {"keyup", Kind::KeyUp},
        {"background", Kind::Background}, {"foreground", Kind::Foreground}, {"quit", Kind::Quit},
    };
    return names;
}

std::string NameOf(Kind kind) {
    for (const auto& [name, k] : KindNames()) {
        if (k == kind) return name;
    }
    // Reached only by a kind missing from the table, so a new kind needs its entry there before it
    // can be recorded.
    return "quit";
}

// These three tests decide which fields an event has, both in ToJson and in EventFields. Changing
// one changes the file format in both directions.
bool HasButton(Kind k) {
    return k == Kind::FingerDown || k == Kind::FingerMove || k == Kind::FingerUp || k == Kind::FingerCancel ||
           k == Kind::MouseDown || k == Kind::MouseUp;
}
// A cancel has a finger but no position; a mouse move has a position but no finger.
bool HasPosition(Kind k) {
    return (HasButton(k) && k != Kind::FingerCancel) || k == Kind::MouseMove;
}
bool HasKey(Kind k) {
    return k == Kind::KeyDown || k == Kind::KeyUp;
}

using Engine::Between;
using Engine::FieldVisitor;
using Engine::ReadContext;

// The files a replay carries: the bytes of each, base64 in the replay.
struct StoredFiles {
    std::optional<std::string> saveFile;
    std::optional<std::string> settingsFile;

    static void CheckBase64(const std::optional<std::string>& text, ReadContext& ctx) {
        if (!text) return;
        // The limit is compared in encoded length, so an oversized text is refused before it is
        // decoded.
        if (text->size() > Base64::EncodedLength(ReplayFile::MaxStoredFileBytes)) {
            ctx.Fail(fmt::format("a stored file is at most {} bytes", ReplayFile::MaxStoredFileBytes));
        }
        if (!Base64::Decode(*text)) ctx.Fail("is not valid base64");
    }
    void VisitFields(FieldVisitor& v) {
        v(SaveFileKey, saveFile, CheckBase64);
        v(SettingsFileKey, settingsFile, CheckBase64);
    }
    // An absent file stays absent rather than becoming an empty one. FromJson calls this after
    // CheckBase64 has seen the text.
    static std::optional<std::string> Decoded(const std::optional<std::string>& text) {
        return text ? Base64::Decode(*text) : std::nullopt;
    }
};

// One input event as the replay writes it: which fields it has depends on its type.
struct EventFields {
    std::uint64_t frames = 0;  // of the whole replay: an event past them was never seen
    std::uint64_t frame = 1;
    std::string type;
    Engine::InputEvent event;

    static void CheckType(const std::string& type, ReadContext& ctx) {
        // Dumped as JSON, so that quotes and control characters from the file appear escaped in
        // the message.
        if (!KindNames().contains(type)) ctx.Fail(fmt::format("unknown type {}", Engine::Quoted(Json(type).dump())));
    }
    void VisitFields(FieldVisitor& v) {
        v.Require({"frame", "type"});
        // Frames count from 1. ReadEvents must set the total first: left at 0, the range from 1 to
        // 0 would admit no event.
        v("frame", frame, Between(1, static_cast<double>(frames)));
        v("type", type, CheckType);
        // The type has to be visited before this line, since it selects the fields below: "move"
        // needs finger, x and y, "keydown" only key. A type outside the table falls back to Quit,
        // which has no further fields.
        const Kind kind = KindNames().contains(type) ? KindNames().at(type) : Kind::Quit;
        event.kind = kind;
        if (HasButton(kind)) {
            v.Require({"finger"});
            v("finger", event.finger, Between(-1, std::numeric_limits<int>::max()));
        }
        if (HasPosition(kind)) {
            v.Require({"x", "y"});
            v("x", event.position.x, Between(-Engine::MaxCoordinate, Engine::MaxCoordinate));
            v("y", event.position.y, Between(-Engine::MaxCoordinate, Engine::MaxCoordinate));
        }
        if (HasKey(kind)) {
            v.Require({"key"});
            v("key", event.key, Between(0, std::numeric_limits<int>::max()));
        }
    }
};

// One change of screen size and the frame it holds from. ReadScreens fills in the total of frames
// before the fields are visited.
struct ScreenFields {
    std::uint64_t frames = 0;
    ReplayFile::Screen screen;

    void VisitFields(FieldVisitor& v) {
        v.Require({"frame", "width", "height"});
        v("frame", screen.frame, Between(1, static_cast<double>(frames)));
        v("width", screen.width, Between(64, 8192));
        v("height", screen.height, Between(64, 8192));
    }
};

// Reads each entry of a list of at most `most` entries, with the entry's index in its field.
template <class ReadEntry>
void ReadList(const Json& list, std::size_t most, ReadContext& ctx, ReadEntry readEntry) {
    if (!list.is_array()) ctx.Fail("expected a list");
    // Checked before the loop, so that no entry of an overlong list is read.
    Engine::RequireAtMost(list, most, ctx);
    // Messages name the place by this field, so each entry extends it and the end restores it.
    // Starting from "steps", the third entry is "steps[2]", and its count becomes "steps[2][1]" in
    // ReadSteps.
    const std::string field = ctx.field;
    for (std::size_t i = 0; i < list.size(); ++i) {
        ctx.field = fmt::format("{}[{}]", field, i);
        readEntry(list[i], ctx);
    }
    ctx.field = field;
}

// The whole file: steps come before screens and events, whose frames must lie within them.
struct ReplayFields {
    explicit ReplayFields(ReplayFile& into) : replay(into) {}

    ReplayFile& replay;
    std::string format;
    int formatVersion = 0;
    StoredFiles files;
    // Sum of the step counts, built up by ReadSteps; afterwards the upper bound for the frame of
    // each screen and event.
    std::uint64_t frames = 0;

    void VisitFields(FieldVisitor& v) {
        // ToJson writes all of these keys, with null as the level of a run that has none, so a
        // missing key means a damaged or foreign file.
        v.Require({"format", "formatVersion", "version", "seed", "level", "save", "steps", "screens", "events"});
        v("format", format, [](const std::string& f, ReadContext& ctx) {
            if (f != ReplayFile::Format) ctx.Fail("is not a siegedrop replay");
        });
        v("formatVersion", formatVersion, [](const int& version, ReadContext& ctx) {
            if (version != ReplayFile::FormatVersion) {
                ctx.Fail(fmt::format("this program reads replay format {}", ReplayFile::FormatVersion));
            }
        });
        v("version", replay.version, [](const std::string& version, ReadContext& ctx) {
            if (version.size() > ReplayFile::MaxVersionLength) ctx.Fail("is too long");
        });
        v("seed", replay.seed, Engine::Unbounded);
        v("level", replay.level, Between(1, 100000));
        v("save", files);
        // The lists have readers of their own because their entries are checked against the frame
        // total and against each other.
        v.Visit(
            "steps", [this](const Json& j, ReadContext& ctx) { ReadSteps(j, ctx); }, [] { return Json(); });
        v.Visit(
            "screens", [this](const Json& j, ReadContext& ctx) { ReadScreens(j, ctx); }, [] { return Json(); });
        v.Visit(
            "events", [this](const Json& j, ReadContext& ctx) { ReadEvents(j, ctx); }, [] { return Json(); });
    }

    // Each entry is a time step and the number of frames in a row that used it: [0.5, 3] and
    // [0.25, 2] make 5 frames.
    void ReadSteps(const Json& list, ReadContext& ctx) {
        ReadList(list, ReplayFile::MaxFrames, ctx, [&](const Json& entry, ReadContext& at) {
            if (!entry.is_array() || entry.size() != 2) at.Fail("expected [time step, frame count]");
            ReplayFile::Step step;
            const std::string field = at.field;
            at.field = field + "[0]";
            Engine::ReadField(entry[0], step.deltaTime, at, Engine::Positive(MaxDeltaTime));
            at.field = field + "[1]";
            Engine::ReadField(entry[1], step.count, at, Between(1, ReplayFile::MaxFrames));
            at.field = field;
            // Checked after each addition rather than at the end: the sum never gets past twice
            // MaxFrames, so it cannot wrap round to a small number.
            frames += step.count;
            if (frames > ReplayFile::MaxFrames)
                at.Fail(fmt::format("more than {} frames in all", ReplayFile::MaxFrames));
            replay.steps.push_back(step);
        });
        // Every count is at least 1, so a total of zero means an empty list.
        if (frames == 0) ctx.Fail("a replay has at least one frame");
    }

    void ReadScreens(const Json& list, ReadContext& ctx) {
        ReadList(list, ReplayFile::MaxFrames, ctx, [&](const Json& entry, ReadContext& at) {
            ScreenFields fields;
            fields.frames = frames;
            Engine::ReadField(entry, fields, at);
            // Starting at frame 1 gives every frame a size, and strict growth gives it only one:
            // frames 1, 40, 90 pass, while 1, 40, 40 fail.
            if (replay.screens.empty() && fields.screen.frame != 1) at.Fail("the first screen size holds from frame 1");
            if (!replay.screens.empty() && fields.screen.frame <= replay.screens.back().frame) {
                at.Fail("frames must grow from entry to entry");
            }
            replay.screens.push_back(fields.screen);
        });
        if (replay.screens.empty()) ctx.Fail("the screen size is missing");
    }

    void ReadEvents(const Json& list, ReadContext& ctx) {
        ReadList(list, ReplayFile::MaxEvents, ctx, [&](const Json& entry, ReadContext& at) {
            EventFields fields;
            fields.frames = frames;
            Engine::ReadField(entry, fields, at);
            // Unlike screens, events may share a frame, and their order in the list is kept: 5, 5,
            // 7 pass, 5, 4 fail. ToJson relies on this order too.
            if (!replay.events.empty() && fields.frame < replay.events.back().frame) {
                at.Fail("events must be in frame order");
            }
            replay.events.push_back({fields.frame, fields.event});
        });
    }
};

}  // namespace

std::uint64_t ReplayFile::FrameCount() const {
    std::uint64_t total = 0;
    for (const Step& step : steps) total += step.count;
    return total;
}

// Only the last run can grow, which keeps the order: 0.5, 0.5, 0.25, 0.5 become runs of 2, 1 and
// 1. The comparison is exact because a replay must repeat even the smallest difference in time.
void ReplayFile::AddStep(float deltaTime) {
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
    // A file that was not stored has no key, but the object is written even when empty, since
    // reading requires "save".
    Json files = Json::object();
    if (saveFile) files[SaveFileKey] = Base64::Encode(*saveFile);
    if (settingsFile) files[SettingsFileKey] = Base64::Encode(*settingsFile);
    out["save"] = files;
    Json stepList = Json::array();
    for (const Step& s : steps) stepList.push_back(Json::array({s.deltaTime, s.count}));
    out["steps"] = stepList;
    Json screenList = Json::array();
    for (const Screen& s : screens)
        screenList.push_back({{"frame", s.frame}, {"width", s.width}, {"height", s.height}});
    out["screens"] = screenList;
    Json eventList = Json::array();
    const std::uint64_t frames = FrameCount();
    for (const Event& e : events) {
        // Stopping instead of skipping is right only while the events are in frame order. Reading
        // would refuse such an event as well: with 5 frames, one at frame 6 is out of range.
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

// The file name serves only the messages.
ReplayFile ReplayFile::FromJson(const Json& data, const std::string& file) {
    ReadContext ctx;
    ctx.file = file;
    if (!data.is_object()) ctx.Fail("a replay must be a JSON object");
    ReplayFile replay;
    ReplayFields fields{replay};
    Engine::ReadField(data, fields, ctx);
    // The fields hold base64 text, the replay the raw bytes.
    replay.saveFile = StoredFiles::Decoded(fields.files.saveFile);
    replay.settingsFile = StoredFiles::Decoded(fields.files.settingsFile);
    return replay;
}

ReplayFile ReplayFile::Load(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error)
        throw Engine::DataError(fmt::format("file {}: cannot read the replay ({})", file.string(), error.message()));
    // Tested before opening, so that a huge file is never parsed into memory.
    if (size > MaxFileBytes) {
        throw Engine::DataError(fmt::format("file {}: a replay file is at most {} bytes", file.string(), MaxFileBytes));
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Engine::DataError(fmt::format("file {}: cannot open the replay", file.string()));
    // With exceptions turned off, bad JSON comes back as a discarded value, which is then reported
    // as a DataError like the other failures.
    const Json data = Json::parse(in, nullptr, false);
    if (data.is_discarded())
        throw Engine::DataError(fmt::format("file {}: the replay is not valid JSON", file.string()));
    return FromJson(data, file.string());
}

bool ReplayFile::Save(const std::filesystem::path& file, std::string& error) const {
    std::error_code ec;
    // The error code keeps this from throwing and is not looked at; a folder that is still missing
    // makes the write below fail. A bare file name has no parent to create.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    const std::string text = ToJson().dump() + '\n';
    // The span only views the text, which must therefore stay alive through the call.
    if (const auto failure = Engine::ReplaceFile(file, std::as_bytes(std::span(text)))) {
        // A failed replacement names the target and the reason, any other step the file it failed
        // on.
        error = failure->step == Engine::FileReplacementFailure::Step::Replace
                    ? fmt::format("cannot write {}: {}", file.string(), failure->reason)
                    : fmt::format("cannot write {}", failure->file.string());
        return false;
    }
    return true;
}

}  // namespace App
