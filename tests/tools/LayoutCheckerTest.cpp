/*
 * Runs the layout checker over the shipped assets, which must give no problem, and over copies
 * broken in one place, which must give exactly one line. A case edits the JSON of its own
 * temporary copy, then the checker reads that folder from disk, so no edit carries over to the
 * next case. The reports are compared whole: a second problem or a changed wording fails a case
 * just as a missed fault does.
 */
#include "tools/check_layout/LayoutChecker.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

fs::path ShippedAssets() {
    return Testing::SourceDir() / "assets";
}

// Ends each problem with a newline, so an empty list gives an empty string and a whole report can
// be compared as one text.
std::string Lines(const std::vector<Tools::LayoutProblem>& problems) {
    std::string text;
    for (const auto& p : problems) text += p.Line() + "\n";
    return text;
}

// A copy of the shipped assets in a temporary folder, to be broken in one place.
struct BrokenAssets {
    Testing::TempFolder folder;

    BrokenAssets() { fs::copy(ShippedAssets(), folder.Path(), fs::copy_options::recursive); }

    Json Read(const std::string& file) const { return Json::parse(Testing::TempFolder::Read(folder.Path() / file)); }
    void Write(const std::string& file, const Json& json) const { folder.Write(file, json.dump(1)); }

    // Changes one field of the RectTransform of the object at `path` (names from the root).
    void EditRect(const std::string& file, const std::vector<std::string>& path, const std::string& field,
                  const Json& value) const {
        // The file is parsed whole, changed in memory through pointers into `root`, and written
        // back only at the end.
        Json root = Read(file);
        Json* object = &root;
        // Starts at 1 because path[0] stands for the root itself and is not compared with the
        // file. {"SettingsButton"} edits the root object, {"BattleScreen", "TimeControls"} a
        // direct child of it.
        for (std::size_t i = 1; i < path.size(); ++i) {
            Json* found = nullptr;
            for (Json& child : (*object)["children"]) {
                if (child.value("name", "") == path[i]) found = &child;
            }
            // Stops the test with the missing name, since a skipped edit would leave the copy
            // unbroken. An object without "children" ends here too: the lookup adds a null, which
            // iterates as empty.
            if (!found) throw std::runtime_error("no object " + path[i] + " in " + file);
            object = found;
        }
        for (Json& component : (*object)["components"]) {
            if (component["type"] == "Engine.UI.RectTransform") component["fields"][field] = value;
        }
        Write(file, root);
    }

    // The check at the phone size alone, which every case here breaks.
    std::vector<Tools::LayoutProblem> Check() const {
        // Each reported line starts with its screen size, so a second size could repeat the same
        // fault and break the comparison with a single line.
        return Tools::LayoutChecker(folder.Path(), {"540x960"}).CheckAll();
    }
};

TEST(LayoutCheckerTest, EveryShippedScreenFitsEveryPhoneAndTablet) {
    // No size list is passed here, unlike in Check, so the checker's own choice of sizes applies.
    const auto problems = Tools::LayoutChecker(ShippedAssets()).CheckAll();
    EXPECT_TRUE(problems.empty()) << Lines(problems);
}

