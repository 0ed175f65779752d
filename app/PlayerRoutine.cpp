#include "app/PlayerRoutine.h"

#include <utility>

namespace App {

PlayerRoutine& PlayerRoutine::Wait(int turns) {
    if (turns <= 0) return *this;
    return Then([left = turns]() mutable { return --left <= 0; });
}

PlayerRoutine& PlayerRoutine::Do(std::function<void()> act) {
    return Then([act = std::move(act)] {
        act();
        return true;
    });
}

PlayerRoutine& PlayerRoutine::Then(Step step) {
    steps_.push_back(std::move(step));
    return *this;
}

PlayerRoutine& PlayerRoutine::Repeat(int turns, std::function<void()> act) {
    return Then([left = turns, act = std::move(act)]() mutable {
        if (left-- <= 0) return true;
        act();
        return false;
    });
}

void PlayerRoutine::Clear() {
    steps_.clear();
    ++generation_;
}

bool PlayerRoutine::Advance() {
    // A step may clear or refill the routine while it runs: it is taken out first, and put
    // back only when the routine is still the one it belongs to.
    while (!steps_.empty()) {
        const int generation = generation_;
        Step step = std::move(steps_.front());
        steps_.pop_front();
        if (step()) continue;
        if (generation == generation_) steps_.push_front(std::move(step));
        return !steps_.empty();
    }
    return false;
}

}  // namespace App
