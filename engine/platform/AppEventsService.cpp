/*
 * Stamps app events with the UTC time at which they are logged, not written, and holds them in
 * memory until a flush. Initialize has to succeed first, since Buffer discards records until then.
 * A flush clears the buffer only when the append worked, so a failed one can be repeated.
 */
#include "engine/platform/AppEventsService.h"

#include <chrono>

#include <fmt/format.h>

#include "engine/platform/Log.h"

namespace Engine {

namespace {

// ISO-8601 in UTC with milliseconds, e.g. 2024-05-01T12:00:00.250Z.
std::string UtcNow() {
    using namespace std::chrono;
    // Time is cut down to milliseconds, not rounded; the part since midnight is then split, so
    // 43200250 ms becomes 12:00:00.250.
    auto now = floor<milliseconds>(system_clock::now());
    auto day = floor<days>(now);
    year_month_day date{day};
    hh_mm_ss time{now - day};
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), time.hours().count(),
                       time.minutes().count(), time.seconds().count(), time.subseconds().count());
}

}  // namespace

AppEventsService::AppEventsService(std::filesystem::path folder) : file_(folder / "app_events.jsonl") {}

AppEventsService::~AppEventsService() {
    if (!buffered_.empty()) Flush();
}

void AppEventsService::Initialize(const std::function<void()>& onComplete) {
    // A failed start is tried again on the next call; after a success only the callback runs.
    if (!initialized_) {
        std::string error;
        initialized_ = file_.Touch(error);
        if (!initialized_) Log::Warning("app events: cannot start: {}", error);
    }
    if (onComplete) onComplete();
}

void AppEventsService::ActivateApp() {
    nlohmann::ordered_json record;
    record["type"] = "activate";
    record["time"] = UtcNow();
    Buffer(std::move(record));
}

void AppEventsService::LogEvent(std::string_view name) {
    nlohmann::ordered_json record;
    record["type"] = "event";
    record["event"] = name;
    record["time"] = UtcNow();
    Buffer(std::move(record));
}

void AppEventsService::Buffer(nlohmann::ordered_json record) {
    if (initialized_) buffered_.push_back(std::move(record));
}

bool AppEventsService::Flush() {
    std::string error;
    if (!file_.Append(buffered_, error)) {
        Log::Error("app events: {} ({} records kept for later)", error, buffered_.size());
        return false;
    }
    buffered_.clear();
    return true;
}

}  // namespace Engine
