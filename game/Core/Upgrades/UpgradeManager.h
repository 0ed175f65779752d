#pragma once

#include <memory>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "game/Core/Upgrades/SkillUpgradeByType.h"
#include "game/Core/Upgrades/UnitUpgradeByType.h"
#include "game/Core/Upgrades/UpgradeManagerSaveData.h"
#include "game/SaveLoad/ISaveable.h"
#include "game/Utils/Singleton.h"

namespace Core::Upgrades {

// Holds one upgrade per unit type and per skill type, configured in its data file and
// replaced as a whole by a restored save.
class UpgradeManager : public Utils::Singleton<UpgradeManager>, public SaveLoad::ISaveable {
    SIEGEDROP_COMPONENT("Core.Upgrades.UpgradeManager")

public:
    using SaveData = UpgradeManagerSaveData;

    // The first entry of the type; null (and an error in the log) when the type has none,
    // which is a configuration error.
    std::shared_ptr<UnitUpgrade> GetUnitUpgradeByType(Damageables::Units::UnitType type) const;
    std::shared_ptr<SkillUpgrade> GetSkillUpgradeByType(Skills::SkillType type) const;

    const std::vector<UnitUpgradeByType>& UnitUpgrades() const { return unitUpgrades; }
    const std::vector<SkillUpgradeByType>& SkillUpgrades() const { return skillUpgrades; }

    // The live upgrades (shared, not copied): a later level-up shows in the captured state.
    SaveData CaptureState() const;
    // Takes the saved lists as they are: a save's values stand, later changes of the
    // configuration do not reach it. Checks against damaged data, each with a log line: an
    // entry of an unknown type is dropped, an entry without an upgrade or with a value out of
    // its range (Upgrade::RangeProblem) is replaced by the configured entry of its type, and
    // a type the save lacks keeps its configured entry.
    void RestoreState(const SaveData& state);
    // The same as the save file's "Core.Upgrades.UpgradeManager+SaveData" record (copied
    // values, not the live upgrades).
    Engine::Nrbf::Value CaptureBoxedState() const override;
    void RestoreBoxedState(const Engine::Nrbf::Value& state) override;

    void VisitFields(Engine::FieldVisitor& v) override {
        Singleton::VisitFields(v);
        v("unitUpgrades", unitUpgrades);
        v("skillUpgrades", skillUpgrades);
    }

protected:
    void OnCreated() override;

private:
    void ReportMissingEntries() const;

    std::vector<UnitUpgradeByType> unitUpgrades;
    std::vector<SkillUpgradeByType> skillUpgrades;
};

}  // namespace Core::Upgrades
