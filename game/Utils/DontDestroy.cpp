#include "game/Utils/DontDestroy.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"

namespace Utils {

SIEGEDROP_REGISTER_COMPONENT(DontDestroy);

void DontDestroy::OnCreated() {
    // Only a root object can survive on its own; a child lives and dies with its root.
    if (GetTransform().Parent()) {
        Engine::Log::Warning("DontDestroy on \"{}\" has no effect: it is not a root object", Name());
    }
    Object().MarkSurvivesLoads();
}

}  // namespace Utils
