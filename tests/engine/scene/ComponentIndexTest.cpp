/*
 * Checks that look-ups by component type and by tag stay right while the world changes. The
 * component tests share a fixture holding one world and list the labels of the markers found, so a
 * single comparison covers both membership and order. They add, destroy, deactivate and reparent
 * objects between look-ups, because an index built at the first look-up has to follow each change.
 * The last test does the same for tags, using the objects themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

class Marker : public Component {
    SIEGEDROP_COMPONENT("Test.Marker")
public:
    std::string label;
    void VisitFields(FieldVisitor& v) override { v("label", label); }
};
SIEGEDROP_REGISTER_COMPONENT(Marker);

// An interface beside Component, as the game's screens have.
class Closable {
public:
    virtual ~Closable() = default;
    virtual void Close() = 0;
};

// Declares no component type name of its own and is not registered; it is added directly by its
// C++ type. It lets one object be found as a marker, as a component and through an interface that
// does not derive from Component.
class LoudMarker : public Marker, public Closable {
public:
    void Close() override {}
};

std::vector<std::string> Labels(const std::vector<Marker*>& markers) {
    std::vector<std::string> labels;
    for (const Marker* m : markers) labels.push_back(m->label);
    return labels;
}

Marker& AddMarker(SceneObject& object, const std::string& label) {
    Marker& m = object.AddComponent<Marker>();
    m.label = label;
    return m;
}

struct ComponentIndex : ::testing::Test {
    World world;
    // Returns labels in the order the world lists the markers. With true, markers under inactive
    // objects are listed too.
    std::vector<std::string> Found(bool includeInactive = false) {
        return Labels(world.FindObjectsOfType<Marker>(includeInactive));
    }
};

TEST_F(ComponentIndex, FindsAComponentAddedAfterTheFirstLookUpAndForgetsItOnDestroy) {
    EXPECT_TRUE(Found().empty());  // the type is indexed from here on
    SceneObject& object = world.CreateObject("a");
    Marker& first = AddMarker(object, "first");
    AddMarker(object, "second");
    EXPECT_EQ(Found(), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(world.FindObjectOfType<Marker>(), &first);

    // Inactive parts are included in the next look-up, so the missing marker can't be explained by
    // inactivity. The result must be the same before the step that carries out the destruction and
    // after it.
    world.Destroy(first);
    EXPECT_EQ(Found(true), (std::vector<std::string>{"second"})) << "a component waiting for destruction is not found";
    world.Step(0.1f);
    EXPECT_EQ(Found(true), (std::vector<std::string>{"second"}));

    // Destroying the object must hide its remaining marker at once, although that component was
    // not destroyed by name.
    world.Destroy(object);
    EXPECT_EQ(world.FindObjectOfType<Marker>(true), nullptr);
    world.Step(0.1f);
    EXPECT_TRUE(Found(true).empty());
}

TEST_F(ComponentIndex, SkipsComponentsUnderAnInactiveObjectUntilItIsActiveAgain) {
    SceneObject& parent = world.CreateObject("parent");
    SceneObject& child = world.CreateObject("child", &parent.GetTransform());
    SceneObject& elsewhere = world.CreateObject("elsewhere");
    AddMarker(child, "child");
    EXPECT_EQ(Found(), (std::vector<std::string>{"child"}));

    // The marker sits on the child, so the change has to reach it through the hierarchy; the
    // child's own active flag is untouched.
    parent.SetActive(false);
    EXPECT_TRUE(Found().empty());
    EXPECT_EQ(Found(true), (std::vector<std::string>{"child"}));
    parent.SetActive(true);
    EXPECT_EQ(Found(), (std::vector<std::string>{"child"}));

    child.SetActive(false);
    EXPECT_TRUE(Found().empty());
    child.SetActive(true);
    EXPECT_EQ(Found(), (std::vector<std::string>{"child"}));

    // Reparenting changes whether the child is active without any SetActive call on it. Taking it
    // out to the root must bring the marker back.
    elsewhere.SetActive(false);
    child.GetTransform().SetParent(&elsewhere.GetTransform());
    EXPECT_TRUE(Found().empty()) << "moved under an inactive object";
    child.GetTransform().SetParent(nullptr);
    EXPECT_EQ(Found(), (std::vector<std::string>{"child"}));
}

TEST_F(ComponentIndex, ListsByObjectThenByComponentAndAnswersForBasesAndInterfaces) {
    SceneObject& older = world.CreateObject("older");
    SceneObject& newer = world.CreateObject("newer");
    // This look-up comes before any marker exists, so the ones below are added to a type already
    // looked up, and in an order unlike that of their objects.
    EXPECT_TRUE(Found().empty());
    AddMarker(newer, "newer");
    world.CreateObject("unrelated").AddComponent<LoudMarker>().label = "loud";
    AddMarker(older, "older");  // added last, to the first object
    // Objects were made as older, newer, unrelated, and the list follows that although older got
    // its marker last.
    EXPECT_EQ(Found(), (std::vector<std::string>{"older", "newer", "loud"}));

    const std::vector<Closable*> closable = world.FindObjectsOfType<Closable>();
    ASSERT_EQ(closable.size(), 1u);
    EXPECT_EQ(dynamic_cast<LoudMarker*>(closable[0])->label, "loud");
    EXPECT_EQ(older.GetComponent<LoudMarker>(), nullptr);
    // Each of the three objects has one marker, so a count of 3 also shows that their transforms
    // are not listed as components.
    EXPECT_EQ(world.FindObjectsOfType<Component>().size(), 3u);
}

TEST_F(ComponentIndex, SceneFileThroughTheLoaderKeepsFileOrderAndInactiveParts) {
    Testing::ScopedAssetRoot assets{Testing::FixturesDir() / "scene"};
    world.Scenes().SetSceneList({"scenes/Town.json"});
    world.Scenes().LoadSceneNow("Town");
    // The sign is added by the scene to the shed copy, after the copy's own children.
    EXPECT_EQ(Found(true),
              (std::vector<std::string>{"square", "shed", "sign", "roof", "bulb", "shed", "roof", "bulb", "well"}));
    // Four of the nine markers drop out: both bulbs, and the shed and roof of the second copy.
    EXPECT_EQ(Found(), (std::vector<std::string>{"square", "shed", "sign", "roof", "well"}));

    SceneObject* shedB = nullptr;
    for (SceneObject* root : world.RootObjects()) {
        if (root->Name() == "ShedB") shedB = root;
    }
    ASSERT_NE(shedB, nullptr);
    // Roof is inactive here through its parent: it appears in the list below once ShedB alone is
    // switched on.
    EXPECT_FALSE(shedB->GetTransform().Find("Roof")->Object().ActiveInHierarchy());
    shedB->SetActive(true);
    // The second shed and roof return to their place in file order before the well, not to the
    // end. Both bulbs stay out, so they are inactive for a reason of their own.
    EXPECT_EQ(Found(), (std::vector<std::string>{"square", "shed", "sign", "roof", "shed", "roof", "well"}));
}

}  // namespace

// Tags are looked up through lists kept beside the objects; they must answer as a walk
// over all objects in creation order would.
TEST(TagLookup, FollowsRetaggingActivityAndDestructionInCreationOrder) {
    Engine::World world;
    Engine::SceneObject& first = world.CreateObject("First");
    Engine::SceneObject& second = world.CreateObject("Second");
    Engine::SceneObject& third = world.CreateObject("Third");
    // Tagged in reverse order of creation, so a list that merely appended would give third before
    // second.
    third.SetTag("Enemy");
    second.SetTag("Enemy");
    EXPECT_EQ(world.FindWithTag("Enemy"), &second) << "the first made, not the first tagged";
    EXPECT_EQ(world.FindAllWithTag("Enemy"), (std::vector<Engine::SceneObject*>{&second, &third}));
    // An object has this tag until it is given another, so the first object is found without any
    // SetTag call.
    EXPECT_EQ(world.FindWithTag("Untagged"), &first);

    second.SetActive(false);
    EXPECT_EQ(world.FindWithTag("Enemy"), &third);
    second.SetActive(true);
    second.SetTag("Ally");
    EXPECT_EQ(world.FindAllWithTag("Enemy"), (std::vector<Engine::SceneObject*>{&third}));
    EXPECT_EQ(world.FindWithTag("Ally"), &second);
    second.SetTag("Untagged");
    EXPECT_EQ(world.FindWithTag("Ally"), nullptr);
    // Second left this tag and came back to it, yet it is listed by creation, after first.
    EXPECT_EQ(world.FindAllWithTag("Untagged"), (std::vector<Engine::SceneObject*>{&first, &second}));

    world.Destroy(third);
    EXPECT_EQ(world.FindWithTag("Enemy"), nullptr) << "waiting for destruction";
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(world.FindWithTag("Enemy"), nullptr);
    Engine::SceneObject& later = world.CreateObject("Later");
    later.SetTag("Enemy");
    EXPECT_EQ(world.FindWithTag("Enemy"), &later);
}
