#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "NavTestLevel.h"
#include "engine/navigation/NavGroundCache.h"

using namespace Engine;
using namespace NavTest;

namespace {

const glm::vec3 SOUTH{0, 0, -10};
const glm::vec3 NORTH{0, 0, 10};

struct BuiltField : ::testing::Test {
    NavigationSurface surface;
    void SetUp() override {
        AddField(surface);
        surface.Source().AddObstacle(Wall(1));
        AddYard(surface.Source(), 10);
        ASSERT_TRUE(surface.BuildNow()) << surface.LastError();
    }
};

}  // namespace

TEST(NavigationSurface, BuildNeedsGroundAndUpdatesNeedABuiltMesh) {
    NavigationSurface surface;
    EXPECT_FALSE(surface.BuildNow());
    EXPECT_NE(surface.LastError().find("no ground"), std::string::npos);
    surface.UpdateAsync();
    EXPECT_FALSE(surface.IsUpdatePending());
    EXPECT_FALSE(surface.LastError().empty());
    EXPECT_FALSE(surface.NearestPoint({0, 0, 0}, 5).has_value());
    EXPECT_FALSE(surface.CalculatePath({0, 0, 0}, {1, 0, 1}).IsValid());
}

TEST_F(BuiltField, PathGoesAroundABuilding) {
    const NavPath path = surface.CalculatePath(SOUTH, NORTH);
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    // Around one end of the 40 m wall: about 2 * sqrt(20.5^2 + 10^2) = 45.6 m.
    EXPECT_GT(path.Length(), 44.0f);
    EXPECT_LT(path.Length(), 50.0f);
    EXPECT_NEAR(Flat(path.corners.back(), NORTH), 0.0f, 0.01f);
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        const glm::vec3 mid = (path.corners[i - 1] + path.corners[i]) * 0.5f;
        EXPECT_FALSE(InsideBox(mid, Wall(1)));
    }
}

TEST_F(BuiltField, PathIntoAClosedYardIsPartialAndPathToABuildingsInsideToo) {
    const NavPath yard = surface.CalculatePath(SOUTH, {15, 0, 15});
    EXPECT_EQ(yard.status, NavPathStatus::Partial);
    ASSERT_FALSE(yard.corners.empty());
    EXPECT_GT(Flat(yard.corners.back(), {15, 0, 15}), 6.0f);  // ends outside the yard's walls

    // Inside a building the path ends at its side; off the field there is no path at all.
    const NavPath intoWall = surface.CalculatePath(SOUTH, {0, 0, -0.2f});
    EXPECT_EQ(intoWall.status, NavPathStatus::Partial);
    EXPECT_NEAR(Flat(intoWall.corners.back(), {0, 0, -1.5f}), 0.0f, 0.3f);
    EXPECT_FALSE(surface.CalculatePath(SOUTH, {45, 0, 0}).IsValid());
}

TEST_F(BuiltField, NearestPointOnlyWithinTheDistance) {
    struct Case {
        glm::vec3 query;
        float distance;
        bool found;
    };
    const Case cases[] = {
        {{5, 1, -10}, 2.0f, true},                                // above open ground
        {{5, 1, -10}, 0.5f, false},                               // ground is 1 m below
        {{0, 0, 0.2f}, 1.0f, false},                              // inside the wall: its edge (eroded) is 1.5 m away
        {{0, 0, 0.2f}, 2.0f, true},  {{45, 0, 0}, 10.0f, false},  // beyond the field's end (30, minus the radius)
        {{45, 0, 0}, 16.0f, true},
    };
    for (const Case& c : cases) {
        const auto point = surface.NearestPoint(c.query, c.distance);
        EXPECT_EQ(point.has_value(), c.found)
            << c.query.x << "," << c.query.y << "," << c.query.z << " within " << c.distance;
        if (point) {
            EXPECT_LE(glm::distance(*point, c.query), c.distance + 1e-4f);
            EXPECT_FALSE(InsideBox(*point, Wall(1)));
            EXPECT_NEAR(point->y, 0.0f, 0.05f);  // flat ground stays at its height
        }
    }
}

TEST(NavigationSurface, RotatedBuildingCutsOnlyItsOwnFootprint) {
    NavigationSurface surface;
    AddField(surface);
    const NavObstacle diamond = Box(1, {0, 2, 0}, {4, 2, 4}, 45.0f);  // corners at (+-5.66, 0) and (0, +-5.66)
    surface.Source().AddObstacle(diamond);
    ASSERT_TRUE(surface.BuildNow());
    // Inside the box's axis-aligned bounds but outside the turned square: open ground.
    EXPECT_TRUE(surface.NearestPoint({4.5f, 0, 4.5f}, 0.3f).has_value());
    // Inside the turned square, 2 m from its sides.
    EXPECT_FALSE(surface.NearestPoint({2.0f, 0, 1.0f}, 1.0f).has_value());
}

