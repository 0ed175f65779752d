#include "game/UI/Icons/ModelPictureBaker.h"

#include <gtest/gtest.h>

#include "support/MachineSkip.h"
#include "support/OffscreenWindow.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/TemplateModel.h"
#include "engine/render/Window.h"
#include "engine/scene/Template.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/SpriteName.h"
#include "game/Core/Damageables/Units/UnitType.h"
#include "game/UI/Icons/PicturesOnDemand.h"

namespace {

using Engine::SpriteLibrary;
using UI::Icons::ModelPictureBaker;

// Each entry serves as a unit type and as the end of a sprite name: "Tank" is looked up as
// icon/Tank. The array's length is also the expected number of unit icons, so a new unit needs an
// entry here and a higher count of made pictures below.
const char* const kUnitTypes[] = {"Rifleman", "Flamethrower", "HeavyInfantry", "RocketMan", "Tank", "WarRobot"};

// The pixels of a sprite made at run time, rows from the top.
Engine::UiBitmap PixelsOf(const Engine::Sprite& sprite) {
    const Engine::UiBitmap& sheet = *SpriteLibrary::Instance().Bitmap(sprite.texture);
    // The uv corner is a fraction of the sheet, so it is scaled back to pixels. Adding 0.5 makes
    // the cast round to the nearest pixel: a corner that comes out as 255.9999 is read from column
    // 256, not 255.
    const glm::ivec2 at(sprite.uv.min * glm::vec2(sheet.width, sheet.height) + 0.5f);
    Engine::UiBitmap pixels;
    pixels.Resize(int(sprite.pixelSize.x), int(sprite.pixelSize.y));
    for (int y = 0; y < pixels.height; ++y) {
        // Four bytes a pixel, copied row by row because a row of the sheet may be wider than a row
        // of the sprite.
        std::copy_n(sheet.At(at.x, at.y + y), std::size_t(pixels.width) * 4, pixels.At(0, y));
    }
    return pixels;
}

// Saves a picture into the build folder, for a look by eye.
void Save(const Engine::UiBitmap& pixels, const std::string& name) {
    Engine::PixelImage image;
    image.width = pixels.width;
    image.height = pixels.height;
    // The bitmap's row 0 is its top, while the image is filled from the bottom row, so the rows go
    // in backwards.
    for (int y = pixels.height - 1; y >= 0; --y) {
        image.rgba.insert(image.rgba.end(), pixels.At(0, y), pixels.At(0, y) + std::size_t(pixels.width) * 4);
    }
    std::string error;
    // A failed write is recorded with its reason, but the caller carries on and still checks the
    // pixels.
    EXPECT_TRUE(image.SavePng(std::string(SIEGEDROP_BINARY_DIR) + "/" + name + ".png", error)) << error;
}

// The test sees a pixel as signed ints, red to alpha in x to w, so a sum such as p.y + 40 can pass
// 255 without wrapping.
int CountPixels(const Engine::UiBitmap& pixels, const std::function<bool(glm::ivec4)>& test) {
    int count = 0;
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            const std::uint8_t* p = pixels.At(x, y);
            count += test({p[0], p[1], p[2], p[3]}) ? 1 : 0;
        }
    }
    return count;
}

bool ClearCorners(const Engine::UiBitmap& pixels) {
    return pixels.At(0, 0)[3] == 0 && pixels.At(pixels.width - 1, 0)[3] == 0 &&
           pixels.At(0, pixels.height - 1)[3] == 0 && pixels.At(pixels.width - 1, pixels.height - 1)[3] == 0;
}

// One offscreen window for the suite; every test leaves the sprite library as it found it.
class ModelPictureBakerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        window_ = Testing::OpenOffscreenWindow(64, 64, failure_);
        if (window_) renderer_ = std::make_unique<Engine::Renderer>();
    }
    static void TearDownTestSuite() {
        renderer_.reset();
        window_.reset();
    }
    void SetUp() override {
        if (!window_) SKIP_UNLESS_CI() << "no OpenGL context here: " << failure_;
    }
    void TearDown() override { SpriteLibrary::Instance().RemovePictures(); }

    static inline std::unique_ptr<Engine::Window> window_;
    static inline std::unique_ptr<Engine::Renderer> renderer_;
    static inline std::string failure_;
};

