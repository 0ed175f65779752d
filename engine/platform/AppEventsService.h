#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/JsonLinesFile.h"

namespace Engine {

// The app-events service: plain event names, kept in app_events.jsonl in the given
// folder, one JSON record a line:
//   {"type":"activate","time":"2024-05-01T12:00:00.250Z"}
//   {"type":"event","event":"Level 3 Started!","time":"..."}
// Records are buffered until Flush()/Send(); the destructor flushes what is left.
class AppEventsService {
public:
    explicit AppEventsService(std::filesystem::path folder);
    ~AppEventsService();
    AppEventsService(const AppEventsService&) = delete;
    AppEventsService& operator=(const AppEventsService&) = delete;

    bool IsInitialized() const { return initialized_; }

    // Completes at once: opens (or creates) the file, then calls onComplete before
    // returning. When the file cannot be made the service stays uninitialised, the
    // reason is logged, and onComplete is still called.
    void Initialize(const std::function<void()>& onComplete);

    // Both are ignored while the service is not initialised.
    void ActivateApp();
    void LogEvent(std::string_view name);

    // Appends the buffered records to the file. On failure they stay buffered.
    bool Flush();
    bool Send() { return Flush(); }

    std::size_t BufferedCount() const { return buffered_.size(); }
    const std::filesystem::path& File() const { return file_.File(); }

private:
    void Buffer(nlohmann::ordered_json record);

    JsonLinesFile file_;
    std::vector<nlohmann::ordered_json> buffered_;
    bool initialized_ = false;
};

}  // namespace Engine
