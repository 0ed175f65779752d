/*
 * Checks how pictures added at run time join the baked sprites, replace them by name and leave
 * again. AddPictures packs a batch of pictures into one sheet and returns its texture key; Find
 * then hands out sprites whose texture and uv lead to that sheet, and RemovePictures or
 * RemoveSheet undoes this. The fixture tests work on the process-wide library, so pictures left
 * behind would reach the next test, while the atlas test builds a library of its own. The last
 * test follows a picture through an Image, the submitter and the renderer to pixels read back from
 * an offscreen window.
 */
#include "engine/ui/SpriteLibrary.h"

#include <gtest/gtest.h>

#include "support/MachineSkip.h"
#include "support/OffscreenWindow.h"
#include "support/UiFrame.h"

#include "UiTestScene.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/UiRenderSubmitter.h"

using namespace Engine;

namespace {

// Gives every pixel the same colour, so a test can tell from any sampled pixel which picture it
// came from. A zero size leaves the loops without a step and returns an empty picture, which the
// test of unusable pictures relies on.
SpriteLibrary::Picture Solid(const std::string& name, glm::ivec2 size, glm::u8vec4 colour) {
    SpriteLibrary::Picture picture{name, {}};
    picture.pixels.Resize(size.x, size.y);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            std::uint8_t* p = picture.pixels.At(x, y);
            p[0] = colour.x, p[1] = colour.y, p[2] = colour.z, p[3] = colour.w;
        }
    }
    return picture;
}

// Maps a point within the sprite (0 to 1 on both axes) through its uv rectangle to one pixel of
// its sheet. Keep the point below 1, since 1 lands on the first pixel past the sprite. The sheet's
// pixels must still be held, because the bitmap is used without a null check.
glm::u8vec4 SheetPixel(const Sprite& sprite, glm::vec2 normalized) {
    const UiBitmap* sheet = SpriteLibrary::Instance().Bitmap(sprite.texture);
    const glm::vec2 uv = sprite.uv.min + sprite.uv.Size() * normalized;
    const std::uint8_t* p = sheet->At(int(uv.x * float(sheet->width)), int(uv.y * float(sheet->height)));
    return {p[0], p[1], p[2], p[3]};
}

// The process's library is shared by every test: each leaves it with the baked sprites only.
class SpriteLibraryPictures : public ::testing::Test {
protected:
    void TearDown() override { library.RemovePictures(); }
    SpriteLibrary& library = SpriteLibrary::Instance();
};

TEST_F(SpriteLibraryPictures, APictureTakesThePlaceOfTheDrawingOfItsName) {
    // Copied by value, because the entry of this name changes below and the old uv is compared
    // once the pictures are gone.
    const Sprite baked = *library.Find("ui/Cross");
    ASSERT_EQ(baked.texture, UiTextureKey::Sprites);

    // One name has a baked drawing and the other has none, so the same batch covers both replacing
    // and adding. Neither picture is square, which would expose swapped width and height.
    const UiTextureKey key = library.AddPictures(
        {Solid("ui/Cross", {40, 30}, {10, 200, 30, 255}), Solid("picture/Test", {20, 50}, {200, 10, 30, 128})});
    ASSERT_GE(key, UiTextureKey::FirstPictureSheet);
    const Sprite* cross = library.Find("ui/Cross");
    ASSERT_NE(cross, nullptr);
    EXPECT_EQ(cross->texture, key);
    EXPECT_EQ(cross->pixelSize, glm::vec2(40, 30));
    // These two points reach opposite corners of the 40 × 30 picture: 0.01 gives column 0 and row
    // 0, 0.99 gives column 39 (39.6 cut down) and row 29 (29.7 cut down).
    EXPECT_EQ(SheetPixel(*cross, {0.01f, 0.01f}), glm::u8vec4(10, 200, 30, 255));
    EXPECT_EQ(SheetPixel(*cross, {0.99f, 0.99f}), glm::u8vec4(10, 200, 30, 255));
    const Sprite* joined = library.Find("picture/Test");
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(SheetPixel(*joined, {0.5f, 0.5f}), glm::u8vec4(200, 10, 30, 128));
    EXPECT_EQ(UiTextureBitmap(key), library.Bitmap(key));

    // An image naming the sprite draws from the picture's texture.
    World world;
    Image& image = world.CreateObject("Icon").AddComponent<Image>();
    image.SetSprite("ui/Cross");
    UiDrawList list;
    image.Populate(list, {{0, 0}, {100, 100}}, 1.0f);
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.batches[0].texture, key);

    library.RemovePictures();
    const Sprite* back = library.Find("ui/Cross");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->texture, UiTextureKey::Sprites);
    EXPECT_EQ(back->uv.min, baked.uv.min);
    // With no drawing to fall back on, this name disappears entirely.
    EXPECT_EQ(library.Find("picture/Test"), nullptr);
    EXPECT_EQ(library.Bitmap(key), nullptr);
}

