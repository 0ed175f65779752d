/*
 * Owns the scene's objects and drives them frame by frame. Step fixes the order in which systems,
 * starts, updates, routines and tweens run, while Destroy only queues work that FlushDestroyed
 * carries out at the end. Objects sit in objects_ in order of creation, with their order numbers
 * alongside in objectOrders_; removal empties a slot and CompactObjects closes the gaps later.
 * Tagged objects are also kept in per-tag lists, so a lookup by tag scans all objects only for the
 * default tag.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "engine/platform/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Routine.h"
#include "engine/tween/TweenManager.h"

namespace Engine {

namespace {
World* currentWorld = nullptr;
}

World::World()
    : routines_(std::make_unique<RoutineScheduler>(*this)),
      tweens_(std::make_unique<TweenManager>(*this)),
      scenes_(std::make_unique<SceneManager>(*this)),
      random_(std::make_unique<Random>()),
      previous_(currentWorld) {
    // Worlds nest: the one that was current is kept in previous_ and comes back if this one is
    // still current when destroyed.
    currentWorld = this;
}

World::~World() {
    if (currentWorld == this) currentWorld = previous_;
    // No hooks run here: the world and everything in it go away together.
    tweens_.reset();
    routines_.reset();
    // Lifetimes are marked as over before the first object is freed, so a handle checked during
    // the teardown already shows its object as gone.
    for (auto& object : objects_) {
        if (!object) continue;
        object->lifetime_->alive = false;
        for (auto& c : object->components_) c->lifetime_->alive = false;
    }
    objects_.clear();
}

World& World::Current() {
    if (!currentWorld) throw std::logic_error("no running world");
    return *currentWorld;
}

bool World::HasCurrent() {
    return currentWorld != nullptr;
}

SceneObject& World::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& object = *objects_.back();
    // Kept slot for slot with objects_ and ascending, because RemoveObject finds the slot by
    // binary search.
    objectOrders_.push_back(object.order_);
    if (parent) {
        // Passing false keeps the local pose as it is, so an identity local pose lands exactly on
        // the parent.
        object.GetTransform().SetParent(parent, false);
        object.sceneId_ = parent->Object().sceneId_;
    }
    return object;
}

void World::Destroy(SceneObject& object) {
    // A second request is ignored, so an object is queued once. It lives on until FlushDestroyed;
    // tag and name lookups and the update walks skip it meanwhile.
    if (object.pendingDestroy_) return;
    object.pendingDestroy_ = true;
    destroyQueue_.emplace_back(&object);
}

void World::Destroy(Component& component) {
    if (component.pendingDestroy_) return;
    component.pendingDestroy_ = true;
    componentDestroyQueue_.emplace_back(&component);
}

void World::DestroyImmediate(SceneObject& object) {
    object.pendingDestroy_ = true;
    DestroyNow(object);
    CompactObjects();
}

void World::AddSystem(FramePhase phase, std::function<void()> system) {
    systems_[static_cast<int>(phase)].push_back(std::move(system));
}

void World::RunSystems(FramePhase phase) {
    auto it = systems_.find(static_cast<int>(phase));
    if (it == systems_.end()) return;
    for (std::size_t i = 0; i < it->second.size(); ++i) it->second[i]();
}

// The frame, in its fixed order: input, scene loads, "before the first frame", per-frame
// updates, resumed routines, tweens, the physics pass with its trigger callbacks, the
// after-update pass, drawing, and last the deferred destruction.
void World::Step(float unscaledDelta) {
    // Time moves first, because the tweens below read this frame's deltas.
    time_.Advance(unscaledDelta);
    RunSystems(FramePhase::Input);
    scenes_->Poll();
    RunSystems(FramePhase::EarlyUpdate);
    RunStarts();
    RunUpdates(false);
    RunSystems(FramePhase::Update);
    routines_->ResumeDue();
    RunSystems(FramePhase::Routines);
    tweens_->Advance(time_.deltaTime, time_.unscaledDeltaTime);
    RunSystems(FramePhase::Tweens);
    RunSystems(FramePhase::Physics);
    RunUpdates(true);
    RunSystems(FramePhase::LateUpdate);
    RunSystems(FramePhase::Render);
    FlushDestroyed();
}

void World::RunStarts() {
    // Components that become enabled during a start run theirs in the same pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].Get();
        // An inactive component is passed over but stays listed, and gets its start in a later
        // frame once it is active.
        if (!c || c->started_ || !c->IsActiveAndEnabled()) continue;
        c->started_ = true;
        c->OnStart();
        // OnStart may have disabled the component again, and then it must not join the walks.
        if (c->enabledCalled_) JoinUpdates(*c);
    }
    std::erase_if(pendingStart_, [](const Ref<Component>& r) {
        Component* c = r.Get();
        return !c || c->started_;
    });
}

void World::JoinUpdates(Component& c) {
    // The flags keep a component from being inserted twice and tell LeaveUpdates what to erase.
    // The key is built from order_, which must not change while the component is listed.
    if (c.Class().HasUpdate() && !c.inUpdates_) {
        c.inUpdates_ = true;
        updates_.Insert(c, {0, c.order_});
    }
    if (c.Class().HasLateUpdate() && !c.inLateUpdates_) {
        c.inLateUpdates_ = true;
        lateUpdates_.Insert(c, {0, c.order_});
    }
}

void World::LeaveUpdates(Component& c) {
    if (c.inUpdates_) {
        c.inUpdates_ = false;
        updates_.Erase({0, c.order_});
    }
    if (c.inLateUpdates_) {
        c.inLateUpdates_ = false;
        lateUpdates_.Erase({0, c.order_});
    }
}

namespace {
// Still wanted this frame: an object may be queued for destruction, or moved under an
// inactive parent, while its components stay enabled.
bool Updatable(const Component& c) {
    const SceneObject& object = c.Object();
    return !object.IsPendingDestroy() && object.ActiveInHierarchy();
}
}  // namespace

void World::RunUpdates(bool late) {
    // Every enabled, started component whose class has the hook, in the order they were added.
    OrderedComponents& list = late ? lateUpdates_ : updates_;
    const auto call = [late](Component& c) {
        if (late) {
            c.OnLateUpdate();
        } else {
            c.OnUpdate();
        }
    };
    if (!bookkeeping_) {
        list.Walk([&](Component& c) {
            // Tested at the moment of the call, so a component destroyed by an earlier hook of
            // this walk is skipped. The timed walk below must apply the same test.
            if (!c.pendingDestroy_ && Updatable(c)) call(c);
        });
        return;
    }
    // Timed: the walk without the hooks it calls.
    using Clock = BookkeepingClock::Clock;
    Clock::duration inHooks{};
    std::size_t hooks = 0;
    const auto start = Clock::now();
    list.Walk([&](Component& c) {
        if (c.pendingDestroy_ || !Updatable(c)) return;
        const auto hookStart = Clock::now();
        call(c);
        inHooks += Clock::now() - hookStart;
        ++hooks;
    });
    // Passes the whole time and the hooks' share apart: a walk of 5 ms with 4 ms spent in 20 hooks
    // leaves 1 ms for the walk itself.
    bookkeeping_->AddWalk(Clock::now() - start, inHooks, hooks);
}

void World::FlushDestroyed() {
    // Destroy hooks may destroy more; keep going until nothing is queued.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Moved to a local list, because the hooks run below may append to the member queue. What
        // they add waits for a later pass.
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& ref : components) {
            if (Component* c = ref.Get()) DestroyComponentNow(*c);
        }
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : objects) {
            // The reference gives null for an object already destroyed along with its parent, so
            // nothing is destroyed twice.
            if (SceneObject* o = ref.Get()) DestroyNow(*o);
        }
    }
    CompactObjects();
}

// Ends one component while its object lives on. OnDestroyed runs with the component disabled and
// its routines stopped but its lifetime still alive. Erasing it from components_ comes last,
// because that frees it.
void World::DestroyComponentNow(Component& component) {
    SceneObject& object = *component.object_;
    object.DisableComponent(component);
    routines_->StopAllOf(component);
    if (component.created_) component.OnDestroyed();
    component.lifetime_->alive = false;
    index_.Remove(component);
    auto& list = object.components_;
    std::erase_if(list, [&](const auto& p) { return p.get() == &component; });
}

void World::DestroyNow(SceneObject& object) {
    // Children first, last child to first, then the object itself.
    const std::vector<Transform*> children = object.GetTransform().Children();
    // Walks a copy, as each child takes itself out of the parent's list in DetachFromParent. With
    // children A and B the order is B, A, then this object.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        (*it)->Object().pendingDestroy_ = true;
        DestroyNow((*it)->Object());
    }
    // Done for all components before the first OnDestroyed, so that a hook finds its siblings
    // already disabled.
    for (auto& c : object.components_) {
        object.DisableComponent(*c);
        routines_->StopAllOf(*c);
        c->pendingDestroy_ = true;
    }
    for (auto& c : object.components_) {
        if (c->created_) c->OnDestroyed();
        c->lifetime_->alive = false;
    }
    object.lifetime_->alive = false;
    for (auto& c : object.components_) index_.Remove(*c);
    object.GetTransform().DetachFromParent();
    Untag(object);
    // Frees the object, so it must come last; the reference is dead afterwards.
    RemoveObject(object);
}

void World::Retag(SceneObject& object, std::string_view newTag) {
    // Looks the object up under its present tag_, so the caller must change that field only after
    // this call.
    Untag(object);
    if (newTag == SceneObject::DefaultTag) return;
    auto list = tagged_.find(newTag);
    if (list == tagged_.end()) list = tagged_.emplace(std::string(newTag), std::vector<SceneObject*>{}).first;
    auto& objects = list->second;
    // Keeps the list in creation order, like objects_, so that FindWithTag returns the earliest
    // match: order 5 goes between 3 and 9.
    const auto at = std::lower_bound(objects.begin(), objects.end(), object.order_,
                                     [](const SceneObject* o, std::uint64_t order) { return o->order_ < order; });
    objects.insert(at, &object);
}

void World::Untag(SceneObject& object) {
    if (object.tag_ == SceneObject::DefaultTag) return;
    const auto list = tagged_.find(object.tag_);
    if (list == tagged_.end()) return;
    std::erase(list->second, &object);
    if (list->second.empty()) tagged_.erase(list);
}

void World::RemoveObject(SceneObject& object) {
    const auto it = std::lower_bound(objectOrders_.begin(), objectOrders_.end(), object.order_);
    const auto index = static_cast<std::size_t>(it - objectOrders_.begin());
    // The search may end past the last slot or on another object's; then there is nothing to
    // remove.
    if (index == objects_.size() || objects_[index].get() != &object) return;
    // Only empties the slot. Positions hold until CompactObjects, so loops over objects_ must test
    // for null.
    objects_[index].reset();
    ++removedObjects_;
}

void World::CompactObjects() {
    if (removedObjects_ == 0) return;
    std::size_t kept = 0;
    // Slides the survivors down without changing their order: A, gap, C becomes A, C. The order
    // numbers move along so that the slots still match.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        if (!objects_[i]) continue;
        objects_[kept] = std::move(objects_[i]);
        objectOrders_[kept] = objectOrders_[i];
        ++kept;
    }
    objects_.resize(kept);
    objectOrders_.resize(kept);
    removedObjects_ = 0;
}

namespace {
bool FoundByTag(const SceneObject& o) {
    return !o.IsPendingDestroy() && o.ActiveInHierarchy();
}
}  // namespace

SceneObject* World::FindWithTag(std::string_view tag) const {
    BookkeepingClock::Scope timing(bookkeeping_);
    // Objects with the default tag are kept in no list, so asking for it falls through to the scan
    // below.
    if (tag != SceneObject::DefaultTag) {
        const auto list = tagged_.find(tag);
        if (list == tagged_.end()) return nullptr;
        const auto first =
            std::find_if(list->second.begin(), list->second.end(), [](SceneObject* o) { return FoundByTag(*o); });
        return first == list->second.end() ? nullptr : *first;
    }
    for (const auto& o : objects_) {
        if (o && FoundByTag(*o) && o->CompareTag(tag)) return o.get();
    }
    return nullptr;
}

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag) const {
    BookkeepingClock::Scope timing(bookkeeping_);
    std::vector<SceneObject*> result;
    if (tag != SceneObject::DefaultTag) {
        if (const auto list = tagged_.find(tag); list != tagged_.end()) {
            std::copy_if(list->second.begin(), list->second.end(), std::back_inserter(result),
                         [](SceneObject* o) { return FoundByTag(*o); });
        }
        return result;
    }
    for (const auto& o : objects_) {
        if (o && FoundByTag(*o) && o->CompareTag(tag)) result.push_back(o.get());
    }
    return result;
}

SceneObject* World::FindByName(std::string_view name) const {
    BookkeepingClock::Scope timing(bookkeeping_);
    // Scans in creation order, so the earliest object wins when several share a name.
    for (const auto& o : objects_) {
        if (o && !o->pendingDestroy_ && o->ActiveInHierarchy() && o->Name() == name) return o.get();
    }
    return nullptr;
}

std::vector<SceneObject*> World::RootObjects() const {
    std::vector<SceneObject*> result;
    for (const auto& o : objects_) {
        // Unlike the lookups above, this also lists inactive objects and those waiting for
        // destruction.
        if (o && !o->GetTransform().Parent()) result.push_back(o.get());
    }
    return result;
}

void World::UnloadAllScenesExcept(int keptSceneId) {
    // Collected first, because destroying empties slots in objects_ and hooks may change it. Held
    // as Ref, so that an object a hook has destroyed meanwhile is skipped.
    std::vector<Ref<SceneObject>> doomed;
    for (const auto& o : objects_) {
        // Only roots are tested, since DestroyNow takes the whole subtree: a child goes with its
        // root even when its own sceneId_ is the kept one.
        if (o && !o->GetTransform().Parent() && !o->SurvivesLoads() && o->sceneId_ != keptSceneId) {
            doomed.emplace_back(o.get());
        }
    }
    for (auto& ref : doomed) {
        if (SceneObject* o = ref.Get()) {
            o->pendingDestroy_ = true;
            DestroyNow(*o);
        }
    }
    CompactObjects();
}

}  // namespace Engine
