/*
 * Checks how objects are built from JSON templates and scenes, and how bad data is reported. Files
 * are read and parsed by Assets, then Instantiate makes the objects, sets the fields that each
 * component names in VisitFields, and resolves references to other objects of the same file. The
 * fixture supplies the asset folder, the layer names and the world into which the copies go.
 * Failures are expected as a DataError naming the file and, where known, the object, component and
 * field, with the world's object count back where it was.
 */
#include "engine/scene/SceneBuilder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"
#include "support/WithoutPermissionOverride.h"

using namespace Engine;

namespace {

enum class Priority { Units, Buildings };

}  // namespace

// The names stand in the order of the enumerators, which the error messages below repeat as Units
// = 0, Buildings = 1.
SIEGEDROP_ENUM_NAMES(Priority, "Units", "Buildings");

namespace {

// Has one field for each kind of value the builder must read: a number, references to a transform
// and to an object, a template, a colour, an enumeration and a layer mask. It also records what
// was already set when OnCreated ran.
class Gun : public Component {
    SIEGEDROP_COMPONENT("Test.Gun")
public:
    float damage = 1.0f;
    Ref<Transform> muzzle;
    Ref<SceneObject> holder;
    TemplateRef<Gun> shell;
    glm::vec4 colour{1.0f};
    Priority priority = Priority::Units;
    LayerMask mask;
    // Starts at a value the damage field refuses, so a test can tell that OnCreated has run.
    float damageWhenCreated = -1.0f;
    bool muzzleKnownWhenCreated = false;

    void VisitFields(FieldVisitor& v) override {
        // The range is above 0 and at most 100, so both zero and negative damage are refused.
        v("damage", damage, Positive(100));
        v("muzzle", muzzle);
        v("holder", holder);
        v("shell", shell);
        v("colour", colour);
        v("priority", priority);
        // Unbounded sets no narrower range, but the value must still fit 32 bits without a sign:
        // -1 is refused in the table of bad files below.
        v("mask", mask, Unbounded);
    }

protected:
    // Copies the state at this moment, because looking at the fields after Instantiate returns
    // could not show whether they were set before or after creation.
    void OnCreated() override {
        damageWhenCreated = damage;
        muzzleKnownWhenCreated = muzzle.Exists();
    }
};
SIEGEDROP_REGISTER_COMPONENT(Gun);

// A component that names many objects of its file, as a popup names its buttons and texts.
class Roll : public Component {
    SIEGEDROP_COMPONENT("Test.Roll")
public:
    std::vector<Ref<SceneObject>> members;
    void VisitFields(FieldVisitor& v) override { v("members", members); }
};
SIEGEDROP_REGISTER_COMPONENT(Roll);

struct SceneBuilderTest : ::testing::Test {
    // Runs after the members are built but before the test body, so the layer names are known by
    // the time a template that uses them is loaded.
    SceneBuilderTest() { Testing::NameFixtureLayers(); }
    // Declared before the world, so it is set up first and outlives the world when the fixture is
    // torn down.
    Testing::ScopedAssetRoot assets{Testing::FixturesDir() / "scene"};
    World world;
};

TEST_F(SceneBuilderTest, CopiesRemapReferencesInsideTheCopy) {
    auto asset = Assets::LoadTemplate("templates/Turret.json");
    // Two copies of one asset are needed: with a single copy, a reference to the wrong copy could
    // not show.
    SceneObject& a = Instantiate(*asset, glm::vec3(10, 0, 0));
    SceneObject& b = Instantiate(*asset, glm::vec3(-10, 0, 0));
    Gun* gunA = a.GetComponent<Gun>();
    Gun* gunB = b.GetComponent<Gun>();
    ASSERT_TRUE(gunA && gunB);
    EXPECT_EQ(gunA->muzzle.Get(), a.GetTransform().Find("Muzzle"));
    EXPECT_EQ(gunB->muzzle.Get(), b.GetTransform().Find("Muzzle"));
    EXPECT_EQ(gunA->holder.Get(), &a);
    // The copy stands at (-10, 0, 0), so the muzzle adds (0, 2, 1). Had the reference led to the
    // other copy, x would be 10.
    EXPECT_EQ(gunB->muzzle->Position(), glm::vec3(-10, 2, 1));
    EXPECT_TRUE(gunA->muzzleKnownWhenCreated) << "fields and references are set before creation";
    EXPECT_FLOAT_EQ(gunA->damageWhenCreated, 12.5f);
    EXPECT_EQ(gunA->priority, Priority::Buildings);
    EXPECT_EQ(gunA->colour, glm::vec4(1, 0, 0, 1));
    EXPECT_TRUE(gunA->mask.Contains(Testing::RampartLayer));
    EXPECT_EQ(a.Layer(), Testing::RampartLayer);
    ASSERT_TRUE(gunA->shell);
    // Instantiating through a component reference copies the whole object and returns the
    // component of the new copy, from which the object is reached.
    Gun* shell = Instantiate(gunA->shell);
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->Object().Name(), "Shell");
}