// Each broken copy has one fault, and the check names it: size, screen, element, what.
TEST(LayoutCheckerTest, NamesTheOneFaultOfABrokenCopy) {
    struct Case {
        const char* what;
        std::function<void(const BrokenAssets&)> breakIt;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"a see-through panel",
         [](const BrokenAssets& a) {
             Json palette = a.Read("ui/palette.json");
             // The fourth number is the opacity: 0.5 becomes the 50 % of the expected line.
             palette["glass"] = {0.13, 0.17, 0.27, 0.5};
             a.Write("ui/palette.json", palette);
         },
         "540x960 WinScreen: Card: panel \"panel.glass\" is 50 % opaque, so what lies behind shows through (the "
         "theme asks 100 %)"},
        {"a skill panel's close button too small for a thumb",
         [](const BrokenAssets& a) {
             // The edit goes into the template's own file, while the report gives the element's
             // path on the screen that uses it, here below ShopPanel on StartScreen.
             a.EditRect("templates/ui/shop/SkillUpgradePanel.json",
                        {"SkillUpgradePanel", "Window", "SkillUpgradeCloseButton"}, "sizeDelta", {120, 120});
         },
         "540x960 StartScreen: ShopPanel/SkillUpgradePanel/Window/SkillUpgradeCloseButton: touch target 120 x 120 px "
         "is under 144 px"},
        {"a button under the notch",
         [](const BrokenAssets& a) {
             a.EditRect("templates/ui/SettingsButton.json", {"SettingsButton"}, "anchoredPosition", {30, 90});
         },
         "540x960 StartScreen: StartPanel/SettingsButton: touch target lies in the unsafe top 100 px"},
        {"a button too small for a thumb",
         [](const BrokenAssets& a) {
             a.EditRect("templates/ui/SettingsButton.json", {"SettingsButton"}, "sizeDelta", {120, 120});
         },
         "540x960 StartScreen: StartPanel/SettingsButton: touch target 120 x 120 px is under 144 px"},
        {"a glow off the screen's edge",
         [](const BrokenAssets& a) {
             a.EditRect("templates/ui/screens/BattleScreen.json", {"BattleScreen", "NoEnergyGlow"}, "anchoredPosition",
                        {-10, -630});
         },
         "540x960 BattleScreen: NoEnergyGlow: leaves the screen by 10 px at the left"},
        {"a title wider than its place",
         [](const BrokenAssets& a) {
             // The 123 px follow from the drawn width of the word against a rectangle 200 wide, so
             // another font, text size or wording changes the expected line.
             a.EditRect("templates/ui/popups/SettingsPopup.json", {"SettingsPopup", "Panel", "Title"}, "sizeDelta",
                        {200, 130});
         },
         "540x960 SettingsPopup: Panel/Title: text \"Settings\" leaves its rectangle by 123 px at the right"},
        {"two buttons on one spot",
         [](const BrokenAssets& a) {
             // Moving the parent carries PauseButton onto BackButton. The pair is reported once,
             // under BackButton.
             a.EditRect("templates/ui/screens/BattleScreen.json", {"BattleScreen", "TimeControls"}, "anchoredPosition",
                        {-30, 200});
         },
         "540x960 BattleScreen: BackButton: touch target overlaps the touch target TimeControls/PauseButton"},
        {"a finger over the words of its hint",
         [](const BrokenAssets& a) {
             a.EditRect("templates/ui/tutorial/FirstTutorialBattleScreen.json",
                        {"FirstTutorialBattleScreen", "SpawnHint", "Slide"}, "anchoredPosition", {0, -840});
         },
         "540x960 FirstTutorialBattleScreen: SpawnHint/Caption/Words: text \"Hold your finger on the field to drop "
         "soldiers\" is covered by SpawnHint/Slide/SpawnFinger/Picture"},
        {"a bar too short to frame the scrolling map",
         [](const BrokenAssets& a) {
             // Only the bar changes, yet the report names a map node: the shorter bar no longer
             // covers the part of the node that shows past the viewport.
             a.EditRect("templates/ui/map/CampaignMapPopup.json", {"CampaignMapPopup", "TopBar"}, "sizeDelta",
                        {0, 300});
         },
         "540x960 CampaignMapPopup: Viewport/Content/MapNode/Face: shows past the edge of its scrolling viewport, "
         "where nothing is drawn over it"},
    };
    for (const Case& c : cases) {
        // Adds the case to a failure message, as all cases share the one comparison below.
        SCOPED_TRACE(c.what);
        BrokenAssets assets;
        c.breakIt(assets);
        EXPECT_EQ(Lines(assets.Check()), c.line + "\n");
    }
}

}  // namespace
