/*
 * Checks the table that gives the 32 layers their names, the masks built from them and the refusal
 * of bad names. Names are set through static calls and outlast a single test, so the tests use
 * layers 30 and 31 and give them the same names each time.
 */
#include "engine/scene/Layers.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Engine;

namespace {
// Layers the game leaves free.
constexpr int Moat = 30;
constexpr int Tower = 31;
}  // namespace

TEST(Layers, KnowTheEngineLayersAndTheNamesGivenThem) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("TransparentFX"), 1);
    EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), Layers::IgnoreRaycast);
    EXPECT_EQ(Layers::NameToLayer("Water"), 4);
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
    // A layer without a name answers with an empty string, not an error.
    EXPECT_EQ(Layers::LayerToName(3), "");

    Layers::Name(Moat, "Moat");
    Layers::Name(Tower, "Tower");
    Layers::Name(Moat, "Moat");  // again, with its own name
    EXPECT_EQ(Layers::NameToLayer("Moat"), Moat);
    EXPECT_EQ(Layers::LayerToName(Tower), "Tower");
    // Bits 30, 31 and 0 together: 0x40000000 + 0x80000000 + 1 = 0xC0000001.
    EXPECT_EQ(Layers::GetMask({"Moat", "Tower", "Default"}), (1u << Moat) | (1u << Tower) | 1u);
    EXPECT_EQ(Layers::MaskOf(Tower), 0x80000000u);
    // Every bit is set but bit 2, so one layer is left out by default.
    EXPECT_EQ(Layers::DefaultRaycastMask(), 0xFFFFFFFBu);
}

TEST(Layers, AnUnknownNameIsNeverALayer) {
    EXPECT_EQ(Layers::NameToLayer("Nowhere"), std::nullopt);
    EXPECT_EQ(Layers::NameToLayer(""), std::nullopt) << "a free layer's empty name is no name";
    try {
        Layers::GetMask({"Default", "Nowhere"});
        FAIL() << "a mask with an unknown name";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "no layer is called \"Nowhere\"");
    }
    // Asking for the name of a layer out of range gives an empty string, while asking for its mask
    // throws, as there is no bit to return.
    EXPECT_EQ(Layers::LayerToName(32), "");
    EXPECT_EQ(Layers::LayerToName(-1), "");
    EXPECT_THROW(Layers::MaskOf(32), std::out_of_range);
}

TEST(Layers, RefuseNamesThatWouldChangeWhatDataMeans) {
    // Repeated here so that the test also works when run alone; giving a layer the name it already
    // has is accepted.
    Layers::Name(Moat, "Moat");
    const struct {
        int layer;
        const char* name;
        const char* message;
    } cases[] = {
        {32, "Far", "layer 32 is outside 0..31"},
        {-1, "Below", "layer -1 is outside 0..31"},
        {29, "", "layer 29 needs a name"},
        {29, "Water", "layer name \"Water\" is already used by layer 4"},
        {Moat, "Ditch", "layer 30 is \"Moat\" already, not \"Ditch\""},
        {Layers::Default, "Nothing", "layer 0 is \"Default\" already, not \"Nothing\""},
    };
    for (const auto& c : cases) {
        try {
            Layers::Name(c.layer, c.name);
            ADD_FAILURE() << c.layer << " " << c.name << " was taken";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // A refused call must leave the table as it was: the old name stays and the new one leads
    // nowhere.
    EXPECT_EQ(Layers::LayerToName(Moat), "Moat");
    EXPECT_EQ(Layers::NameToLayer("Ditch"), std::nullopt);
}
