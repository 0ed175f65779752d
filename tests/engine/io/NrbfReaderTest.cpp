/*
 * Checks the reader on fixture files, on our writer's output and on small hand-made streams with
 * one thing wrong. The helpers build such a stream in layers: header and classRecord write raw
 * records, rootWithPair wraps them into a dictionary with fixed object ids, and a Writes callback
 * supplies the key and value under test. errorOf turns the outcome into text that the cases search
 * for a message. The last tests cut or alter a real file at every byte, where the reader must
 * either throw NrbfError or, for altered bytes, return a graph that survives another round trip.
 */
#include "SaveGraphSamples.h"

#include "engine/io/ByteWriter.h"
#include "engine/io/Dictionary.h"
#include "engine/io/NrbfError.h"
#include "engine/io/NrbfReader.h"
#include "engine/io/NrbfWriter.h"
#include "engine/io/Object.h"
#include "engine/io/TypeNames.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Engine::Nrbf;

namespace {

// Success gives a fixed text, so a case that expected an error fails its search and prints that
// text. Exceptions of other types pass through and fail the test.
std::string errorOf(const std::vector<std::uint8_t>& bytes, ReadLimits limits = {}) {
    try {
        NrbfReader(limits).read(bytes);
    } catch (const NrbfError& error) {
        return error.what();
    }
    return "(no error)";
}

// Hand-made streams: a root dictionary with one pair whose key and value the case writes.
struct TypeSpec {
    // This code decides which other fields classRecord writes: 0 and 7 take the primitive code, 3
    // and 4 take the class name, and the rest take neither.
    std::uint8_t type;
    std::uint8_t primitive = 0;
    std::string className{};
};

// The defaults give a header the reader accepts. Passing major 2 yields the "unsupported format
// version 2.0" case.
void header(ByteWriter& out, std::int32_t rootId = 1, std::int32_t major = 1) {
    out.byte(0x00);
    out.int32(rootId);
    out.int32(-1);
    out.int32(major);
    out.int32(0);
}

// Writes the class description only; the caller must write the member values straight after it, in
// the same order. One libraryId serves both the class and its type 4 members. For {{"money", {0,
// 8}}} with record 0x05 and library 6 this gives the count 1, "money", type 0, primitive 8, then
// 6.
void classRecord(ByteWriter& out, std::uint8_t record, std::int32_t id, const std::string& name,
                 const std::vector<std::pair<std::string, TypeSpec>>& members, std::int32_t libraryId = 0) {
    out.byte(record);
    out.int32(id);
    out.string(name);
    out.int32(static_cast<std::int32_t>(members.size()));
    // The format keeps names, type codes and extra type details in three separate runs, so one
    // loop per member would produce a different layout.
    for (const auto& member : members) out.string(member.first);
    for (const auto& member : members) out.byte(member.second.type);
    for (const auto& member : members) {
        const TypeSpec& type = member.second;
        if (type.type == 0 || type.type == 7) out.byte(type.primitive);
        if (type.type == 3 || type.type == 4) out.string(type.className);
        if (type.type == 4) out.int32(libraryId);
    }
    // Only a 0x05 record names the library of the class itself; for 0x04 a trailing id would be
    // read as the first member value.
    if (record == 0x05) out.int32(libraryId);
}

using Writes = std::function<void(ByteWriter&)>;

// Ids 1, 2, 3 and -4 are taken here, so callbacks must use others. pairCount goes out as the array
// length, but at most one pair is written, so -1 or a huge length tests the check on the length
// itself.
std::vector<std::uint8_t> rootWithPair(const Writes& keyAndValue, std::int32_t pairCount = 1,
                                       std::int32_t hashSize = 3) {
    ByteWriter out;
    header(out);
    classRecord(out, 0x04, 1, TypeNames::dictionary(),
                {{"Version", {0, 8}},
                 {"Comparer", {3, 0, TypeNames::comparer()}},
                 {"HashSize", {0, 8}},
                 {"KeyValuePairs", {3, 0, TypeNames::keyValuePair() + "[]"}}});
    // The root's member values, in declared order: Version 1, a reference to the comparer as
    // object 2, HashSize, and a reference to the pair array as object 3. Both references point
    // forward to records written below.
    out.int32(1);
    out.byte(0x09);
    out.int32(2);
    out.int32(hashSize);
    out.byte(0x09);
    out.int32(3);
    classRecord(out, 0x04, 2, TypeNames::comparer(), {});
    // The pair array: object 3, one dimension, pairCount elements of the key-value class. Its
    // elements must follow at once.
    out.byte(0x07);
    out.int32(3);
    out.byte(0);
    out.int32(1);
    out.int32(pairCount);
    out.byte(3);
    out.string(TypeNames::keyValuePair());
    if (pairCount > 0) {
        // The pair is written inline as the array's element, so the callback's bytes are read as
        // its key and then its value.
        classRecord(out, 0x04, -4, TypeNames::keyValuePair(), {{"key", {1}}, {"value", {2}}});
        keyAndValue(out);
    }
    out.byte(0x0B);
    return out.take();
}

// The key is the string "k" under id 5, so the value that follows must not define another object
// 5. The value writer is captured by copy because it runs after this function has returned.
Writes keyThen(const Writes& value) {
    return [value](ByteWriter& out) {
        out.byte(0x06);
        out.int32(5);
        out.string("k");
        value(out);
    };
}

Writes bytes(std::vector<std::uint8_t> raw) {
    return [raw](ByteWriter& out) {
        for (std::uint8_t b : raw) out.byte(b);
    };
}

Writes reference(std::int32_t id) {
    return [id](ByteWriter& out) {
        out.byte(0x09);
        out.int32(id);
    };
}

// A value that is `depth` objects nested inline, each a one-member class of unknown kind.
Writes nestedInline(int depth) {
    // Library 6 and class 7 are described once, then each 0x01 record reuses description 7 under a
    // new id. Depth 3 writes objects 7, 8, 9 and 10, each as the "inner" value of the one before,
    // and a null closes the innermost.
    return [depth](ByteWriter& out) {
        out.byte(0x0C);
        out.int32(6);
        out.string("Deep");
        classRecord(out, 0x05, 7, "Core.Nest", {{"inner", {2}}}, 6);
        for (int i = 0; i < depth; ++i) {
            out.byte(0x01);
            out.int32(8 + i);
            out.int32(7);
        }
        out.byte(0x0A);
    };
}

// A UnitUpgradeByType whose UnitUpgrade member is the object itself.
Writes selfReferencingUpgrade() {
    return [](ByteWriter& out) {
        out.byte(0x0C);
        out.int32(6);
        out.string("Any");
        classRecord(out, 0x05, 9, "Core.Upgrades.UnitUpgradeByType",
                    {{"UnitType", {4, 0, "Core.Damageables.Units.UnitType"}},
                     {"UnitUpgrade", {4, 0, "Core.Upgrades.UnitUpgrade"}}},
                    6);
        // The first member value is the enumeration, itself an inline object holding the number 2.
        // The second is a reference to 9, the object still being read.
        classRecord(out, 0x05, -10, "Core.Damageables.Units.UnitType", {{"value__", {0, 8}}}, 6);
        out.int32(2);
        out.byte(0x09);
        out.int32(9);
    };
}

}  // namespace

