/*
 * Checks that the writer turns sample graphs into exactly the bytes stored in the fixtures, and
 * that it refuses graphs that do not match the save classes. Byte comparisons go through
 * firstDifference, which returns empty text for equal input, so tests compare its result with "".
 * The last test pins the collection sizes on their own, apart from any stream.
 */
#include "SaveGraphSamples.h"

#include "engine/io/CollectionSizes.h"
#include "engine/io/Dictionary.h"
#include "engine/io/NrbfError.h"
#include "engine/io/NrbfWriter.h"
#include "engine/io/Object.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>

using namespace Engine::Nrbf;

namespace {

// Where two byte strings first differ, with the bytes around it, or empty when equal.
std::string firstDifference(const std::vector<std::uint8_t>& expected, const std::vector<std::uint8_t>& actual) {
    // Finds the first differing position within the shared length. If one string is a prefix of
    // the other, such as 10 bytes against 12, the loop ends at 10 and the unequal sizes still make
    // it a difference.
    const std::size_t common = std::min(expected.size(), actual.size());
    std::size_t at = 0;
    while (at < common && expected[at] == actual[at]) ++at;
    if (at == common && expected.size() == actual.size()) return {};
    auto around = [at](const std::vector<std::uint8_t>& bytes) {
        // The window runs from 8 bytes before the difference to 16 bytes from it, cut to the data:
        // at byte 20 it shows 12 to 35. Near the start it begins at 0, because the unsigned
        // subtraction would wrap around.
        const std::size_t from = at < 8 ? 0 : at - 8;
        const std::size_t to = std::min(bytes.size(), at + 16);
        return fmt::format(
            "{:02x}", fmt::join(bytes.begin() + static_cast<long>(from), bytes.begin() + static_cast<long>(to), " "));
    };
    return fmt::format("sizes {} vs {}, first difference at byte {}\n expected: {}\n actual:   {}", expected.size(),
                       actual.size(), at, around(expected), around(actual));
}

// Takes ints so that a list can mix hex numbers and characters; each is narrowed to one byte.
std::vector<std::uint8_t> bytesOf(std::initializer_list<int> values) {
    std::vector<std::uint8_t> bytes;
    for (int v : values) bytes.push_back(static_cast<std::uint8_t>(v));
    return bytes;
}

}  // namespace

// The fixtures were written by Mono's BinaryFormatter from the same graphs (SaveInterop.cs);
// a writer that follows the serializer's rules reproduces them byte for byte.
TEST(NrbfWriter, ReproducesBinaryFormatterBytes) {
    for (const std::string sample : {"full", "edge", "empty", "stars"}) {
        SCOPED_TRACE(sample);
        const auto expected = SaveGraphSamples::readFile(SaveGraphSamples::fixture("mono-" + sample + ".nrbf"));
        const auto actual = NrbfWriter().write(SaveGraphSamples::byName(sample));
        // Comparing the report with "" prints the place of the mismatch instead of two whole byte
        // vectors.
        EXPECT_EQ(firstDifference(expected, actual), "");
    }
}

TEST(NrbfWriter, ReproducesBytesUnderAnotherLibraryName) {
    const auto expected = SaveGraphSamples::readFile(SaveGraphSamples::fixture("mono-full-otherbuild.nrbf"));
    WriteOptions options;
    // The full assembly name must match the fixture's character for character, since the string is
    // part of the stream.
    options.libraryName = "OtherBuild, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    EXPECT_EQ(firstDifference(expected, NrbfWriter(options).write(SaveGraphSamples::full())), "");
}

