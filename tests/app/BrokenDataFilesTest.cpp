// Every kind of data file the game reads outside its levels is read through the same field
// reader, so a bad value is refused the same way wherever it sits: "file F, ..., field P:
// what is wrong". Each case writes one broken file and loads it the way the game does.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ReplayFile.h"
#include "engine/audio/SoundBank.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/DataError.h"
#include "engine/scene/Palette.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/World.h"
#include "game/Utils/UI/Theme.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

using Json = nlohmann::json;
using Testing::TempFolder;

// Selects the branch of Load that a case goes through: where the broken content is put, which
// loader reads it and which file name the message has to give.
enum class Reader { Theme, Palette, Particles, InputScript, Replay, Settings, SoundBank };

// One row of the table in the test below. The file's name is not part of a row, because some
// readers get a file in a temporary folder whose path is known only at run time; Load returns the
// name instead.
struct Case {
    Reader reader;
    std::string content;   // the whole file; for a replay, a merge patch over a sound one
    // Looked for inside the message, so it may stop early: the replay row with a step of 1e9
    // leaves out the "got" part and does not depend on how that number is printed.
    std::string expected;  // the field and what is wrong with it
};

// A replay of three frames with a touch and a key, which reads without a fault.
const char* SoundReplay = R"({"format": "siegedrop-replay", "formatVersion": 1, "version": "test", "seed": 7,
    "level": null, "save": {}, "steps": [[0.0166, 3]], "screens": [{"frame": 1, "width": 540, "height": 960}],
    "events": [{"frame": 1, "type": "down", "finger": 0, "x": 10, "y": 20}, {"frame": 2, "type": "keydown", "key": 27}]})";

// Themes and particle settings may name palette colours, and these cases move the asset root to
// the temporary folder. The shipped palette has to be there too, or a row such as the colour
// "nosuch" would fail for want of a palette instead of for the unknown name.
void CopyShippedPalette(const TempFolder& assets) {
    // copy_file does not create missing folders. The theme case also writes its theme.json into
    // this one.
    std::filesystem::create_directories(assets.Path() / "ui");
    std::filesystem::copy_file(Testing::SourceDir() / "assets" / Engine::Palette::File,
                               assets.Path() / Engine::Palette::File);
}