TEST_F(ModelPictureBakerTest, EveryPlayerUnitGetsItsRenderedIcon) {
    const ModelPictureBaker::Result result = ModelPictureBaker::BakeGamePictures(*renderer_);
    EXPECT_TRUE(result.failures.empty()) << result.failures.front();
    EXPECT_EQ(result.made, 6);

    const SpriteLibrary& library = SpriteLibrary::Instance();
    std::set<Engine::UiTextureKey> iconSheets;
    for (const char* type : kUnitTypes) {
        SCOPED_TRACE(type);
        const Engine::Sprite& icon = *library.Find(std::string("icon/") + type);
        EXPECT_GE(icon.texture, Engine::UiTextureKey::FirstPictureSheet);
        EXPECT_EQ(icon.pixelSize, glm::vec2(256, 256));
        iconSheets.insert(icon.texture);
        const Engine::UiBitmap pixels = PixelsOf(icon);
        Save(pixels, std::string("icon_") + type);
        EXPECT_TRUE(ClearCorners(pixels));
        const int shown = CountPixels(pixels, [](glm::ivec4 p) { return p.w == 255; });
        EXPECT_GT(shown, 256 * 256 / 10);
        // The player's uniform, #2f6fd6, in light and in shade.
        const int uniform =
            CountPixels(pixels, [](glm::ivec4 p) { return p.w == 255 && p.z > p.y + 40 && p.y > p.x + 20; });
        EXPECT_GT(uniform, shown / 8);
    }
    EXPECT_EQ(iconSheets.size(), 1u) << "the unit bar draws every icon from one texture";
}

// Each loading picture is rendered when it is shown, into a sheet of its own, and gives its
// place back to its drawing when hidden.
TEST_F(ModelPictureBakerTest, EachLoadingPictureIsRenderedWhileShown) {
    const SpriteLibrary& library = SpriteLibrary::Instance();
    UI::Icons::PicturesOnDemand pictures(ModelPictureBaker::LoadingPictures());
    pictures.Attach(*renderer_);
    for (const UI::Icons::ModelPicture& shown : ModelPictureBaker::LoadingPictures()) {
        SCOPED_TRACE(shown.sprite);
        pictures.Show(shown.sprite);
        const Engine::Sprite picture = *library.Find(shown.sprite);
        EXPECT_EQ(picture.texture, pictures.SheetOf(shown.sprite));
        EXPECT_GE(picture.pixelSize.x, 512.0f);
        const Engine::UiBitmap pixels = PixelsOf(picture);
        Save(pixels, "picture_" + shown.sprite.substr(shown.sprite.find('/') + 1));
        EXPECT_TRUE(ClearCorners(pixels));
        const int grass =
            CountPixels(pixels, [](glm::ivec4 p) { return p.w == 255 && p.y > p.x + 25 && p.y > p.z + 40; });
        EXPECT_GT(grass, pixels.width * pixels.height / 20) << "it stands on its island";
        pictures.Hide(shown.sprite);
        EXPECT_EQ(library.Find(shown.sprite)->texture, Engine::UiTextureKey::Sprites);
        EXPECT_FALSE(library.HoldsTexture(picture.texture));
    }
    pictures.Detach();
}

// A picture shown before there is a renderer is made once one comes, and let go when it goes.
TEST_F(ModelPictureBakerTest, APictureShownBeforeTheRendererIsMadeWhenItComes) {
    UI::Icons::PicturesOnDemand pictures(ModelPictureBaker::LoadingPictures());
    pictures.Show("picture/Mortar");
    EXPECT_EQ(pictures.SheetOf("picture/Mortar"), Engine::UiTextureKey::White);
    EXPECT_EQ(SpriteLibrary::Instance().Find("picture/Mortar")->texture, Engine::UiTextureKey::Sprites);
    pictures.Attach(*renderer_);
    const Engine::UiTextureKey sheet = pictures.SheetOf("picture/Mortar");
    EXPECT_GE(sheet, Engine::UiTextureKey::FirstPictureSheet);
    EXPECT_EQ(SpriteLibrary::Instance().Find("picture/Mortar")->texture, sheet);
    pictures.Detach();
    EXPECT_EQ(SpriteLibrary::Instance().Find("picture/Mortar")->texture, Engine::UiTextureKey::Sprites);
    EXPECT_FALSE(SpriteLibrary::Instance().HoldsTexture(sheet));
}

