/*
 * Tests the in-memory graph without any stream: the catalog that creates records, the objects and
 * dictionaries that hold values, the comparison of values, and the shortening of type names.
 * Several expectations use the full error text, so rewording a message in the model means changing
 * it here as well. errorOf runs an action and returns that text.
 */
#include "engine/io/Dictionary.h"
#include "engine/io/NrbfError.h"
#include "engine/io/Object.h"
#include "engine/io/SaveGraphCatalog.h"
#include "engine/io/TypeNames.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace Engine::Nrbf;

namespace {

// Returns a fixed text when nothing is thrown, so a missing error shows up as a plain text
// mismatch.
std::string errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const NrbfError& error) {
        return error.what();
    }
    return "(no error)";
}

}  // namespace

TEST(ClassCatalog, InstantiatesSaveClassesWithTheirMembersInOrder) {
    const auto upgrade = saveGraphCatalog().instantiate(SaveClassNames::SkillUpgrade);
    std::vector<std::string> names;
    for (const Member& member : upgrade->members()) names.push_back(member.name);
    // The class's own member comes first and the inherited ones follow with the "Upgrade+" prefix.
    // The vectors are compared in order, so a reordered catalog entry fails here.
    EXPECT_EQ(names,
              (std::vector<std::string>{"statIncreasePerLevel", "Upgrade+maxLevel", "Upgrade+initialCost",
                                        "Upgrade+costIncreasePerLevel", "Upgrade+<CurrentLevel>k__BackingField"}));
    // A fresh record already has a value for each member: a float starts at zero, while a list
    // member starts as null and not as an empty list.
    EXPECT_EQ(upgrade->getSingle("statIncreasePerLevel"), 0.0f);
    const auto selection = saveGraphCatalog().instantiate(SaveClassNames::CurrentUnitSkillSelectionSaveData);
    EXPECT_TRUE(selection->get("unitPrefabIndices").isNull());
    EXPECT_NE(errorOf([] { saveGraphCatalog().instantiate("Core.Shop"); }).find("'Core.Shop' is not a save class"),
              std::string::npos);
    // The catalog does know UnitType, but as an enumeration, so it is refused with a different
    // message than an unknown name.
    EXPECT_NE(errorOf([] { saveGraphCatalog().instantiate(SaveClassNames::UnitType); }).find("enumeration"),
              std::string::npos);
}

TEST(Object, NamesTheClassAndMemberInItsErrors) {
    auto money = saveGraphCatalog().instantiate(SaveClassNames::MoneySystemSaveData);
    money->set("money", 40);
    EXPECT_EQ(money->getInt32("money"), 40);
    EXPECT_EQ(errorOf([&] { money->getString("money"); }), "Core.MoneySystem+SaveData.money is an int32, not a string");
    // set never adds members: an unknown name is an error for writing just as for reading.
    EXPECT_EQ(errorOf([&] { money->set("gold", 1); }), "Core.MoneySystem+SaveData has no member 'gold'");
    EXPECT_EQ(errorOf([&] { money->get("gold"); }), "Core.MoneySystem+SaveData has no member 'gold'");
}

TEST(Dictionary, KeepsFirstInsertionOrderWhenAValueIsReplaced) {
    Dictionary dictionary;
    // The second "b" replaces the value 1 with 3 in place, so the size stays 2 and "b" is still
    // ahead of "a".
    dictionary.set("b", 1).set("a", 2).set("b", 3);
    ASSERT_EQ(dictionary.size(), 2u);
    EXPECT_EQ(dictionary.entries()[0].first, "b");
    EXPECT_EQ(dictionary.at("b").asInt32(), 3);
    // find reports an absent key with a null pointer, while at throws; callers choose by whether
    // the key may be missing.
    EXPECT_EQ(dictionary.find("c"), nullptr);
    EXPECT_EQ(errorOf([&] { dictionary.at("c"); }), "the dictionary has no key 'c'");
}

TEST(Value, ComparesGraphsByContent) {
    auto first = saveGraphCatalog().instantiate(SaveClassNames::MoneySystemSaveData);
    auto second = saveGraphCatalog().instantiate(SaveClassNames::MoneySystemSaveData);
    // The two values hold different objects, so comparing pointers would say they differ; equality
    // has to look at the members.
    EXPECT_TRUE(Value(first) == Value(second));
    second->set("money", 1);
    EXPECT_FALSE(Value(first) == Value(second));
    // An empty pointer turns into a null value, so code can wrap list items without checking them
    // first.
    EXPECT_TRUE(Value(ObjectPtr{}).isNull());
    // Floats compare by their bits: a NaN read from a file equals itself after a round trip.
    EXPECT_TRUE(Value(std::numeric_limits<float>::quiet_NaN()) == Value(std::numeric_limits<float>::quiet_NaN()));
    // As floats these two are equal, but their sign bits differ, and treating them as equal would
    // hide a changed byte in a file.
    EXPECT_FALSE(Value(0.0f) == Value(-0.0f));
    // Reading a value as another kind throws; 2.5 is not cut down to 2.
    EXPECT_EQ(errorOf([] { Value(2.5f).asInt32(); }), "expected an int32, found a float");
}

TEST(TypeNames, DropsAssemblyNamesFromGenericArguments) {
    // Inside an argument the text from the first comma to its closing bracket is dropped, while
    // the comma between two arguments stays. Nested generics need this at each level. In the last
    // case the brackets never close: the assembly part still goes and no brackets are added.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Core.MoneySystem+SaveData", "Core.MoneySystem+SaveData"},
        {TypeNames::dictionary(), "System.Collections.Generic.Dictionary`2[[System.String],[System.Object]]"},
        {TypeNames::keyValuePair() + "[]",
         "System.Collections.Generic.KeyValuePair`2[[System.String],[System.Object]][]"},
        {TypeNames::objectList("Core.Upgrades.UnitUpgradeByType", TypeNames::DefaultLibrary),
         "System.Collections.Generic.List`1[[Core.Upgrades.UnitUpgradeByType]]"},
        {"System.Collections.Generic.List`1[[System.Collections.Generic.List`1[[System.Int32, System.Private.CoreLib, "
         "Version=8.0.0.0]], System.Private.CoreLib, Version=8.0.0.0]]",
         "System.Collections.Generic.List`1[[System.Collections.Generic.List`1[[System.Int32]]]]"},
        {"Broken`1[[Core.X, Lib", "Broken`1[[Core.X"},
    };
    for (const auto& [written, plain] : cases) EXPECT_EQ(TypeNames::withoutAssemblies(written), plain);
}
