#include "engine/render/ModelSnapshot.h"

#include "RenderTestFixture.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/PrimitiveMeshBuilder.h"
#include "engine/render/TemplateModel.h"
#include "engine/scene/Template.h"
#include "support/TestWorld.h"

namespace RenderTest {
namespace {

using Engine::MeshInstance;
using Engine::ModelSnapshot;
using Engine::PrimitiveKind;

MeshInstance Part(PrimitiveKind kind, glm::vec3 at, glm::vec3 size, glm::vec4 color = {1, 1, 1, 1}) {
    return {kind, glm::scale(glm::translate(glm::mat4(1.0f), at), size), color};
}

struct Extent {
    glm::vec2 min{1e9f}, max{-1e9f};
};

// Where every vertex of the meshes lands on the picture.
Extent Projected(const std::vector<MeshInstance>& meshes, const Engine::Camera& camera, glm::ivec2 size) {
    Extent e;
    for (const MeshInstance& m : meshes) {
        for (const glm::vec3& p : Engine::PrimitiveMeshBuilder::Build(m.kind).positions) {
            const glm::vec3 screen = camera.WorldToScreenPoint(glm::vec3(m.world * glm::vec4(p, 1.0f)), size);
            EXPECT_GT(screen.z, camera.nearPlane);
            e.min = glm::min(e.min, glm::vec2(screen));
            e.max = glm::max(e.max, glm::vec2(screen));
        }
    }
    return e;
}

// The framed model fills the picture up to the margin on its limiting axis, and sits in the
// middle on both, whatever its shape, its place and the side it is seen from.
TEST(ModelSnapshotFraming, FitsEveryModelCentredInsideTheMargin) {
    struct Case {
        const char* name;
        std::vector<MeshInstance> meshes;
        glm::ivec2 size;
        float yaw, pitch;
    };
    const std::vector<Case> cases = {
        {"tall box, square picture", {Part(PrimitiveKind::Box, {0, 1.5f, 0}, {1, 3, 1})}, {128, 128}, 35, 24},
        {"wide tank, wide picture",
         {Part(PrimitiveKind::Box, {0, 0.5f, 0}, {2, 1, 3}),
          Part(PrimitiveKind::Cylinder, {0, 1.2f, 1.5f}, {0.2f, 0.8f, 0.2f})},
         {300, 120},
         35,
         24},
        {"far from the origin, from behind",
         {Part(PrimitiveKind::Sphere, {40, 3, -12}, {2, 2, 2}), Part(PrimitiveKind::Cone, {40, 4.5f, -12}, {1, 1, 1})},
         {200, 200},
         215,
         40},
        {"flat plate seen low", {Part(PrimitiveKind::Plane, {0, 0, 0}, {6, 1, 2})}, {256, 192}, -60, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::SnapshotView view;
        view.yawDegrees = c.yaw;
        view.pitchDegrees = c.pitch;
        view.margin = 0.1f;
        const Engine::Camera camera = ModelSnapshot::FitCamera(c.meshes, view, c.size);
        const Extent e = Projected(c.meshes, camera, c.size);
        const glm::vec2 size(c.size), margin = size * view.margin;
        const glm::vec2 before = e.min, after = size - e.max;
        EXPECT_NEAR(before.x, after.x, 0.5f);
        EXPECT_NEAR(before.y, after.y, 0.5f);
        EXPECT_GE(before.x, margin.x - 0.5f);
        EXPECT_GE(before.y, margin.y - 0.5f);
        // One axis is filled to the margin.
        EXPECT_TRUE(std::abs(before.x - margin.x) < 0.5f || std::abs(before.y - margin.y) < 0.5f)
            << "free space " << before.x << ", " << before.y << " against margins " << margin.x << ", " << margin.y;
        // Seen from the view's side and from above.
        const glm::vec3 toCamera = glm::normalize(-camera.Forward());
        EXPECT_NEAR(glm::degrees(std::asin(toCamera.y)), c.pitch, 0.01f);
        EXPECT_NEAR(glm::degrees(std::atan2(toCamera.x, toCamera.z)), c.yaw > 180 ? c.yaw - 360 : c.yaw, 0.01f);
    }
}

using ModelSnapshotTest = RenderFixture;

struct Silhouette {
    glm::ivec2 min{1 << 20}, max{-1};
    int pixels = 0;
};

Silhouette SilhouetteOf(const Engine::PixelImage& image) {
    Silhouette s;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.At(x, y).w == 0) continue;
            ++s.pixels;
            s.min = glm::min(s.min, {x, y});
            s.max = glm::max(s.max, {x, y});
        }
    }
    return s;
}

