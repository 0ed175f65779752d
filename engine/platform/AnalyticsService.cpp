/*
 * Turns each reported event into a JSON object held in memory, and empties that buffer only after
 * the file has accepted the whole batch.
 */
#include "engine/platform/AnalyticsService.h"

#include "engine/platform/Log.h"

namespace Engine {

AnalyticsService::AnalyticsService(std::filesystem::path folder) : file_(folder / "analytics.jsonl") {}

AnalyticsService::~AnalyticsService() {
    if (!buffered_.empty()) SendBufferedEvents();
}

void AnalyticsService::ReportEvent(std::string_view name, const Params& params) {
    nlohmann::ordered_json record;
    record["event"] = name;
    // params has to be the last key added to record: ordered_json keeps members in a vector, so a
    // further insert could invalidate the fields reference.
    nlohmann::ordered_json& fields = record["params"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : params) {
        const std::string& field = key;  // clang 14 cannot capture a structured binding
        std::visit([&](const auto& v) { fields[field] = v; }, value);
    }
    buffered_.push_back(std::move(record));
}

bool AnalyticsService::SendBufferedEvents() {
    std::string error;
    if (!file_.Append(buffered_, error)) {
        Log::Error("analytics: {} ({} events kept for later)", error, buffered_.size());
        return false;
    }
    buffered_.clear();
    return true;
}

}  // namespace Engine