TEST_F(SceneBuilderTest, ResolvesEveryReferenceOfAComponentThatNamesMany) {
    // Each reference waits for the end of the file; waiting must not copy the ones before it
    // (it once did, recursively, which made the load time double with every reference).
    constexpr int COUNT = 48;
    // Built in code rather than read from a file, so that the number of references follows COUNT.
    Json entry = {{"name", "Roll"}, {"children", Json::array()}, {"components", Json::array()}};
    Json members = Json::array();
    for (int i = 0; i < COUNT; ++i) {
        const std::string id = "m" + std::to_string(i);
        entry["children"].push_back({{"id", id}, {"name", "Member" + std::to_string(i)}});
        // The reference uses the id, not the name: m7 must lead to the object called Member7.
        members.push_back({{"ref", id}});
    }
    entry["components"].push_back({{"type", "Test.Roll"}, {"fields", {{"members", members}}}});
    const Template asset{"templates/Roll.json", entry};
    Roll* roll = Instantiate(asset).GetComponent<Roll>();
    ASSERT_NE(roll, nullptr);
    // If the work doubled with each reference, 48 of them would take about 2^48 steps, so the test
    // would not finish rather than fail here.
    ASSERT_EQ(roll->members.size(), static_cast<std::size_t>(COUNT));
    for (int i = 0; i < COUNT; ++i) EXPECT_EQ(roll->members[i]->Name(), "Member" + std::to_string(i));
}

TEST_F(SceneBuilderTest, SceneWithTemplateInstanceAndOverrides) {
    world.Scenes().SetSceneList({"scenes/Yard.json"});
    world.Scenes().LoadSceneNow("Yard");
    SceneObject* left = world.FindByName("Left");
    ASSERT_NE(left, nullptr);
    EXPECT_FLOAT_EQ(left->GetComponent<Gun>()->damage, 30.0f);
    EXPECT_EQ(left->GetTransform().Position(), glm::vec3(-5, 0, 0));
    // A reference in the scene must reach the object made from the template, not the template
    // itself.
    EXPECT_EQ(world.FindByName("Watcher")->GetComponent<Gun>()->holder.Get(), left);
    EXPECT_EQ(world.FindWithTag("MainPlane")->Name(), "Ground");
}

struct BadFile {
    const char* json;
    const char* message;
};