// Loads the broken file as the game does; returns the file's name as messages give it, and
// the message (empty when the file was taken).
std::pair<std::string, std::string> Load(const Case& c, const TempFolder& folder) {
    // Used by the readers that are handed a path: input scripts, replays and sound banks. The
    // others look in a fixed place under the asset root or the settings folder, so their branches
    // write there.
    const std::filesystem::path path = folder.Path() / "broken.json";
    // One handler serves all the loaders that throw. Only DataError counts as a refusal; another
    // exception leaves Load and fails the test, so a reader that lets a raw JSON error out does
    // not pass.
    try {
        switch (c.reader) {
        case Reader::Theme: {
            CopyShippedPalette(folder);
            TempFolder::WriteFile(folder.Path() / "ui" / "theme.json", c.content);
            Testing::ScopedAssetRoot assets{folder.Path()};
            // Current() keeps the theme it has loaded, so without this call a theme read earlier
            // in the process could be returned and the broken file never opened.
            Utils::UI::Theme::Reload();
            Utils::UI::Theme::Current();
            // Reached only when nothing was thrown. The empty message tells the test that the file
            // was accepted, which it reports as a failure; the other branches end the same way.
            return {"ui/theme.json", ""};
        }
        case Reader::Palette: {
            TempFolder::WriteFile(folder.Path() / Engine::Palette::File, c.content);
            Testing::ScopedAssetRoot assets{folder.Path()};
            // The lookup is what gets the palette read here, and its result does not matter. The
            // palette rows all put their fault in "danger", the colour asked for.
            Engine::Palette::Find("danger");
            return {Engine::Palette::File, ""};
        }
        case Reader::Particles: {
            CopyShippedPalette(folder);
            // Here the content is only the value of "settings", spliced into an otherwise sound
            // template: {"duration": -1} becomes "settings": {"duration": -1}. That is why the
            // expected fields of these rows begin with "settings.". The closing brackets after the
            // content end the fields, the component, the list and the template, in that order.
            TempFolder::WriteFile(folder.Path() / "templates" / "Puff.json",
                                  R"({"name": "Puff", "components": [{"type": "Engine.ParticleEffect", "fields": )"
                                  R"({"preset": "smoke", "settings": )" +
                                      c.content + "}}]}");
            Testing::ScopedAssetRoot assets{folder.Path()};
            // Instantiate is given no world, so one is created first and kept alive until the
            // branch ends.
            Engine::World world;
            // Loading and instantiating both happen inside the try, so a refusal at either step is
            // reported under the template's name.
            Engine::Instantiate(*Engine::Assets::LoadTemplate("templates/Puff.json"));
            return {"templates/Puff.json", ""};
        }
        case Reader::InputScript:
            TempFolder::WriteFile(path, c.content);
            Engine::InputScript::Load(path);
            return {path.string(), ""};
        case Reader::Replay: {
            Json replay = Json::parse(SoundReplay);
            // A merge patch changes only the keys it names, so the rest of the replay stays sound
            // and the fault under test is the one found. Null removes a key, which makes {"seed":
            // null} a missing seed; a list replaces the old list whole; and a patch that is not an
            // object, such as [], replaces the entire replay. The untouched steps hold three
            // frames, hence "from 1 to 3" for an event at frame 99.
            replay.merge_patch(Json::parse(c.content));
            TempFolder::WriteFile(path, replay.dump());
            App::ReplayFile::Load(path);
            return {path.string(), ""};
        }
        case Reader::Settings: {
            // A damaged settings file is kept aside and the game starts with defaults: the
            // message is in the log.
            Engine::SettingsStore store(folder.Path());
            // Written after the store is constructed, because the store itself tells where its
            // file lies. This relies on the file being read at the first query and not in the
            // constructor.
            TempFolder::WriteFile(store.File(), c.content);
            // The capture has to start before the query below, since the log line is the only
            // trace of the refusal: this reader does not throw.
            Engine::Log::Capture log;
            // Asking for one key is enough to have the whole file checked: the row with a bad
            // "Volume" is refused although only "MusicOn" is asked for.
            store.HasKey("MusicOn");
            for (const std::string& line : log.Lines()) {
                // Other log lines are passed over. The line returned is still checked by the test
                // for the file's name and the field, like the text of an exception.
                if (line.find("damaged") != std::string::npos) return {store.File().string(), line};
            }
            // No line about damage means that the file was taken, so the message stays empty.
            return {store.File().string(), ""};
        }
        case Reader::SoundBank:
            TempFolder::WriteFile(path, c.content);
            Engine::SoundBank::DescribeFile(path.string());
            return {path.string(), ""};
        }
    } catch (const Engine::DataError& e) {
        // A throw skips the return in the switch, so the name is worked out again here. It must
        // agree with the name in the matching branch; a new reader with a fixed file name needs
        // its own arm, or it would be checked against broken.json.
        const std::string name = c.reader == Reader::Theme       ? "ui/theme.json"
                                 : c.reader == Reader::Palette   ? Engine::Palette::File
                                 : c.reader == Reader::Particles ? "templates/Puff.json"
                                                                 : path.string();
        return {name, e.what()};
    }
    // Each case above returns, so this is reached only by a value outside the enumeration. The
    // empty message then fails the test.
    return {"", ""};
}

