#pragma once

#include <string>

namespace UI::Popups {

// What the tip is chosen from (FightRecord gathers it during the fight).
struct FightSummary {
    int unitsDropped = 0;
    bool skillWasReady = false;
    bool skillWasUsed = false;
    std::string deadliestTurret;  // a turret template's name, or empty
};

// One piece of advice that fits the fight just lost, in order of what helps most: too few
// units dropped, a charged skill never used, then the turret kind that stopped most units.
class DefeatTip {
public:
    // Fewer units than this is "few".
    static constexpr int FewUnits = 12;

    static std::string For(const FightSummary& fight);
    // The advice against one kind of turret (a turret template's name); empty for another name.
    static std::string AgainstTurret(const std::string& turretKind);
};

}  // namespace UI::Popups
