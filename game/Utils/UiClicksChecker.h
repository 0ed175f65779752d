#pragma once

#include <glm/glm.hpp>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "game/Utils/Singleton.h"

namespace Engine {
class GraphicRaycaster;
}

namespace Utils {

// Tells whether the finger (or a pointer button) is down on a drawn interface element, by
// asking the graphic ray caster of the canvas it sits on. Its creation step replaces the
// service's: it becomes the instance only through the lookup and never removes copies.
class UiClicksChecker : public Singleton<UiClicksChecker> {
    SIEGEDROP_COMPONENT("Utils.UiClicksChecker")

public:
    bool IsUiClicked() const;

protected:
    void OnCreated() override;

private:
    bool CheckUiClick(glm::vec2 screenPosition) const;

    Engine::Ref<Engine::GraphicRaycaster> raycaster;
    bool isTouchInterface = true;
};

}  // namespace Utils