TEST_F(SpriteLibraryPictures, ManyPicturesShareOneSheetWithoutOverlapping) {
    std::vector<SpriteLibrary::Picture> pictures;
    for (int i = 0; i < 12; ++i) {
        // The sizes run from 30 × 90 to 217 × 35, so the packer meets tall and wide pictures
        // together. The red value 20 * i differs for each picture and peaks at 220, which still
        // fits a byte.
        pictures.push_back(Solid("picture/P" + std::to_string(i), {30 + 17 * i, 90 - 5 * i},
                                 {std::uint8_t(20 * i), std::uint8_t(255 - 20 * i), 7, 255}));
    }
    const UiTextureKey key = library.AddPictures(pictures);
    const UiBitmap& sheet = *library.Bitmap(key);
    // One entry per sheet pixel, holding the index of the picture that claimed it, or -1 while it
    // is free.
    std::vector<int> owner(std::size_t(sheet.width) * std::size_t(sheet.height), -1);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const Sprite& sprite = *library.Find("picture/P" + std::to_string(i));
        EXPECT_EQ(sprite.texture, key);
        // The conversion to integers cuts off the fraction, so half a pixel is added to round to
        // the nearest one; otherwise an edge computed as 39.999 would become 39.
        const glm::ivec2 min(sprite.uv.min * glm::vec2(sheet.width, sheet.height) + 0.5f);
        const glm::ivec2 max(sprite.uv.max * glm::vec2(sheet.width, sheet.height) + 0.5f);
        // The uv rectangle has to match the picture's own size exactly: a picture is neither
        // scaled nor given part of its border.
        ASSERT_EQ(max - min, glm::ivec2(30 + 17 * i, 90 - 5 * i));
        for (int y = min.y; y < max.y; ++y) {
            for (int x = min.x; x < max.x; ++x) {
                int& o = owner[std::size_t(y) * std::size_t(sheet.width) + std::size_t(x)];
                ASSERT_EQ(o, -1) << "picture " << i << " overlaps picture " << o;
                o = i;
                // Red alone identifies the picture, so this also catches pixels copied to the
                // wrong place.
                ASSERT_EQ(sheet.At(x, y)[0], std::uint8_t(20 * i));
            }
        }
    }
}

TEST_F(SpriteLibraryPictures, PicturesThatCannotBeUsedAreLeftOut) {
    SpriteLibrary::Picture broken = Solid("ui/Arrow", {10, 10}, {1, 2, 3, 255});
    // The picture still claims 10 × 10 pixels, which need 400 bytes, but now holds 7.
    broken.pixels.rgba.resize(7);
    // Three ways to be unusable: no area, a buffer too short for its size, and a width one pixel
    // over the largest sheet.
    const std::vector<SpriteLibrary::Picture> unusable{
        Solid("ui/Arrow", {0, 0}, {0, 0, 0, 0}), broken,
        Solid("ui/Arrow", {SpriteLibrary::kMaxSheetSize + 1, 1}, {1, 2, 3, 255})};
    // White is the answer when no picture of the batch could be used, and the baked drawing keeps
    // its name.
    EXPECT_EQ(library.AddPictures(unusable), UiTextureKey::White);
    EXPECT_EQ(library.Find("ui/Arrow")->texture, UiTextureKey::Sprites);

    // Unusable pictures must not take the good one in their batch down with them.
    std::vector<SpriteLibrary::Picture> mixed = unusable;
    mixed.push_back(Solid("ui/Ring", {8, 8}, {9, 9, 9, 255}));
    const UiTextureKey key = library.AddPictures(mixed);
    EXPECT_EQ(library.Find("ui/Ring")->texture, key);
    EXPECT_EQ(library.Find("ui/Arrow")->texture, UiTextureKey::Sprites);
}

