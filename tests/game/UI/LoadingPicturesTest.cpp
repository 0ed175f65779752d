#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UiRenderSubmitter.h"
#include "game/UI/Icons/ModelPictureBaker.h"
#include "game/UI/Icons/PicturesOnDemand.h"
#include "game/UI/LoadingScreenUI.h"
#include "support/MachineSkip.h"
#include "support/OffscreenWindow.h"
#include "support/UiFrame.h"
#include "tests/game/UI/ScreenWorld.h"

using Core::GameState;
using Engine::SpriteLibrary;
using Engine::UiTextureKey;

namespace {

// The game in a window as the app runs it: booted first, then the window's renderer with
// the icons baked and the pictures made on demand, each frame stepped and drawn.
struct LoadingPicturesTest : GameTesting::ScreenWorld {
    void SetUp() override {
        ScreenWorld::SetUp();
        window = Testing::OpenOffscreenWindow(540, 960, failure, false);
    }
    void TearDown() override {
        ui.reset();
        attachment.reset();
        renderer.reset();
        window.reset();
        SpriteLibrary::Instance().RemovePictures();
        ScreenWorld::TearDown();
    }
    void OpenRenderer() {
        renderer = std::make_unique<Engine::Renderer>();
        UI::Icons::ModelPictureBaker::BakeGamePictures(*renderer);
        attachment = std::make_unique<UI::Icons::PicturesOnDemand::Attachment>(*renderer);
        ui = std::make_unique<Engine::UiRenderSubmitter>(*renderer);
    }
    void DrawFrame() { Testing::DrawUiFrame(*window, *renderer, *ui, *world); }
    // The sprite of the picture the loading screen shows.
    std::string ShownPicture() {
        const auto* shown = world->FindObjectOfType<UI::LoadingScreenUI>(true)->Previous();
        return shown ? shown->Object().GetComponent<Engine::Image>()->sprite.name : std::string();
    }
    bool Drawn(UiTextureKey key) {
        for (const Engine::UiBatch& batch : ui->LastDrawList().batches) {
            if (batch.texture == key) return true;
        }
        return false;
    }
    // Every loading picture but `except` keeps its drawing: no sheet of it is held.
    void ExpectOnlyHeld(const std::string& except) {
        for (const UI::Icons::ModelPicture& picture : UI::Icons::ModelPictureBaker::LoadingPictures()) {
            if (picture.sprite == except) continue;
            EXPECT_EQ(SpriteLibrary::Instance().Find(picture.sprite)->texture, UiTextureKey::Sprites) << picture.sprite;
        }
    }

    std::unique_ptr<Engine::Window> window;
    std::string failure;
    std::unique_ptr<Engine::Renderer> renderer;
    std::unique_ptr<UI::Icons::PicturesOnDemand::Attachment> attachment;
    std::unique_ptr<Engine::UiRenderSubmitter> ui;
};

// Only the picture the loading screen shows is rendered and uploaded, and only while it
// shows: Go lets it go (its texture too), and the next load renders the next one.
TEST_F(LoadingPicturesTest, OnlyThePictureShownIsHeldAndOnlyWhileTheScreenShows) {
    if (!window) SKIP_UNLESS_CI() << "no OpenGL context here: " << failure;
    Boot(3);
    OpenRenderer();
    ASSERT_TRUE(StepUntil([this] { return !Game().IsLoading() && State() == GameState::Loading; }));
    WaitForGo();
    DrawFrame();
    const std::string first = ShownPicture();
    ASSERT_FALSE(first.empty());
    const UiTextureKey firstSheet = SpriteLibrary::Instance().Find(first)->texture;
    EXPECT_GE(firstSheet, UiTextureKey::FirstPictureSheet) << first << " shows rendered";
    EXPECT_TRUE(Drawn(firstSheet));
    EXPECT_TRUE(ui->HasTexture(firstSheet));
    ExpectOnlyHeld(first);

    Tap("GoButton");
    ASSERT_TRUE(StepUntil([this] { return State() == GameState::Start; }, 10));
    DrawFrame();
    ExpectOnlyHeld("");
    EXPECT_FALSE(SpriteLibrary::Instance().HoldsTexture(firstSheet));
    EXPECT_FALSE(ui->HasTexture(firstSheet)) << "its texture is let go";

    ASSERT_TRUE(StepUntil([this] {
        Engine::Button* play = FindButton("FightButton");
        return play && play->TakesPresses();
    }));
    Tap("FightButton");
    ASSERT_TRUE(StepUntil([this] { return Game().IsPlaying(); }, 10));
    Step(2);
    DrawFrame();
    ExpectOnlyHeld("");
    Tap("BackButton");  // the battle screen's leave button reloads the level
    Answer(true);
    ASSERT_EQ(State(), GameState::Loading);
    DrawFrame();
    const std::string second = ShownPicture();
    ASSERT_NE(second, first);
    const UiTextureKey secondSheet = SpriteLibrary::Instance().Find(second)->texture;
    EXPECT_GE(secondSheet, UiTextureKey::FirstPictureSheet) << second << " shows rendered";
    EXPECT_TRUE(Drawn(secondSheet));
    ExpectOnlyHeld(second);
}

}  // namespace
