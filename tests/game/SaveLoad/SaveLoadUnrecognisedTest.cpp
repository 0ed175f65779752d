#include <gtest/gtest.h>

#include "SaveLoadFixture.h"
#include "engine/platform/Log.h"

using namespace SaveLoadTesting;
using Engine::Log;
using Engine::Nrbf::Dictionary;

namespace {

// A save that decodes but whose records the game does not fully take: one key of the
// upgrades' entity damaged by a bit, or the ids of two entities swapped. The progress the
// game could not place is not written over without a copy: the copy holds the file as it was.
struct DamageCase {
    const char* name;
    std::function<Engine::Nrbf::DictionaryPtr(SaveLoadManagerTest&, const Dictionary&)> damage;
    const char* named;  // in the log line
};

class SaveLoadUnrecognised : public SaveLoadManagerTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(SaveLoadUnrecognised, TheFileIsCopiedAsideBeforeTheNextSaveAndTheLogSaysWhat) {
    MakeProgressAndSave();
    const auto damaged = GetParam().damage(*this, *ReadSave());
    WriteSave(damaged);
    const std::string before = SaveBytes();

    Log::Capture log;
    StartApp();
    ASSERT_EQ(KeptFiles().size(), 1u);
    EXPECT_EQ(GameTesting::TempFolder::Read(KeptFiles()[0]), before);
    EXPECT_TRUE(log.Contains("not fully recognised")) << GetParam().name;
    EXPECT_TRUE(log.Contains(GetParam().named)) << GetParam().name;
    GoToBackground();
    EXPECT_EQ(GameTesting::TempFolder::Read(KeptFiles()[0]), before);

    // Saved again whole, the file is recognised at the next start: no further copy.
    StartApp();
    EXPECT_EQ(KeptFiles().size(), 1u);
}

Engine::Nrbf::DictionaryPtr RenameKey(SaveLoadManagerTest& test, const Dictionary& original) {
    auto root = std::make_shared<Dictionary>();
    for (const auto& [id, state] : original.entries()) {
        if (id != test.UpgradesId()) {
            root->set(id, state);
            continue;
        }
        auto entity = std::make_shared<Dictionary>();
        for (const auto& [key, record] : state.asDictionary().entries()) {
            entity->set(key == "Core.Upgrades.UpgradeManager" ? "Core.Upgrades.UpgradeMan`ger" : key, record);
        }
        root->set(id, entity);
    }
    return root;
}

Engine::Nrbf::DictionaryPtr SwapIds(SaveLoadManagerTest& test, const Dictionary& original) {
    auto root = std::make_shared<Dictionary>();
    for (const auto& [id, state] : original.entries()) {
        const std::string swapped = id == test.UpgradesId()   ? test.ServicesId()
                                    : id == test.ServicesId() ? test.UpgradesId()
                                                              : id;
        root->set(swapped, state);
    }
    return root;
}

INSTANTIATE_TEST_SUITE_P(SaveLoad, SaveLoadUnrecognised,
                         ::testing::Values(DamageCase{"a damaged key", RenameKey, "Core.Upgrades.UpgradeMan`ger"},
                                           DamageCase{"swapped ids", SwapIds, "no record for Core.MoneySystem"}),
                         [](const auto& info) { return info.index == 0 ? "DamagedKey" : "SwappedIds"; });

}  // namespace