// Joins the fixture with a parameter, so each bad file runs as a test of its own with a fresh
// world.
class BadDataFile : public SceneBuilderTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadDataFile, FailsWithOneMessageAndLeavesNothingBehind) {
    // Taken before the attempt, as objects made before the fault was found must be gone again
    // afterwards.
    const std::size_t before = world.ObjectCount();
    // The text is valid JSON in every case, so parsing succeeds and the fault comes up while the
    // objects are built.
    Template asset{"templates/Broken.json", Json::parse(GetParam().json)};
    try {
        Instantiate(asset);
        FAIL() << "expected a DataError";
    } catch (const DataError& e) {
        // Compares the whole message, so the path to the fault is checked along with the reason. A
        // change of wording must be made in the table too.
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
    EXPECT_EQ(world.ObjectCount(), before);
}

// Each case has one fault, and the message narrows it down from file to object path (T/C is child
// C of T), component and field. The number 1e39 is valid in JSON but above the largest float,
// about 3.4e38, so it is reported as not finite. The template that contains itself needs no file
// on disk, since it names the path given to the asset under test. The misspelt "feilds" is
// deliberate: unknown properties are refused, not ignored.
INSTANTIATE_TEST_SUITE_P(
    Messages, BadDataFile,
    ::testing::Values(
        BadFile{R"({"name":"T","components":[{"type":"Test.Gun","fields":{"damage":"x"}}]})",
                "file templates/Broken.json, object T, component Test.Gun, field damage: expected a number"},
        BadFile{R"({"name":"T","children":[{"name":"C","components":[{"type":"Nope"}]}]})",
                "file templates/Broken.json, object T/C, component Nope: no component type of this name"},
        BadFile{R"({"name":"T","components":[{"type":"Test.Gun","fields":{"dmg":1}}]})",
                "file templates/Broken.json, object T, component Test.Gun, field dmg: no field of this name"},
        BadFile{R"({"name":"T","components":[{"type":"Test.Gun","fields":{"muzzle":{"ref":"gone"}}}]})",
                "file templates/Broken.json, object T, component Test.Gun, field muzzle: no object with id \"gone\" in "
                "this file"},
        BadFile{R"({"name":"T","components":[{"type":"Test.Gun","fields":{"priority":"Tanks"}}]})",
                "file templates/Broken.json, object T, component Test.Gun, field priority: \"Tanks\" is not a value of "
                "this enumeration (Units = 0, Buildings = 1)"},
        BadFile{R"({"name":"T","layer":"Nowhere"})",
                "file templates/Broken.json, object T, field layer: \"Nowhere\" is not a layer"},
        BadFile{R"({"name":"T","components":[{"type":"Test.Gun","fields":{"damage":-1}}]})",
                "file templates/Broken.json, object T, component Test.Gun, field damage: must be above 0 and at most "
                "100, got -1"},
        BadFile{R"({"name":"T","components":[{"type":"Test.Gun","fields":{"damage":1e39}}]})",
                "file templates/Broken.json, object T, component Test.Gun, field damage: must be a finite number, got "
                "1e+39"},
        BadFile{R"({"name":"T","components":[{"type":"Test.Gun","fields":{"priority":7}}]})",
                "file templates/Broken.json, object T, component Test.Gun, field priority: 7 is not a value of this "
                "enumeration (Units = 0, Buildings = 1)"},
        BadFile{R"({"name":"T","components":[{"type":"Test.Gun","fields":{"mask":-1}}]})",
                "file templates/Broken.json, object T, component Test.Gun, field mask: must be a whole number from 0 "
                "to 4294967295, got -1"},
        BadFile{R"({"name":"T","children":[{"name":"C","template":"templates/Broken.json"}]})",
                "file templates/Broken.json, object T/C: template templates/Broken.json contains itself "
                "(templates/Broken.json -> templates/Broken.json)"},
        BadFile{R"({"name":"T","scale":[1,1e5,1]})",
                "file templates/Broken.json, object T, field scale: must be from -10000 to 10000, got 100000.0"},
        BadFile{R"({"name":"T","colour":"#ff0000"})",
                "file templates/Broken.json, object T: \"colour\" is not a property of an object"},
        BadFile{R"({"name":"T","overrides":{"Test.Gun":{}}})",
                "file templates/Broken.json, object T: \"overrides\" belong to an object made from a template"},
        BadFile{
            R"({"name":"T","components":[{"type":"Test.Gun","feilds":{}}]})",
            "file templates/Broken.json, object T, component Test.Gun: \"feilds\" is not a property of a component"},
        BadFile{R"({"name":"T","template":"../secret.json"})",
                "file templates/Broken.json, object T: file ../secret.json: a data path must stay inside the assets "
                "folder"}));

TEST_F(SceneBuilderTest, NestingPastTheLimitIsRefusedAndTheLimitItselfIsNot) {
    // Wraps a leaf in depth - 1 boxes, so depth counts the leaf as well: 1 gives the leaf alone,
    // 64 gives 63 boxes and the leaf. The right-hand side is complete before the assignment, so
    // moving the object into its own wrapper works.
    auto nested = [](int depth) {
        Json object = {{"name", "Leaf"}};
        for (int i = 1; i < depth; ++i) object = {{"name", "Box"}, {"children", Json::array({std::move(object)})}};
        return Template{"templates/Deep.json", std::move(object)};
    };
    const std::size_t before = world.ObjectCount();
    EXPECT_NO_THROW(Instantiate(nested(SceneBuilder::MaxNesting)));
    // There is one object on each level, so the count grows by exactly the nesting depth.
    EXPECT_EQ(world.ObjectCount(), before + SceneBuilder::MaxNesting);
    try {
        Instantiate(nested(SceneBuilder::MaxNesting + 1));
        FAIL() << "expected a DataError";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("objects nest more than 64 levels deep"), std::string::npos) << e.what();
    }
    // The count still includes the 64 objects of the first copy; the refused one, with 65 levels,
    // must add none.
    EXPECT_EQ(world.ObjectCount(), before + SceneBuilder::MaxNesting);
}

TEST_F(SceneBuilderTest, JsonDeeperThanAnyDataFileIsRefusedWhileParsing) {
    // Matching brackets alone are valid JSON, so depth is the one reason to refuse this text.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    try {
        Assets::ParseJson(deep, "templates/Deep.json");
        FAIL() << "expected a DataError";
    } catch (const DataError& e) {
        EXPECT_STREQ(e.what(), "file templates/Deep.json: nested more than 512 levels deep");
    }
    // 500 levels are below the limit of 512 and must still parse, which shows that the refusal
    // above is not too strict.
    EXPECT_NO_THROW(Assets::ParseJson(std::string(500, '[') + std::string(500, ']'), "templates/Deep.json"));
}

