#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace Utils {

// Keeps its scene object (a root object, with all its children) alive across level loads.
class DontDestroy : public Engine::Component {
    SIEGEDROP_COMPONENT("Utils.DontDestroy")

protected:
    void OnCreated() override;
};

}  // namespace Utils
