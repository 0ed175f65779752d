/*
 * Sets up a game world whose scene loads and reports a test can control and inspect. SetUp fills
 * the scene list, routes load requests into ManualLoad objects kept in `loads`, points the
 * reporting services at a temporary folder and only then fetches the GameManager. Tests move
 * through levels with Win() and read the reports back as parsed JSON lines.
 */
#pragma once

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/Analytics/AnalyticsServices.h"
#include "game/Analytics/DestructionRatioSource.h"
#include "game/Core/GameManager.h"
#include "support/TestWorld.h"
#include "tests/game/Utils/TempAssets.h"

namespace GameTesting {

// A scene load whose progress the test sets by hand; it never builds anything.
class ManualLoad : public Engine::AsyncSceneLoad {
public:
    explicit ManualLoad(std::string name) { sceneName_ = std::move(name); }
    void SetProgress(float progress) { progress_ = progress; }
};

// The enemy side as the level-end report sees it.
class FakeEnemySide : public Engine::Component, public Analytics::DestructionRatioSource {
public:
    // Returned as it stands, so a test writes the share it wants reported.
    float ratio = 0.0f;
    float DestructionRatio() const override { return ratio; }
};

// A world with a list of level scenes Level1..LevelN, loads driven by hand, and the
// reporting services writing into a temporary data folder.
struct GameManagerTest : ::testing::Test {
    // Declared before the world, so it is destroyed after the world whose services write into it.
    TempFolder data;
    Engine::World world;
    // In the order of the requests; ownership is shared with the scene manager.
    std::vector<std::shared_ptr<ManualLoad>> loads;
    Core::GameManager* gm = nullptr;

    void SetUp() override {
        UseScenes(6);
        world.Scenes().SetLoadFactory([this](const std::string& name) {
            loads.push_back(std::make_shared<ManualLoad>(name));
            return loads.back();
        });
        auto& services = Analytics::AnalyticsServices::Of(world);
        services.UseFolder(data.Path());
        services.AppEvents()->Initialize({});
        gm = &Core::GameManager::Instance();
    }

    // May be called again after SetUp to replace the list, as tests with other scene counts do.
    void UseScenes(int count) {
        std::vector<std::string> paths;
        for (int i = 1; i <= count; ++i) paths.push_back(fmt::format("scenes/Level{}.json", i));
        world.Scenes().SetSceneList(paths);
    }

    // Playing comes first because writing the current state again does nothing: after one win the
    // state is already Win, and a second bare write would not advance the level.
    void Win() {
        gm->SetState(Core::GameState::Playing);
        gm->SetState(Core::GameState::Win);
    }

    std::vector<nlohmann::ordered_json> AnalyticsEvents() const { return Lines(data.Path() / "analytics.jsonl"); }

    std::vector<std::string> AppEventNames() {
        // Pushes out records still held back, so that the file read below is complete. Records of
        // other types are skipped.
        Analytics::AnalyticsServices::Of(world).AppEvents()->Flush();
        std::vector<std::string> names;
        for (const auto& record : Lines(data.Path() / "app_events.jsonl")) {
            if (record["type"] == "event") names.push_back(record["event"].get<std::string>());
        }
        return names;
    }

    // One JSON value per line, blank lines ignored. A malformed line makes parse throw, which
    // fails the test.
    static std::vector<nlohmann::ordered_json> Lines(const std::filesystem::path& file) {
        std::vector<nlohmann::ordered_json> lines;
        std::istringstream in(TempFolder::Read(file));
        for (std::string line; std::getline(in, line);) {
            if (!line.empty()) lines.push_back(nlohmann::ordered_json::parse(line));
        }
        return lines;
    }
};

}  // namespace GameTesting
