/*
 * Keeps the player's equipped skill, deck, owned units and the skills open at the current level,
 * and turns the first three into save data and back. OnCreated sets the defaults, OnEnabled
 * follows level changes and OnStart fills the lists that come from the catalogue in PrefabStorage.
 * Saves name skills and units by their position in that catalogue, so moving an entry would make
 * an older save mean another one.
 */
#include "game/Core/CurrentUnitSkillSelection.h"

#include <algorithm>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/io/Object.h"
#include "engine/io/SaveGraphCatalog.h"
#include "engine/platform/Log.h"
#include "game/Core/Damageables/Units/Unit.h"
#include "game/Core/GameManager.h"
#include "game/Core/Skills/Skill.h"
#include "game/SaveLoad/SaveLoadManager.h"
#include "game/SaveLoad/SaveRecord.h"

namespace Core {

SIEGEDROP_REGISTER_COMPONENT(CurrentUnitSkillSelection);

namespace {

namespace SaveClassNames = Engine::Nrbf::SaveClassNames;

template <class T>
bool Contains(const std::vector<Engine::TemplateRef<T>>& list, const Engine::TemplateRef<T>& entry) {
    return std::any_of(list.begin(), list.end(), [&entry](const auto& item) { return SameTemplate(item, entry); });
}

// A missing list (null in the file) reads as empty.
std::vector<int> IndicesOf(const Engine::Nrbf::Object& record, const char* member) {
    const Engine::Nrbf::Value& value = record.get(member);
    if (value.isNull()) return {};
    return value.asIntList().items;
}

}  // namespace

// The default is required because OnCreated equips it and both CaptureState and RestoreState fall
// back on it.
void CurrentUnitSkillSelection::CheckAfterRead(Engine::ReadPlace& where) const {
    if (defaultSkillPrefab) return;
    where.field = "defaultSkillPrefab";
    where.Fail("names no skill: a new player would have none equipped");
}

void CurrentUnitSkillSelection::OnCreated() {
    Singleton::OnCreated();
    if (IsDuplicateInstance()) return;
    currentSkillPrefab = defaultSkillPrefab;
    currentlySelectedUnits.clear();
    if (const UnitTemplate& defaultUnit = PrefabStorage::Instance().DefaultUnit()) {
        currentlySelectedUnits.push_back(defaultUnit);
    }
    boughtUnits.clear();
    availableSkills.clear();
}

void CurrentUnitSkillSelection::OnEnabled() {
    // A set gameManager means the subscription stands, so enabling again does not add a second
    // one.
    if (IsDuplicateInstance() || gameManager) return;
    GameManager& game = GameManager::Instance();
    game.OnLevelChanged.Subscribe(this, [this]() { FillAvailableSkills(); });
    gameManager.Reset(&game);
}

void CurrentUnitSkillSelection::SetCurrentSkillPrefab(SkillTemplate skill) {
    // Compared before skill is moved from. Progress is saved only on a real change and after the
    // assignment, when the new skill is in place.
    const bool changed = !SameTemplate(currentSkillPrefab, skill);
    currentSkillPrefab = std::move(skill);
    if (changed) SaveLoad::SaveLoadManager::Instance().SaveProgress();
}

void CurrentUnitSkillSelection::OnDisabled() {
    // The listener is a lambda and cannot be named again, so it is removed by its owner. Clearing
    // gameManager lets the next OnEnabled subscribe anew.
    if (GameManager* game = gameManager.Get()) game->OnLevelChanged.UnsubscribeOwner(this);
    gameManager.Reset();
}

void CurrentUnitSkillSelection::OnStart() {
    if (IsDuplicateInstance()) return;
    FillAvailableSkills();
    FillBoughtUnits();
}

// Builds the list anew in catalogue order, on start and at each level change. At level 3 a skill
// available at 3 is in and one at 4 is out. The equipped skill is left alone.
void CurrentUnitSkillSelection::FillAvailableSkills() {
    availableSkills.clear();
    const int level = GameManager::Instance().CurrentLevel();
    PrefabStorage& storage = PrefabStorage::Instance();
    for (const SkillTemplate& skill : storage.SkillPrefabs()) {
        const Skills::Skill* data = storage.SkillOf(skill);
        if (data && data->AvailableAtLevel() <= level) availableSkills.push_back(skill);
    }
}

// Adds the units that need no purchase and never clears the list, so it can run again after a
// restore without losing or repeating a unit.
void CurrentUnitSkillSelection::FillBoughtUnits() {
    PrefabStorage& storage = PrefabStorage::Instance();
    for (const UnitTemplate& unit : storage.PlayerUnitPrefabs()) {
        const Damageables::Units::Unit* data = storage.UnitOf(unit);
        if (data && !data->NeedsToBePurchased() && !Contains(boughtUnits, unit)) boughtUnits.push_back(unit);
    }
}

bool CurrentUnitSkillSelection::IsSkillAvailable(const SkillTemplate& skill) const {
    return Contains(availableSkills, skill);
}

bool CurrentUnitSkillSelection::IsUnitBought(const UnitTemplate& unit) const {
    return Contains(boughtUnits, unit);
}

bool CurrentUnitSkillSelection::HasUnboughtUnits() const {
    const auto& catalogue = PrefabStorage::Instance().PlayerUnitPrefabs();
    return std::any_of(catalogue.begin(), catalogue.end(),
                       [this](const UnitTemplate& unit) { return !IsUnitBought(unit); });
}

UnitTemplate CurrentUnitSkillSelection::GetCheapestUnboughtUnit() const {
    PrefabStorage& storage = PrefabStorage::Instance();
    UnitTemplate cheapest;
    // Not a price yet: the test for an empty cheapest below lets the first candidate in whatever
    // it costs. Prices of 300, 200 and 200 give the second unit; with no candidate the result
    // stays empty.
    int cheapestPrice = 0;
    for (const UnitTemplate& unit : storage.PlayerUnitPrefabs()) {
        if (IsUnitBought(unit)) continue;
        const Damageables::Units::Unit* data = storage.UnitOf(unit);
        if (!data) continue;
        // Strictly lower only: among equal prices the earlier catalogue entry stays.
        if (!cheapest || data->PurchasePrice() < cheapestPrice) {
            cheapest = unit;
            cheapestPrice = data->PurchasePrice();
        }
    }
    return cheapest;
}

// A result of 0 can mean that no unit is left or that the cheapest one costs nothing;
// HasUnboughtUnits tells whether one is left.
int CurrentUnitSkillSelection::GetCheapestUnboughtUnitPrice() const {
    const UnitTemplate cheapest = GetCheapestUnboughtUnit();
    const Damageables::Units::Unit* data = PrefabStorage::Instance().UnitOf(cheapest);
    return data ? data->PurchasePrice() : 0;
}

CurrentUnitSkillSelection::SaveData CurrentUnitSkillSelection::CaptureState() const {
    const PrefabStorage& storage = PrefabStorage::Instance();
    SaveData data;
    data.skillPrefabIndex = storage.IndexOfSkill(currentSkillPrefab);
    // Only the saved copy falls back; the skill equipped in play stays. An index still negative
    // after this is read by RestoreState as the default skill.
    if (data.skillPrefabIndex < 0) {
        data.skillPrefabIndex = storage.IndexOfSkill(defaultSkillPrefab);
        Engine::Log::Warning("The equipped skill is not in the catalogue; the default skill is saved instead");
    }
    data.unitPrefabIndices = CatalogueIndices(currentlySelectedUnits, "deck");
    data.unitsBoughtIndices = CatalogueIndices(boughtUnits, "list of owned units");
    return data;
}

// Keeps the order of the list. Units at positions 2 and 0 with one outside unit between them give
// 2, 0 and a single warning counting 1.
std::vector<int> CurrentUnitSkillSelection::CatalogueIndices(const std::vector<UnitTemplate>& units,
                                                             const char* listName) {
    const PrefabStorage& storage = PrefabStorage::Instance();
    std::vector<int> indices;
    int outside = 0;
    for (const UnitTemplate& unit : units) {
        const int index = storage.IndexOfUnit(unit);
        if (index >= 0)
            indices.push_back(index);
        else
            ++outside;
    }
    if (outside > 0) {
        Engine::Log::Warning("{} unit(s) in the {} are not in the catalogue; they are not saved", outside, listName);
    }
    return indices;
}

void CurrentUnitSkillSelection::RestoreState(const SaveData& state) {
    const auto& skills = PrefabStorage::Instance().SkillPrefabs();
    if (state.skillPrefabIndex >= 0 && state.skillPrefabIndex < static_cast<int>(skills.size())) {
        currentSkillPrefab = skills[state.skillPrefabIndex];
    } else {
        Engine::Log::Warning("The saved skill {} is not in the catalogue of {} skills; the default skill is equipped",
                             state.skillPrefabIndex, skills.size());
        currentSkillPrefab = defaultSkillPrefab;
    }
    RestoreUnits(state.unitPrefabIndices, currentlySelectedUnits, MaxDeckCount, "deck");
    RestoreUnits(state.unitsBoughtIndices, boughtUnits, PrefabStorage::Instance().PlayerUnitPrefabs().size(),
                 "list of owned units");
    // Comes after RestoreUnits, which clears the list: units that need no purchase are owned even
    // when the save does not name them.
    FillBoughtUnits();
}

// Replaces the list and sorts each index into one of three cases. With a catalogue of 5 and room
// for 3, the indices 1, 1, 7, 0, 4, 2 restore 1, 0 and 4; 7 is outside, and the second 1 and the 2
// are left out.
void CurrentUnitSkillSelection::RestoreUnits(const std::vector<int>& indices, std::vector<UnitTemplate>& into,
                                             std::size_t most, const char* listName) {
    const auto& catalogue = PrefabStorage::Instance().PlayerUnitPrefabs();
    into.clear();
    std::vector<int> outside;
    std::size_t leftOut = 0;
    for (int index : indices) {
        if (index < 0 || index >= static_cast<int>(catalogue.size())) {
            outside.push_back(index);
            continue;
        }
        // Each unit once, and no more than the list holds in play.
        if (Contains(into, catalogue[index]) || into.size() == most) {
            ++leftOut;
            continue;
        }
        into.push_back(catalogue[index]);
    }
    if (!outside.empty()) {
        Engine::Log::Warning("The saved {} holds positions {} outside the catalogue of {} units; they are left out",
                             listName, fmt::join(outside, ", "), catalogue.size());
    }
    if (leftOut > 0) {
        Engine::Log::Warning(
            "The saved {} holds {} repeated or surplus entries (it takes at most {} units, each once); they are left "
            "out",
            listName, leftOut, most);
    }
}

// The three member names are part of the save format and have to match those read in
// RestoreBoxedState.
Engine::Nrbf::Value CurrentUnitSkillSelection::CaptureBoxedState() const {
    const SaveData data = CaptureState();
    auto record = SaveLoad::SaveRecord::Make(SaveClassNames::CurrentUnitSkillSelectionSaveData);
    record->set("skillPrefabIndex", data.skillPrefabIndex)
        .set("unitPrefabIndices", Engine::Nrbf::IntList{data.unitPrefabIndices})
        .set("unitsBoughtIndices", Engine::Nrbf::IntList{data.unitsBoughtIndices});
    return record;
}

void CurrentUnitSkillSelection::RestoreBoxedState(const Engine::Nrbf::Value& state) {
    const Engine::Nrbf::Object& record =
        SaveLoad::SaveRecord::Expect(state, SaveClassNames::CurrentUnitSkillSelectionSaveData);
    // All members are read before RestoreState changes anything, so an exception while reading one
    // leaves the selection as it was.
    SaveData data;
    data.skillPrefabIndex = record.getInt32("skillPrefabIndex");
    data.unitPrefabIndices = IndicesOf(record, "unitPrefabIndices");
    data.unitsBoughtIndices = IndicesOf(record, "unitsBoughtIndices");
    RestoreState(data);
}

}  // namespace Core
