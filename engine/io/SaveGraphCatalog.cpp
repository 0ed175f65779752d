/*
 * Builds the table of save classes that describes the name, kind and order of each member, and
 * shares one instance of it. Members that hold lists, objects or enums name the other type by its
 * full class name, so entries link by string and may mention a class added further down. The order
 * of the members matters, because it is the order of the class in the file.
 */
#include "engine/io/SaveGraphCatalog.h"

namespace Engine::Nrbf {

namespace {

ClassCatalog makeSaveGraphCatalog() {
    namespace N = SaveClassNames;
    using K = MemberKind;
    const std::vector<MemberShape> upgradeBase{
        {"Upgrade+maxLevel", K::Int32, ""},
        {"Upgrade+initialCost", K::Int32, ""},
        {"Upgrade+costIncreasePerLevel", K::Int32, ""},
        {"Upgrade+<CurrentLevel>k__BackingField", K::Int32, ""},
    };
    std::vector<MemberShape> unitUpgrade{{"statIncreasePerLevel", K::Single, ""},
                                         {"spawnCostDecreasePerLevel", K::Single, ""}};
    // The inherited members follow the class's own. That gives UnitUpgrade six members, two of its
    // own and then four from the base, and SkillUpgrade five.
    unitUpgrade.insert(unitUpgrade.end(), upgradeBase.begin(), upgradeBase.end());
    std::vector<MemberShape> skillUpgrade{{"statIncreasePerLevel", K::Single, ""}};
    skillUpgrade.insert(skillUpgrade.end(), upgradeBase.begin(), upgradeBase.end());

    ClassCatalog catalog;
    catalog.addClass(N::GameManagerSaveData, {{"currentLevel", K::Int32, ""},
                                              {"currentLevelIndex", K::Int32, ""},
                                              {"currentSceneName", K::String, ""},
                                              {"loopedOrder", K::Boolean, ""},
                                              {"previousLevelIndex", K::Int32, ""},
                                              {"showedSecondLevelTutorial", K::Boolean, ""},
                                              {"levelStars", K::IntList, "", true}});
    catalog.addClass(N::MoneySystemSaveData, {{"money", K::Int32, ""}});
    catalog.addClass(N::CurrentUnitSkillSelectionSaveData, {{"skillPrefabIndex", K::Int32, ""},
                                                            {"unitPrefabIndices", K::IntList, ""},
                                                            {"unitsBoughtIndices", K::IntList, ""}});
    // For an object list the third field names the class of the elements, not of the list.
    catalog.addClass(N::UpgradeManagerSaveData, {{"unitUpgrades", K::ObjectList, N::UnitUpgradeByType},
                                                 {"skillUpgrades", K::ObjectList, N::SkillUpgradeByType}});
    catalog.addClass(N::UnitUpgradeByType,
                     {{"UnitType", K::Enum, N::UnitType}, {"UnitUpgrade", K::Object, N::UnitUpgrade}});
    catalog.addClass(N::SkillUpgradeByType,
                     {{"SkillType", K::Enum, N::SkillType}, {"SkillUpgrade", K::Object, N::SkillUpgrade}});
    catalog.addClass(N::UnitUpgrade, std::move(unitUpgrade));
    catalog.addClass(N::SkillUpgrade, std::move(skillUpgrade));
    // Enums have no members to describe, so their names alone are registered for the Enum members
    // above.
    catalog.addEnum(N::UnitType);
    catalog.addEnum(N::SkillType);
    return catalog;
}

}  // namespace

const ClassCatalog& saveGraphCatalog() {
    // Built on the first call, and the language makes that initialization safe across threads. The
    // instance lives until the program ends, so NrbfWriter can keep a reference to it.
    static const ClassCatalog catalog = makeSaveGraphCatalog();
    return catalog;
}

}  // namespace Engine::Nrbf
