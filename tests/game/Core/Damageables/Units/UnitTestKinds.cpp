#include "TestUnit.h"

// The test soldier of the unit tests, named by the test templates under templates/units/test.
SIEGEDROP_REGISTER_COMPONENT(Testing::TestUnit);
