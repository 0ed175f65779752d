#pragma once

#include <deque>
#include <functional>

namespace App {

// A built-in player's plan, turn by turn: "look at the screen 30 turns, then tap Go", "hold
// 6 turns, then lift". The player steps it once a turn at the point where it acts; its steps
// run in order, and a step that is over hands the same turn to the next one, so the step
// after Wait(n) runs on the n-th turn.
class PlayerRoutine {
public:
    // One turn of a step; true when the step is over.
    using Step = std::function<bool()>;

    // Over on its `turns`-th turn, which goes on to the next step (at once for none).
    PlayerRoutine& Wait(int turns);
    // Acts once, using no turn of its own.
    PlayerRoutine& Do(std::function<void()> act);
    // A step of the caller's own, asked once a turn until it answers true.
    PlayerRoutine& Then(Step step);
    // Acts on each of the next `turns` turns; the turn after them goes to the next step.
    PlayerRoutine& Repeat(int turns, std::function<void()> act);

    // One turn; true while steps are left after it.
    bool Advance();
    bool Done() const { return steps_.empty(); }
    // Drops every step; a step may clear its own routine and fill it anew.
    void Clear();

private:
    std::deque<Step> steps_;
    int generation_ = 0;
};

}  // namespace App