TEST(NrbfReader, ReadsFilesWrittenByBinaryFormatter) {
    for (const std::string sample : {"full", "edge", "empty", "stars"}) {
        SCOPED_TRACE(sample);
        const Value read =
            NrbfReader().read(SaveGraphSamples::readFile(SaveGraphSamples::fixture("mono-" + sample + ".nrbf")));
        // The dump comparison shows readable text when a graph differs; the equality check below
        // tests the graph comparison itself.
        EXPECT_EQ(SaveGraphSamples::dump(read), SaveGraphSamples::dump(SaveGraphSamples::byName(sample)));
        EXPECT_TRUE(read == SaveGraphSamples::byName(sample));
    }
}

// Files written before the stars were kept lack that member of the game manager's record:
// they read as the same graphs with no stars known, and write back in today's form.
TEST(NrbfReader, ReadsFilesFromBeforeTheStarsWereKept) {
    // "stars" has no place in this list, because its graph sets the very member these files lack.
    // "full-otherbuild" differs from "full" only in the file name, so it shares that sample.
    for (const std::string sample : {"full", "edge", "empty", "full-otherbuild"}) {
        SCOPED_TRACE(sample);
        const Value read = NrbfReader().read(
            SaveGraphSamples::readFile(SaveGraphSamples::fixture("mono-" + sample + "-before-stars.nrbf")));
        const Value expected = SaveGraphSamples::byName(sample == "full-otherbuild" ? "full" : sample);
        EXPECT_EQ(SaveGraphSamples::dump(read), SaveGraphSamples::dump(expected));
        EXPECT_TRUE(read == expected);
    }
}

