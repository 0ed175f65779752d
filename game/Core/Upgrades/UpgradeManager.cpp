/*
 * Finds upgrades by unit or skill type, hands them out as shared objects, and swaps both lists for
 * merged ones when a save is restored. Lookups, the start-up check and the merge all rely on the
 * same linear search, in which the first entry of a type wins. A boxed state is first converted
 * from its record and then goes to RestoreState, where Merge weighs each saved entry against the
 * list the manager holds at that moment. That current list is the fallback, so it has to be filled
 * before a restore.
 */
#include "game/Core/Upgrades/UpgradeManager.h"

#include <algorithm>
#include <cstdint>

#include <fmt/format.h>

#include "engine/platform/Log.h"
#include "game/SaveLoad/UpgradeManagerRecord.h"

namespace Core::Upgrades {

SIEGEDROP_REGISTER_COMPONENT(UpgradeManager);

using Damageables::Units::UnitType;
using Skills::SkillType;

namespace {

// A value counts as known when it can index the enum's name table: with three names, 0 to 2 pass
// while -1 and 3 do not.
template <class E>
bool IsKnown(E value) {
    const auto index = static_cast<std::int64_t>(value);
    return index >= 0 && index < static_cast<std::int64_t>(Engine::EnumNames<E>::names.size());
}

// The check comes before the indexing because a saved value may lie outside the table and still
// has to be named in a log line.
template <class E>
std::string NameOf(E value) {
    if (!IsKnown(value)) return fmt::format("unknown type {}", static_cast<std::int64_t>(value));
    return std::string(Engine::EnumNames<E>::names[static_cast<std::size_t>(value)]);
}

// The pointer to member lets one search serve both unit and skill entries. The iterator points
// into the vector passed in, so it must not be used after that vector grows.
template <class Entry, class Type>
auto FindEntry(const std::vector<Entry>& entries, Type type, Type Entry::*key) {
    return std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.*key == type; });
}

// The restored entries, each checked against the ranges of its values: an entry of an unknown
// type is dropped, one with a value out of range gives way to the configured entry of its
// type. Then the configured entries of the types the save lacks.
template <class Entry, class Type, class U>
std::vector<Entry> Merge(const std::vector<Entry>& restored, const std::vector<Entry>& configured, Type Entry::*key,
                         std::shared_ptr<U> Entry::*upgrade, const char* kind) {
    std::vector<Entry> result;
    std::size_t repeated = 0;
    for (const Entry& entry : restored) {
        const Type type = entry.*key;
        if (!IsKnown(type)) {
            Engine::Log::Warning("Saved {} upgrade of {} is ignored", kind, NameOf(type));
            continue;
        }
        // Repeats are looked up in the result, not in the saved list. If the first entry of a type
        // was dropped for want of a configured one, a later valid entry of that type can still get
        // in.
        if (FindEntry(result, type, key) != result.end()) {
            ++repeated;
            continue;
        }
        // The null test has to come first, since RangeProblem is called through the pointer.
        const std::string problem = entry.*upgrade ? (entry.*upgrade)->RangeProblem() : "it has no data";
        if (problem.empty()) {
            // Copying the entry copies only the shared pointer, so the result and the restored
            // state then refer to the same upgrade object.
            result.push_back(entry);
            continue;
        }
        const auto configuredEntry = FindEntry(configured, type, key);
        if (configuredEntry == configured.end()) {
            Engine::Log::Warning("Saved {} upgrade of {} is ignored: {}", kind, NameOf(type), problem);
            continue;
        }
        Engine::Log::Warning("Saved {} upgrade of {} is out of range ({}); the configured one is used", kind,
                             NameOf(type), problem);
        result.push_back(*configuredEntry);
    }
    if (repeated > 0) {
        Engine::Log::Warning("The save holds {} more {} upgrades of a type it already has; the first of each is used",
                             repeated, kind);
    }
    // Running this last keeps the saved order and appends what is lacking: saved types B, A with
    // configured A, B, C give B, A, C.
    for (const Entry& entry : configured) {
        if (FindEntry(result, entry.*key, key) == result.end()) {
            Engine::Log::Warning("The save has no {} upgrade of {}; the configured one is kept", kind,
                                 NameOf(entry.*key));
            result.push_back(entry);
        }
    }
    return result;
}

}  // namespace

void UpgradeManager::OnCreated() {
    Singleton::OnCreated();
    // A duplicate instance leaves here, so it does not report missing entries of its own.
    if (IsDuplicateInstance()) return;
    ReportMissingEntries();
}

void UpgradeManager::ReportMissingEntries() const {
    for (UnitType type : Damageables::Units::AllUnitTypes) {
        if (FindEntry(unitUpgrades, type, &UnitUpgradeByType::UnitType) == unitUpgrades.end()) {
            Engine::Log::Error("UpgradeManager has no upgrade for the unit type {}", NameOf(type));
        }
    }
    for (SkillType type : Skills::AllSkillTypes) {
        if (FindEntry(skillUpgrades, type, &SkillUpgradeByType::SkillType) == skillUpgrades.end()) {
            Engine::Log::Error("UpgradeManager has no upgrade for the skill type {}", NameOf(type));
        }
    }
}

// An entry with a null upgrade is treated like a missing one. A pointer kept by the caller stays
// valid after a restore, but may then refer to an upgrade the manager no longer holds, so look it
// up again.
std::shared_ptr<UnitUpgrade> UpgradeManager::GetUnitUpgradeByType(UnitType type) const {
    auto it = FindEntry(unitUpgrades, type, &UnitUpgradeByType::UnitType);
    if (it == unitUpgrades.end() || !it->UnitUpgrade) {
        Engine::Log::Error("UpgradeManager has no upgrade for the unit type {}", NameOf(type));
        return nullptr;
    }
    return it->UnitUpgrade;
}

std::shared_ptr<SkillUpgrade> UpgradeManager::GetSkillUpgradeByType(SkillType type) const {
    auto it = FindEntry(skillUpgrades, type, &SkillUpgradeByType::SkillType);
    if (it == skillUpgrades.end() || !it->SkillUpgrade) {
        Engine::Log::Error("UpgradeManager has no upgrade for the skill type {}", NameOf(type));
        return nullptr;
    }
    return it->SkillUpgrade;
}

UpgradeManager::SaveData UpgradeManager::CaptureState() const {
    return {unitUpgrades, skillUpgrades};
}

void UpgradeManager::RestoreState(const SaveData& state) {
    // Both merges finish before either member is assigned: Merge reads the current lists as its
    // fallback, and an exception in the second merge leaves both lists unchanged.
    auto units =
        Merge(state.unitUpgrades, unitUpgrades, &UnitUpgradeByType::UnitType, &UnitUpgradeByType::UnitUpgrade, "unit");
    auto skills = Merge(state.skillUpgrades, skillUpgrades, &SkillUpgradeByType::SkillType,
                        &SkillUpgradeByType::SkillUpgrade, "skill");
    unitUpgrades = std::move(units);
    skillUpgrades = std::move(skills);
}

Engine::Nrbf::Value UpgradeManager::CaptureBoxedState() const {
    return SaveLoad::UpgradeManagerRecord::From(CaptureState());
}

void UpgradeManager::RestoreBoxedState(const Engine::Nrbf::Value& state) {
    // The conversion runs before RestoreState is entered, so if it throws, the current lists stay
    // as they are.
    RestoreState(SaveLoad::UpgradeManagerRecord::To(state));
}

}  // namespace Core::Upgrades
