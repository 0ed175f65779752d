// The shipped data files, each broken in one way, played by the real program through
// --assets: every fault ends the run with exit status 2 and one message that names the
// file, the object, the component and the field, before anything is played.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "support/RunProgram.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

using nlohmann::json;

// The runs ask for --level 3, so this has to be the file that level plays. With another file here
// the breaks would land in a scene the run was not asked to load.
const std::string Level = "scenes/Level3.json";
// The level's HouseWest is built from this template, so a break here can be reported in two
// places: a bad field under this file, a collider that reaches off the battlefield under HouseWest
// in the level.
const std::string House = "templates/buildings/House.json";

// Runs the game headless on a data folder of its own inside `folder`; what it says is the
// standard error, in `errors`.
Testing::ProgramRun RunGame(const std::string& options, const std::filesystem::path& folder) {
    // The command goes through a shell. Standard output is thrown away there, so what the tests
    // compare is standard error alone. The options are passed on as they stand, so a caller quotes
    // the paths in them itself. Runs that share a folder share its data too.
    return Testing::RunProgram(Testing::BuiltProgram("siegedrop") + " --headless --data-dir " +
                                   Testing::Quoted(folder / "data") + " " + options + " >/dev/null",
                               Testing::Errors::Kept);
}

// A copy of the shipped assets that one case may break.
class AssetsCopy {
public:
    // Copies the whole tree. The root must not hold these files yet, because std::filesystem::copy
    // throws on a file that is already there. Nothing in this class deletes the copy; that is left
    // to the owner of the folder around it.
    explicit AssetsCopy(const std::filesystem::path& root) : root_(root) {
        std::filesystem::copy(Testing::SourceDir() / "assets", root_, std::filesystem::copy_options::recursive);
    }
    // Throws when the file is missing or is not JSON, so a case cannot read back a file that it
    // has already spoilt with WriteText.
    json Read(const std::string& file) const { return json::parse(std::ifstream(root_ / file)); }
    // The library writes compact text with the keys of an object in alphabetical order.
    // AddObjectText relies on both when it replaces the start of the level.
    void Write(const std::string& file, const json& data) const {
        Testing::TempFolder::WriteFile(root_ / file, data.dump());
    }
    // Goes past the JSON library, so a case can leave text that is cut off, far too large or
    // nested too deep to build as a tree.
    void WriteText(const std::string& file, const std::string& text) const {
        Testing::TempFolder::WriteFile(root_ / file, text);
    }
    // A pointer to a member that is not there adds the member instead of failing. The "/postion"
    // case depends on this. A slip in a pointer would therefore show up later, as a message that
    // does not match, and not here.
    void Set(const std::string& file, const std::string& pointer, const json& value) const {
        json data = Read(file);
        data[json::json_pointer(pointer)] = value;
        Write(file, data);
    }
    const std::filesystem::path& Root() const { return root_; }

private:
    std::filesystem::path root_;
};

using Break = std::function<void(const AssetsCopy&)>;

// Returns the change without making it; the test body makes it later, on its own copy. The
// captures are copies because the arguments are gone by then. Braced values follow the library's
// rule: {{"duration", -1}} becomes an object with one key, {0, 0, 0} a list.
Break Set(std::string file, std::string pointer, json value) {
    return [=](const AssetsCopy& assets) { assets.Set(file, pointer, value); };
}

// The place of the level object of this name, as a JSON pointer, so that a case keeps to its
// object however the level's content moves.
std::string ObjectOf(const AssetsCopy& assets, const std::string& name) {
    const json level = assets.Read(Level);
    for (std::size_t i = 0; i < level["objects"].size(); ++i) {
        // An object without a name reads as "" and is passed over. The first match wins.
        if (level["objects"][i].value("name", "") == name) return "/objects/" + std::to_string(i);
    }
    // ADD_FAILURE marks the test as failed but does not leave the function, so a pointer still has
    // to come back. The first object lets the break and the run finish.
    ADD_FAILURE() << "the level has no object named " << name;
    return "/objects/0";
}

