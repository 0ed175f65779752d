#pragma once

#include <memory>
#include <vector>

#include "app/StopCondition.h"

namespace App {

// The reasons a run ends, as its options ask: reached when any one of them is.
class StopConditions {
public:
    template <class Condition, class... Args>
    Condition& Add(Args&&... args) {
        auto condition = std::make_unique<Condition>(std::forward<Args>(args)...);
        Condition& added = *condition;
        conditions_.push_back(std::move(condition));
        return added;
    }
    bool Reached() const;

private:
    std::vector<std::unique_ptr<StopCondition>> conditions_;
};

}  // namespace App
