/*
 * Picks one tip by testing the fight's summary in a fixed order, where the first match wins. For
 * asks AgainstTurret last and falls back to general advice when that has none.
 */
#include "game/UI/Popups/DefeatTip.h"

#include <fmt/format.h>

namespace UI::Popups {

// Compares whole names; an unlisted or empty one gives an empty string, which For reads as no
// advice.
std::string DefeatTip::AgainstTurret(const std::string& kind) {
    if (kind == "GunTurret")
        return "Gun turrets stopped most of your units: drop a crowd next to one and bring it down first.";
    if (kind == "HeavyGunTurret")
        return "Heavy gun turrets stopped most of your units: tanks and heavy infantry stand up to them.";
    if (kind == "Mortar" || kind == "HeavyMortar")
        return "Mortars stopped most of your units: spread your drops so one shell hits fewer of them.";
    if (kind == "FreezeTurret" || kind == "FrostSpire")
        return "Freeze turrets stopped most of your units: send more than one wave so the rest keep going.";
    return {};
}

std::string DefeatTip::For(const FightSummary& fight) {
    // Eleven units stop here; twelve go on to the skill check, however the turrets did.
    if (fight.unitsDropped < FewUnits) {
        return fmt::format("Only {} units dropped: hold your finger on the ground to drop them in a stream.",
                           fight.unitsDropped);
    }
    if (fight.skillWasReady && !fight.skillWasUsed)
        return "Your skill was charged but never used: tap its button, then tap the enemy.";
    if (std::string tip = AgainstTurret(fight.deadliestTurret); !tip.empty()) return tip;
    return "Every building you destroy gives energy back: keep dropping units while the fight goes on.";
}

}  // namespace UI::Popups
