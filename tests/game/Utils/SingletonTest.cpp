/*
 * Checks the one-instance-per-world rule for service components: lookup, creation on demand,
 * removal of duplicates and survival across scene loads. Radio keeps the base's creation step and
 * adds to it, Lookout replaces it, and EagerListener looks Radio up while objects are still being
 * created. The instance can be settled either by a copy's creation step or by an earlier lookup,
 * and several tests depend on which comes first. A world step follows wherever a duplicate is
 * expected to disappear.
 */
#include "game/Utils/Singleton.h"

#include <gtest/gtest.h>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "support/TestWorld.h"
#include "tests/game/Utils/TempAssets.h"

using namespace Engine;

namespace {

class Radio : public Utils::Singleton<Radio> {
    SIEGEDROP_COMPONENT("Test.Utils.Radio")

public:
    int channel = 0;
    // Counts only the creation steps that got past the duplicate check, so a removed copy leaves
    // its own count at 0.
    int ownCreationSteps = 0;

    void VisitFields(FieldVisitor& v) override {
        // The base reads its own fields here, such as the dontDestroy used in the JSON below.
        Singleton::VisitFields(v);
        v("channel", channel, Unbounded);
    }

protected:
    void OnCreated() override {
        Singleton::OnCreated();
        // The base step has to run first, as it decides whether this copy is a duplicate. A
        // duplicate still returns here and must not do any setup of its own.
        if (IsDuplicateInstance()) return;
        ++ownCreationSteps;
    }
};
SIEGEDROP_REGISTER_COMPONENT(Radio);

// Like the clicks checker: replaces the base's creation step, so it never removes copies.
class Lookout : public Utils::Singleton<Lookout> {
    // Lookout is added only from code, never by type name from JSON, so it needs no registration.
    SIEGEDROP_COMPONENT("Test.Utils.Lookout")

protected:
    void OnCreated() override {}
};

// Looks a service up from its own creation step, before the service's creation step ran.
class EagerListener : public Component {
    SIEGEDROP_COMPONENT("Test.Utils.EagerListener")

public:
    Radio* found = nullptr;

protected:
    // If no Radio were found, this lookup would make one, and the pair test would see a different
    // object from its Service.
    void OnCreated() override { found = &Radio::Instance(); }
};
SIEGEDROP_REGISTER_COMPONENT(EagerListener);

struct SingletonTest : ::testing::Test {
    World world;
};

TEST_F(SingletonTest, SecondCopyRemovesItsObjectAndLookupsKeepTheFirst) {
    Radio& first = world.CreateObject("A").AddComponent<Radio>();
    SceneObject& second = world.CreateObject("B");
    // This copy's creation step finds A already in place and marks B for removal, which the step
    // below completes.
    second.AddComponent<Radio>();
    world.Step(0.02f);
    EXPECT_EQ(world.FindByName("B"), nullptr);
    EXPECT_EQ(&Radio::Instance(), &first);
    EXPECT_EQ(first.ownCreationSteps, 1);
}

TEST_F(SingletonTest, LookupWithoutAnyCopyMakesAnObjectNamedAfterTheClass) {
    Radio& made = Radio::Instance();
    EXPECT_EQ(made.Object().Name(), "Radio");
    EXPECT_EQ(&Radio::Instance(), &made);
    EXPECT_EQ(world.ObjectCount(), 1u);
    // An instance made by the lookup goes through the normal creation step, and exactly once.
    EXPECT_EQ(made.ownCreationSteps, 1);
}

TEST_F(SingletonTest, DestroyedInstanceIsFoundAgainInTheNextCopy) {
    SceneObject& old = world.CreateObject("Old");
    old.AddComponent<Radio>();
    EXPECT_EQ(&Radio::Instance(), old.GetComponent<Radio>());
    // A copy that exists before the first one goes (inactive, so its creation step waits).
    SceneObject& next = world.CreateObject("Next");
    next.SetActive(false);
    Radio& copy = next.AddComponent<Radio>();
    // The old instance must go before Next is activated; otherwise Next's creation step would see
    // a duplicate and remove its object.
    world.DestroyImmediate(old);
    next.SetActive(true);
    EXPECT_EQ(&Radio::Instance(), &copy);
    EXPECT_EQ(world.FindByName("Next"), &next);
}

TEST_F(SingletonTest, LookupFindsAServiceBeforeItsCreationStepWhichThenKeepsIt) {
    GameTesting::TempAssets assets;
    // Listener comes before Service, so its creation step looks Radio up while the service's own
    // step is still to run.
    assets.Write("templates/Pair.json", R"({ "name": "Pair", "children": [
        { "name": "Listener", "components": [ { "type": "Test.Utils.EagerListener" } ] },
        { "name": "Service", "components": [ { "type": "Test.Utils.Radio", "fields": { "dontDestroy": true } } ] } ] })");
    SceneObject& pair = Instantiate(*Assets::LoadTemplate("templates/Pair.json"));
    Radio* service = pair.GetTransform().Find("Service")->Object().GetComponent<Radio>();
    EXPECT_EQ(pair.GetTransform().Find("Listener")->Object().GetComponent<EagerListener>()->found, service);
    world.Step(0.02f);
    EXPECT_EQ(&Radio::Instance(), service);
    // The instance was already this one: it stays where it is and is not marked to survive.
    EXPECT_EQ(service->GetTransform().Parent(), &pair.GetTransform());
    // dontDestroy is true in the JSON, yet it has no effect here: the early lookup had already
    // made this copy the instance, and its creation step then leaves it alone.
    EXPECT_FALSE(service->Object().SurvivesLoads());
}

