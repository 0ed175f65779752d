/*
 * Builds the sample graphs that the reader, writer and interop tests share, prints graphs as text
 * and moves bytes to and from disk. The small helpers create records through the catalog and fill
 * them, and full, edge, empty and stars assemble them under entity and component keys. Tests
 * mostly ask for a sample through byName, which builds a new graph on each call, so no test sees
 * another's changes. The samples must stay in step with the stored fixtures and the C# program: a
 * changed value, key or insertion order here breaks the byte comparisons.
 */
#include "SaveGraphSamples.h"

#include "engine/io/Dictionary.h"
#include "engine/io/Object.h"
#include "engine/io/SaveGraphCatalog.h"

#include <fmt/format.h>

#include <bit>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>

using namespace Engine::Nrbf;
namespace Names = Engine::Nrbf::SaveClassNames;

namespace SaveGraphSamples {

namespace {

// The record arrives with each member at its starting value, so a helper that leaves one out still
// yields a complete record.
ObjectPtr make(const char* className) {
    return saveGraphCatalog().instantiate(className);
}

// The scene is a Value rather than a string so that edge() can pass null. levelStars is not set
// here; it keeps its starting value unless the caller sets it, as stars() does.
Value gameManager(int level, int index, Value scene, bool looped, int previous, bool showedTutorial) {
    auto data = make(Names::GameManagerSaveData);
    data->set("currentLevel", level)
        .set("currentLevelIndex", index)
        .set("currentSceneName", std::move(scene))
        .set("loopedOrder", looped)
        .set("previousLevelIndex", previous)
        .set("showedSecondLevelTutorial", showedTutorial);
    return data;
}

Value moneyData(int amount) {
    auto data = make(Names::MoneySystemSaveData);
    data->set("money", amount);
    return data;
}

// The lists come in as Values because null, an empty list and a filled list are three different
// cases, and the samples use each of them.
Value selection(int skill, Value units, Value bought) {
    auto data = make(Names::CurrentUnitSkillSelectionSaveData);
    data->set("skillPrefabIndex", skill)
        .set("unitPrefabIndices", std::move(units))
        .set("unitsBoughtIndices", std::move(bought));
    return data;
}

Value upgrades(Value units, Value skills) {
    auto data = make(Names::UpgradeManagerSaveData);
    data->set("unitUpgrades", std::move(units)).set("skillUpgrades", std::move(skills));
    return data;
}

// Fills the four inherited members that unit and skill upgrades have in common; the caller sets
// the members of the class itself.
void setUpgradeBase(Object& upgrade, int maxLevel, int initialCost, int costIncrease, int level) {
    upgrade.set("Upgrade+maxLevel", maxLevel)
        .set("Upgrade+initialCost", initialCost)
        .set("Upgrade+costIncreasePerLevel", costIncrease)
        .set("Upgrade+<CurrentLevel>k__BackingField", level);
}

// The upgrade may be null, which gives an entry with a type but no upgrade object.
ObjectPtr unitEntry(int type, ObjectPtr upgrade) {
    auto entry = make(Names::UnitUpgradeByType);
    entry->set("UnitType", type).set("UnitUpgrade", std::move(upgrade));
    return entry;
}

DictionaryPtr dictionary() {
    return std::make_shared<Dictionary>();
}

}  // namespace

// The ordinary case: five entities with every record class filled, one entity without components,
// and a later entity that repeats component names. Keys are written in the order they are set, so
// these statements cannot be reordered freely.
Value full() {
    auto root = dictionary();

    auto progress = dictionary();
    progress->set("Core.GameManager", gameManager(3, 2, "Level3", false, 1, true));
    progress->set("Core.MoneySystem", moneyData(1250));
    root->set("0c5e6f0a-7d1b-4c1e-9a55-3f2b8e41d7a2", progress);

    auto roster = dictionary();
    roster->set("Core.CurrentUnitSkillSelection", selection(1, IntList{{2, 0}}, IntList{{0, 1, 2, 3, 4}}));
    root->set("9b2d4c61-0e3f-4a8b-b7d5-12c4e6f8a9b0", roster);

    ObjectList units{Names::UnitUpgradeByType, {}};
    for (int i = 0; i < 6; ++i) {
        auto upgrade = make(Names::UnitUpgrade);
        // The product is computed in float and compared by its bits, so a decimal literal in its
        // place might differ in the last bit. For i = 5 the entry gets 0.05f * 6, an initial cost
        // of 350 and level 5 % 3 = 2.
        upgrade->set("statIncreasePerLevel", 0.05f * static_cast<float>(i + 1)).set("spawnCostDecreasePerLevel", 0.5f);
        setUpgradeBase(*upgrade, 5, 100 + 50 * i, 25, i % 3);
        units.items.push_back(unitEntry(i, upgrade));
    }
    ObjectList skills{Names::SkillUpgradeByType, {}};
    for (int i = 0; i < 3; ++i) {
        auto upgrade = make(Names::SkillUpgrade);
        upgrade->set("statIncreasePerLevel", 0.1f * static_cast<float>(i + 1));
        // For i = 2 this gives an initial cost of 600 and level 2, below the maximum of 3.
        setUpgradeBase(*upgrade, 3, 400 + 100 * i, 150, i);
        auto entry = make(Names::SkillUpgradeByType);
        entry->set("SkillType", i).set("SkillUpgrade", upgrade);
        skills.items.push_back(entry);
    }
    auto upgradeState = dictionary();
    upgradeState->set("Core.Upgrades.UpgradeManager", upgrades(units, skills));
    root->set("5a7e9c1b-3d5f-4e7a-8c9b-0d1e2f3a4b5c", upgradeState);

    root->set("e4f5a6b7-c8d9-4e0f-a1b2-c3d4e5f6a7b8", dictionary());

    auto later = dictionary();
    later->set("Core.MoneySystem", moneyData(7));
    // Present but empty lists, in contrast to the null lists in edge().
    later->set("Core.CurrentUnitSkillSelection", selection(0, IntList{}, IntList{}));
    root->set("f0e1d2c3-b4a5-4968-8776-655443322110", later);
    return root;
}

// Collects the unusual values that ordinary play data would not exercise: nulls at several levels,
// long runs of nulls, extreme integers and a long key outside ASCII.
Value edge() {
    auto root = dictionary();
    // The entity itself is null, which is different from an entity with an empty dictionary.
    root->set("a", nullptr);

    ObjectList units{Names::UnitUpgradeByType, {unitEntry(4, nullptr)}};
    // Resizing adds 299 null pointers behind the single entry, which itself has no upgrade. A run
    // that long does not fit a one-byte count, so it needs the wider form of the null record.
    units.items.resize(300);
    auto b = dictionary();
    b->set("Core.GameManager", gameManager(0, 0, nullptr, true, -1, false));
    b->set("Core.Upgrades.UpgradeManager", upgrades(units, nullptr));
    root->set("b", b);

    // Pairs a negative index and a missing list with the largest and smallest int32, then adds
    // upgrade lists that exist but hold nothing.
    auto c = dictionary();
    c->set("Core.CurrentUnitSkillSelection",
           selection(-5, nullptr,
                     IntList{{std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min(), 0}}));
    c->set("Core.Upgrades.UpgradeManager",
           upgrades(ObjectList{Names::UnitUpgradeByType, {}}, ObjectList{Names::SkillUpgradeByType, {}}));
    root->set("c", c);

    // The key mixes two-byte and three-byte UTF-8 characters. It has 162 characters but 165 bytes,
    // and the length prefix counts bytes: 165 is above 127, so it takes two bytes, 0xA5 and 0x01.
    root->set("Schl\xc3\xbcssel \xe2\x9c\x93 " + std::string(150, 'x'), dictionary());
    return root;
}

Value empty() {
    return dictionary();
}

Value stars() {
    auto root = dictionary();
    auto progress = dictionary();
    auto game = gameManager(5, 4, "Level5", false, 3, true);
    // Changes the record that the value points to, so it has to come before the value is moved
    // into the dictionary.
    game.asObject().set("levelStars", IntList{{3, 1, 2, 3}});
    progress->set("Core.GameManager", std::move(game));
    progress->set("Core.MoneySystem", moneyData(400));
    root->set("12601ef9-ad65-47fc-8826-50f0c0903aa4", progress);
    return root;
}

Value byName(const std::string& name) {
    if (name == "full") return full();
    if (name == "edge") return edge();
    if (name == "empty") return empty();
    if (name == "stars") return stars();
    // An unknown name throws, so a misspelt sample cannot pass as an empty graph.
    throw std::invalid_argument("no sample " + name);
}

// Walks the graph recursively and keeps the stored order of entries and members. The interop tests
// compare this text with the output of the C# program, so the format is a contract and not just a
// debugging aid.
std::string dump(const Value& value) {
    switch (value.kind()) {
    case ValueKind::Null: return "null";
    case ValueKind::Int32: return std::to_string(value.asInt32());
    // Prints the bits instead of a decimal: 0.5 becomes f:3f000000. Two programs cannot then
    // disagree over rounding, and 0.0 and -0.0 stay distinct.
    case ValueKind::Single: return fmt::format("f:{:08x}", std::bit_cast<std::uint32_t>(value.asSingle()));
    case ValueKind::Boolean: return value.asBoolean() ? "true" : "false";
    case ValueKind::String: return "\"" + value.asString() + "\"";
    case ValueKind::IntList: return fmt::format("[{}]", fmt::join(value.asIntList().items, ","));
    case ValueKind::ObjectList: {
        std::vector<std::string> items;
        // Wrapping a null item gives a null value, so empty slots print as "null" and keep their
        // place in the list.
        for (const ObjectPtr& item : value.asObjectList().items) items.push_back(dump(Value(item)));
        return fmt::format("list({})[{}]", value.asObjectList().elementClass, fmt::join(items, ","));
    }
    case ValueKind::Dictionary: {
        std::vector<std::string> entries;
        for (const auto& [key, item] : value.asDictionary().entries())
            entries.push_back("\"" + key + "\":" + dump(item));
        // Doubled braces are literal in a format string, so this prints one pair of braces around
        // the entries.
        return fmt::format("{{{}}}", fmt::join(entries, ","));
    }
    case ValueKind::Object: {
        std::vector<std::string> members;
        for (const Member& member : value.asObject().members())
            members.push_back(member.name + "=" + dump(member.value));
        return fmt::format("{}({})", value.asObject().className(), fmt::join(members, ","));
    }
    }
    // Reached only if the kind matches none of the cases; it gives every path a return value.
    return "?";
}

// The source folder is fixed when the tests are built, so fixtures are found whatever the working
// directory is.
std::filesystem::path fixture(const std::string& name) {
    return std::filesystem::path(SIEGEDROP_SOURCE_DIR) / "tests" / "fixtures" / "nrbf" / name;
}

std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as they are; text mode may translate line endings on some
    // platforms.
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot open " + path.string());
    // Reads from the current position to the end of the stream, so an empty file gives an empty
    // vector and not an error.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // One check covers both steps: if the file could not be opened, the write leaves the stream in
    // a failed state too.
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace SaveGraphSamples
