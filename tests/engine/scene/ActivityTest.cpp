/*
 * Compares ActiveInHierarchy with a slow but plain answer, found by walking the parents, after
 * activity and parent changes. The fixture's Make records each object it creates, and
 * ExpectCachedMatchesWalked checks the whole list, so a change that fails to reach some object is
 * reported with its name and the step before it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

using namespace Engine;

namespace {

// What the activity must read: active itself and under active parents, all the way up.
bool WalkedActivity(const SceneObject& object) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        if (!t->Object().ActiveSelf()) return false;
    }
    return true;
}

struct SceneObjectActivity : ::testing::Test {
    World world;
    std::vector<SceneObject*> all;

    // Keeps a plain pointer, so a test that destroys a recorded object has to take it out of all
    // before the next comparison.
    SceneObject& Make(const char* name, SceneObject* parent = nullptr) {
        SceneObject& o = world.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
        all.push_back(&o);
        return o;
    }
    void ExpectCachedMatchesWalked(const char* after) {
        for (const SceneObject* o : all) {
            EXPECT_EQ(o->ActiveInHierarchy(), WalkedActivity(*o)) << o->Name() << " after " << after;
        }
    }
};

TEST_F(SceneObjectActivity, FollowsSetActiveAndSetParentAtEveryDepth) {
    SceneObject& root = Make("root");
    SceneObject& mid = Make("mid", &root);
    SceneObject& leaf = Make("leaf", &mid);
    SceneObject& other = Make("other");
    SceneObject& otherChild = Make("otherChild", &other);

    root.SetActive(false);
    ExpectCachedMatchesWalked("root off");
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    // Switched off while root is off too, so turning root on must stop at mid and leave leaf
    // inactive.
    mid.SetActive(false);
    root.SetActive(true);
    ExpectCachedMatchesWalked("mid off, root on");
    EXPECT_FALSE(leaf.ActiveInHierarchy());

    // leaf leaves the inactive mid for the active other and must become active without any
    // SetActive call of its own.
    leaf.GetTransform().SetParent(&other.GetTransform());
    ExpectCachedMatchesWalked("leaf moved out");
    EXPECT_TRUE(leaf.ActiveInHierarchy());
    other.SetActive(false);
    ExpectCachedMatchesWalked("other off");
    mid.GetTransform().SetParent(&otherChild.GetTransform());
    // mid is now on itself but stays inactive, because other, two levels up, is off.
    mid.SetActive(true);
    ExpectCachedMatchesWalked("mid under an inactive tree");
    EXPECT_FALSE(mid.ActiveInHierarchy());
    other.SetActive(true);
    ExpectCachedMatchesWalked("other on");
    EXPECT_TRUE(mid.ActiveInHierarchy());
}

TEST_F(SceneObjectActivity, SurvivorsKeepTheirActivityWhenAFormerParentIsDestroyed) {
    SceneObject& parent = Make("parent");
    SceneObject& child = Make("child", &parent);
    SceneObject& grandchild = Make("grandchild", &child);
    parent.SetActive(false);
    child.GetTransform().SetParent(nullptr);
    EXPECT_TRUE(grandchild.ActiveInHierarchy());
    world.Destroy(parent);
    world.Step(0.1f);
    all = {&child, &grandchild};
    ExpectCachedMatchesWalked("destroy");
    EXPECT_TRUE(grandchild.ActiveInHierarchy());
    child.SetActive(false);
    EXPECT_FALSE(grandchild.ActiveInHierarchy());
}

TEST_F(SceneObjectActivity, DeepNestingTogglesFromTheTop) {
    constexpr int depth = 5000;
    SceneObject* parent = &Make("level0");
    // These levels bypass Make, so all holds just the top one and all.front() is the root of the
    // chain.
    for (int i = 1; i < depth; ++i) parent = &world.CreateObject("level", &parent->GetTransform());
    SceneObject& deepest = *parent;
    all.front()->SetActive(false);
    EXPECT_FALSE(deepest.ActiveInHierarchy());
    all.front()->SetActive(true);
    EXPECT_TRUE(deepest.ActiveInHierarchy());
    // Switches off the second lowest of 5000 levels: the deepest goes inactive while the level
    // above the switched one stays active.
    deepest.GetTransform().Parent()->Object().SetActive(false);
    EXPECT_FALSE(deepest.ActiveInHierarchy());
    EXPECT_TRUE(deepest.GetTransform().Parent()->Parent()->Object().ActiveInHierarchy());
}

}  // namespace