TEST_F(SingletonTest, DontDestroyDetachesTheInstanceAndKeepsItAcrossLoads) {
    GameTesting::TempAssets assets;
    assets.Write("scenes/A.json", R"({ "objects": [ { "name": "Holder", "children": [
        { "name": "Service", "components": [ { "type": "Test.Utils.Radio", "fields": { "dontDestroy": true, "channel": 1 } } ] } ] } ] })");
    assets.Write("scenes/B.json", R"({ "objects": [
        { "name": "Copy", "components": [ { "type": "Test.Utils.Radio", "fields": { "channel": 2 } } ] } ] })");
    world.Scenes().SetSceneList({"scenes/A.json", "scenes/B.json"});
    world.Scenes().LoadSceneNow("A");
    Radio& service = Radio::Instance();
    // The service began as a child of Holder. Having no parent now is what lets it outlive Holder,
    // which goes with scene A.
    EXPECT_EQ(service.GetTransform().Parent(), nullptr);
    world.Scenes().LoadSceneNow("B");
    world.Step(0.02f);
    EXPECT_EQ(&Radio::Instance(), &service);
    // Channel 1 comes from scene A and 2 from scene B, so the value shows which copy won.
    EXPECT_EQ(Radio::Instance().channel, 1);
    EXPECT_EQ(world.FindByName("Copy"), nullptr);
    EXPECT_EQ(world.FindByName("Holder"), nullptr);
}

TEST_F(SingletonTest, ServiceOfAReplacedSceneGivesWayToTheNextScenesCopy) {
    GameTesting::TempAssets assets;
    assets.Write("scenes/A.json", R"({ "objects": [
        { "name": "First", "components": [ { "type": "Test.Utils.Radio", "fields": { "channel": 1 } } ] } ] })");
    assets.Write("scenes/B.json", R"({ "objects": [
        { "name": "Second", "components": [ { "type": "Test.Utils.Radio", "fields": { "channel": 2 } } ] } ] })");
    world.Scenes().SetSceneList({"scenes/A.json", "scenes/B.json"});
    world.Scenes().LoadSceneNow("A");
    EXPECT_EQ(Radio::Instance().channel, 1);
    // Without dontDestroy, First goes with its scene, so Second finds no instance in its way and
    // isn't treated as a duplicate.
    world.Scenes().LoadSceneNow("B");
    world.Step(0.02f);
    EXPECT_EQ(Radio::Instance().channel, 2);
    EXPECT_EQ(Radio::Instance().Object().Name(), "Second");
}

TEST_F(SingletonTest, ReplacedCreationStepLeavesCopiesAndTheLookupChooses) {
    Lookout& first = world.CreateObject("A").AddComponent<Lookout>();
    world.CreateObject("B").AddComponent<Lookout>();
    world.Step(0.02f);
    // B stays because nothing in Lookout's empty creation step checks for duplicates; the lookup
    // alone settles on the first copy.
    EXPECT_NE(world.FindByName("B"), nullptr);
    EXPECT_EQ(&Lookout::Instance(), &first);
}

TEST_F(SingletonTest, EachWorldStartsWithoutAnInstance) {
    {
        // While it lives, the newer world is the one lookups use, so the Radio is made there and
        // the fixture's world stays empty. Once the block ends, the same call makes a new one in
        // the fixture's world.
        World other;
        EXPECT_EQ(&Radio::Instance().GetWorld(), &other);
        EXPECT_EQ(world.ObjectCount(), 0u);
    }
    EXPECT_EQ(&Radio::Instance().GetWorld(), &world);
    EXPECT_EQ(world.ObjectCount(), 1u);
}

}  // namespace