// The object's place is looked up when the break is made, since that needs the copied level. If
// HouseWest is object 5, "/position" becomes "/objects/5/position". A component name with dots
// stays one key, because a JSON pointer is parted by "/" alone.
Break SetOn(std::string name, std::string pointer, json value) {
    return [=](const AssetsCopy& assets) { assets.Set(Level, ObjectOf(assets, name) + pointer, value); };
}

// The text of an object with `depth` levels of children below it (as text: the JSON
// library walks a tree this deep by recursion).
std::string NestedObject(int depth) {
    std::string text;
    // One level of children opens an object and a list, two levels of JSON. Seventy of them and
    // the leaf, inside the level's own object and list, make 2 + 140 + 1 = 143. That is under the
    // 512 of the whole-file limit, so they meet the limit of 64 nested objects instead. Fifty
    // thousand meet the 512.
    for (int i = 0; i < depth; ++i) text += R"({"name": "Box", "children": [)";
    text += R"({"name": "Leaf"})";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
}

std::string NestedPath(int depth) {
    // Starts with one name and adds the rest, so NestedPath(3) is "Box/Box/Box". With 64 levels
    // allowed, the 65th Box is the first one too deep, and the message names it although the text
    // goes on below it.
    std::string path = "Box";
    for (int i = 1; i < depth; ++i) path += "/Box";
    return path;
}

// Puts an object in front of the level's others.
Break AddObjectText(std::string text) {
    return [=](const AssetsCopy& assets) {
        std::string level = assets.Read(Level).dump();
        const std::string start = R"({"objects":[)";
        // The first twelve characters are replaced without being compared, so "objects" has to
        // come first among the level's keys in alphabetical order. The comma behind the new text
        // needs at least one object after it, or the result is no longer JSON.
        level.replace(0, start.size(), start + text + ",");
        assets.WriteText(Level, level);
    };
}

// Copies of one object reach two different limits. With 2500 the file is still read, but the
// objects of their templates take the count past 20000. With 400000 the text passes 16777216 bytes
// as soon as a copy takes 42 bytes, and the size is what gets refused.
Break AddUnits(int count) {
    return [=](const AssetsCopy& assets) {
        json level = assets.Read(Level);
        // A copy and not a reference, because push_back may move the list's elements while they
        // are being added.
        const json unit = level[json::json_pointer(ObjectOf(assets, "GuardA"))];
        for (int i = 0; i < count; ++i) level["objects"].push_back(unit);
        assets.Write(Level, level);
    };
}

// Sets a field of the first component of this type in the file, wherever it is in the tree.
Break SetComponentField(std::string file, std::string type, std::string field, json value) {
    return [=](const AssetsCopy& assets) {
        json data = assets.Read(file);
        // Held in a std::function so that the lambda can call itself. It walks in the library's
        // key order, where "children" comes before "components": if both hold the type, the
        // child's component is the one that changes.
        std::function<bool(json&)> visit = [&](json& node) {
            if (node.is_object()) {
                // A component listed without "fields" does not count as a match, and the search
                // goes on past it.
                if (node.value("type", "") == type && node.contains("fields")) {
                    node["fields"][field] = value;
                    return true;
                }
                for (auto& [key, child] : node.items()) {
                    // True ends the loops all the way up, so a single component is changed.
                    if (visit(child)) return true;
                }
            } else if (node.is_array()) {
                for (auto& child : node) {
                    if (visit(child)) return true;
                }
            }
            return false;
        };
        // Without a match the file goes back with its content unbroken, and the run would have
        // nothing to refuse. This failure says why.
        if (!visit(data)) ADD_FAILURE() << file << " has no " << type;
        assets.Write(file, data);
    };
}

// One row of the table: what the case is called, how it damages the copy and what the run must
// then say.
struct Fault {
    // CaseName makes the test's name from this, so two rows must still differ once spaces and
    // punctuation are dropped.
    const char* what;
    Break breakIt;
    // Standard error without the "siegedrop: bad data: " in front and the line end behind, which
    // the test adds. It may hold one "*": the test acts on the first, and a second would be
    // compared as plain text.
    std::string message;
};