// Runs each row through Load and checks two parts of the message separately: "file " with the name
// Load returned, and the row's own field and fault. A change to the wording of a shared check,
// such as the range message, shows up here in the rows of several readers at once.
TEST(BrokenDataFiles, EveryReaderNamesTheFileAndTheFieldInOneForm) {
    // Rows are grouped by reader, and a row is meant to break one thing, because a loader that
    // throws reports a single message. Some limits follow from arithmetic: the pattern "X . ." has
    // 3 steps, and 64 divided by 3 leaves 1, so it cannot fill the loop evenly; at 30 beats a
    // minute a beat lasts 2 seconds, so 64 bars take at least 128 seconds, above the limit of 60.
    const std::vector<Case> cases = {
        // The look of the screens.
        {Reader::Theme, R"({"fontSizes": {"title": 2}})", "field fontSizes.title: must be from 8 to 400, got 2"},
        {Reader::Theme, R"({"styles": {"x": {"image": {"color": "nosuch"}}}})",
         "field styles.x.image.color: no colour \"nosuch\" in the palette"},
        {Reader::Theme, R"({"styles": {"x": {"image": {"sprite": 3}}}})",
         "field styles.x.image.sprite: expected a text"},
        {Reader::Theme, R"({"styles": {"x": {"text": {"size": "huge"}}}})",
         "field styles.x.text.size: no font size \"huge\" in the theme"},
        {Reader::Theme, R"({"styles": {"x": {"text": {"bold": "yes"}}}})",
         "field styles.x.text.bold: expected true or false"},
        {Reader::Theme, R"({"text": {"outlineColor": [1, 0]}})",
         "field text.outlineColor: expected [r, g, b] or [r, g, b, a]"},
        {Reader::Theme, R"({"press": {"scale": 3}})", "field press.scale: must be from 0.5 to 1.5, got 3"},
        {Reader::Theme, R"({"panels": "panel"})", "field panels: expected an array"},
        {Reader::Theme, R"({"colours": {}})", "field colours: no field of this name"},
        {Reader::Palette, R"({"danger": [20, 0, 0]})",
         "field danger: expected [r, g, b] or [r, g, b, a] with channels from 0 to 16"},
        {Reader::Palette, R"({"danger": "gold"})", "field danger: a palette colour is [r, g, b, a] or \"#rrggbb\""},
        {Reader::Palette, R"({"danger": "#12345g"})", "field danger: expected [r, g, b] or [r, g, b, a]"},
        // Particle effects of templates.
        {Reader::Particles, R"({"duration": -1})", "field settings.duration: must be from 0.001 to 3600, got -1"},
        {Reader::Particles, R"({"duration": "long"})", "field settings.duration: expected a number"},
        {Reader::Particles, R"({"lifetime": [2, 1]})", "field settings.lifetime: max 1 is below min 2"},
        {Reader::Particles, R"({"blend": "glow"})",
         "field settings.blend: \"glow\" is not a value of this enumeration"},
        {Reader::Particles, R"({"shape": 3})", "field settings.shape: 3 is not a value of this enumeration"},
        {Reader::Particles, R"({"emisionRate": 5})", "field settings.emisionRate: no field of this name"},
        {Reader::Particles, R"({"preset": "sparkles"})", "field settings.preset: no particle preset \"sparkles\""},
        {Reader::Particles, R"({"bursts": [{"time": 0}]})", "field settings.bursts[0].count: missing"},
        {Reader::Particles, R"({"colorOverLife": [[2, [1, 1, 1]]]})",
         "field settings.colorOverLife[0]: must be from 0 to 1, got 2"},
        {Reader::Particles, R"({"colorOverLife": [[0, [1, 1]]]})",
         "field settings.colorOverLife[0]: expected [r, g, b]"},
        {Reader::Particles, R"({"startColors": []})",
         "field settings.startColors: expected a list of at least one colour"},
        {Reader::Particles, R"({"startColors": ["nosuch"]})",
         "field settings.startColors[0]: no colour \"nosuch\" in the palette"},
        {Reader::Particles, R"({"maxParticles": 1e9})", "field settings.maxParticles: expected a whole number"},
        // Scripted input.
        {Reader::InputScript, R"({"events": 3})", "field events: expected a list of input events"},
        {Reader::InputScript, R"([{"type": "down", "x": 0.5, "y": 0.5}])", "field events[0].t: missing"},
        {Reader::InputScript, R"([{"t": 0, "type": "quit"}, {"t": 1, "type": "jump"}])",
         "field events[1].type: \"jump\" is not a value of this enumeration"},
        {Reader::InputScript, R"([{"t": 0, "type": "down", "x": 1.5, "y": 0.5}])",
         "field events[0].x: must be from 0 to 1, got 1.5"},
        {Reader::InputScript, R"([{"t": 0, "type": "move", "x": 0.5}])", "field events[0].y: missing"},
        {Reader::InputScript, R"([{"t": -1, "type": "quit"}])", "field events[0].t: must be at least 0, got -1"},
        {Reader::InputScript, R"([{"t": 0, "type": "key", "key": "F12"}])", "field events[0].key: must be one letter"},
        {Reader::InputScript, R"({"units": "inches", "events": []})",
         "field units: \"inches\" is not a value of this enumeration"},
        // Replays.
        {Reader::Replay, R"([])", "a replay must be a JSON object"},
        {Reader::Replay, R"({"format": "something else"})", "field format: is not a siegedrop replay"},
        {Reader::Replay, R"({"formatVersion": 2})", "field formatVersion: this program reads replay format 1"},
        {Reader::Replay, R"({"seed": null})", "field seed: missing"},
        {Reader::Replay, R"({"seed": -1})", "field seed: must be a whole number from 0 to 4294967295, got -1"},
        {Reader::Replay, R"({"seed": 1.5})", "field seed: expected a whole number"},
        {Reader::Replay, R"({"level": 0})", "field level: must be from 1 to 100000, got 0"},
        {Reader::Replay, R"({"version": ")" + std::string(500, 'v') + "\"}", "field version: is too long"},
        {Reader::Replay, R"({"save": {"save.txt": "not*base64"}})", "field save.save.txt: is not valid base64"},
        {Reader::Replay, R"({"save": {"../../home/x": "AAAA"}})", "field save.../../home/x: no field of this name"},
        {Reader::Replay, R"({"steps": []})", "field steps: a replay has at least one frame"},
        {Reader::Replay, R"({"steps": [[0, 3]]})", "field steps[0][0]: must be above 0 and at most 1, got 0"},
        {Reader::Replay, R"({"steps": [[1e9, 3]]})", "field steps[0][0]: must be above 0 and at most 1"},
        {Reader::Replay, R"({"steps": [[0.0166, 30000000]]})",
         "field steps[0][1]: must be from 1 to 20000000, got 30000000"},
        {Reader::Replay, R"({"screens": [{"frame": 1, "width": 10, "height": 960}]})",
         "field screens[0].width: must be from 64 to 8192, got 10"},
        {Reader::Replay, R"({"screens": [{"frame": 2, "width": 540, "height": 960}]})",
         "field screens[0]: the first screen size holds from frame 1"},
        {Reader::Replay, R"({"screens": []})", "field screens: the screen size is missing"},
        {Reader::Replay, R"({"events": [{"frame": 1, "type": "explode"}]})",
         "field events[0].type: unknown type \"explode\""},
        {Reader::Replay, R"({"events": [{"frame": 1, "type": "down", "finger": 0, "x": "far", "y": 0}]})",
         "field events[0].x: expected a number"},
        {Reader::Replay, R"({"events": [{"frame": 99, "type": "quit"}]})",
         "field events[0].frame: must be from 1 to 3, got 99"},
        {Reader::Replay, R"({"events": [{"frame": 2, "type": "quit"}, {"frame": 1, "type": "quit"}]})",
         "field events[1]: events must be in frame order"},
        {Reader::Replay, R"({"events": [{"frame": 2, "type": "keydown"}]})", "field events[0].key: missing"},
        {Reader::Replay, R"({"events": 5})", "field events: expected a list"},
        // The player's settings.
        {Reader::Settings, R"({"MusicOn": true})", "field MusicOn: expected a number or a text"},
        {Reader::Settings, R"({"MusicOn": 99999999999})",
         "field MusicOn: must be a whole number from -2147483648 to 2147483647, got 99999999999"},
        {Reader::Settings, R"({"Volume": 1e300})", "field Volume: must be a finite number, got 1e+300"},
        // The sound bank.
        {Reader::SoundBank,
         R"({"sounds": {"Shot": {"layers": [{"type": "tone", "wave": "sqare", "freq": 100, "duration": 0.1}]}}})",
         "field sounds.Shot.layers[0].wave: unknown value \"sqare\" (expected one of: sine, square, saw, triangle)"},
        {Reader::SoundBank, R"({"sounds": {"Shot": {"layers": [{"type": "noise"}]}}})",
         "field sounds.Shot.layers[0].duration: missing"},
        {Reader::SoundBank, R"({"sounds": {"Shot": {"peak": 1.2, "layers": [{"type": "noise", "duration": 0.1}]}}})",
         "field sounds.Shot.peak: must be from 0.01 to 0.99, got 1.2"},
        {Reader::SoundBank,
         R"({"sounds": {"Shot": {"layers": [{"type": "tone", "wave": "sine", "freq": 100, "frequency": 100, "duration": 0.1}]}}})",
         "field sounds.Shot.layers[0].frequency: no field of this name"},
        {Reader::SoundBank, R"({"sounds": {"Shot": {"layers": [{"type": "noise", "duration": 0.1, "wave": "saw"}]}}})",
         "field sounds.Shot.layers[0].wave: only tone layers have it"},
        {Reader::SoundBank,
         R"({"sounds": {"Shot": {"layers": [{"type": "noise", "duration": 0.1}], "variants": [{"pitch": "high"}]}}})",
         "field sounds.Shot.variants[0].pitch: expected a number"},
        {Reader::SoundBank,
         R"({"tracks": {"T": {"bpm": 120, "instruments": {"lead": {"layers": [{"type": "tone", "wave": "sine"}]}},
             "voices": [{"instrument": "lead", "pattern": "A4 H2 . ."}]}}})",
         "field tracks.T.voices[0].pattern: step 2 \"H2\": \"H2\" is not a note"},
        {Reader::SoundBank,
         R"({"tracks": {"T": {"bpm": 120, "instruments": {}, "voices": [{"instrument": "bass", "pattern": "A2"}]}}})",
         "field tracks.T.voices[0].instrument: no instrument \"bass\" in this track"},
        {Reader::SoundBank,
         R"({"tracks": {"T": {"bpm": 120, "instruments": {"kick": {"pitched": false, "layers": [{"type": "noise", "duration": 0.1}]}},
             "voices": [{"instrument": "kick", "pattern": "X . ."}]}}})",
         "field tracks.T.voices[0].pattern: 3 steps long, which does not divide the loop's 64 steps"},
        {Reader::SoundBank,
         R"({"tracks": {"T": {"bpm": 120, "instruments": {"lead": {"layers": [{"type": "tone", "wave": "sine", "freq": 300}]}},
             "voices": [{"instrument": "lead", "pattern": "A4"}]}}})",
         "field tracks.T.instruments.lead.layers[0].freq: an instrument plays its notes; use \"ratio\""},
        {Reader::SoundBank,
         R"({"tracks": {"T": {"bpm": 120, "instruments": {"lead": {"layers": [{"type": "tone", "wave": "sine"}]}},
             "voices": [{"instrument": "lead", "pattern": ["A4 . . .", 4]}]}}})",
         "field tracks.T.voices[0].pattern: expected text or a list of texts"},
        {Reader::SoundBank, R"({"tracks": {"T": {"bpm": 30, "bars": 64, "instruments": {}, "voices": []}}})",
         "field tracks.T: the loop is longer than 60 seconds"},
        {Reader::SoundBank, R"({"sounds": [1, 2]})", "field sounds: expected an object"},
        {Reader::SoundBank, R"({"sampleRate": 44100.5})", "field sampleRate: expected a whole number"},
    };
    for (const Case& c : cases) {
        // Puts the row's content into any failure message below, which is how a failing row is
        // told from the others.
        SCOPED_TRACE(c.content);
        // A new folder for each row keeps files of earlier rows out of the way. It is also needed
        // by CopyShippedPalette, since copy_file fails when the target already exists.
        TempFolder folder;
        const auto [file, message] = Load(c, folder);
        // An accepted file ends the test at that row, as there is no message left to examine. The
        // two checks after it let the loop go on, so several wrong messages can be seen in one
        // run.
        ASSERT_FALSE(message.empty()) << "the broken file was taken";
        EXPECT_NE(message.find("file " + file), std::string::npos) << message;
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
    // The theme is shared by the whole process. Forgetting it makes the next test that asks for it
    // read it again from its own asset root.
    Utils::UI::Theme::Reload();
}

}  // namespace
