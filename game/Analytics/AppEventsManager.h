#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "game/Utils/Singleton.h"

namespace Analytics {

// Starts the app-events service when the game starts, and tells it the app is active.
class AppEventsManager : public Utils::Singleton<AppEventsManager> {
    SIEGEDROP_COMPONENT("Analytics.AppEventsManager")

protected:
    void OnCreated() override;
};

}  // namespace Analytics
