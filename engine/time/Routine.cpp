/*
 * Runs coroutines as timed routines that pause and resume across frames. Start runs one at once up
 * to its first wait, where WaitAwaiter records the suspended coroutine and its wait on the task in
 * currentTask. A ResumeDue pass then stops tasks whose owner is gone or inactive, resumes those
 * whose wait is over and erases the ended ones.
 */
#include "engine/time/Routine.h"

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace Engine {

namespace {
thread_local RoutineTask* currentTask = nullptr;
}

RoutineTask* RoutineScheduler::CurrentTask() {
    return currentTask;
}

bool RoutineHandle::IsRunning() const {
    auto task = task_.lock();
    return task && !task->finished && !task->stopped;
}

void RoutineHandle::Stop() {
    // Only a flag: ResumeDue drops the task later, so a routine can stop itself while it is
    // executing.
    if (auto task = task_.lock()) task->stopped = true;
    task_.reset();
}

RoutineScheduler::~RoutineScheduler() = default;

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    auto task = std::make_shared<RoutineTask>();
    task->owner = Ref<Component>(&owner);
    task->root = routine.Release();
    if (!task->root) return {};
    task->leaf = task->root;
    tasks_.push_back(task);
    Run(task);
    return RoutineHandle(task);
}

void RoutineScheduler::StopAllOf(const Component& owner) {
    for (auto& task : tasks_) {
        if (task->owner.Raw() == &owner) task->stopped = true;
    }
}

void RoutineScheduler::Run(const std::shared_ptr<RoutineTask>& task) {
    // A routine may start another, so Run nests; the outer task must be current again before its
    // own next wait.
    RoutineTask* outer = currentTask;
    currentTask = task.get();
    task->leaf.resume();
    currentTask = outer;
    if (task->root.done()) {
        // Set before the rethrow, so a later pass erases the task and never resumes a finished
        // coroutine.
        task->finished = true;
        if (auto error = task->root.promise().error) std::rethrow_exception(error);
    }
}

bool RoutineScheduler::IsDue(const RoutineTask& task) const {
    const Time& time = world_.GetTime();
    if (time.frameCount <= task.wait.suspendedFrame) return false;
    switch (task.wait.kind) {
    case RoutineWait::Kind::NextFrame: return true;
    case RoutineWait::Kind::Seconds: return time.time >= task.wait.resumeAt;
    case RoutineWait::Kind::RealtimeSeconds: return time.unscaledTime >= task.wait.resumeAt;
    case RoutineWait::Kind::Until: return task.wait.until && task.wait.until();
    }
    return true;
}

void RoutineScheduler::ResumeDue() {
    // Routines started while resuming wait for the next frame's pass.
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count && i < tasks_.size(); ++i) {
        // The copy keeps the task valid when a routine started inside Run makes tasks_ reallocate.
        auto task = tasks_[i];
        if (task->finished || task->stopped) continue;
        Component* owner = task->owner.Get();
        if (!owner || owner->Object().IsPendingDestroy() || !owner->Object().ActiveInHierarchy()) {
            // An object found inactive here loses its routine for good; activating it again does
            // not bring it back.
            task->stopped = true;
            continue;
        }
        if (IsDue(*task)) Run(task);
    }
    std::erase_if(tasks_, [](const auto& t) { return t->finished || t->stopped; });
}

namespace Detail {
void WaitAwaiter::await_suspend(std::coroutine_handle<> h) {
    RoutineTask* task = RoutineScheduler::CurrentTask();
    if (!task) std::terminate();  // a routine must be started through a component
    // h may be a nested routine rather than the root; when it ends, its final suspend continues
    // the coroutine that awaited it.
    task->leaf = h;
    task->wait = wait;
    const Time& time = World::Current().GetTime();
    task->wait.suspendedFrame = time.frameCount;
    // Until here resumeAt holds a duration: WaitForSeconds(0.5) at time 2.0 becomes 2.5, and the
    // first later pass with time at or past that resumes it.
    if (wait.kind == RoutineWait::Kind::Seconds) task->wait.resumeAt = time.time + wait.resumeAt;
    if (wait.kind == RoutineWait::Kind::RealtimeSeconds) task->wait.resumeAt = time.unscaledTime + wait.resumeAt;
}
}  // namespace Detail

Detail::WaitAwaiter WaitForSeconds(float seconds) {
    return {RoutineWait{RoutineWait::Kind::Seconds, seconds, 0, {}}};
}
Detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
    return {RoutineWait{RoutineWait::Kind::RealtimeSeconds, seconds, 0, {}}};
}
Detail::WaitAwaiter NextFrame() {
    return {RoutineWait{RoutineWait::Kind::NextFrame, 0, 0, {}}};
}
Detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {RoutineWait{RoutineWait::Kind::Until, 0, 0, std::move(condition)}};
}

}  // namespace Engine