TEST_F(BuiltField, RemovedBuildingOpensAShorterPathOnlyOnceTheUpdateIsSwappedIn) {
    const float before = surface.CalculatePath(SOUTH, NORTH).Length();
    ASSERT_TRUE(surface.Source().RemoveObstacle(1));
    surface.UpdateAsync();
    EXPECT_TRUE(surface.IsUpdatePending());

    // Computed in the background, but the mesh in use is the old one until the poll.
    for (int i = 0; i < 5000 && !surface.IsUpdateReady(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(surface.IsUpdateReady());
    EXPECT_NEAR(surface.CalculatePath(SOUTH, NORTH).Length(), before, 0.01f);
    EXPECT_EQ(surface.CompletedUpdateCount(), 0);

    EXPECT_TRUE(surface.PollUpdate());
    EXPECT_FALSE(surface.IsUpdatePending());
    EXPECT_EQ(surface.CompletedUpdateCount(), 1);
    const NavPath after = surface.CalculatePath(SOUTH, NORTH);
    EXPECT_EQ(after.status, NavPathStatus::Complete);
    EXPECT_NEAR(after.Length(), 20.0f, 0.1f);
    EXPECT_TRUE(surface.NearestPoint({0, 0, 0}, 0.1f).has_value());
    EXPECT_FALSE(surface.PollUpdate());
}

TEST_F(BuiltField, OneUpdatePerDestroyedBuildingInRequestOrder) {
    // Two yard walls fall in one frame, a third later; the wall across the field stays.
    surface.Source().RemoveObstacle(10);
    surface.UpdateAsync();
    surface.Source().RemoveObstacle(11);
    surface.UpdateAsync();
    int polls = 0;
    while (surface.IsUpdatePending() && polls < 10000) {
        surface.PollUpdate();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        ++polls;
    }
    EXPECT_EQ(surface.CompletedUpdateCount(), 2);
    EXPECT_EQ(surface.CalculatePath(SOUTH, {15, 0, 15}).status, NavPathStatus::Complete);

    surface.Source().RemoveObstacle(12);
    surface.UpdateAsync();
    surface.FinishUpdates();
    EXPECT_EQ(surface.CompletedUpdateCount(), 3);
    EXPECT_TRUE(surface.NearestPoint({9, 0, 15}, 0.1f).has_value());

    // A building put up again is cut back out.
    surface.Source().AddObstacle(Box(20, {15, 2, 15}, {2, 2, 2}));
    surface.UpdateAsync();
    surface.FinishUpdates();
    EXPECT_EQ(surface.CompletedUpdateCount(), 4);
    EXPECT_FALSE(surface.NearestPoint({15, 0, 15}, 1.0f).has_value());
    EXPECT_FALSE(surface.CalculatePath(SOUTH, NORTH).Length() < 44.0f);
}

TEST(NavMeshSource, RejectsBrokenGroundAndDuplicateOrEmptyBuildings) {
    NavMeshSource source;
    EXPECT_FALSE(source.AddGroundTriangles({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}));
    EXPECT_FALSE(source.AddGroundTriangles({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}));
    EXPECT_FALSE(source.HasGround());
    EXPECT_TRUE(source.AddGroundTriangles({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}));
    // Wound either way, the triangle ends up facing up.
    const auto& v = source.Vertices();
    const auto& i = source.Indices();
    EXPECT_GT(glm::cross(v[i[1]] - v[i[0]], v[i[2]] - v[i[0]]).y, 0.0f);

    EXPECT_TRUE(source.AddObstacle(Box(7, {0, 1, 0}, {1, 1, 1})));
    EXPECT_FALSE(source.AddObstacle(Box(7, {5, 1, 5}, {1, 1, 1})));
    EXPECT_FALSE(source.AddObstacle(Box(8, {5, 1, 5}, {1, 0, 1})));
    EXPECT_TRUE(source.RemoveObstacle(7));
    EXPECT_FALSE(source.RemoveObstacle(7));
}

// Recast writes past its own buffers on a point it cannot resolve to a cell or a ground taller
// than a column of cells: such a source is refused with a message before Recast sees it.
TEST(NavigationSurface, RefusesWhatRecastCannotTakeBeforeItIsCalled) {
    struct Case {
        const char* what;
        std::function<void(NavMeshSource&)> add;
        const char* message;
    };
    const Case cases[] = {
        {"ground far along x",
         [](NavMeshSource& s) {
             s.AddGroundPlane({70000, 0, 0}, {20, 20});
         },
         "the ground reaches"},
        {"a building far away",
         [](NavMeshSource& s) {
             s.AddGroundPlane({0, 0, 0}, {60, 60});
             s.AddObstacle(Box(1, {0, 2, 70000}, {2, 2, 2}));
         },
         "a building at"},
        {"ground that rises 2 km",
         [](NavMeshSource& s) {
             s.AddGroundTriangles({{0, 0, 0}, {20, 2000, 0}, {0, 0, 20}}, {0, 1, 2});
         },
         "the ground rises"},
    };
    for (const Case& c : cases) {
        NavigationSurface surface;
        c.add(surface.Source());
        EXPECT_FALSE(surface.BuildNow()) << c.what;
        EXPECT_NE(surface.LastError().find(c.message), std::string::npos) << c.what << ": " << surface.LastError();
    }

    // An update is checked as the first build is.
    NavigationSurface surface;
    AddField(surface);
    ASSERT_TRUE(surface.BuildNow()) << surface.LastError();
    surface.Source().AddObstacle(Box(2, {0, 2, -70000}, {2, 2, 2}));
    surface.UpdateAsync();
    EXPECT_FALSE(surface.IsUpdatePending());
    EXPECT_NE(surface.LastError().find("a building at"), std::string::npos) << surface.LastError();
}

// A tile rebuilt after a building fell starts from the ground kept from its first build: it
// must come out exactly as a tile built from scratch, without the fallen building's cut.
TEST(NavTileBuilder, TileFromKeptGroundIsTheTileBuiltFromScratch) {
    NavMeshSource standing;
    standing.AddGroundPlane({0, 0, 0}, {60, 60});
    standing.AddObstacle(Box(1, {2, 2, 2}, {3, 2, 3}));
    standing.AddObstacle(Box(2, {-6, 2, 4}, {2, 2, 1}, 30.0f));
    NavMeshSource fallen = standing;
    ASSERT_TRUE(fallen.RemoveObstacle(1));

    const NavMeshBuildSettings settings;
    const NavTileBuilder builder(settings, NavTileBuilder::GridFor(standing, settings));
    const std::vector<NavTileCoord> tiles = builder.TilesTouchedBy(*standing.FindObstacle(1));
    ASSERT_FALSE(tiles.empty());
    NavGroundCache ground;
    const auto bytes = [](const NavTileData& tile) {
        return std::vector<unsigned char>(tile.data.get(), tile.data.get() + tile.size);
    };
    for (const NavTileCoord& coord : tiles) {
        std::string error;
        NavTileData first, rebuilt, fresh;
        ASSERT_TRUE(builder.Build(standing, coord, first, error, &ground)) << error;
        ASSERT_TRUE(ground.Has(coord));
        ASSERT_TRUE(builder.Build(fallen, coord, rebuilt, error, &ground)) << error;
        ASSERT_TRUE(builder.Build(fallen, coord, fresh, error)) << error;
        ASSERT_TRUE(rebuilt.data && fresh.data);
        EXPECT_EQ(bytes(rebuilt), bytes(fresh)) << "tile " << coord.x << ", " << coord.z;
        EXPECT_NE(bytes(first), bytes(fresh)) << "tile " << coord.x << ", " << coord.z;
    }
}

TEST_F(BuiltField, KeepsTheGroundOfBuiltOnTilesAndForgetsItWhenTheGroundChanges) {
    EXPECT_GT(surface.KeptGroundTileCount(), 0u);
    EXPECT_LT(surface.KeptGroundTileCount(), static_cast<std::size_t>(surface.Grid().tilesX * surface.Grid().tilesZ));

    // A platform raised on the field: the update must rasterise the new ground, not reuse the old.
    NavMeshSource raised = surface.Source();
    raised.AddGroundPlane({-20, 1, -20}, {6, 6});
    ASSERT_TRUE(raised.RemoveObstacle(1));
    surface.Source() = raised;
    surface.UpdateAsync();
    surface.FinishUpdates();
    EXPECT_TRUE(surface.LastError().empty()) << surface.LastError();
    const auto onPlatform = surface.NearestPoint({-20, 1, -20}, 0.3f);
    ASSERT_TRUE(onPlatform.has_value());
    EXPECT_NEAR(onPlatform->y, 1.0f, 0.25f);
    EXPECT_TRUE(surface.NearestPoint({0, 0, 0}, 0.1f).has_value());
}
