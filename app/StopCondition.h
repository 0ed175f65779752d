#pragma once

namespace App {

// One reason for a run to end, asked before every frame: the run ends at the first one reached.
class StopCondition {
public:
    virtual ~StopCondition() = default;
    virtual bool Reached() const = 0;
};

}  // namespace App
