#include "game/Core/PrefabStorage.h"
#include <fmt/format.h>

#include "engine/platform/Log.h"
#include "engine/scene/DataError.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/World.h"
#include "game/Core/Damageables/Units/Unit.h"
#include "game/Core/Skills/Skill.h"

namespace Core {

SIEGEDROP_REGISTER_COMPONENT(PrefabStorage);

void PrefabStorage::CheckPresentIn(Engine::World& world, const std::string& servicesFile) {
    if (world.FindObjectOfType<PrefabStorage>()) return;
    throw Engine::DataError(fmt::format("file {}: the services hold no {}, the catalogue of units and skills",
                                        servicesFile, ComponentName));
}

void PrefabStorage::CheckAfterRead(Engine::ReadPlace& where) const {
    if (playerUnitPrefabs.empty()) {
        where.field = "playerUnitPrefabs";
        where.Fail("the catalogue holds no unit, so nothing could be dropped");
    }
    if (!defaultUnit) {
        where.field = "defaultUnit";
        where.Fail("names no unit: a new player's deck would be empty");
    }
    if (skillPrefabs.empty()) {
        where.field = "skillPrefabs";
        where.Fail("the catalogue holds no skill");
    }
}

namespace {

template <class T>
int IndexIn(const std::vector<Engine::TemplateRef<T>>& list, const Engine::TemplateRef<T>& entry) {
    // SameTemplate treats two empty references as equal, so without this test an empty entry would
    // match an empty slot in the list instead of giving -1.
    if (!entry) return -1;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (SameTemplate(list[i], entry)) return static_cast<int>(i);
    }
    return -1;
}

// Instantiated once per component type and passed as a plain function pointer, which lets
// DormantComponent stay a single non-template function.
template <class T>
Engine::Component* PickComponent(Engine::SceneObject& root) {
    return root.GetComponent<T>();
}

}  // namespace

UnitTemplate PrefabStorage::GetUnitByType(Damageables::Units::UnitType unitType) const {
    for (const UnitTemplate& unit : playerUnitPrefabs) {
        // Each unit examined before the match gets its dormant copy built here if it has none yet;
        // one whose copy cannot be built yields null and is skipped.
        const Unit* data = UnitOf(unit);
        if (data && data->UnitType() == unitType) return unit;
    }
    Engine::Log::Error("The unit catalogue has no unit of type {}", static_cast<int>(unitType));
    return {};
}

int PrefabStorage::IndexOfUnit(const UnitTemplate& unit) const {
    return IndexIn(playerUnitPrefabs, unit);
}

int PrefabStorage::IndexOfSkill(const SkillTemplate& skill) const {
    return IndexIn(skillPrefabs, skill);
}

const PrefabStorage::Unit* PrefabStorage::UnitOf(const UnitTemplate& unit) const {
    // The cast relies on the picker having returned exactly this component type. The cache is
    // keyed by path alone, so a file must be asked for as one kind only.
    return static_cast<const Unit*>(DormantComponent(unit.asset, "unit", &PickComponent<Unit>));
}

const PrefabStorage::Skill* PrefabStorage::SkillOf(const SkillTemplate& skill) const {
    return static_cast<const Skill*>(DormantComponent(skill.asset, "skill", &PickComponent<Skill>));
}

Engine::Component* PrefabStorage::DormantComponent(const std::shared_ptr<const Engine::Template>& asset,
                                                   const char* kind, ComponentPicker pick) const {
    if (!asset) return nullptr;
    for (const Dormant& entry : dormant) {
        // An entry whose copy went away (its scene was unloaded) is built again below.
        if (entry.path == asset->path && (entry.failed || entry.component)) return entry.component.Get();
    }
    // Reached only when no usable entry exists, so this drops a stale one and keeps a single entry
    // per path.
    std::erase_if(dormant, [&asset](const Dormant& entry) { return entry.path == asset->path; });

    // Nothing may be appended to the vector while this reference is in use, since a reallocation
    // would leave it dangling.
    Dormant& entry = dormant.emplace_back(Dormant{asset->path, {}, false});
    try {
        Engine::SceneObject& copy = Engine::Instantiate(*asset, std::nullopt, std::nullopt, &DormantHolder());
        entry.component.Reset(pick(copy));
        if (!entry.component) {
            Engine::Log::Error("Template {} has no {} component on its root", asset->path, kind);
            GetWorld().DestroyImmediate(copy);
        }
    } catch (const Engine::DataError& e) {
        Engine::Log::Error("The {} template cannot be used: {}", kind, e.what());
    }
    // Covers both the missing component and the caught error. The flag makes later calls return
    // null at once, with no rebuild and no second log line.
    entry.failed = !entry.component;
    return entry.component.Get();
}

Engine::Transform& PrefabStorage::DormantHolder() const {
    if (!dormantHolder) {
        // Inactive, so the copies under it are built with their fields but never created.
        Engine::SceneObject& holder = GetWorld().CreateObject("Templates", &GetTransform());
        holder.SetActive(false);
        dormantHolder.Reset(&holder);
    }
    return dormantHolder->GetTransform();
}

}  // namespace Core