TEST(NrbfReader, MatchesClassesWhateverLibraryTheyCarry) {
    const Value read =
        NrbfReader().read(SaveGraphSamples::readFile(SaveGraphSamples::fixture("mono-full-otherbuild.nrbf")));
    EXPECT_TRUE(read == SaveGraphSamples::full());
    // The path goes from entity id to component name to the record, and the getters also check the
    // kind of each member.
    const Object& progress =
        read.asDictionary().at("0c5e6f0a-7d1b-4c1e-9a55-3f2b8e41d7a2").asDictionary().at("Core.GameManager").asObject();
    EXPECT_EQ(progress.getString("currentSceneName"), "Level3");
    EXPECT_EQ(progress.getInt32("currentLevel"), 3);
    EXPECT_TRUE(progress.getBoolean("showedSecondLevelTutorial"));
}

// Our writer's references all point forward (objects are written after the slot that refers
// to them), so reading our own files exercises forward resolution throughout.
TEST(NrbfReader, RoundTripsSaveGraphs) {
    for (const std::string sample : {"full", "edge", "empty"}) {
        SCOPED_TRACE(sample);
        const Value graph = SaveGraphSamples::byName(sample);
        const auto bytes = NrbfWriter().write(graph);
        const Value read = NrbfReader().read(bytes);
        EXPECT_TRUE(read == graph) << SaveGraphSamples::dump(read);
        // Writing the graph that was read must give the same bytes, which catches a lost order of
        // keys or members that a content comparison might not show.
        EXPECT_EQ(NrbfWriter().write(read), bytes);
    }
}

TEST(NrbfReader, ReadsGraphsDeeperThanTheSaveButWithinLimits) {
    Value nested = std::make_shared<Dictionary>();
    // Twenty wraps around the innermost dictionary make 21 levels, which pass under the default
    // limits but not under a maxDepth of 16.
    for (int i = 0; i < 20; ++i) {
        auto outer = std::make_shared<Dictionary>();
        outer->set("level", nested);
        nested = outer;
    }
    const auto bytes = NrbfWriter().write(nested);
    EXPECT_TRUE(NrbfReader().read(bytes) == nested);
    ReadLimits shallow;
    shallow.maxDepth = 16;
    EXPECT_NE(errorOf(bytes, shallow).find("nested deeper than 16"), std::string::npos) << errorOf(bytes, shallow);
}

