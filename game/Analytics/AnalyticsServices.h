#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/platform/AnalyticsService.h"
#include "engine/platform/AppEventsService.h"

namespace Engine {
class World;
}

namespace Analytics {

// The two outside reporting services of one running world: the app-events service (plain
// event names) and the analytics service (named events with parameters). Made on first use,
// keeping their files in the data folder unless another folder was chosen.
class AnalyticsServices {
public:
    static AnalyticsServices& Of(Engine::World& world);
    static AnalyticsServices& Current();

    // Keeps the files in `folder` from now on (tests, --data-dir); services already made are
    // closed, flushing what they hold.
    void UseFolder(std::filesystem::path folder);

    // Null when no data folder can be had (then reports are only written to the debug log).
    Engine::AppEventsService* AppEvents();
    Engine::AnalyticsService* Analytics();

private:
    bool ResolveFolder();

    std::optional<std::filesystem::path> folder_;
    bool folderFailed_ = false;
    std::unique_ptr<Engine::AppEventsService> appEvents_;
    std::unique_ptr<Engine::AnalyticsService> analytics_;
};

}  // namespace Analytics
