#include "game/UI/Icons/IconArt.h"

#include <gtest/gtest.h>

#include "engine/ui/SpriteArt.h"
#include "game/UI/Icons/PictureArt.h"
#include "support/SpriteChecks.h"

// Every drawing the game adds is baked into the process's library, each in a cell of its own.
TEST(IconArt, EveryIconAndPictureOfTheGameIsInTheLibrary) {
    for (const auto& entries : {UI::Icons::IconArt::Entries(), UI::Icons::PictureArt::Entries()}) {
        for (const Engine::SpriteLibrary::Entry& entry : entries) Testing::ExpectDrawnIntoItsCell(entry.name.c_str());
    }
    for (const char* name : {"icon/Rifleman", "icon/Tank", "icon/Supernova", "ui/Star", "ui/Coin", "ui/Finger",
                             "picture/Base", "picture/FreezeTurret"}) {
        EXPECT_NE(Engine::SpriteLibrary::Instance().Find(name), nullptr) << name;
    }
    EXPECT_THROW(Engine::SpriteArt::Add(UI::Icons::IconArt::Entries()), std::logic_error)
        << "drawings added once the library is made would never be baked";
}
