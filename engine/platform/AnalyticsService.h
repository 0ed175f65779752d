#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/JsonLinesFile.h"

namespace Engine {

// The analytics service: named events with parameters, kept in analytics.jsonl in the
// given folder, one a line, the parameters in the order they were given:
//   {"event":"level_finish","params":{"level_number":4,"level_name":"Level5","result":"win"}}
// Events are buffered until SendBufferedEvents(); the destructor sends what is left.
class AnalyticsService {
public:
    using Value = std::variant<std::int64_t, std::string>;
    using Params = std::vector<std::pair<std::string, Value>>;

    explicit AnalyticsService(std::filesystem::path folder);
    ~AnalyticsService();
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    // A key given twice keeps its first place and takes the last value.
    void ReportEvent(std::string_view name, const Params& params);

    // Appends the buffered events to the file. On failure they stay buffered.
    bool SendBufferedEvents();

    std::size_t BufferedCount() const { return buffered_.size(); }
    const std::filesystem::path& File() const { return file_.File(); }

private:
    JsonLinesFile file_;
    std::vector<nlohmann::ordered_json> buffered_;
};

}  // namespace Engine
