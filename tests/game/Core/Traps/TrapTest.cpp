#include <gtest/gtest.h>

#include <string>

#include "TrapTestWorld.h"

using namespace TrapTesting;

namespace {

using TrapBase = TrapTest;

// A dying soldier still stands (and walks) through its death clip; it sets no trap off, and
// the trap waits for the next living one.
TEST_F(TrapBase, ADeadUnitSetsNoTrapOff) {
    struct Case {
        std::string name;
        float healthLeft;  // of the living soldier that comes next
    };
    for (const Case& c : {Case{"Hole", 150.0f}, Case{"Booster", 640.0f}, Case{"Mine", 300.0f}}) {
        SCOPED_TRACE(c.name);
        const glm::vec3 at{0, 0, 0};
        FromTemplate("templates/traps/" + c.name + ".json", at);
        TestUnit& dying = Soldier(at, true, 400);
        dying.TakeDamage(1.0e6f);
        ASSERT_TRUE(dying.Dead());
        Step(3);
        EXPECT_TRUE(Exists(c.name.c_str())) << "still armed";

        TestUnit& living = Soldier(at, true, 400);
        Step();
        EXPECT_FALSE(Exists(c.name.c_str()));
        EXPECT_FLOAT_EQ(living.CurrentHealth(), c.healthLeft);
        world.DestroyImmediate(living.Object());
        StepSeconds(1.0f);  // the dying soldier's clip ends
    }
}

}  // namespace
