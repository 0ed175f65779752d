#pragma once

#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "game/Core/CurrentUnitSkillSelectionSaveData.h"
#include "game/Core/PrefabStorage.h"
#include "game/SaveLoad/ISaveable.h"
#include "game/Utils/Singleton.h"

namespace Core {

class GameManager;

// The roster: the unit types the player owns, the battle deck taken into the next level, and
// the equipped skill. Saved as positions in the PrefabStorage catalogue.
//
// A new roster owns the free units (those that need no purchase), has the catalogue's
// default unit in its deck and the default skill equipped. The skills the current level
// allows are recomputed whenever the level number changes.
class CurrentUnitSkillSelection : public Utils::Singleton<CurrentUnitSkillSelection>, public SaveLoad::ISaveable {
    SIEGEDROP_COMPONENT("Core.CurrentUnitSkillSelection")

public:
    // The battle deck holds at most this many units.
    static constexpr std::size_t MaxDeckCount = 3;

    using SaveData = CurrentUnitSkillSelectionSaveData;

    const SkillTemplate& CurrentSkillPrefab() const { return currentSkillPrefab; }
    // Equips the skill; a change is saved at once (SaveLoadManager::SaveProgress).
    void SetCurrentSkillPrefab(SkillTemplate skill);
    // The battle deck in deck order; the shop edits it in place.
    std::vector<UnitTemplate>& CurrentlySelectedUnits() { return currentlySelectedUnits; }
    const std::vector<UnitTemplate>& CurrentlySelectedUnits() const { return currentlySelectedUnits; }
    // Owned unit types in order of acquisition.
    std::vector<UnitTemplate>& BoughtUnits() { return boughtUnits; }
    const std::vector<UnitTemplate>& BoughtUnits() const { return boughtUnits; }
    // The catalogue skills with availableAtLevel at or below the current level, in order.
    const std::vector<SkillTemplate>& AvailableSkills() const { return availableSkills; }

    bool IsSkillAvailable(const SkillTemplate& skill) const;
    bool IsUnitBought(const UnitTemplate& unit) const;
    // Some catalogue unit is not owned yet.
    bool HasUnboughtUnits() const;
    // The unowned catalogue unit with the lowest price, the earlier one among equal prices;
    // empty when everything is owned.
    UnitTemplate GetCheapestUnboughtUnit() const;
    // The price of GetCheapestUnboughtUnit; 0 when everything is owned.
    int GetCheapestUnboughtUnitPrice() const;

    // Positions in the catalogue. A template that is not in the catalogue has no position:
    // a deck or owned unit of that kind is left out and a skill is saved as the default
    // skill, each with a log line, so the file always holds a roster that restores.
    SaveData CaptureState() const;
    // Skill, then deck, then owned units. A position outside the catalogue (a file of another
    // build) is left out of its list, and a skill outside it gives the default skill, each
    // with a log line; the rest of the record is kept. Free units stay owned whatever the
    // save holds, and a position listed twice among the owned units is owned once.
    void RestoreState(const SaveData& state);
    // The same as the save file's "Core.CurrentUnitSkillSelection+SaveData" record.
    Engine::Nrbf::Value CaptureBoxedState() const override;
    void RestoreBoxedState(const Engine::Nrbf::Value& state) override;

    // A new player starts with a skill equipped.
    void CheckAfterRead(Engine::ReadPlace& where) const override;

    void VisitFields(Engine::FieldVisitor& v) override {
        Singleton::VisitFields(v);
        v("defaultSkillPrefab", defaultSkillPrefab);
    }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStart() override;

private:
    void FillAvailableSkills();
    void FillBoughtUnits();
    static std::vector<int> CatalogueIndices(const std::vector<UnitTemplate>& units, const char* listName);
    static void RestoreUnits(const std::vector<int>& indices, std::vector<UnitTemplate>& into, std::size_t most,
                             const char* listName);

    SkillTemplate defaultSkillPrefab;

    SkillTemplate currentSkillPrefab;
    std::vector<UnitTemplate> currentlySelectedUnits;
    std::vector<UnitTemplate> boughtUnits;
    std::vector<SkillTemplate> availableSkills;
    Engine::Ref<GameManager> gameManager;  // while subscribed to its level changes
};

}  // namespace Core
