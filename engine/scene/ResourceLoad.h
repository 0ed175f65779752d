#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

namespace Engine {

// An asynchronous load of a data asset by name: "resources/<name>.json" under the assets
// folder, read and parsed on a worker thread. Poll IsDone() on the main thread; a missing or
// broken file ends done with an error and no data.
class ResourceLoad {
public:
    static std::shared_ptr<ResourceLoad> Start(const std::string& name);
    ~ResourceLoad();

    // In a run that must repeat exactly (headless), a load is done the first time it is
    // asked: the asking frame waits for the worker instead of a frame count that depends on
    // the machine's speed.
    static void SetWaitForCompletion(bool wait);
    bool IsDone();
    // Read only once IsDone(): the parsed asset (null when it failed) and the reason.
    const nlohmann::json& Data() const { return data_; }
    const std::string& Error() const { return error_; }
    const std::string& Name() const { return name_; }

private:
    std::string name_;
    nlohmann::json data_;
    std::string error_;
    std::atomic<bool> done_{false};
    std::thread worker_;
    static std::atomic<bool> waitForCompletion_;
};

}  // namespace Engine