// GoogleTest finds this through the namespace of Fault, so it has to stay beside the type. Without
// it a case would be printed as raw bytes.
void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.what;
}

// Some sizes in the messages follow from the cases. 17 << 20 spaces are 17825792 bytes; 13
// characters before them and 2 after make 17825807. The megabyte value is 1048576 letters and two
// quotes, so 1048578 characters, of which the message shows 80: the opening quote and 79 letters.
// A message with two "file" parts names first the place that refers to the broken file, then the
// broken file itself.
std::vector<Fault> Faults() {
    return {
        {"a template that names itself", Set(House, "/template", House),
         "file templates/buildings/House.json, object House: template templates/buildings/House.json contains itself "
         "(templates/buildings/House.json -> templates/buildings/House.json)"},
        {"templates that name each other",
         [](const AssetsCopy& a) {
             // The chain runs from House to Barracks to Mortar and back to House. Mortar is the
             // one that names a template already on the chain, so the message is expected under
             // Mortar.
             a.Set(House, "/template", "templates/buildings/Barracks.json");
             a.Set("templates/buildings/Barracks.json", "/template", "templates/turrets/Mortar.json");
             a.Set("templates/turrets/Mortar.json", "/template", House);
         },
         "file templates/turrets/Mortar.json, object Mortar: template templates/buildings/House.json contains itself "
         "(templates/buildings/House.json -> templates/buildings/Barracks.json -> templates/turrets/Mortar.json -> "
         "templates/buildings/House.json)"},
        {"objects nested deeper than any level needs", AddObjectText(NestedObject(70)),
         "file scenes/Level3.json, object " + NestedPath(65) + ": objects nest more than 64 levels deep"},
        {"fifty thousand levels of children", AddObjectText(NestedObject(50000)),
         "file scenes/Level3.json: nested more than 512 levels deep"},
        {"a negative capsule radius", Set("templates/units/player/Rifleman.json", "/components/2/fields/radius", -1000),
         "file templates/services/PrefabStorage.json, object GameServices/PrefabStorage, component Core.PrefabStorage, "
         "field "
         "defaultUnit: file templates/units/player/Rifleman.json, object Rifleman, component Engine.CapsuleCollider, "
         "field radius: must be above 0 and at most 10000, got -1000"},
        {"a bullet speed past every float",
         Set("templates/turrets/projectiles/GunBullet.json", "/components/0/fields/speed", 1e308),
         "file templates/turrets/GunTurret.json, object GunTurret, component "
         "Core.Damageables.Buildings.ProjectileTurret, "
         "field projectilePrefab: file templates/turrets/projectiles/GunBullet.json, object GunBullet, component "
         "Core.Damageables.Buildings.StraightTurretProjectile, field speed: must be a finite number, got 1e+308"},
        {"bad particle settings", Set(House, "/children/8/components/0/fields/settings", {{"duration", -1}}),
         "file templates/buildings/House.json, object House/Smoke, component Engine.ParticleEffect, field "
         "settings.duration: must be from 0.001 to 3600, got -1"},
        {"an unknown particle preset", Set(House, "/children/8/components/0/fields/preset", "fog"),
         "file templates/buildings/House.json, object House/Smoke, component Engine.ParticleEffect, field preset: no "
         "particle preset \"fog\""},
        {"an enemy side of 99", SetOn("GuardA", "/overrides/Core.Damageables.Units.RiflemanUnit/side", 99),
         "file scenes/Level3.json, object GuardA, component Core.Damageables.Units.RiflemanUnit, field side: 99 is not "
         "a "
         "value of this enumeration (Player = 0, Enemy = 1)"},
        {"a health that overflows to infinity", Set(House, "/components/0/fields/initialHealth", 1e39),
         "file templates/buildings/House.json, object House, component Core.Damageables.Buildings.DecorationBuilding, "
         "field initialHealth: must be a finite number, got 1e+39"},
        {"a whole number too large for its field", Set(House, "/components/0/fields/moneyForKill", 10000000000LL),
         "file templates/buildings/House.json, object House, component Core.Damageables.Buildings.DecorationBuilding, "
         "field moneyForKill: must be a whole number from -2147483648 to 2147483647, got 10000000000"},
        {"a position of 1e308", SetOn("HouseWest", "/position", {1e308, 0, 10}),
         "file scenes/Level3.json, object HouseWest, field position: must be a finite number, got 1e+308"},
        {"a position far off the battlefield", SetOn("HouseWest", "/position", {-11, 0, 1e6}),
         "file scenes/Level3.json, object HouseWest, field position: must be from -100000 to 100000, got 1000000.0"},
        {"a negative money bonus per level",
         Set("templates/services/GameServices.json", "/components/1/fields/moneyIncreasePerLevel", -200),
         "file templates/services/GameServices.json, object GameServices, component Core.MoneySystem, field "
         "moneyIncreasePerLevel: must be from 0 to 1000000, got -200"},
        {"a misspelt object property", SetOn("HouseWest", "/postion", {0, 0, 0}),
         "file scenes/Level3.json, object HouseWest: \"postion\" is not a property of an object"},
        {"an enemy manager without its component", SetOn("EnemyManager", "/components", json::array()),
         "file scenes/Level3.json: a level needs one Core.EnemyManager, and it has none"},
        {"two enemy managers",
         [](const AssetsCopy& a) {
             json level = a.Read(Level);
             // Taken by place and not by name: object 2 has to be the one that carries
             // Core.EnemyManager, or the level would still have just one.
             json second = level["objects"][2];
             // The message tells the two apart by name, so the copy needs a name of its own. It
             // goes to the end of the list and is named second.
             second["name"] = "SecondEnemyManager";
             level["objects"].push_back(second);
             a.Write(Level, level);
         },
         "file scenes/Level3.json: a level needs one Core.EnemyManager, and it has 2 (on EnemyManager and "
         "SecondEnemyManager)"},
        {"two and a half thousand units", AddUnits(2500),
         "file templates/units/player/Rifleman.json, object Rifleman*: more than 20000 objects in one file, with its "
         "templates"},
        {"four hundred thousand units", AddUnits(400000),
         "file scenes/Level3.json: * bytes, more than the 16777216 a data file may hold"},
        {"a file larger than any level",
         [](const AssetsCopy& a) { a.WriteText(Level, R"({"objects": [)" + std::string(17 << 20, ' ') + "]}"); },
         "file scenes/Level3.json: 17825807 bytes, more than the 16777216 a data file may hold"},
        {"the ground's collider far along x",
         SetComponentField("templates/level/Battlefield.json", "Engine.BoxCollider", "center", {70000, -0.5, 0}),
         "file templates/level/Battlefield.json, object Battlefield/Ground, component Engine.BoxCollider, field "
         "center: "
         "reaches *, beyond the battlefield's extent of 1000 from its centre"},
        {"a house at the edge of what a position may be", SetOn("HouseWest", "/position", {100000, 0, 10}),
         "file scenes/Level3.json, object HouseWest, field position: stands at [100000, 0, 10], beyond the "
         "battlefield's extent of 1000 from its centre"},
        {"a building's collider centred far away",
         SetComponentField(House, "Engine.BoxCollider", "center", {0, 0, 100000}),
         "file scenes/Level3.json, object HouseWest, component Engine.BoxCollider, field center: reaches *, beyond the "
         "battlefield's extent of 1000 from its centre"},
        {"a base of no size",
         [](const AssetsCopy& a) {
             // Also taken by place: object 3 needs a box collider, its own or from its template.
             // The star in the message leaves open which file and object are named. A scale of 0
             // brings any size to 0, below the 0.001 an axis needs.
             a.Set(Level, "/objects/3/scale", {0, 0, 0});
         },
         "file *, component Engine.BoxCollider: its object's scale [0, 0, 0] leaves it no size (every axis needs at "
         "least 0.001)"},
        {"an agent that slows as it goes",
         SetComponentField("templates/units/player/Rifleman.json", "Engine.NavMeshAgent", "acceleration", -1),
         "file *, component Engine.NavMeshAgent, field acceleration: must be above 0 and at most 10000, got -1"},
        {"an agent that walks backwards",
         SetComponentField("templates/units/player/Rifleman.json", "Engine.NavMeshAgent", "speed", -3.6),
         "file *, component Engine.NavMeshAgent, field speed: must be above 0 and at most 1000, got -3.6"},
        {"an anchor past every int",
         SetComponentField("templates/ui/LevelScreens.json", "Engine.UI.RectTransform", "anchorMin",
                           {-2147483649.0, 0}),
         "file templates/ui/LevelScreens.json, object *, component Engine.UI.RectTransform, field anchorMin: must be "
         "from -10 to 10, got -2147483649.0"},
        {"a truncated pause popup",
         [](const AssetsCopy& a) {
             // The text stops inside a key. The star ends this message, so the parser's own words
             // are left free and just the line end has to follow them.
             a.WriteText("templates/ui/popups/PausePopup.json", R"({"name": "PausePopup", "comp)");
         },
         "file templates/ui/popups/PausePopup.json: not valid JSON*"},
        {"an empty unit catalogue",
         [](const AssetsCopy& a) { a.WriteText("templates/services/PrefabStorage.json", "{}"); },
         "file templates/services/GameServices.json: the services hold no Core.PrefabStorage, the catalogue of units "
         "and skills"},
        {"a catalogue without units",
         SetComponentField("templates/services/PrefabStorage.json", "Core.PrefabStorage", "playerUnitPrefabs",
                           json::array()),
         "file templates/services/GameServices.json, object GameServices/PrefabStorage, component Core.PrefabStorage, "
         "field playerUnitPrefabs: the catalogue holds no unit, so nothing could be dropped"},
        {"a missing template", SetOn("HouseWest", "/template", "templates/buildings/Hose.json"),
         "file scenes/Level3.json, object HouseWest: file templates/buildings/Hose.json: cannot be opened"},
        {"a value a megabyte long",
         SetOn("GuardA", "/overrides/Core.Damageables.Units.RiflemanUnit/side", std::string(1 << 20, 'x')),
         "file scenes/Level3.json, object GuardA, component Core.Damageables.Units.RiflemanUnit, field side: \"" +
             std::string(79, 'x') +
             "... (1048578 characters) is not a value of this enumeration (Player = 0, Enemy = 1)"},
        {"a level that cannot be read",
         [](const AssetsCopy& a) {
             // A folder takes the file's place, so the path exists but cannot be read as a file.
             // The file has to go first, as create_directory does not replace it.
             std::filesystem::remove(a.Root() / Level);
             std::filesystem::create_directory(a.Root() / Level);
         },
         "file scenes/Level3.json: cannot be opened"},
        {"two scenes of one name",
         [](const AssetsCopy& a) {
             // The two paths differ in their folder alone. A scene goes by its file name without
             // folder or ending, so both are Level1.
             a.Set("scenes.json", "/scenes", {"scenes/Level1.json", "other/Level1.json"});
         },
         "file scenes.json: two scenes are named Level1"},
    };
}

