#pragma once

#include <string>

#include "app/StopCondition.h"
#include "engine/scene/Event.h"

namespace Core {
class GameManager;
}

namespace App {

// A level scene that cannot be built ends the run, with the loader's message.
class BrokenLevelStop : public StopCondition {
public:
    explicit BrokenLevelStop(Core::GameManager& game);
    ~BrokenLevelStop() override;
    BrokenLevelStop(const BrokenLevelStop&) = delete;
    BrokenLevelStop& operator=(const BrokenLevelStop&) = delete;
    bool Reached() const override { return !message_.empty(); }
    const std::string& Message() const { return message_; }

private:
    Core::GameManager& game_;
    Engine::ListenerId listener_;
    std::string message_;
};

}  // namespace App
