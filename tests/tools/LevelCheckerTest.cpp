/*
 * Runs the level checker over the shipped assets, which must give no problem, and over broken
 * copies, both by direct call and through the built command line program. Each broken case edits
 * the JSON of a fresh temporary copy and names a text that the report must hold. Named and
 * FromTemplate throw when their object is not there, so a case whose target was renamed fails
 * instead of checking an unbroken level. The tests after the table cover a ring of walls that must
 * not count as blocking, and the program's exit status and output.
 */
#include "tools/check_levels/LevelChecker.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>

#include "support/RunProgram.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

fs::path ShippedAssets() {
    return Testing::SourceDir() / "assets";
}

// Ends each problem with a newline, so no problems give an empty string.
std::string Lines(const std::vector<Tools::LevelProblem>& problems) {
    std::string text;
    for (const auto& p : problems) text += p.Line() + "\n";
    return text;
}

// A copy of the shipped assets in a temporary folder, to be broken in one place. Its scene
// list ends at level 3, the level the cases break, to keep each check short.
struct BrokenAssets {
    Testing::TempFolder folder;

    BrokenAssets() {
        fs::copy(ShippedAssets(), folder.Path(), fs::copy_options::recursive);
        Json list = Read("scenes.json");
        // Only the list is cut; the other scene files stay in the folder. The third entry has to
        // be scenes/Level3.json, because that is the file EditLevel rewrites.
        list["scenes"] = Json::array({list["scenes"][0], list["scenes"][1], list["scenes"][2]});
        Write("scenes.json", list);
    }

    Json Read(const std::string& file) const { return Json::parse(Testing::TempFolder::Read(folder.Path() / file)); }
    void Write(const std::string& file, const Json& json) const { folder.Write(file, json.dump(1)); }

    // Changes the objects of level 3, a full level with every kind of building and trap.
    void EditLevel(const std::function<void(Json& objects)>& edit) const {
        // `edit` gets a reference into the parsed scene and may change, add or remove objects in
        // place; nothing reaches the checker until the file is written back.
        Json scene = Read("scenes/Level3.json");
        edit(scene["objects"]);
        Write("scenes/Level3.json", scene);
    }

    std::vector<Tools::LevelProblem> Check() const { return Tools::LevelChecker(folder.Path()).CheckAll(); }
};

// Returns a reference to the first object of that name, for the caller to assign through. Use it
// at once: adding objects to the array or replacing it, as push_back and RemoveIf do, can leave it
// dangling.
Json& Named(Json& objects, const std::string& name) {
    for (Json& o : objects) {
        if (o.value("name", "") == name) return o;
    }
    throw std::runtime_error("no object " + name);
}

// For objects told apart by their template rather than a name. Only the first one from that
// template is returned, so further ones keep their place.
Json& FromTemplate(Json& objects, const std::string& templateFile) {
    for (Json& o : objects) {
        if (o.value("template", "") == templateFile) return o;
    }
    throw std::runtime_error("no object from " + templateFile);
}

// Collects the objects to keep in a new array and assigns it over the old one, as erasing during
// the loop would invalidate its iterators. The order stays the same, and matching nothing is no
// error, unlike in Named.
void RemoveIf(Json& objects, const std::function<bool(const Json&)>& doomed) {
    Json kept = Json::array();
    for (const Json& o : objects) {
        if (!doomed(o)) kept.push_back(o);
    }
    objects = kept;
}

// Takes the first component by position, so Core.EnemyManager has to stay first on that object.
Json& EnemyFields(Json& objects) {
    return Named(objects, "EnemyManager")["components"][0]["fields"];
}

// A solid wall that is no building: the navigation mesh routes around it for good.
Json Wall(float x, float z, float sizeX, float sizeZ) {
    // x and z give the middle of the wall. The box is 3 high with its centre at 1.5, so it stands
    // on y = 0: Wall(5, 8, 4, 1) spans x 3 to 7 and z 7.5 to 8.5. The braces decide the JSON type:
    // a list of pairs that start with a string becomes an object, and the additional braces around
    // the collider make it an array of one component.
    return {{"name", "Wall"},
            {"layer", "Building"},
            {"position", {x, 0, z}},
            {"components",
             {{{"type", "Engine.BoxCollider"}, {"fields", {{"size", {sizeX, 3, sizeZ}}, {"center", {0, 1.5, 0}}}}}}}};
}