// A removed sheet gives its places back to the drawings of their names (a name without one
// goes), and only to the names still on it; its pixels and its texture go with it.
TEST_F(SpriteLibraryPictures, RemovingASheetGivesItsPlacesBack) {
    const Sprite bakedCross = *library.Find("ui/Cross");
    const UiTextureKey first =
        library.AddPictures({Solid("ui/Cross", {8, 8}, {1, 1, 1, 255}), Solid("ui/Ring", {8, 8}, {2, 2, 2, 255}),
                             Solid("picture/Test", {8, 8}, {3, 3, 3, 255})});
    // The later sheet takes over "ui/Ring", so the first sheet still holds pixels for a name that
    // no longer points to it.
    const UiTextureKey second = library.AddPictures({Solid("ui/Ring", {8, 8}, {4, 4, 4, 255})});
    // Removing the older sheet must restore only the names it still owns; resetting each name it
    // once carried would take "ui/Ring" from the second sheet.
    library.RemoveSheet(first);
    EXPECT_EQ(library.Find("ui/Cross")->texture, UiTextureKey::Sprites);
    EXPECT_EQ(library.Find("ui/Cross")->uv.min, bakedCross.uv.min);
    EXPECT_EQ(library.Find("picture/Test"), nullptr);
    EXPECT_EQ(library.Find("ui/Ring")->texture, second) << "taken by the later sheet";
    EXPECT_EQ(library.Bitmap(first), nullptr);
    EXPECT_FALSE(library.HoldsTexture(first));
    EXPECT_TRUE(library.HoldsTexture(second));
    EXPECT_TRUE(UiTextureRetired(first));
    EXPECT_FALSE(UiTextureRetired(second));
}

// The atlas is painted only when its pixels are first asked for (a run without a window never
// asks), once, and not again after they are released; the sprites have their places before.
TEST(SpriteLibraryAtlas, IsPaintedOnlyWhenItsPixelsAreAskedFor) {
    // Declared before the library because the painter captures it by reference and may run at any
    // time while the library lives.
    int painted = 0;
    SpriteLibrary library({{"ui/Dot", [&painted](ShapeRasterizer& p) {
                                ++painted;
                                p.Circle({0.5f, 0.5f}, 0.5f, {1, 1, 1, 1});
                            }}});
    ASSERT_NE(library.Find("ui/Dot"), nullptr);
    // The sprite is two pixels smaller than its cell, and its size is known before anything is
    // painted.
    EXPECT_EQ(library.Find("ui/Dot")->pixelSize, glm::vec2(SpriteLibrary::kCellSize - 2));
    EXPECT_EQ(painted, 0);
    const UiBitmap* atlas = library.Bitmap(UiTextureKey::Sprites);
    ASSERT_NE(atlas, nullptr);
    // The only sprite lies in the first cell, and its circle fills the middle of it, so that pixel
    // is opaque once painted.
    EXPECT_EQ(atlas->At(SpriteLibrary::kCellSize / 2, SpriteLibrary::kCellSize / 2)[3], 255);
    EXPECT_EQ(&library.Atlas(), atlas);
    EXPECT_EQ(painted, 1);
    library.ReleasePixels(UiTextureKey::Sprites);
    EXPECT_EQ(library.Bitmap(UiTextureKey::Sprites), nullptr);
    EXPECT_EQ(painted, 1);
    EXPECT_NE(library.Find("ui/Dot"), nullptr);
}

// A texture uploaded for an old sheet must never be drawn for a new one.
TEST_F(SpriteLibraryPictures, SheetKeysAreNeverUsedTwice) {
    const UiTextureKey first = library.AddPictures({Solid("ui/Arrow", {4, 4}, {1, 1, 1, 255})});
    library.RemovePictures();
    // The same name and size are added right after the removal, when handing out the old key again
    // would be most tempting.
    const UiTextureKey second = library.AddPictures({Solid("ui/Arrow", {4, 4}, {2, 2, 2, 255})});
    EXPECT_NE(first, second);
}

// Through the renderer: the picture's own texture is uploaded and drawn where the image is.
TEST_F(SpriteLibraryPictures, ThePictureIsDrawnOnScreen) {
    std::string error;
    auto window = Testing::OpenOffscreenWindow(200, 200, error, false);
    if (!window) SKIP_UNLESS_CI() << "no OpenGL context here: " << error;
    library.AddPictures({Solid("ui/Cross", {64, 64}, {250, 120, 0, 255})});
    {
        // The inner block destroys the submitter and renderer before the window whose OpenGL
        // context they use.
        Renderer renderer;
        renderer.SetClearColor({0, 0, 1, 1});
        UiRenderSubmitter ui(renderer);
        World world;
        Canvas& canvas = UiTest::MakeCanvas(world, glm::vec2(window->FramebufferSize()));
        // Anchors from 0 to 0.5 with no offset or extra size cover the top left quarter, 0 to 100
        // on both axes of a 200 × 200 frame. Pixel (50, 50) is therefore inside the icon and (150,
        // 150) shows the clear colour.
        Image& icon = UiTest::MakeRect(world, canvas.Object(), "Icon", {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0})
                          .Object()
                          .AddComponent<Image>();
        icon.SetSprite("ui/Cross");
        const PixelImage image = Testing::DrawUiFrame(*window, renderer, ui, world);
        EXPECT_EQ(image.At(50, 50), glm::u8vec4(250, 120, 0, 255));
        EXPECT_EQ(image.At(150, 150), glm::u8vec4(0, 0, 255, 255));
    }
}

}  // namespace
