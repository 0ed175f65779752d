/*
 * Makes a world's two reporting services on demand, both over one folder that is looked up once
 * and remembered. Both accessors go through ResolveFolder, so after a failed lookup a service not
 * yet made stays null until UseFolder supplies a folder.
 */
#include "game/Analytics/AnalyticsServices.h"

#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlatformError.h"
#include "engine/scene/World.h"

namespace Analytics {

AnalyticsServices& AnalyticsServices::Of(Engine::World& world) {
    return world.Global<AnalyticsServices>();
}

AnalyticsServices& AnalyticsServices::Current() {
    return Of(Engine::World::Current());
}

void AnalyticsServices::UseFolder(std::filesystem::path folder) {
    // Both services are destroyed before the folder changes, and the next accessor call makes them
    // again in the new one. Pointers obtained earlier are invalid from here on.
    appEvents_.reset();
    analytics_.reset();
    folder_ = std::move(folder);
    folderFailed_ = false;
}

bool AnalyticsServices::ResolveFolder() {
    if (folder_) return true;
    // A failure is remembered, so later calls neither repeat the lookup nor the warning.
    if (folderFailed_) return false;
    try {
        folder_ = Engine::DataFolder::Path();
        return true;
    } catch (const Engine::PlatformError& e) {
        // Said once; the game goes on without the outside reports.
        Engine::Log::Warning("Analytics are off: {}", e.what());
        folderFailed_ = true;
        return false;
    }
}

Engine::AppEventsService* AnalyticsServices::AppEvents() {
    if (!appEvents_ && ResolveFolder()) appEvents_ = std::make_unique<Engine::AppEventsService>(*folder_);
    return appEvents_.get();
}

Engine::AnalyticsService* AnalyticsServices::Analytics() {
    if (!analytics_ && ResolveFolder()) analytics_ = std::make_unique<Engine::AnalyticsService>(*folder_);
    return analytics_.get();
}

}  // namespace Analytics
