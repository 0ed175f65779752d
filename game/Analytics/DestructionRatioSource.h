#pragma once

namespace Analytics {

// What the level-end report reads for "progress": the share of the enemy's total health that
// has been destroyed, 0 to 1. The enemy side's manager implements it; the report looks it up
// among the active components of the loaded scenes, and a level without one reports 0.
class DestructionRatioSource {
public:
    virtual ~DestructionRatioSource() = default;
    virtual float DestructionRatio() const = 0;
};

}  // namespace Analytics