TEST(NrbfWriter, WritesAnEmptyDictionaryWithThreeMembers) {
    const auto bytes = NrbfWriter().write(std::make_shared<Dictionary>());
    // Member names are stored as plain characters, so a text search over the bytes can tell
    // whether a member was described.
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("HashSize"), std::string::npos);
    EXPECT_EQ(text.find("KeyValuePairs"), std::string::npos);
    // Version 0, comparer reference 2, HashSize 0, then the comparer record and the end.
    const auto tail = bytesOf({0x03, 0x00, 0x00, 0x00, 0x07, 'V', 'e', 'r', 's', 'i', 'o', 'n'});
    // Looks for the member count 3 as four little-endian bytes, directly followed by the length 7
    // and the name "Version".
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), tail.begin(), tail.end()), bytes.end());
    EXPECT_EQ(bytes.back(), 0x0B);
}

TEST(NrbfWriter, RefusesGraphsThatDoNotFitTheSaveClasses) {
    auto wrongKind = saveGraphCatalog().instantiate(SaveClassNames::MoneySystemSaveData);
    // Setting a string where an int32 belongs is accepted here; the mismatch has to come out when
    // the graph is written.
    wrongKind->set("money", "lots");
    // These two are built directly, because instantiate refuses names outside the catalog and
    // would fill in the members that the third case needs to be absent.
    auto unknown = std::make_shared<Object>("Core.Cheats+SaveData", std::vector<Member>{{"gold", 1}});
    auto missing = std::make_shared<Object>(SaveClassNames::MoneySystemSaveData, std::vector<Member>{});
    auto wrongElement = saveGraphCatalog().instantiate(SaveClassNames::UpgradeManagerSaveData);
    // The list is empty, so only its declared element class can give it away.
    wrongElement->set("unitUpgrades", ObjectList{SaveClassNames::SkillUpgradeByType, {}});

    const std::vector<std::pair<const char*, Value>> cases{
        {"must be an int32, found a string", wrongKind},
        {"is not a save class", unknown},
        {"has 0 members", missing},
        {"must be a list of Core.Upgrades.UnitUpgradeByType", wrongElement},
    };
    for (const auto& [message, object] : cases) {
        // Each object sits where a component record belongs, inside an entity inside the root, so
        // the outer shape is sound and the error comes from the object.
        auto root = std::make_shared<Dictionary>();
        auto entity = std::make_shared<Dictionary>();
        entity->set("Core.X", object);
        root->set("id", entity);
        try {
            NrbfWriter().write(root);
            // This failure does not end the test, so the remaining cases still run.
            ADD_FAILURE() << "no error for: " << message;
        } catch (const NrbfError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
    // Here the outer shape is wrong: a number stands where an entity belongs, and then a number
    // stands as the root itself.
    auto bare = std::make_shared<Dictionary>();
    bare->set("score", 5);
    EXPECT_THROW(NrbfWriter().write(bare), NrbfError);
    EXPECT_THROW(NrbfWriter().write(Value(5)), NrbfError);
}

TEST(CollectionSizes, FollowTheStandardGrowth) {
    // Counts sit on both sides of each step. When a table is full its size doubles and moves up to
    // a prime: 3 holds three pairs, the fourth needs at least 6 and gets 7, and the eighth needs
    // at least 14 and gets 17.
    const std::vector<std::pair<std::size_t, std::int32_t>> hashSizes{
        {0, 0},       {1, 3},        {3, 3},         {4, 7},         {7, 7},          {8, 17},     {17, 17},
        {18, 37},     {38, 89},      {90, 197},      {198, 431},     {432, 919},      {920, 1931}, {1932, 4049},
        {4050, 8419}, {8420, 17519}, {17520, 36353}, {40000, 75431}, {200000, 324449}};
    for (const auto& [count, size] : hashSizes) EXPECT_EQ(dictionaryHashSize(count), size) << count;
    // A list allocates nothing while empty, starts at 4 and then doubles: 300 items pass 256 and
    // end at 512.
    EXPECT_EQ(listCapacity(0), 0u);
    EXPECT_EQ(listCapacity(1), 4u);
    EXPECT_EQ(listCapacity(4), 4u);
    EXPECT_EQ(listCapacity(5), 8u);
    EXPECT_EQ(listCapacity(300), 512u);
}
