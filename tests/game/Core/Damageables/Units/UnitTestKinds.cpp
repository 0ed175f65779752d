#include "TestUnit.h"

// The test soldier of the unit tests, named by the test templates (fixtures/game/templates/units/test).
SIEGEDROP_REGISTER_COMPONENT(Testing::TestUnit);