TEST(NrbfReader, ReportsEachKindOfDamage) {
    ByteWriter emptyHeaderOnly;
    header(emptyHeaderOnly);
    emptyHeaderOnly.byte(0x0B);
    ByteWriter version;
    header(version, 1, 2);
    // A stream whose only pair is "k" with a null value is the sound base for two cases: one gets
    // an extra byte after the end record, the other a wrong first byte.
    auto trailing = rootWithPair(keyThen(bytes({0x0A})));
    trailing.push_back(0x00);
    auto notHeader = rootWithPair(keyThen(bytes({0x0A})));
    notHeader[0] = 0x05;
    ByteWriter stringRoot;  // a well-formed stream whose root is a bare string
    header(stringRoot);
    // A string record with id 1, length 1 and the text "x", then the end record. It defines the
    // root id, so only the kind of the root is wrong.
    for (std::uint8_t b : std::initializer_list<std::uint8_t>{0x06, 1, 0, 0, 0, 1, 'x', 0x0B}) stringRoot.byte(b);

    // Numbers are little-endian, so 0, 0, 0, 0x10 is a length of 268435456. String lengths carry
    // seven bits per byte: 0x7F asks for 127 bytes, while five bytes ending in 0x7F give 35 bits,
    // too many for 31. The run of 5 nulls meets an array of length 3. The two nestedInline cases
    // differ in depth, so the first stops at the depth limit and the second gets as far as the
    // class name.
    const std::vector<std::pair<std::vector<std::uint8_t>, std::string>> cases{
        {{}, "the file is empty"},
        {notHeader, "not a save file"},
        {version.take(), "unsupported format version 2.0"},
        {emptyHeaderOnly.take(), "root object 1 is never defined"},
        {trailing, "1 bytes follow the end"},
        {rootWithPair(keyThen(bytes({0x42}))), "record 0x42 is not part of a save file"},
        {rootWithPair(keyThen(bytes({0x08, 0x08, 1, 0, 0, 0}))), "MemberPrimitiveTyped) is not part of a save file"},
        {rootWithPair(keyThen(bytes({0x0D, 0x02}))), "a run of nulls outside of an array"},
        {rootWithPair(bytes({0x06, 5, 0, 0, 0, 0x7F, 'k'})), "a string needs 127 bytes but only"},
        {rootWithPair(bytes({0x06, 5, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F})), "does not fit in 31 bits"},
        {rootWithPair(bytes({}), -1), "array length is negative (-1)"},
        {rootWithPair(bytes({}), 0x7FFFFFFF), "array length 2147483647 is more than a save file may hold"},
        {rootWithPair(keyThen(bytes({0x0F, 9, 0, 0, 0, 0, 0, 0, 0x10, 8}))),
         "array length 268435456 runs past the end"},
        {rootWithPair(keyThen(bytes({0x07, 9, 0, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 2, 0x0D, 5}))),
         "a run of 5 nulls does not fit the array"},
        {rootWithPair(keyThen(reference(99))), "refers to object 99, which is never defined"},
        {rootWithPair(keyThen(reference(1))), "object 1 refers back to itself"},
        {rootWithPair(keyThen(selfReferencingUpgrade())), "object 9 refers back to itself"},
        {rootWithPair(keyThen(bytes({0x01, 9, 0, 0, 0, 50, 0, 0, 0}))), "class description 50, which is not defined"},
        {rootWithPair(keyThen(nestedInline(100000))), "records are nested deeper than 64"},
        {rootWithPair(keyThen(nestedInline(3))), "the class 'Core.Nest', which is not part of a save"},
        {rootWithPair(keyThen(bytes({0x0A})), 1, 0), "HashSize 0 holds 1 pairs"},
        {rootWithPair(bytes({0x0A, 0x0A})), "a dictionary key is null"},
        {stringRoot.take(), "the stream's root is a string, not a record of the save graph"},
    };
    for (const auto& [stream, message] : cases) {
        const std::string error = errorOf(stream);
        // A substring is enough, so messages may carry more detail around the tested part.
        EXPECT_NE(error.find(message), std::string::npos) << "expected '" << message << "', got: " << error;
    }
}