// The shipped rifleman with the engine's parts only (white uniform): its colours on a clear
// background, in the middle of the picture, as tall as the margins allow.
TEST_F(ModelSnapshotTest, RendersATemplateOnAClearBackground) {
    Testing::NameShippedLayers();
    Engine::ModelLook look;
    look.hiddenReferenceFields = {"iceRenderer"};
    const auto meshes =
        Engine::TemplateModel::Meshes(*Engine::Assets::LoadTemplate("templates/units/player/Rifleman.json"), look);
    Engine::SnapshotSettings settings;
    settings.size = {160, 160};
    settings.view.margin = 0.05f;
    ModelSnapshot snapshot(*renderer_);
    std::string error;
    const Engine::PixelImage image = snapshot.Render(meshes, settings, error);
    ASSERT_FALSE(image.Empty()) << error;
    ASSERT_EQ(image.width, 160);
    ASSERT_EQ(image.height, 160);
    EXPECT_TRUE(image.SavePng(OutputPath("snapshot_rifleman.png"), error)) << error;

    for (glm::ivec2 corner : {glm::ivec2(0, 0), glm::ivec2(159, 0), glm::ivec2(0, 159), glm::ivec2(159, 159)}) {
        EXPECT_EQ(image.At(corner.x, corner.y).w, 0) << corner.x << "," << corner.y;
    }
    const Silhouette s = SilhouetteOf(image);
    EXPECT_GT(s.pixels, 160 * 160 / 8);
    EXPECT_LT(s.pixels, 160 * 160 / 2);
    EXPECT_NEAR(s.min.y, 8, 1.5) << "the tall model reaches the top margin";
    EXPECT_NEAR(159 - s.max.y, 8, 1.5) << "and the bottom one";
    EXPECT_NEAR(s.min.x, 159 - s.max.x, 2.0) << "centred from side to side";

    int skin = 0, gun = 0, uniform = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const glm::ivec4 p(image.At(x, y));
            if (p.w < 255) continue;
            // Skin #f0c9a0 keeps its order of channels in light and shade.
            if (p.x > p.y + 15 && p.y > p.z + 15) ++skin;
            if (p.x < 60 && p.y < 60 && p.z < 60) ++gun;                                       // #2b2b2b
            if (std::abs(p.x - p.y) < 12 && std::abs(p.y - p.z) < 20 && p.y > 120) ++uniform;  // white, lit
        }
    }
    EXPECT_GT(skin, 100);
    EXPECT_GT(gun, 30);
    EXPECT_GT(uniform, s.pixels / 3);
}

// Edge pixels carry the model's own colour with partial alpha (not colour darkened by the
// clear black), and clear pixels beside the model carry it too, so scaling adds no dark rim.
TEST_F(ModelSnapshotTest, EdgesKeepTheirColourForBlending) {
    const std::vector<MeshInstance> red{Part(PrimitiveKind::Box, {0, 0, 0}, {1, 1, 1}, {1, 0, 0, 1})};
    Engine::SnapshotSettings settings;
    settings.size = {64, 64};
    ModelSnapshot snapshot(*renderer_);
    std::string error;
    const Engine::PixelImage image = snapshot.Render(red, settings, error);
    ASSERT_FALSE(image.Empty()) << error;

    int darkestFace = 255, edges = 0, tintedClear = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const glm::u8vec4 p = image.At(x, y);
            if (p.w == 255) darkestFace = std::min<int>(darkestFace, p.x);
        }
    }
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const glm::u8vec4 p = image.At(x, y);
            if (p.w > 0 && p.w < 255) {
                ++edges;
                EXPECT_GE(p.x, darkestFace - 12) << "at " << x << "," << y << " " << Describe(p);
                EXPECT_LT(p.y + p.z, 20) << Describe(p);
            }
            if (p.w == 0 && p.x > 0) ++tintedClear;
        }
    }
    EXPECT_GT(edges, 40) << "the edges are smoothed";
    EXPECT_GT(tintedClear, 40);
}

// The game's renderer takes the pictures between its frames: its camera, light and clear
// colour are its own again afterwards, and its next frame draws to the window.
TEST_F(ModelSnapshotTest, LeavesTheRendererAsItWas) {
    Engine::Camera camera = CameraAt({0, 3, -8});
    renderer_->SetCamera(camera);
    Engine::SceneLighting lighting;
    lighting.lightColor = {0.3f, 0.2f, 0.1f};
    renderer_->SetLighting(lighting);

    window_->BeginFrame();
    GLint windowTarget = 0, afterwards = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &windowTarget);
    ModelSnapshot snapshot(*renderer_);
    std::string error;
    const auto picture =
        snapshot.Render(std::vector<MeshInstance>{Part(PrimitiveKind::Sphere, {0, 0, 0}, {1, 1, 1})}, {}, error);
    ASSERT_FALSE(picture.Empty()) << error;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &afterwards);
    EXPECT_EQ(afterwards, windowTarget);

    EXPECT_EQ(renderer_->GetCamera().position, camera.position);
    EXPECT_EQ(renderer_->Lighting().lightColor, lighting.lightColor);
    EXPECT_EQ(renderer_->ClearColor(), kClear);
    const Engine::PixelImage frame = Render(camera, [](Engine::Renderer&) {});
    EXPECT_TRUE(Near(frame.At(kWidth / 2, kHeight / 2), kClearPixel)) << Describe(frame.At(kWidth / 2, kHeight / 2));
}

}  // namespace
}  // namespace RenderTest
