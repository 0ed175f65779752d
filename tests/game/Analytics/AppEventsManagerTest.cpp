/*
 * Checks that creating AppEventsManager starts the world's app-events service if needed and
 * records one activation event. The fixture points the services at a temporary folder before the
 * manager exists, as starting it uses that folder.
 */
#include "game/Analytics/AppEventsManager.h"

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/scene/World.h"
#include "game/Analytics/AnalyticsServices.h"
#include "tests/game/Utils/TempAssets.h"

using namespace Engine;
using Analytics::AnalyticsServices;
using Analytics::AppEventsManager;

namespace {

// Members are destroyed in reverse order, so the world and its services go before the folder they
// write to.
struct AppEventsManagerTest : ::testing::Test {
    GameTesting::TempFolder data;
    World world;
    void SetUp() override { AnalyticsServices::Of(world).UseFolder(data.Path()); }
};

TEST_F(AppEventsManagerTest, StartsTheServiceAndSignalsActivationOnce) {
    AppEventsManager::Instance();
    world.CreateObject("Copy").AddComponent<AppEventsManager>();  // removes itself, signals nothing
    AppEventsService* service = AnalyticsServices::Of(world).AppEvents();
    ASSERT_TRUE(service->IsInitialized());
    // Events wait in a buffer until Flush, so the file is read after it.
    ASSERT_TRUE(service->Flush());
    const std::string file = GameTesting::TempFolder::Read(data.Path() / "app_events.jsonl");
    // Each event is one line; a second newline would mean that the copy had signalled too.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 1);
    EXPECT_NE(file.find(R"("type":"activate")"), std::string::npos);
}

TEST_F(AppEventsManagerTest, AnAlreadyStartedServiceIsOnlySignalled) {
    AppEventsService* service = AnalyticsServices::Of(world).AppEvents();
    service->Initialize({});
    AppEventsManager::Instance();
    EXPECT_EQ(service->BufferedCount(), 1u);
}

TEST_F(AppEventsManagerTest, AFailedStartIsLoggedAndTheGameGoesOn) {
    // A plain file stands where a folder is needed, so nothing can be created beneath it and the
    // start must fail.
    data.Write("blocked", "x");
    AnalyticsServices::Of(world).UseFolder(data.Path() / "blocked" / "inside");
    Log::Capture log;
    AppEventsManager::Instance();
    EXPECT_TRUE(log.Contains("The initialisation of the app-events service failed"));
    EXPECT_FALSE(AnalyticsServices::Of(world).AppEvents()->IsInitialized());
}

}  // namespace