TEST(NrbfReader, RefusesObjectsThatDoNotFitTheirClass) {
    // Describes class 7 in library 6 with the given members, then lets the case write their
    // values. Capturing by reference works because rootWithPair calls the writer before this
    // lambda returns.
    auto withMoney = [](const std::vector<std::pair<std::string, TypeSpec>>& members, const Writes& values) {
        return rootWithPair(keyThen([&](ByteWriter& out) {
            out.byte(0x0C);
            out.int32(6);
            out.string("Any, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
            classRecord(out, 0x05, 7, "Core.MoneySystem+SaveData", members, 6);
            values(out);
        }));
    };
    const auto int32Bytes = bytes({5, 0, 0, 0});
    // The control case: the bytes 5, 0, 0, 0 read as money=5, so the errors below come from the
    // changed member description and not from the surrounding stream.
    EXPECT_EQ(SaveGraphSamples::dump(NrbfReader().read(withMoney({{"money", {0, 8}}}, int32Bytes))),
              "{\"k\":Core.MoneySystem+SaveData(money=5)}");
    // The same four bytes under primitive code 11 can be read, but the value has the wrong kind
    // for money. Code 9, further down, is refused as a type before any kind is compared.
    EXPECT_NE(errorOf(withMoney({{"money", {0, 11}}}, int32Bytes)).find("money should be an int32"), std::string::npos);
    EXPECT_NE(errorOf(withMoney({{"cash", {0, 8}}}, int32Bytes)).find("lacks the member 'money'"), std::string::npos);
    EXPECT_NE(errorOf(withMoney({{"money", {0, 8}}, {"debt", {0, 8}}}, bytes({5, 0, 0, 0, 1, 0, 0, 0})))
                  .find("unknown member 'debt'"),
              std::string::npos);
    EXPECT_NE(errorOf(withMoney({{"money", {0, 9}}}, int32Bytes)).find("primitive type 9 is not part"),
              std::string::npos);
    EXPECT_NE(errorOf(withMoney({{"money", {1}}}, bytes({0x06, 8, 0, 0, 0, 1, 'x'}))).find("money should be an int32"),
              std::string::npos);
}

// The full sample exceeds both lowered limits. Each ReadLimits changes one field, so the other
// limits stay at their defaults and cannot cause the error.
TEST(NrbfReader, EnforcesItsSizeLimits) {
    const auto bytes = NrbfWriter().write(SaveGraphSamples::full());
    ReadLimits small;
    small.maxBytes = 100;
    EXPECT_NE(errorOf(bytes, small).find("more than a save file may be"), std::string::npos);
    ReadLimits fewValues;
    fewValues.maxValues = 50;
    EXPECT_NE(errorOf(bytes, fewValues).find("more than 50 values"), std::string::npos);
}

// Every cut of a real file is damage the reader must report, never accept or crash on.
TEST(NrbfReader, ReportsEveryTruncation) {
    const auto file = SaveGraphSamples::readFile(SaveGraphSamples::fixture("mono-full.nrbf"));
    // Starts with an empty file and stops one byte short of the whole, since the whole file is
    // valid.
    for (std::size_t size = 0; size < file.size(); ++size) {
        const std::vector<std::uint8_t> cut(file.begin(), file.begin() + static_cast<long>(size));
        EXPECT_THROW(NrbfReader().read(cut), NrbfError) << "cut at " << size;
    }
}

// A damaged byte anywhere is either reported or still makes a sound graph (a changed number
// or name), one that writes and reads back unchanged.
TEST(NrbfReader, SurvivesGarbledBytes) {
    const auto file = SaveGraphSamples::readFile(SaveGraphSamples::fixture("mono-full.nrbf"));
    // 0xFF flips all bits of a byte and 0x01 only the lowest, so 0x04 becomes 0xFB or 0x05. The
    // small change often gives a neighbouring code or number that gets further into the reader.
    for (std::uint8_t mask : {0xFF, 0x01}) {
        for (std::size_t at = 0; at < file.size(); ++at) {
            auto garbled = file;
            garbled[at] ^= mask;
            Value graph;
            try {
                graph = NrbfReader().read(garbled);
            } catch (const NrbfError&) {
                // Only NrbfError counts as a report; another exception type would escape and fail
                // the test.
                continue;
            }
            // The writer must accept whatever graph the reader let through. Graphs are compared
            // rather than bytes, and floats compare by their bits, so a number garbled into a NaN
            // still equals itself.
            EXPECT_TRUE(NrbfReader().read(NrbfWriter().write(graph)) == graph) << "byte " << at;
        }
    }
}