TEST(LevelChecker, FindsNothingWrongWithTheShippedAssets) {
    const auto problems = Tools::LevelChecker(ShippedAssets()).CheckAll();
    EXPECT_TRUE(problems.empty()) << Lines(problems);
}

struct BrokenCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::function<void(const BrokenAssets&)> breakIt;
    const char* expected;  // one of the lines reported holds this text
};

class LevelCheckerBroken : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(LevelCheckerBroken, ReportsTheFaultWithFileAndObject) {
    BrokenAssets assets;
    GetParam().breakIt(assets);
    const std::string lines = Lines(assets.Check());
    // Looks for the text within the report instead of comparing all of it, because one edit can
    // cause several problems. A failure prints the full report.
    EXPECT_NE(lines.find(GetParam().expected), std::string::npos) << lines;
}

// The cases go from files that cannot be read, through fields and references, to faults in a
// level's setup and placement. The first one makes a link that points to its own name, so
// resolving it never ends and the system refuses it with the quoted message. An expected text that
// ends in a colon, such as "field spawnBlockRange:", leaves the rest of the message open.
const BrokenCase BrokenCases[] = {
    {"LinkThatLoopsUnderTheTemplates",
     [](const BrokenAssets& a) { fs::create_directory_symlink("loop", a.folder.Path() / "templates" / "loop"); },
     "file templates/loop: cannot be read: Too many levels of symbolic links"},
    {"TruncatedPopup",
     [](const BrokenAssets& a) { a.folder.Write("templates/ui/popups/PausePopup.json", "{ \"name\": \"Pau"); },
     "file templates/ui/popups/PausePopup.json: not valid JSON"},
    {"PopupListNamesAMissingPopup",
     [](const BrokenAssets& a) {
         a.folder.Write("resources/PopupListSO.json", R"({"popups": ["templates/ui/popups/Gone.json"]})");
     },
     "file templates/ui/popups/Gone.json: cannot be opened"},
    {"NoCatalogue", [](const BrokenAssets& a) { a.folder.Write("templates/services/PrefabStorage.json", "{}"); },
     "file templates/services/GameServices.json: the services hold no Core.PrefabStorage"},
    {"SceneFileThatDoesNotParse",
     [](const BrokenAssets& a) { a.folder.Write("scenes/Level3.json", "{ \"objects\": [ { \"name\": "); },
     "file scenes/Level3.json: not valid JSON"},
    {"FieldOfTheWrongType",
     [](const BrokenAssets& a) { a.EditLevel([](Json& o) { EnemyFields(o)["spawnBlockRange"] = "wide"; }); },
     "file scenes/Level3.json, object EnemyManager, component Core.EnemyManager, field spawnBlockRange:"},
    {"MissingTemplate",
     [](const BrokenAssets& a) {
         a.EditLevel([](Json& o) { o.push_back({{"template", "templates/buildings/Castle.json"}}); });
     },
     "file templates/buildings/Castle.json: cannot be opened"},
    {"MissingObject",
     [](const BrokenAssets& a) { a.EditLevel([](Json& o) {
                                     // The double braces make an object with the single key "ref",
                                     // which is how a field points to another object by its id.
                                     EnemyFields(o)["middleT"] = {{"ref", "nowhere"}};
                                 }); },
     "field middleT: no object with id \"nowhere\" in this file"},
    {"BrokenTemplateOutsideEveryLevel",
     [](const BrokenAssets& a) {
         // The fault sits in the template's own file, so the expected text names that file and not
         // a scene.
         Json mortar = a.Read("templates/turrets/Mortar.json");
         mortar["components"][0]["fields"]["attackRange"] = true;
         a.Write("templates/turrets/Mortar.json", mortar);
     },
     "file templates/turrets/Mortar.json, object Mortar, component Core.Damageables.Buildings.ProjectileTurret, "
     "field attackRange:"},
    {"SceneListNamesAMissingScene",
     [](const BrokenAssets& a) {
         Json list = a.Read("scenes.json");
         // Goes in as the fourth entry, behind the three scenes that the constructor kept.
         list["scenes"].push_back("scenes/Nowhere.json");
         a.Write("scenes.json", list);
     },
     "file scenes/Nowhere.json: cannot be opened"},
    {"NoEnemyManager",
     [](const BrokenAssets& a) {
         a.EditLevel([](Json& o) { RemoveIf(o, [](const Json& e) { return e.value("name", "") == "EnemyManager"; }); });
     },
     "scenes/Level3.json: has no EnemyManager"},
    {"NoBase",
     [](const BrokenAssets& a) {
         a.EditLevel([](Json& o) {
             RemoveIf(o, [](const Json& e) { return e.value("template", "") == "templates/buildings/Base.json"; });
         });
     },
     "scenes/Level3.json: EnemyManager: finds no Base in the level"},
    {"NoEnemyHealth",
     [](const BrokenAssets& a) {
         a.EditLevel([](Json& o) {
             RemoveIf(o, [](const Json& e) {
                 // The filter goes by template folder. "buildings/" also matches
                 // templates/buildings/Base.json, so the Base goes too and the report may hold
                 // more than the expected line.
                 const std::string t = e.value("template", "");
                 return t.find("buildings/") != std::string::npos || t.find("turrets/") != std::string::npos ||
                        t.find("units/enemy/") != std::string::npos;
             });
         });
     },
     "scenes/Level3.json: EnemyManager: finds no enemy health to destroy"},
    {"TurretOffTheGround",
     [](const BrokenAssets& a) { a.EditLevel([](Json& o) {
                                     // Only the height is wrong: the gun's own place is (5, 0, 7),
                                     // as the expected text of TurretInsideAWall shows.
                                     Named(o, "GateGun")["position"] = {5, 1.5, 7};
                                 }); },
     "scenes/Level3.json: GateGun at (5, 1.5, 7): stands off the ground"},
    {"BuildingOutsideTheGround",
     [](const BrokenAssets& a) { a.EditLevel([](Json& o) {
                                     // The height stays at 0, so that the distance alone is at
                                     // fault.
                                     Named(o, "HouseWest")["position"] = {70, 0, 10};
                                 }); },
     "scenes/Level3.json: HouseWest at (70, 0, 10): stands outside the ground"},
    {"TurretInsideAWall", [](const BrokenAssets& a) { a.EditLevel([](Json& o) { o.push_back(Wall(5, 8, 4, 1)); }); },
     "scenes/Level3.json: GateGun at (5, 0, 7): overlaps Wall at (5, 0, 8)"},
    {"TrapInsideABuilding",
     [](const BrokenAssets& a) {
         // (0, 0, 17) is where the Base stands. The navigation surface leaves out the ground under
         // buildings, so the mine is reported as off that surface.
         a.EditLevel([](Json& o) { FromTemplate(o, "templates/traps/Mine.json")["position"] = {0, 0, 17}; });
     },
     "scenes/Level3.json: Mine at (0, 0, 17): stands outside the navigation surface"},
    {"BaseWalledIn",
     [](const BrokenAssets& a) {
         // The four walls close a ring around the Base at (0, 0, 17). The front and back walls
         // reach from x -8 to 8, and the side walls from z 10.5 to 23.5, which is as far as the
         // outer faces of the other two. The corners therefore overlap; a side wall that ended
         // short of them would leave a way in.
         a.EditLevel([](Json& o) {
             for (const Json& wall :
                  {Wall(0, 23, 16, 1), Wall(0, 11, 16, 1), Wall(-7.5, 17, 1, 13), Wall(7.5, 17, 1, 13)}) {
                 o.push_back(wall);
             }
         });
     },
     "scenes/Level3.json: Base at (0, 0, 17): no navigation path from the drop area to the base"},
    {"DropAreaInsideTheBlockCircle",
     [](const BrokenAssets& a) { a.EditLevel([](Json& o) { EnemyFields(o)["spawnBlockRange"] = 90; }); },
     "scenes/Level3.json: EnemyManager: the drop area lies entirely inside the block circle (radius 90 around (0, "
     "14))"},
    {"SpawnerThatFindsNoGround",
     [](const BrokenAssets& a) {
         Json field = a.Read("templates/level/Battlefield.json");
         for (Json& child : field["children"]) {
             // The braces make a list of one layer, and the ground is not on it. The edit is made
             // in the battlefield template, while the problem is reported for the level built from
             // it.
             if (child.value("name", "") == "UnitSpawner") child["components"][0]["fields"]["planeMask"] = {"Water"};
         }
         a.Write("templates/level/Battlefield.json", field);
     },
     "scenes/Level3.json: UnitSpawner: finds no ground on its planeMask layers"},
    {"NavigationThatIgnoresTheBuildings",
     [](const BrokenAssets& a) {
         Json field = a.Read("templates/level/Battlefield.json");
         for (Json& child : field["children"]) {
             // Without "fields" the component falls back to its default settings, and those do not
             // list "Building" as an obstacle.
             if (child.value("name", "") == "Navigation") child["components"][0].erase("fields");
         }
         a.Write("templates/level/Battlefield.json", field);
     },
     "scenes/Level3.json: Navigation: does not list \"Building\" in obstacleLayers: units walk through the buildings"},
};

