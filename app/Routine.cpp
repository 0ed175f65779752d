#include "app/Routine.h"

#include <utility>

namespace App {

Routine& Routine::Wait(int turns) {
    if (turns <= 0) return *this;
    return Then([left = turns]() mutable { return --left <= 0; });
}

Routine& Routine::WaitUntil(std::function<bool()> ready) { return Then(std::move(ready)); }

Routine& Routine::Do(std::function<void()> act) {
    return Then([act = std::move(act)] {
        act();
        return true;
    });
}

Routine& Routine::Then(Step step) {
    steps_.push_back(std::move(step));
    return *this;
}

Routine& Routine::Repeat(int turns, std::function<void()> act) {
    return Then([left = turns, act = std::move(act)]() mutable {
        if (left-- <= 0) return true;
        act();
        return false;
    });
}

void Routine::Clear() {
    steps_.clear();
    ++generation_;
}

bool Routine::Advance() {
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
