#include "tools/check_levels/LevelChecker.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The marsh's keep stands behind a moat whose one way in is the causeway in front. A copy of
// the shipped assets holding only the first marsh level, with the causeway left open or
// flooded: flooded, no unit may reach the keep, so the water is what keeps the troops out.
struct MarshAssets {
    Testing::TempFolder folder;

    MarshAssets() {
        fs::copy(Testing::SourceDir() / "assets", folder.Path(), fs::copy_options::recursive);
        folder.Write("scenes.json", R"({ "scenes": ["scenes/Level18.json"] })");
    }

    void FloodTheCauseway() const {
        Json marsh = Json::parse(Testing::TempFolder::Read(folder.Path() / "templates/level/Marsh.json"));
        for (Json& child : marsh["children"]) {
            if (child.value("name", "") != "Scenery") continue;
            // The rocks at the causeway's mouth would stand in the new water.
            Json kept = Json::array();
            for (const Json& piece : child["children"]) {
                if (piece.value("template", "") != "templates/decor/Rock.json" || piece["position"][2] != 17.5) {
                    kept.push_back(piece);
                }
            }
            kept.push_back({{"template", "templates/decor/Water.json"},
                            {"name", "FloodedCauseway"},
                            {"position", {0, 0, 20.5}},
                            {"scale", {7, 1, 2.4}}});
            child["children"] = kept;
        }
        folder.Write("templates/level/Marsh.json", marsh.dump(1));
    }

    std::string Problems() const {
        std::string text;
        for (const auto& p : Tools::LevelChecker(folder.Path()).CheckAll()) text += p.Line() + "\n";
        return text;
    }
};

TEST(MarshMoat, TheCausewayIsTheOneWayToTheKeep) {
    const MarshAssets open;
    EXPECT_EQ(open.Problems(), "");

    const MarshAssets flooded;
    flooded.FloodTheCauseway();
    const std::string problems = flooded.Problems();
    EXPECT_NE(problems.find("Stronghold"), std::string::npos) << problems;
    EXPECT_NE(problems.find("no navigation path from the drop area to the base"), std::string::npos) << problems;
}

}  // namespace