// One case per fault, so that each runs (and fails) on its own.
class LevelFileFault : public ::testing::TestWithParam<Fault> {};

TEST_P(LevelFileFault, EndsTheRunWithOneMessageNamingWhereItIs) {
    const Fault& fault = GetParam();
    // A folder for this case alone: the break meets a fresh copy of the assets, and the run finds
    // no data from an earlier one.
    Testing::TempFolder folder;
    const AssetsCopy assets(folder.Path() / "assets");
    fault.breakIt(assets);
    // The fault is expected before the first frame. The five frames put an end to a run that is
    // not refused, so that the case fails instead of playing on.
    const Testing::ProgramRun run =
        RunGame("--level 3 --frames 5 --assets '" + assets.Root().string() + "'", folder.Path());
    EXPECT_EQ(run.status, 2);
    // A "*" stands for any text: where a limit on the whole file strikes moves with the
    // levels' content.
    const auto star = fault.message.find('*');
    const std::string expected = "siegedrop: bad data: " + fault.message + "\n";
    // Without a star the whole of standard error has to match, so an extra warning or a second
    // message fails the case as well.
    if (star == std::string::npos) {
        EXPECT_EQ(run.errors, expected);
    } else {
        // The star's place was found in the message, while the expected text has 21 characters in
        // front of it, the length of "siegedrop: bad data: ". In "file *, component" the star is
        // at 5, so the head is 26 characters long and the tail starts at 27.
        const std::string head = expected.substr(0, 21 + star), tail = expected.substr(21 + star + 1);
        // substr from 0 accepts output shorter than the head, so an empty error text fails the
        // comparison and throws nothing.
        EXPECT_EQ(run.errors.substr(0, head.size()), head);
        EXPECT_TRUE(run.errors.size() >= tail.size() && run.errors.ends_with(tail)) << run.errors;
    }
}

