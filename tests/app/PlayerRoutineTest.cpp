#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/PlayerRoutine.h"

namespace {

// Runs the routine turn by turn and notes on which turns (from 1) it acted and what.
struct RoutineRun {
    App::PlayerRoutine routine;
    std::vector<std::string> log;
    int turn = 0;

    std::function<void()> Note(const std::string& what) {
        return [this, what] { log.push_back(what + "@" + std::to_string(turn)); };
    }
    void Turns(int count) {
        for (int i = 0; i < count; ++i) {
            ++turn;
            routine.Advance();
        }
    }
};

// The player's counts depend on these turns: "look 30 turns, then tap" taps on the 30th.
TEST(PlayerRoutine, StepsTakeTheirTurnsInOrder) {
    RoutineRun run;
    run.routine.Wait(3)
        .Do(run.Note("tap"))
        .Repeat(2, run.Note("hold"))
        .Do(run.Note("lift"))
        .Wait(0)
        .Do(run.Note("next"));
    run.Turns(8);
    EXPECT_EQ(run.log, (std::vector<std::string>{"tap@3", "hold@3", "hold@4", "lift@5", "next@5"}));
    EXPECT_TRUE(run.routine.Done());

    RoutineRun rest;
    rest.routine.Wait(20);
    rest.Turns(19);
    EXPECT_FALSE(rest.routine.Done());
    rest.Turns(1);
    EXPECT_TRUE(rest.routine.Done());
}

TEST(PlayerRoutine, AStepThatStaysUsesTheTurnAndIsAskedAgain) {
    RoutineRun run;
    int asked = 0;
    run.routine.Then([&] { return ++asked == 3; }).Do(run.Note("after"));
    run.Turns(2);
    EXPECT_TRUE(run.log.empty());
    EXPECT_FALSE(run.routine.Advance());  // the third asking ends it and the next step runs at once
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(run.log, (std::vector<std::string>{"after@2"}));
}

// A screen that is looked at afresh: the step that starts the routine over is not put back
// in front of the new steps.
TEST(PlayerRoutine, AStepMayStartItsRoutineOver) {
    RoutineRun run;
    bool restarted = false;
    run.routine.Then([&] {
        if (!restarted) {
            restarted = true;
            run.routine.Clear();
            run.routine.Wait(2).Do(run.Note("fresh"));
        }
        return false;
    });
    run.Turns(1);
    EXPECT_FALSE(run.routine.Done());
    run.Turns(2);
    EXPECT_EQ(run.log, (std::vector<std::string>{"fresh@3"}));
    EXPECT_TRUE(run.routine.Done());
}

}  // namespace
