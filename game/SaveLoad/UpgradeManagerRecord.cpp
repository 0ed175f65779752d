/*
 * Converts the upgrade manager's data to a save record and back. From builds the record from the
 * inside out: the members of an upgrade, then the entry that pairs it with its type, then the two
 * lists. To walks the same levels downwards, checks the class of each record on the way and builds
 * new upgrades through their field visitor. Both directions spell the member names out separately,
 * so a name changed on one side must change on the other.
 */
#include "game/SaveLoad/UpgradeManagerRecord.h"

#include "engine/io/SaveGraphCatalog.h"
#include "engine/platform/Log.h"
#include "engine/scene/Fields.h"
#include "game/SaveLoad/SaveRecord.h"

namespace SaveLoad::UpgradeManagerRecord {

namespace Names = Engine::Nrbf::SaveClassNames;
using Core::Upgrades::SkillUpgrade;
using Core::Upgrades::SkillUpgradeByType;
using Core::Upgrades::UnitUpgrade;
using Core::Upgrades::UnitUpgradeByType;
using Engine::Nrbf::Object;
using Engine::Nrbf::ObjectList;
using Engine::Nrbf::ObjectPtr;
using Engine::Nrbf::Value;

namespace {

// Shared by both kinds of upgrade, whose records carry these base class members beside their own.
// BaseFields reads the same four keys back, and the strings are part of the file format: a renamed
// key no longer matches the saves players already have.
void SetBaseMembers(Object& record, const Core::Upgrades::Upgrade& upgrade) {
    record.set("Upgrade+maxLevel", upgrade.MaxLevel())
        .set("Upgrade+initialCost", upgrade.InitialCost())
        .set("Upgrade+costIncreasePerLevel", upgrade.CostIncreasePerLevel())
        .set("Upgrade+<CurrentLevel>k__BackingField", upgrade.CurrentLevel());
}

Value UnitUpgradeRecord(const UnitUpgrade& upgrade) {
    auto record = SaveRecord::Make(Names::UnitUpgrade);
    record->set("statIncreasePerLevel", upgrade.StatIncreasePerLevel())
        .set("spawnCostDecreasePerLevel", upgrade.SpawnCostDecreasePerLevel());
    SetBaseMembers(*record, upgrade);
    return record;
}

Value SkillUpgradeRecord(const SkillUpgrade& upgrade) {
    auto record = SaveRecord::Make(Names::SkillUpgrade);
    record->set("statIncreasePerLevel", upgrade.StatIncreasePerLevel());
    SetBaseMembers(*record, upgrade);
    return record;
}

// The upgrades keep their members private: they are set through the same field names the
// data files use.
Engine::Json BaseFields(const Object& record) {
    // The keys on the left are the field names the upgrade's VisitFields asks for, without the
    // class prefix the record uses. The callers add the members of their own kind before the
    // upgrade is read.
    return {{"maxLevel", record.getInt32("Upgrade+maxLevel")},
            {"initialCost", record.getInt32("Upgrade+initialCost")},
            {"costIncreasePerLevel", record.getInt32("Upgrade+costIncreasePerLevel")},
            {"CurrentLevel", record.getInt32("Upgrade+<CurrentLevel>k__BackingField")}};
}

template <class U>
std::shared_ptr<U> ReadUpgrade(const char* className, const Engine::Json& fields) {
    auto upgrade = std::make_shared<U>();
    Engine::ReadContext ctx;
    // File and component only tell the reader where the fields came from; the values are already
    // in memory and no file is opened here.
    ctx.file = "save.txt";
    ctx.component = className;
    ctx.checkLimits = false;  // the upgrade manager checks each restored entry's ranges
    Engine::JsonFieldReader reader(fields, ctx);
    upgrade->VisitFields(reader);
    reader.CheckAllUsed();
    return upgrade;
}

std::shared_ptr<UnitUpgrade> ToUnitUpgrade(const Value& value) {
    // An entry may have been saved without its upgrade. Null is passed on instead of failing in
    // Expect, so one such entry does not stop the others from being read.
    if (value.isNull()) return nullptr;
    const Object& record = SaveRecord::Expect(value, Names::UnitUpgrade);
    Engine::Json fields = BaseFields(record);
    fields["statIncreasePerLevel"] = record.getSingle("statIncreasePerLevel");
    fields["spawnCostDecreasePerLevel"] = record.getSingle("spawnCostDecreasePerLevel");
    return ReadUpgrade<UnitUpgrade>(Names::UnitUpgrade, fields);
}

std::shared_ptr<SkillUpgrade> ToSkillUpgrade(const Value& value) {
    if (value.isNull()) return nullptr;
    const Object& record = SaveRecord::Expect(value, Names::SkillUpgrade);
    Engine::Json fields = BaseFields(record);
    fields["statIncreasePerLevel"] = record.getSingle("statIncreasePerLevel");
    return ReadUpgrade<SkillUpgrade>(Names::SkillUpgrade, fields);
}

// The items of a list member; null when the file holds no list.
const std::vector<ObjectPtr>& Items(const Object& record, const char* member) {
    // The function returns a reference, so the empty list has to outlive the call; a local one
    // would leave the caller's loop on a destroyed vector.
    static const std::vector<ObjectPtr> none;
    const Value& list = record.get(member);
    return list.isNull() ? none : list.asObjectList().items;
}

}  // namespace

Value From(const Core::Upgrades::UpgradeManagerSaveData& data) {
    ObjectList units{Names::UnitUpgradeByType, {}};
    for (const UnitUpgradeByType& entry : data.unitUpgrades) {
        auto record = SaveRecord::Make(Names::UnitUpgradeByType);
        record->set("UnitType", static_cast<std::int32_t>(entry.UnitType));
        // The upgrade pointer may be null. The member then stays at the default Make gave it, and
        // the entry is still written with its type.
        if (entry.UnitUpgrade) record->set("UnitUpgrade", UnitUpgradeRecord(*entry.UnitUpgrade));
        units.items.push_back(record);
    }
    ObjectList skills{Names::SkillUpgradeByType, {}};
    for (const SkillUpgradeByType& entry : data.skillUpgrades) {
        auto record = SaveRecord::Make(Names::SkillUpgradeByType);
        record->set("SkillType", static_cast<std::int32_t>(entry.SkillType));
        if (entry.SkillUpgrade) record->set("SkillUpgrade", SkillUpgradeRecord(*entry.SkillUpgrade));
        skills.items.push_back(record);
    }
    auto record = SaveRecord::Make(Names::UpgradeManagerSaveData);
    record->set("unitUpgrades", std::move(units)).set("skillUpgrades", std::move(skills));
    return record;
}

Core::Upgrades::UpgradeManagerSaveData To(const Value& state) {
    const Object& record = SaveRecord::Expect(state, Names::UpgradeManagerSaveData);
    Core::Upgrades::UpgradeManagerSaveData data;
    // One count for both lists, so a damaged save gives one warning instead of one per entry. With
    // one null among three unit entries and two among the skills, the warning says 3 and two unit
    // upgrades come back.
    int emptyEntries = 0;
    for (const ObjectPtr& item : Items(record, "unitUpgrades")) {
        if (!item) {
            ++emptyEntries;
            continue;
        }
        // The list holds bare object pointers while Expect takes a Value, hence the wrapping. The
        // temporary Value ends with this line, but the entry stays valid because the record's list
        // still holds the object.
        const Object& entry = SaveRecord::Expect(Value(item), Names::UnitUpgradeByType);
        UnitUpgradeByType result;
        result.UnitType = static_cast<Core::Damageables::Units::UnitType>(entry.getInt32("UnitType"));
        result.UnitUpgrade = ToUnitUpgrade(entry.get("UnitUpgrade"));
        data.unitUpgrades.push_back(std::move(result));
    }
    for (const ObjectPtr& item : Items(record, "skillUpgrades")) {
        if (!item) {
            ++emptyEntries;
            continue;
        }
        const Object& entry = SaveRecord::Expect(Value(item), Names::SkillUpgradeByType);
        SkillUpgradeByType result;
        result.SkillType = static_cast<Core::Skills::SkillType>(entry.getInt32("SkillType"));
        result.SkillUpgrade = ToSkillUpgrade(entry.get("SkillUpgrade"));
        data.skillUpgrades.push_back(std::move(result));
    }
    if (emptyEntries > 0) Engine::Log::Warning("The saved upgrades hold {} empty entries; ignored", emptyEntries);
    return data;
}

}  // namespace SaveLoad::UpgradeManagerRecord
