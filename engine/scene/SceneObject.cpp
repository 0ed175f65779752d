/*
 * Keeps an object's activity in step with its parents and runs the component hooks that follow
 * from it. The activity is cached, so a change of flag or parent first refreshes the object and
 * those below it, and SetActive then runs activation or deactivation down the tree. A component is
 * created once, enabled only while its object is active, and joins the world's updates after it
 * has started. Hooks can change the object while these loops run, so state is checked again after
 * each call.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/World.h"
#include "engine/time/Routine.h"

namespace Engine {

SceneObject::SceneObject(World& world, std::string name)
    : world_(world),
      order_(world.NextCreationOrder()),
      name_(std::move(name)),
      sceneId_(world.ActiveSceneId()),
      transform_(*this) {}

SceneObject::~SceneObject() {
    // Handles to the lifetime can outlast the object. The object and all its components are marked
    // dead here, before the first component is destroyed.
    lifetime_->alive = false;
    for (auto& c : components_) c->lifetime_->alive = false;
}

bool SceneObject::RefreshOwnActivity() {
    const Transform* parent = transform_.Parent();
    const bool active = activeSelf_ && (!parent || parent->Object().activeInHierarchy_);
    if (active == activeInHierarchy_) return false;  // nothing below changes either
    activeInHierarchy_ = active;
    return true;
}

void SceneObject::RefreshActivity() {
    if (!RefreshOwnActivity() || transform_.ChildCount() == 0) return;
    // Without recursion: hierarchies can be thousands of levels deep.
    std::vector<SceneObject*> pending;
    for (Transform* child : transform_.Children()) pending.push_back(&child->Object());
    while (!pending.empty()) {
        SceneObject& object = *pending.back();
        pending.pop_back();
        // An unchanged object ends the walk on its branch. If a child is switched off itself,
        // toggling its parent leaves it inactive, and nothing below it can change.
        if (!object.RefreshOwnActivity()) continue;
        for (Transform* child : object.transform_.Children()) pending.push_back(&child->Object());
    }
}

void SceneObject::SetTag(std::string tag) {
    if (tag == tag_) return;
    // Runs before tag_ is overwritten, so the object still carries its old tag during the call.
    world_.Retag(*this, tag);
    tag_ = std::move(tag);
}

bool SceneObject::SurvivesLoads() const {
    // Only the root's flag counts; a mark set on a child has no effect while it has a parent.
    return const_cast<Transform&>(transform_).Root().Object().survivesLoads_;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool wasActive = ActiveInHierarchy();
    activeSelf_ = active;  // refreshes the activity below
    // While creation is deferred only the flags change, and no hooks run.
    if (deferCreation_) return;
    const bool nowActive = ActiveInHierarchy();
    if (!wasActive && nowActive) RunActivation();
    if (wasActive && !nowActive) RunDeactivation();
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& c = AddComponentDeferred(std::move(component));
    if (!deferCreation_ && ActiveInHierarchy()) {
        c.created_ = true;
        c.OnCreated();
        // OnCreated may have disabled or destroyed the component or deactivated the object, so all
        // three are checked again.
        if (c.enabled_ && !c.pendingDestroy_ && ActiveInHierarchy()) EnableComponent(c);
    }
}

Component& SceneObject::AddComponentDeferred(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    c.class_ = &ComponentClass::Of(c);
    c.order_ = world_.NextCreationOrder();
    components_.push_back(std::move(component));
    world_.RegisterComponent(c);
    return c;
}

void SceneObject::EnableComponent(Component& c) {
    if (c.enabledCalled_) return;
    // Set before the hook, so a nested call for the same component returns at once.
    c.enabledCalled_ = true;
    c.OnEnabled();
    if (!c.started_) {
        world_.pendingStart_.emplace_back(&c);
    } else if (c.enabledCalled_) {
        world_.JoinUpdates(c);
    }
}

void SceneObject::DisableComponent(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    world_.LeaveUpdates(c);
    c.OnDisabled();
}

void SceneObject::RunActivation() {
    // Components added while this runs are handled by Attach itself.
    const std::size_t count = components_.size();
    // Goes by index because a hook that adds a component can reallocate the vector.
    for (std::size_t i = 0; i < count; ++i) {
        Component& c = *components_[i];
        if (c.pendingDestroy_ || !activeSelf_) continue;
        if (!c.created_) {
            c.created_ = true;
            c.OnCreated();
        }
        if (c.enabled_ && !c.pendingDestroy_ && ActiveInHierarchy()) EnableComponent(c);
    }
    // A copy, since hooks may add or move children during the loop.
    const std::vector<Transform*> children = transform_.Children();
    for (Transform* child : children) {
        SceneObject& o = child->Object();
        if (o.activeSelf_ && !o.pendingDestroy_ && ActiveInHierarchy()) o.RunActivation();
    }
}

void SceneObject::RunDeactivation() {
    for (auto& c : components_) {
        DisableComponent(*c);
        world_.Routines().StopAllOf(*c);
    }
    for (Transform* child : transform_.Children()) {
        // Tests the child's own flag because its cached activity is already false by now. Children
        // switched off themselves were not active before, so they are skipped.
        if (child->Object().activeSelf_) child->Object().RunDeactivation();
    }
}

}  // namespace Engine
