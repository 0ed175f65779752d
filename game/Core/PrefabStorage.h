#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "game/Core/Damageables/Units/UnitType.h"
#include "game/Utils/Singleton.h"

namespace Core::Damageables::Units {
class Unit;
}
namespace Core::Skills {
class Skill;
}

namespace Core {

using UnitTemplate = Engine::TemplateRef<Damageables::Units::Unit>;
using SkillTemplate = Engine::TemplateRef<Skills::Skill>;

// Two references name the same template when they name the same file (an asset read again
// after the cache was cleared is still the same template).
template <class T>
bool SameTemplate(const Engine::TemplateRef<T>& a, const Engine::TemplateRef<T>& b) {
    if (a.asset == b.asset) return true;
    return a.asset && b.asset && a.asset->path == b.asset->path;
}

// The catalogue of everything the player can own: the unit and skill templates in shop
// order. The roster saves positions in these lists, so the order is the saved identity of
// every template: append new entries, never reorder or remove.
//
// A template is only data; UnitOf and SkillOf answer what its component holds (price, type,
// spawn cost, level, ...) from a dormant copy kept under this service, built once per file
// and never created, so it takes no part in play.
class PrefabStorage : public Utils::Singleton<PrefabStorage> {
    SIEGEDROP_COMPONENT("Core.PrefabStorage")

public:
    using Unit = Damageables::Units::Unit;
    using Skill = Skills::Skill;

    const UnitTemplate& DefaultUnit() const { return defaultUnit; }
    const std::vector<UnitTemplate>& PlayerUnitPrefabs() const { return playerUnitPrefabs; }
    const std::vector<SkillTemplate>& SkillPrefabs() const { return skillPrefabs; }

    // The first catalogue unit of the type; empty (and an error in the log) when the catalogue
    // has none, which is a configuration error.
    UnitTemplate GetUnitByType(Damageables::Units::UnitType unitType) const;
    // Positions in the catalogue lists; -1 when the template is not listed.
    int IndexOfUnit(const UnitTemplate& unit) const;
    int IndexOfSkill(const SkillTemplate& skill) const;

    // The template's component as written in its file; null (and an error in the log, once)
    // for an empty reference or a file that cannot be built or lacks the component.
    const Unit* UnitOf(const UnitTemplate& unit) const;
    const Skill* SkillOf(const SkillTemplate& skill) const;

    // Something to drop and a skill to fire: an empty catalogue would leave the player nothing.
    void CheckAfterRead(Engine::ReadPlace& where) const override;
    // DataError naming the services file when the world's services hold no catalogue.
    static void CheckPresentIn(Engine::World& world, const std::string& servicesFile);

    void VisitFields(Engine::FieldVisitor& v) override {
        Singleton::VisitFields(v);
        v("defaultUnit", defaultUnit);
        v("playerUnitPrefabs", playerUnitPrefabs);
        v("skillPrefabs", skillPrefabs);
    }

private:
    struct Dormant {
        std::string path;
        Engine::Ref<Engine::Component> component;
        bool failed = false;  // the file could not be used; reported once
    };

    using ComponentPicker = Engine::Component* (*)(Engine::SceneObject&);
    Engine::Component* DormantComponent(const std::shared_ptr<const Engine::Template>& asset, const char* kind,
                                        ComponentPicker pick) const;
    Engine::Transform& DormantHolder() const;

    UnitTemplate defaultUnit;
    std::vector<UnitTemplate> playerUnitPrefabs;
    std::vector<SkillTemplate> skillPrefabs;

    mutable Engine::Ref<Engine::SceneObject> dormantHolder;
    mutable std::vector<Dormant> dormant;
};

}  // namespace Core
