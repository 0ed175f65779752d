#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/BookkeepingClock.h"
#include "engine/scene/ComponentIndex.h"
#include "engine/scene/OrderedComponents.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace Engine {

class RoutineScheduler;
class TweenManager;
class SceneManager;
class Random;

// The order of one frame; every system hooks into one of these moments.
enum class FramePhase {
    Input,        // touches and keys of this frame
    EarlyUpdate,  // scene loads that finish, navigation meshes swapped in
    Update,       // (components' OnUpdate; systems here run after them)
    Routines,     // (timed routines resume; systems here run after them)
    Tweens,       // (tweens advance; systems here run after them)
    Physics,      // the physics pass with its trigger callbacks
    LateUpdate,   // (components' OnLateUpdate; systems here run after them)
    Render,       // drawing
};

// The running world: every scene object, the frame loop, the clock, and the per-world
// state that must start clean in each test (service instances, class-wide events).
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the game runs in; the most recently created one that is still alive.
    static World& Current();
    static bool HasCurrent();

    SceneObject& CreateObject(std::string name = "GameObject", Transform* parent = nullptr);
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    // Destroys now, without waiting for the end of the frame (scene unloads, tests).
    void DestroyImmediate(SceneObject& object);

    // One frame with the given real time step (the time scale applies on top).
    void Step(float unscaledDelta);
    void AddSystem(FramePhase phase, std::function<void()> system);

    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    float DeltaTime() const { return time_.deltaTime; }
    RoutineScheduler& Routines() { return *routines_; }
    TweenManager& Tweens() { return *tweens_; }
    SceneManager& Scenes() { return *scenes_; }
    Random& GetRandom() { return *random_; }

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    SceneObject* FindByName(std::string_view name) const;
    std::vector<SceneObject*> RootObjects() const;
    std::size_t ObjectCount() const { return objects_.size() - removedObjects_; }
    // The enabled components the frame calls every frame / after the others.
    std::size_t UpdatedComponentCount() const { return updates_.Size(); }
    std::size_t LateUpdatedComponentCount() const { return lateUpdates_.Size(); }

    // Times the world's own bookkeeping into `clock` (null: not timed), for the benchmarks.
    void SetBookkeepingClock(BookkeepingClock* clock) { bookkeeping_ = clock; }

    // Per-world storage of one value of each type: service instances, class-wide events.
    // Read on every frame's path (services, singletons), so a read is an index, not a hash.
    template <class T>
    T& Global() {
        const std::size_t index = GlobalIndexOf<T>();
        if (index < globalsByIndex_.size() && globalsByIndex_[index]) return *static_cast<T*>(globalsByIndex_[index]);
        auto& slot = globals_[std::type_index(typeid(T))];
        if (!slot) slot = std::shared_ptr<void>(new T(), [](void* p) { delete static_cast<T*>(p); });
        if (index >= globalsByIndex_.size()) globalsByIndex_.resize(index + 1, nullptr);
        globalsByIndex_[index] = slot.get();
        return *static_cast<T*>(slot.get());
    }

    // The scene new objects belong to; SceneManager switches it while it builds a scene.
    int ActiveSceneId() const { return activeSceneId_; }
    void SetActiveSceneId(int id) { activeSceneId_ = id; }
    // Destroys, now, every object of other scenes that does not survive loads.
    void UnloadAllScenesExcept(int keptSceneId);

private:
    friend class SceneObject;
    friend class Component;

    std::uint64_t NextCreationOrder() { return nextCreationOrder_++; }
    // Keeps the objects of each tag (but the default one) listed, in creation order.
    void Retag(SceneObject& object, std::string_view newTag);
    void Untag(SceneObject& object);
    void RegisterComponent(Component& c) { index_.Add(c); }
    // A started component that is enabled joins the lists of the hooks its class has.
    void JoinUpdates(Component& c);
    void LeaveUpdates(Component& c);
    static bool Findable(const Component& c, bool includeInactive) {
        return !c.pendingDestroy_ && !c.object_->pendingDestroy_ && (includeInactive || c.object_->ActiveInHierarchy());
    }
    void RunStarts();
    void RunUpdates(bool late);
    void RunSystems(FramePhase phase);
    void FlushDestroyed();
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void RemoveObject(SceneObject& object);
    void CompactObjects();

    Time time_;
    std::uint64_t nextCreationOrder_ = 1;
    // In the order they were made; a removed object leaves an empty slot until the end of
    // the frame, so removing one costs no search through all of them.
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<std::uint64_t> objectOrders_;  // beside objects_, for the search
    std::size_t removedObjects_ = 0;
    // The objects of each tag but the default one, in the order they were made, so that
    // looking up the main camera or the ground costs the few objects with that tag.
    std::map<std::string, std::vector<SceneObject*>, std::less<>> tagged_;
    mutable ComponentIndex index_;
    OrderedComponents updates_;
    OrderedComponents lateUpdates_;
    BookkeepingClock* bookkeeping_ = nullptr;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<SceneObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::unordered_map<int, std::vector<std::function<void()>>> systems_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> globals_;
    std::vector<void*> globalsByIndex_;  // the values of globals_ by GlobalIndexOf

    static std::size_t NextGlobalIndex() {
        static std::size_t next = 0;
        return next++;
    }
    template <class T>
    static std::size_t GlobalIndexOf() {
        static const std::size_t index = NextGlobalIndex();
        return index;
    }
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Random> random_;
    World* previous_ = nullptr;
    int activeSceneId_ = 1;
};

// Both in the order of the objects, then of the components on each object.
template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    BookkeepingClock::Scope timing(bookkeeping_);
    Component* found = index_.Of<T>(objects_).FindFirst(
        [includeInactive](const Component& c) { return Findable(c, includeInactive); });
    return found ? ComponentAs<T>(found) : nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    BookkeepingClock::Scope timing(bookkeeping_);
    std::vector<T*> result;
    index_.Of<T>(objects_).ForEach([&](Component& c) {
        if (Findable(c, includeInactive)) result.push_back(ComponentAs<T>(&c));
    });
    return result;
}

}  // namespace Engine
