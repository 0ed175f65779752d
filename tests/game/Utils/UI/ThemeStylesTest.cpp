// Every style a shipped screen or level names is in the theme: a missing one leaves its image
// a plain white box on a player's screen, and only a line in the log says why.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/Utils/UI/Theme.h"
#include "support/TestWorld.h"

namespace {

using Json = nlohmann::json;

constexpr const char* STYLE_COMPONENT = "Utils.UI.ThemeStyle";

// The style names in a data file: ThemeStyle components and overrides of them, wherever they sit.
void CollectStyles(const Json& node, const std::string& where, std::vector<std::pair<std::string, std::string>>& out) {
    if (node.is_object()) {
        if (node.value("type", "") == STYLE_COMPONENT && node.contains("fields") && node["fields"].contains("style"))
            out.emplace_back(node["fields"]["style"].get<std::string>(), where);
        if (node.contains("overrides") && node["overrides"].is_object() &&
            node["overrides"].contains(STYLE_COMPONENT)) {
            const Json& fields = node["overrides"][STYLE_COMPONENT];
            if (fields.contains("style")) out.emplace_back(fields["style"].get<std::string>(), where);
        }
        for (const auto& [key, child] : node.items()) CollectStyles(child, where, out);
    } else if (node.is_array()) {
        for (const auto& child : node) CollectStyles(child, where, out);
    }
}

TEST(ThemeStyles, EveryStyleTheShippedFilesNameIsInTheTheme) {
    Testing::ScopedAssetRoot assets{Testing::SourceDir() / "assets"};
    Utils::UI::Theme::Reload();
    const Utils::UI::Theme& theme = Utils::UI::Theme::Current();
    std::vector<std::pair<std::string, std::string>> styles;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Testing::SourceDir() / "assets")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        CollectStyles(Json::parse(in), entry.path().filename().string(), styles);
    }
    ASSERT_FALSE(styles.empty());
    for (const auto& [style, file] : styles)
        EXPECT_NE(theme.FindStyle(style), nullptr) << "style \"" << style << "\" in " << file;
}

}  // namespace
