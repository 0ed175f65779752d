/*
 * Walks two sorted pair lists side by side, the last step's and the current one, and emits one
 * event for each distinct pair.
 */
#include "engine/physics/TriggerTracker.h"

#include <algorithm>
#include <tuple>

namespace Engine {

namespace {

bool Before(const TriggerTracker::Pair& a, const TriggerTracker::Pair& b) {
    return std::tie(a.trigger, a.other) < std::tie(b.trigger, b.other);
}

bool Same(const TriggerTracker::Pair& a, const TriggerTracker::Pair& b) {
    return a.trigger == b.trigger && a.other == b.other;
}

TriggerEvent MakeEvent(TriggerPhase phase, const TriggerTracker::Pair& p) {
    return TriggerEvent{phase, p.trigger, p.other, p.triggerOwner, p.otherOwner};
}

}  // namespace

std::vector<TriggerEvent> TriggerTracker::Update(std::vector<Pair> touching) {
    // The merge below needs both lists in this order, and sorting also puts duplicates next to
    // each other for unique.
    std::sort(touching.begin(), touching.end(), Before);
    touching.erase(std::unique(touching.begin(), touching.end(), Same), touching.end());

    std::vector<TriggerEvent> events;
    events.reserve(touching.size() + previous_.size());
    auto now = touching.begin();
    auto before = previous_.begin();
    while (now != touching.end() || before != previous_.end()) {
        // From (1,2), (1,5) before and (1,5), (3,4) now come Exit (1,2), Stay (1,5) and Enter
        // (3,4).
        if (before == previous_.end() || (now != touching.end() && Before(*now, *before))) {
            events.push_back(MakeEvent(TriggerPhase::Enter, *now++));
        } else if (now == touching.end() || Before(*before, *now)) {
            events.push_back(MakeEvent(TriggerPhase::Exit, *before++));
        } else {
            // Stay takes its owners from the current pair, Exit from the remembered one.
            events.push_back(MakeEvent(TriggerPhase::Stay, *now++));
            ++before;
        }
    }
    previous_ = std::move(touching);
    return events;
}

void TriggerTracker::Forget(ColliderId collider) {
    std::erase_if(previous_, [collider](const Pair& p) { return p.trigger == collider || p.other == collider; });
}

}  // namespace Engine
