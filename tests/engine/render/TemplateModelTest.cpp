#include "engine/render/TemplateModel.h"

#include <gtest/gtest.h>

#include "engine/scene/DataError.h"
#include "engine/scene/World.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

using Engine::MeshInstance;
using Engine::ModelLook;
using Engine::TemplateModel;

ModelLook HidingIce() {
    ModelLook look;
    look.hiddenReferenceFields = {"iceRenderer"};
    return look;
}

int Translucent(const std::vector<MeshInstance>& meshes) {
    int count = 0;
    for (const MeshInstance& m : meshes) count += m.color.w < 1.0f ? 1 : 0;
    return count;
}

// The base's keep, gate, flag pole, flag, banner and four towers with their roofs, from the
// shipped template; its ice cover stands active in the file and only its damageable hides it.
TEST(TemplateModel, ShowsTheShippedBaseWithoutItsIceCover) {
    Testing::NameShippedLayers();
    const auto base = Engine::Assets::LoadTemplate("templates/buildings/Base.json");
    const std::vector<MeshInstance> shown = TemplateModel::Meshes(*base, HidingIce());
    EXPECT_EQ(shown.size(), 13u);
    EXPECT_EQ(Translucent(shown), 0);

    const std::vector<MeshInstance> withIce = TemplateModel::Meshes(*base, ModelLook{});
    EXPECT_EQ(withIce.size(), 14u);
    EXPECT_EQ(Translucent(withIce), 1);
}

TEST(TemplateModel, PlacesEachPartWhereItsTransformsPutIt) {
    Testing::NameShippedLayers();
    const auto rifleman = Engine::Assets::LoadTemplate("templates/units/player/Rifleman.json");
    const std::vector<MeshInstance> shown = TemplateModel::Meshes(*rifleman, HidingIce());
    // Body, head, helmet and gun; the ice cover starts inactive, the muzzle flash is an effect.
    ASSERT_EQ(shown.size(), 4u);
    bool gunFound = false;
    for (const MeshInstance& m : shown) {
        if (m.kind != Engine::PrimitiveKind::Box) continue;
        gunFound = true;
        EXPECT_NEAR(m.world[3].x, 0.25f, 1e-5f);
        EXPECT_NEAR(m.world[3].y, 1.0f, 1e-5f);
        EXPECT_NEAR(m.world[3].z, 0.35f, 1e-5f);
        EXPECT_NEAR(m.world[2].z, 0.6f, 1e-5f);  // the gun's length along +Z
    }
    EXPECT_TRUE(gunFound);
}

// The copy is built in a world of its own: nothing of it reaches the running world, and the
// unit's behaviour (which would need the game's services) never runs.
TEST(TemplateModel, LeavesTheRunningWorldAlone) {
    Testing::NameShippedLayers();
    Engine::World running;
    const std::size_t before = running.ObjectCount();
    const auto tank = Engine::Assets::LoadTemplate("templates/units/player/Tank.json");
    const Engine::Json copy = TemplateModel::LookOnlyCopy(tank->root, HidingIce());
    EXPECT_EQ(copy["components"].size(), 0u) << copy["components"].dump();

    EXPECT_FALSE(TemplateModel::Meshes(*tank, HidingIce()).empty());
    EXPECT_EQ(running.ObjectCount(), before);
    EXPECT_EQ(&Engine::World::Current(), &running);
}

class TemplateModelFiles : public ::testing::Test {
protected:
    TemplateModelFiles() : root_(folder_.Path()) { Engine::Assets::ClearCache(); }
    ~TemplateModelFiles() override { Engine::Assets::ClearCache(); }

    void Write(const std::string& path, const std::string& text) { folder_.Write(path, text); }
    static std::vector<MeshInstance> MeshesOf(const std::string& path, const ModelLook& look) {
        return TemplateModel::Meshes(*Engine::Assets::LoadTemplate(path), look);
    }

    Testing::TempFolder folder_;
    Testing::ScopedAssetRoot root_;
};

// An object made from another template gets that template's look, with the overrides and
// the extra children of the object that names it, as the scene builder would build it.
TEST_F(TemplateModelFiles, NestedTemplatesKeepTheirOverridesAndChildren) {
    Write("Crate.json", R"({ "id": "root", "name": "Crate", "components": [
        { "type": "Test.NotAnEngineType", "fields": { "iceRenderer": { "ref": "frost" } } },
        { "type": "Engine.MeshRenderer", "fields": { "primitive": "Box", "color": "#ffffff" } } ],
      "children": [ { "id": "frost", "name": "Frost", "scale": [2, 2, 2],
        "components": [ { "type": "Engine.MeshRenderer", "fields": { "color": [0.7, 0.9, 1, 0.5] } } ] } ] })");
    Write("RedCrate.json", R"({ "template": "Crate.json", "name": "RedCrate", "position": [0, 0, 0],
      "overrides": { "Engine.MeshRenderer": { "color": "#ff0000" },
                     "Test.NotAnEngineType": { "unused": 1 } },
      "children": [ { "name": "Lid", "position": [0, 0.6, 0],
        "components": [ { "type": "Engine.MeshRenderer", "fields": { "primitive": "Plane" } } ] } ] })");

    const std::vector<MeshInstance> shown = MeshesOf("RedCrate.json", HidingIce());
    ASSERT_EQ(shown.size(), 2u);
    int red = 0, planes = 0;
    for (const MeshInstance& m : shown) {
        red += m.color == glm::vec4(1, 0, 0, 1) ? 1 : 0;
        planes += m.kind == Engine::PrimitiveKind::Plane ? 1 : 0;
    }
    EXPECT_EQ(red, 1);
    EXPECT_EQ(planes, 1);
}

TEST_F(TemplateModelFiles, BrokenTemplatesFailWithAMessage) {
    Write("Loop.json", R"({ "template": "Loop.json" })");
    Write("Missing.json", R"({ "name": "Holder", "children": [ { "template": "Nowhere.json" } ] })");
    Write("BadRef.json", R"({ "name": "Holder", "components": [
        { "type": "Engine.MeshRenderer", "fields": { "primitive": "Pyramid" } } ] })");
    for (const char* path : {"Loop.json", "Missing.json", "BadRef.json"}) {
        SCOPED_TRACE(path);
        EXPECT_THROW(MeshesOf(path, ModelLook{}), Engine::DataError);
    }
    try {
        MeshesOf("Loop.json", ModelLook{});
    } catch (const Engine::DataError& e) {
        EXPECT_NE(std::string(e.what()).find("nest"), std::string::npos) << e.what();
    }
}

}  // namespace
