/*
 * Gets the world's app-events service and reports the app active once that service is initialised,
 * either at once or from the callback; a failure is logged and nothing more is done.
 */
#include "game/Analytics/AppEventsManager.h"

#include "engine/platform/Log.h"
#include "game/Analytics/AnalyticsServices.h"

namespace Analytics {

SIEGEDROP_REGISTER_COMPONENT(AppEventsManager);

namespace {
constexpr const char* InitialisationFailed = "The initialisation of the app-events service failed";
}

void AppEventsManager::OnCreated() {
    Singleton::OnCreated();
    // A duplicate stops here, or it would report the app active a second time.
    if (IsDuplicateInstance()) return;
    Engine::AppEventsService* service = AnalyticsServices::Of(GetWorld()).AppEvents();
    if (!service) {
        Engine::Log::Error(InitialisationFailed);
        return;
    }
    if (service->IsInitialized()) {
        service->ActivateApp();
        return;
    }
    service->Initialize([service] {
        if (service->IsInitialized()) {
            service->ActivateApp();
        } else {
            Engine::Log::Error(InitialisationFailed);
        }
    });
}

}  // namespace Analytics
