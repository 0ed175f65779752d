/*
 * Checks that the game's shipped buttons give feedback when tapped, first in the data and then in
 * a running world. One test walks the JSON files under the asset root and collects buttons that
 * lack a click effect component. The other boots a level, taps two real buttons in turn and reads
 * the haptics counter after both.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Haptics.h"
#include "engine/scene/Template.h"
#include "tests/game/UI/ScreenWorld.h"

namespace {

using Json = nlohmann::json;

// Gives false when the list is missing or is not an array, so a plain grouping object needs no
// special care from the caller.
bool HasComponent(const Json& object, const std::string& type) {
    if (!object.contains("components") || !object["components"].is_array()) return false;
    for (const auto& component : object["components"]) {
        if (component.is_object() && component.value("type", std::string()) == type) return true;
    }
    return false;
}

// Every object of a template or scene file that has a button but no click effect, as
// "file: Parent/Child"; `buttons` counts the buttons seen.
void FindSilentButtons(const Json& object, const std::string& where, int& buttons, std::vector<std::string>& silent) {
    if (!object.is_object()) return;
    // The path grows by one name per level: "fixture", then "fixture/Screen", then
    // "fixture/Screen/Quiet". An object without a name shows as "?".
    const std::string path = where + "/" + object.value("name", std::string("?"));
    if (HasComponent(object, "Engine.UI.Button")) {
        ++buttons;
        if (!HasComponent(object, "UI.ButtonClickEffect")) silent.push_back(path);
    }
    // Both list names are tried at every level, so the same walk handles a file's root and the
    // objects nested below it.
    for (const char* list : {"children", "objects"}) {
        if (!object.contains(list) || !object[list].is_array()) continue;
        for (const auto& child : object[list]) FindSilentButtons(child, path, buttons, silent);
    }
}

TEST(ShippedButtons, EveryButtonOfEveryShippedTemplateAndSceneTapsAndSounds) {
    // The walk itself finds a silent button.
    int fixtureButtons = 0;
    std::vector<std::string> fixtureSilent;
    FindSilentButtons(Json::parse(R"({"name": "Screen", "children": [
        {"name": "Loud", "components": [{"type": "Engine.UI.Button"}, {"type": "UI.ButtonClickEffect"}]},
        {"name": "Quiet", "components": [{"type": "Engine.UI.Button"}]}]})"),
                      "fixture", fixtureButtons, fixtureSilent);
    // Comparing the whole list also proves that the button with the effect is left out and that
    // the path is built as expected.
    EXPECT_EQ(fixtureSilent, std::vector<std::string>{"fixture/Screen/Quiet"});

    int buttons = 0;
    std::vector<std::string> silent;
    const auto root = Engine::Assets::Root();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const std::string relative = std::filesystem::relative(entry.path(), root).generic_string();
        FindSilentButtons(Engine::Assets::ReadJson(relative), relative, buttons, silent);
    }
    // Without this floor, a walk that found no files would leave the silent list empty and pass.
    EXPECT_GT(buttons, 30) << "the walk did not reach the screens in " << root;
    EXPECT_TRUE(silent.empty()) << "buttons without UI.ButtonClickEffect:\n" << testing::PrintToString(silent);
}

struct ShippedButtonTaps : GameTesting::ScreenWorld {};

// The loading screen's Go and the start screen's settings button, tapped where they are drawn.
TEST_F(ShippedButtonTaps, ATapOnAShippedButtonGivesALightHapticTap) {
    BootToLoadedLevel(3);
    auto& haptics = world->Global<Engine::Haptics>();
    ASSERT_TRUE(StepUntil([this] { return FindButton("GoButton")->TakesPresses(); }, 300));
    // Taken after the boot, so that taps counted earlier do not matter and the checks below
    // compare differences.
    const int before = haptics.Count(Engine::Haptics::Kind::Light);
    Tap("GoButton");
    ASSERT_TRUE(StepUntil([this] { return State() == Core::GameState::Start; }, 30));
    EXPECT_EQ(haptics.Count(Engine::Haptics::Kind::Light), before + 1);
    Step(2);
    Tap("SettingsButton");
    EXPECT_EQ(haptics.Count(Engine::Haptics::Kind::Light), before + 2);
}

}  // namespace