// The exponent is far past even a double, which ends near 1.8e308. The text is correct JSON by its
// grammar, but callers must still get a DataError as for any other bad file.
TEST_F(SceneBuilderTest, ANumberPastEveryFloatIsBadJsonNotAnInternalError) {
    // Found by the level fuzzer: the parser reports this apart from its syntax errors.
    EXPECT_THROW(Assets::ParseJson(R"({"objects": [65.666E6666]})", "scenes/Big.json"), DataError);
}

TEST_F(SceneBuilderTest, BrokenJsonFileNamesTheFile) {
    // The inner handler checks the text and throws again, so that the outer check sees the
    // exception; if nothing were thrown, the outer check would fail.
    EXPECT_THROW(
        {
            try {
                Assets::ReadJson("templates/Missing.json");
            } catch (const DataError& e) {
                EXPECT_STREQ(e.what(), "file templates/Missing.json: cannot be opened");
                throw;
            }
        },
        DataError);
}

// A file whose reading stops part-way: the first bytes arrive, then the device fails (a
// stream buffer that throws, as the library reports an I/O error) or the data simply ends
// before the size the file was found to hold (a file cut short while it was read).
class FailingFile : public std::streambuf {
public:
    FailingFile(std::string start, bool deviceFails) : start_(std::move(start)), deviceFails_(deviceFails) {
        // Points into the member, not the parameter, which has been moved from. The buffer must
        // not outlive or be separated from this string.
        setg(start_.data(), start_.data(), start_.data() + start_.size());
    }

protected:
    // The stream calls this once the starting bytes are used up, so the failure comes in the
    // middle of the read and not when it opens.
    int_type underflow() override {
        if (deviceFails_) throw std::ios_base::failure("input/output error");
        return traits_type::eof();
    }

private:
    std::string start_;
    bool deviceFails_;
};

TEST_F(SceneBuilderTest, AReadThatFailsPartWayIsAReadErrorNotBadJson) {
    const std::string level = R"({"objects": []})";
    for (const bool deviceFails : {true, false}) {
        SCOPED_TRACE(deviceFails ? "the device fails" : "the file ends early");
        // Delivers 5 of the 15 bytes, {"obj, while ReadText is told to expect all 15. Passed on to
        // the parser, this piece would be reported as a syntax error and hide the real cause.
        FailingFile file(level.substr(0, 5), deviceFails);
        std::istream in(&file);
        std::string message;
        try {
            Assets::ParseJson(Assets::ReadText(in, level.size(), "scenes/Level3.json"), "scenes/Level3.json");
        } catch (const DataError& e) {
            message = e.what();
        }
        // Only the start is compared, because the reason in the brackets may differ between the
        // two kinds of failure.
        EXPECT_EQ(message.rfind("file scenes/Level3.json: cannot be read (", 0), 0u) << message;
    }
    // The same text from a whole stream must come back unchanged, so ReadText does not simply
    // refuse everything.
    std::istringstream whole(level);
    EXPECT_EQ(Assets::ReadText(whole, level.size(), "scenes/Level3.json"), level);
}

// A data file the system will not open says why (here: no permission, as for an ordinary user).
TEST_F(SceneBuilderTest, AFileTheSystemWillNotOpenSaysWhy) {
    Testing::TempFolder folder;
    Testing::TempFolder::WriteFile(folder.Path() / "scenes" / "Locked.json", R"({"objects": []})");
    std::filesystem::permissions(folder.Path() / "scenes" / "Locked.json", std::filesystem::perms::none);
    // Remembered because the asset root is shared by the whole process, and the fixture's own root
    // has to return after this test.
    const std::filesystem::path root = Assets::Root();
    Assets::SetRoot(folder.Path());
    std::string message;
    // A superuser can read a file despite its permission bits, so the read has to run without that
    // power. The result is false if it could not be given up, and then the message proves nothing.
    const bool ran = Testing::RunWithoutPermissionOverride([&] {
        try {
            Assets::ReadJson("scenes/Locked.json");
        } catch (const DataError& e) {
            message = e.what();
        }
    });
    // Done before the skip and the comparison, so that either way out leaves the earlier root in
    // place.
    Assets::SetRoot(root);
    if (!ran) GTEST_SKIP() << "this machine keeps the permission override";
    EXPECT_EQ(message, "file scenes/Locked.json: cannot be opened (Permission denied)");
}

}  // namespace
