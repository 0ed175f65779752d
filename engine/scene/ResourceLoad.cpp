/*
 * Reads one JSON resource on its own thread, which leaves either data or an error text for the
 * owner to collect once IsDone returns true.
 */
#include "engine/scene/ResourceLoad.h"

#include "engine/scene/Template.h"

namespace Engine {

std::shared_ptr<ResourceLoad> ResourceLoad::Start(const std::string& name) {
    auto load = std::make_shared<ResourceLoad>();
    load->name_ = name;
    // A shared_ptr captured here could make the worker the last owner, and the destructor would
    // then join its own thread.
    ResourceLoad* raw = load.get();
    load->worker_ = std::thread([raw] {
        try {
            // The name is a plain asset name, never a path: it cannot reach outside resources/.
            if (raw->name_.empty() || raw->name_.find_first_of("/\\.") != std::string::npos) {
                throw std::runtime_error("\"" + raw->name_ + "\" is not a resource name");
            }
            raw->data_ = Assets::ReadJson("resources/" + raw->name_ + ".json");
        } catch (const std::exception& e) {
            raw->data_ = nullptr;
            raw->error_ = e.what();
        }
        // Set last, on success and failure alike, so the results are complete when it reads true.
        raw->done_ = true;
    });
    return load;
}

std::atomic<bool> ResourceLoad::waitForCompletion_{false};

void ResourceLoad::SetWaitForCompletion(bool wait) {
    waitForCompletion_ = wait;
}

bool ResourceLoad::IsDone() {
    if (waitForCompletion_ && worker_.joinable()) worker_.join();
    return done_.load();
}

ResourceLoad::~ResourceLoad() {
    if (worker_.joinable()) worker_.join();
}

}  // namespace Engine