// The case's name is its description in camel case: "a negative capsule radius" is ANegativeCapsuleRadius.
std::string CaseName(const ::testing::TestParamInfo<Fault>& info) {
    std::string name;
    // True at the start, so the first letter becomes a capital. An apostrophe sets it again just
    // as a space does: "the ground's collider far along x" gives TheGroundSColliderFarAlongX.
    bool upper = true;
    for (const char c : std::string(info.param.what)) {
        // The casts are needed because isalnum and toupper are undefined for a negative char. A
        // digit uses up the capital as a letter does, so "1e308" stays as it is.
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            upper = false;
        } else {
            upper = true;
        }
    }
    return name;
}

// GoogleTest accepts no spaces in a case's name and no name twice, so the descriptions cannot be
// used as they are.
INSTANTIATE_TEST_SUITE_P(ShippedAssets, LevelFileFault, ::testing::ValuesIn(Faults()), CaseName);

TEST(LevelFileFaults, TheUnbrokenCopyPlaysAndABadAssetsFolderIsRefused) {
    Testing::TempFolder folder;
    const AssetsCopy assets(folder.Path() / "assets");
    // The same options as the broken runs, on a copy left whole. It shows that their status 2
    // comes from the break and not from playing on copied assets.
    EXPECT_EQ(RunGame("--level 3 --frames 5 --assets '" + assets.Root().string() + "'", folder.Path()).status, 0);

    // The option itself is at fault here, not a data file, so the message opens with "--assets"
    // and has no "bad data" in it.
    const Testing::ProgramRun missing =
        RunGame("--assets '" + (folder.Path() / "nowhere").string() + "'", folder.Path());
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.errors, "siegedrop: --assets " + (folder.Path() / "nowhere").string() + ": no such folder\n");

    // This folder exists and is not empty: the copy lies one level down, in "assets". What it
    // lacks is a scenes.json at its top.
    const Testing::ProgramRun empty = RunGame("--assets '" + folder.Path().string() + "'", folder.Path());
    EXPECT_EQ(empty.status, 2);
    EXPECT_EQ(empty.errors, "siegedrop: --assets " + folder.Path().string() + ": holds no scene list (scenes.json)\n");
}

}  // namespace

namespace {

// A run with no limit of its own still reads its level before it ends: a broken one is refused.
TEST(LevelFileFaults, ARunWithoutAStopOptionReadsItsLevelFirst) {
    Testing::TempFolder folder;
    const AssetsCopy assets(folder.Path() / "assets");
    // There is no --frames here, so both runs have to come to an end by themselves.
    const std::string options = "--level 3 --assets '" + assets.Root().string() + "'";
    EXPECT_EQ(RunGame(options, folder.Path()).status, 0);
    // Set just builds the change, and the second brackets make it at once. It has to follow the
    // good run, which plays the same copy.
    Set(House, "/components/0/fields/initialHealth", -5)(assets);
    const Testing::ProgramRun broken = RunGame(options, folder.Path());
    EXPECT_EQ(broken.status, 2);
    // Just the place is looked for; the exact wording of messages is checked by the table of
    // faults.
    EXPECT_NE(broken.errors.find("file templates/buildings/House.json, object House"), std::string::npos)
        << broken.errors;
}

}  // namespace