// The baker names each icon after its unit type; the units name the same sprite.
TEST(ModelPictureNames, EachPlayerTemplateShowsTheIconMadeFromIt) {
    const std::vector<UI::Icons::ModelPicture> icons = ModelPictureBaker::UnitIcons();
    ASSERT_EQ(icons.size(), std::size(kUnitTypes));
    for (const UI::Icons::ModelPicture& icon : icons) {
        SCOPED_TRACE(icon.templatePath);
        // The raw JSON is read without building the unit, so its fields must stay in the
        // template's first component. A missing field reads as an empty string and fails the
        // comparison.
        const Engine::Json& unit = Engine::Assets::LoadTemplate(icon.templatePath)->root["components"][0]["fields"];
        EXPECT_EQ(unit.value("unitIcon", ""), icon.sprite);
        EXPECT_EQ("icon/" + unit.value("unitType", ""), icon.sprite);
    }
}

// Without GL nothing is rendered: every sprite the baker would make still has its vector
// drawing, so screens naming them load and draw in headless runs.
TEST(ModelPictureNames, EverySpriteHasADrawingWithoutGl) {
    std::vector<UI::Icons::ModelPicture> all = ModelPictureBaker::UnitIcons();
    for (const UI::Icons::ModelPicture& picture : ModelPictureBaker::LoadingPictures()) all.push_back(picture);
    for (const UI::Icons::ModelPicture& picture : all) {
        const Engine::Sprite* drawing = SpriteLibrary::Instance().Find(picture.sprite);
        // Fatal, because the next line dereferences the drawing.
        ASSERT_NE(drawing, nullptr) << picture.sprite;
        EXPECT_EQ(drawing->texture, Engine::UiTextureKey::Sprites) << picture.sprite;
    }
    Engine::SpriteName field;
    Engine::ReadContext context;
    Engine::ReadField(Engine::Json("picture/Mortar"), field, context);
    EXPECT_NE(field.Get(), nullptr);
}

// An enemy template is the player's with other side colours: the picture of either shows the
// colours its own side colours paint, and never the ice cover.
TEST(ModelPictureLook, SideColoursPaintTheUniformOfEachSide) {
    auto bodyColours = [](const std::string& path) {
        std::set<std::string> colours;
        int translucent = 0;
        for (const Engine::MeshInstance& m :
             Engine::TemplateModel::Meshes(*Engine::Assets::LoadTemplate(path), ModelPictureBaker::Look())) {
            // Rounded, not cut: 111 / 255 as a float, times 255, may land just under 111 and would
            // then print 6e instead of 6f.
            const glm::ivec3 c(glm::round(glm::vec3(m.color) * 255.0f));
            colours.insert(fmt::format("#{:02x}{:02x}{:02x}", c.x, c.y, c.z));
            // The ice cover is recognised by its alpha below 1, so this check needs no mesh name.
            translucent += m.color.w < 1.0f ? 1 : 0;
        }
        EXPECT_EQ(translucent, 0) << path;
        return colours;
    };
    const std::set<std::string> player = bodyColours("templates/units/player/Rifleman.json");
    const std::set<std::string> enemy = bodyColours("templates/units/enemy/Rifleman.json");
    EXPECT_TRUE(player.contains("#2f6fd6") && player.contains("#1b3f8f"));
    EXPECT_TRUE(enemy.contains("#c83a32") && enemy.contains("#7a1f1a"));
    EXPECT_FALSE(enemy.contains("#2f6fd6"));
    EXPECT_FALSE(player.contains("#ffffff")) << "the uniform's white stand-in is painted over";
}

// A picture that cannot be made keeps the vector drawing of its name; the others are made.
TEST_F(ModelPictureBakerTest, AMissingTemplateKeepsTheDrawing) {
    std::vector<UI::Icons::ModelPicture> pictures = ModelPictureBaker::UnitIcons();
    pictures[4].templatePath = "templates/units/player/Missing.json";  // the tank's
    const ModelPictureBaker::Result result = ModelPictureBaker::Bake(*renderer_, {pictures});
    EXPECT_EQ(result.made, 5);
    ASSERT_EQ(result.failures.size(), 1u);
    EXPECT_NE(result.failures[0].find("icon/Tank"), std::string::npos) << result.failures[0];
    EXPECT_NE(SpriteLibrary::Instance().Find("icon/WarRobot")->texture, Engine::UiTextureKey::Sprites);
}

}  // namespace