// The second argument builds each test's name from the case, so a failure shows the fault's name
// instead of an index.
INSTANTIATE_TEST_SUITE_P(LevelChecker, LevelCheckerBroken, ::testing::ValuesIn(BrokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelChecker, BuildingsAroundTheBaseAreNoWallForGood) {
    // The same ring of walls, as enemy buildings: they fall, so the base can be reached.
    BrokenAssets assets;
    assets.EditLevel([](Json& o) {
        // Each wall is a copy, because the elements of a braced list are const and the loop adds a
        // component to them. That component, a building on the enemy's side, is all that differs
        // from BaseWalledIn.
        for (Json wall : {Wall(0, 23, 16, 1), Wall(0, 11, 16, 1), Wall(-7.5, 17, 1, 13), Wall(7.5, 17, 1, 13)}) {
            wall["components"].push_back(
                {{"type", "Core.Damageables.Buildings.DecorationBuilding"}, {"fields", {{"side", "Enemy"}}}});
            o.push_back(wall);
        }
    });
    const std::string lines = Lines(assets.Check());
    // Asks only that the path problem is absent; the added walls may cause other lines, which do
    // not matter here.
    EXPECT_EQ(lines.find("no navigation path"), std::string::npos) << lines;
}

// The command is a single string, so the folder has to be quoted to stay one argument even with
// spaces in its path.
Testing::ProgramRun RunTool(const fs::path& folder) {
    return Testing::RunProgram(Testing::BuiltProgram("tools/check_levels") + " " + Testing::Quoted(folder),
                               Testing::Errors::IntoOutput);
}

TEST(CheckLevelsTool, ExitsZeroOnTheShippedAssetsAndOneWithAProblemLine) {
    const Testing::ProgramRun sound = RunTool(ShippedAssets());
    EXPECT_EQ(sound.status, 0);
    // A run without problems prints nothing at all, not even a summary.
    EXPECT_EQ(sound.output, "");

    BrokenAssets assets;
    assets.EditLevel([](Json& o) { Named(o, "GateGun")["position"] = {5, 1.5, 7}; });
    const Testing::ProgramRun broken = RunTool(assets.folder.Path());
    EXPECT_EQ(broken.status, 1);
    // Compared whole, unlike in the table: the raised gun must give this one line and nothing
    // else.
    EXPECT_EQ(broken.output, "scenes/Level3.json: GateGun at (5, 1.5, 7): stands off the ground\n");

    // A folder that does not exist gives the same status as a level with a problem, so the status
    // alone does not tell the two apart.
    EXPECT_EQ(RunTool(assets.folder.Path() / "missing").status, 1);
}

}  // namespace
