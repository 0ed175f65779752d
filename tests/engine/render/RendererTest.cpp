/*
 * Checks the renderer by drawing small scenes and looking at the pixels and the frame statistics.
 * Most tests call the fixture's Render with a camera and a lambda that submits shapes, then sample
 * the image at points known in advance or found with WorldToScreenPoint. Together they cover
 * screen orientation, lighting, batching, blending, overlays, lines and bars, particles and saved
 * screenshots. Colour checks on lit surfaces use loose limits, while unlit ones are compared with
 * Near. Render replaces stats_, so its values belong to the latest frame.
 */
#include "RenderTestFixture.h"

#include "TestParticleLooks.h"
#include "engine/render/ParticleSystem.h"

#include <stb_image.h>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

namespace RenderTest {
namespace {

using Engine::PrimitiveKind;

// Scales first and then moves, so the position is the shape's centre in the world whatever its
// scale.
glm::mat4 Placed(const glm::vec3& position, const glm::vec3& scale = glm::vec3(1.0f)) {
    return glm::scale(glm::translate(glm::mat4(1.0f), position), scale);
}

// The name hides Engine::Renderer inside the tests, so the engine's class has to be written in
// full. The frame is square, which lets kSize stand for both width and height.
class Renderer : public RenderFixture {
protected:
    static constexpr int kSize = kWidth;
};

TEST_F(Renderer, RedBoxInTheMiddleIsRedAtTheCentreAndBackgroundElsewhere) {
    const auto image = Render(CameraAt({0, 0, -5}), [](Engine::Renderer& r) {
        r.Submit(PrimitiveKind::Box, Placed({0, 0, 0}), {1, 0, 0, 1});
    });
    const glm::u8vec4 centre = image.At(kSize / 2, kSize / 2);
    // Shading darkens the red by an amount that depends on the light, so the test asks for clearly
    // red and not for an exact value.
    EXPECT_GT(centre.x, 150) << Describe(centre);
    EXPECT_LT(centre.y, 60) << Describe(centre);
    EXPECT_LT(centre.z, 60) << Describe(centre);
    for (glm::ivec2 corner : {glm::ivec2(2, 2), glm::ivec2(kSize - 3, 2), glm::ivec2(2, kSize - 3)}) {
        EXPECT_TRUE(Near(image.At(corner.x, corner.y), kClearPixel)) << Describe(image.At(corner.x, corner.y));
    }
    EXPECT_EQ(stats_.drawCalls, 1);
    // One box has six faces of two triangles each.
    EXPECT_EQ(stats_.triangles, 12);
}

// The camera looks along +Z with +Y up. A right-handed view would put +X on the left there, so
// this pins down the handedness as well as the placement.
TEST_F(Renderer, PlusXIsOnTheRightOfTheScreenForACameraBehindAndAbove) {
    const Engine::Camera camera = CameraAt({0, 10, -10});
    const auto image = Render(camera, [](Engine::Renderer& r) {
        r.Submit(PrimitiveKind::Box, Placed({3, 0, 0}), {1, 0, 0, 1});
        r.Submit(PrimitiveKind::Box, Placed({-3, 0, 0}), {0, 0, 1, 1});
        r.Submit(PrimitiveKind::Sphere, Placed({0, 0, 4}), {0, 1, 0, 1});  // farther away: higher on screen
    });
    // Averages the positions of the matching pixels, which gives the middle of a shape on screen.
    // With no match it returns -1 for both coordinates.
    auto meanOf = [&](auto isColour) {
        glm::dvec2 sum(0.0);
        int count = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if (isColour(image.At(x, y))) sum += glm::dvec2(x, y), ++count;
            }
        }
        return count ? sum / double(count) : glm::dvec2(-1.0);
    };
    const glm::dvec2 red = meanOf([](glm::u8vec4 p) { return p.x > 120 && p.y < 60 && p.z < 60; });
    // The limits on z and y both keep out the background, which is (51, 102, 153).
    const glm::dvec2 blue = meanOf([](glm::u8vec4 p) { return p.z > 170 && p.x < 60 && p.y < 90; });
    const glm::dvec2 green = meanOf([](glm::u8vec4 p) { return p.y > 120 && p.x < 60 && p.z < 60; });
    EXPECT_GT(red.x, kSize * 0.6);
    // A colour that was not found gives -1, which would pass the upper limit below, so its
    // presence is checked first. Red needs no such check, as -1 fails its lower limit.
    EXPECT_GE(blue.x, 0.0);
    EXPECT_LT(blue.x, kSize * 0.4);
    EXPECT_GE(green.y, 0.0);
    // Pixel y counts down from the top, so farther away means a smaller y.
    EXPECT_LT(green.y, red.y);
    // The screen mapping the game uses for taps agrees with what was drawn.
    const glm::vec3 projected = camera.WorldToScreenPoint({3, 0, 0}, {kSize, kSize});
    // The middle of the visible pixels is not quite the projected centre of the box, because
    // perspective enlarges the nearer parts; hence a few pixels of tolerance.
    EXPECT_NEAR(projected.x, red.x, 3.0);
    EXPECT_NEAR(projected.y, red.y, 4.0);
}

TEST_F(Renderer, TheFaceTheLightFallsOnIsBrighter) {
    struct Case {
        glm::vec3 lightDirection;
        bool topBrighter;
    };
    // Light going straight down falls on the top face. Light going along +Z falls on the face at z
    // = -1, which looks towards the camera.
    for (const Case& c : {Case{{0, -1, 0}, true}, Case{{0, 0, 1}, false}}) {
        Engine::SceneLighting lighting;
        lighting.lightDirection = c.lightDirection;
        // Equal sky and ground ambient adds the same to both faces, so the difference comes from
        // the directional light.
        lighting.skyAmbient = lighting.groundAmbient = glm::vec3(0.2f);
        renderer_->SetLighting(lighting);
        const Engine::Camera camera = CameraAt({0, 4, -4});
        const auto image = Render(camera, [](Engine::Renderer& r) {
            r.Submit(PrimitiveKind::Box, Placed({0, 0, 0}, glm::vec3(2.0f)), {1, 1, 1, 1});
        });
        // The box is scaled to 2 and spans -1 to 1, so these two points are the middles of its top
        // and front faces.
        const glm::vec3 top = camera.WorldToScreenPoint({0, 1, 0}, {kSize, kSize});
        const glm::vec3 front = camera.WorldToScreenPoint({0, 0, -1}, {kSize, kSize});
        const int topBrightness = Brightness(image.At(int(top.x), int(top.y)));
        const int frontBrightness = Brightness(image.At(int(front.x), int(front.y)));
        // The two checks together demand a gap of more than 60 in the right direction: if both
        // faces were about equally bright, one of the two would fail.
        EXPECT_EQ(topBrightness > frontBrightness + 60, c.topBrighter) << topBrightness << " vs " << frontBrightness;
        EXPECT_EQ(frontBrightness > topBrightness + 60, !c.topBrighter) << topBrightness << " vs " << frontBrightness;
    }
}

TEST_F(Renderer, DrawCallsDoNotGrowWithInstances) {
    auto submitBoxes = [](int count) {
        return [count](Engine::Renderer& r) {
            for (int i = 0; i < count; ++i) {
                // Fills rows of 40: i = 45 lands at x = -15, z = 1.
                r.Submit(PrimitiveKind::Capsule, Placed({float(i % 40) - 20.0f, 0, float(i / 40)}, glm::vec3(0.3f)),
                         {0.2f, 0.4f, 1, 1});
            }
        };
    };
    const Engine::Camera camera = CameraAt({0, 30, -30});
    Render(camera, submitBoxes(10));
    const Engine::RenderStats ten = stats_;
    Render(camera, submitBoxes(1000));
    const Engine::RenderStats thousand = stats_;
    EXPECT_EQ(ten.drawCalls, 1);
    EXPECT_EQ(thousand.drawCalls, ten.drawCalls);
    EXPECT_EQ(ten.meshInstances, 10);
    EXPECT_EQ(thousand.meshInstances, 1000);
    // Holds only if the statistics count what was submitted, as many of the thousand capsules may
    // lie outside the view.
    EXPECT_EQ(thousand.triangles, ten.triangles * 100);

    // One draw per primitive kind in use, plus one per kind in the transparent pass.
    Render(camera, [](Engine::Renderer& r) {
        // The cast relies on the primitive kinds being numbered from 0 without gaps.
        for (int k = 0; k < Engine::kPrimitiveKindCount; ++k) {
            for (int i = 0; i < 50; ++i) r.Submit(PrimitiveKind(k), Placed({float(i), float(k), 0}), {1, 1, 1, 1});
        }
        // An alpha below 1 moves these spheres to the transparent pass. They cannot share the draw
        // of the opaque spheres, hence the one extra call.
        for (int i = 0; i < 50; ++i) r.Submit(PrimitiveKind::Sphere, Placed({float(i), 8, 0}), {1, 1, 1, 0.5f});
    });
    EXPECT_EQ(stats_.drawCalls, Engine::kPrimitiveKindCount + 1);
    EXPECT_EQ(stats_.meshInstances, 50 * Engine::kPrimitiveKindCount + 50);
}

TEST_F(Renderer, TransparentMeshBlendsWithWhatIsBehind) {
    Engine::SceneLighting flat;
    // With no directional light and full ambient the box shows its plain colour, so the blend can
    // be worked out: half red over blue is about 128 of each.
    flat.lightColor = glm::vec3(0.0f);
    flat.skyAmbient = flat.groundAmbient = glm::vec3(1.0f);
    renderer_->SetLighting(flat);
    renderer_->SetClearColor({0, 0, 1, 1});
    const auto image = Render(CameraAt({0, 0, -5}), [](Engine::Renderer& r) {
        r.Submit(PrimitiveKind::Box, Placed({0, 0, 0}), {1, 0, 0, 0.5f});
    });
    const glm::u8vec4 centre = image.At(kSize / 2, kSize / 2);
    EXPECT_NEAR(centre.x, 128, 4) << Describe(centre);
    EXPECT_NEAR(centre.z, 128, 4) << Describe(centre);
    // Blending alpha like the colours would give 0.5 * 0.5 + 0.5 * 1 = 0.75, and the saved picture
    // would be see-through.
    EXPECT_EQ(centre.w, 255) << "screenshots must stay opaque";
}

TEST_F(Renderer, OverlayQuadCoversExactlyItsPixelRect) {
    // A 2x2 texture: red, green on the top row; blue, white below.
    const std::vector<std::uint8_t> texels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    const std::uint32_t texture = renderer_->UploadTexture(2, 2, texels, false);
    ASSERT_NE(texture, 0u);
    // A 3x3 texture needs 36 bytes and texels holds 16, so no texture is made and the result is 0.
    EXPECT_EQ(renderer_->UploadTexture(3, 3, texels), 0u) << "size and data disagree";

    // Two triangles that share the diagonal from min to max. Texture coordinate (0, 0) goes to the
    // top left corner, so the first row of texels appears on top.
    auto quad = [](glm::vec2 min, glm::vec2 max, glm::u8vec4 colour, std::vector<Engine::OverlayVertex>& out) {
        const Engine::OverlayVertex a{min, {0, 0}, colour}, b{{max.x, min.y}, {1, 0}, colour}, c{max, {1, 1}, colour},
            d{{min.x, max.y}, {0, 1}, colour};
        out.insert(out.end(), {a, b, c, a, c, d});
    };
    std::vector<Engine::OverlayVertex> vertices;
    quad({20, 30}, {60, 50}, {255, 255, 0, 255}, vertices);        // plain yellow, near the top
    quad({100, 100}, {180, 180}, {255, 255, 255, 255}, vertices);  // the texture
    // A batch names a texture, its first vertex and its vertex count. Texture 0 draws the bare
    // vertex colour. The last batch asks for 600 vertices from index 6 where only 12 exist.
    const std::vector<Engine::OverlayBatch> batches = {{0, 0, 6}, {texture, 6, 6}, {texture, 6, 600}};

    const auto image = Render(CameraAt({0, 0, -5}), [&](Engine::Renderer& r) {
        r.Submit(PrimitiveKind::Box, Placed({0, 0, 0}, glm::vec3(10.0f)), {0, 0, 0, 1});  // the scene is underneath
        r.DrawOverlay(vertices, batches);
    });
    EXPECT_TRUE(Near(image.At(21, 31), {255, 255, 0, 255})) << Describe(image.At(21, 31));
    EXPECT_TRUE(Near(image.At(59, 49), {255, 255, 0, 255})) << Describe(image.At(59, 49));
    // The wider tolerance makes this stricter: even a pixel that is merely close to yellow counts
    // as spilling over the edge.
    EXPECT_FALSE(Near(image.At(61, 40), {255, 255, 0, 255}, 40)) << Describe(image.At(61, 40));
    EXPECT_FALSE(Near(image.At(40, 51), {255, 255, 0, 255}, 40)) << Describe(image.At(40, 51));
    // A texel covers 40 pixels on screen, so 120 and 160 are the texel centres, where the colour
    // is pure even with smooth filtering.
    EXPECT_TRUE(Near(image.At(120, 120), {255, 0, 0, 255})) << Describe(image.At(120, 120));
    EXPECT_TRUE(Near(image.At(160, 120), {0, 255, 0, 255})) << Describe(image.At(160, 120));
    EXPECT_TRUE(Near(image.At(120, 160), {0, 0, 255, 255})) << Describe(image.At(120, 160));
    EXPECT_EQ(stats_.drawCalls, 1 + 2) << "the out-of-range batch is dropped";
    renderer_->DestroyTexture(texture);
}

TEST_F(Renderer, LineAndHealthBarFaceTheCamera) {
    Engine::WorldBar bar;
    bar.center = {0, 1, 0};
    bar.size = {4, 0.6f};
    // The bar spans x = -2 to 2, and a quarter of that is filled from the left, up to x = -1. The
    // samples at -1.6 and 0.5 therefore fall in the fill and in the background.
    bar.fill = 0.25f;
    bar.backgroundColor = {0, 0, 0, 1};
    bar.fillColor = {0, 1, 0, 1};
    const Engine::Camera camera = CameraAt({0, 1, -6}, {0, 1, 0});
    const auto image = Render(camera, [&](Engine::Renderer& r) {
        r.SubmitLine({{{-3, -1, 0}, {3, -1, 0}}, 0.3f, {1, 1, 0, 1}});
        r.SubmitBar(bar);
    });
    auto pixelAt = [&](glm::vec3 world) {
        const glm::vec3 p = camera.WorldToScreenPoint(world, {kSize, kSize});
        return image.At(int(p.x), int(p.y));
    };
    EXPECT_TRUE(Near(pixelAt({0, -1, 0}), {255, 255, 0, 255})) << Describe(pixelAt({0, -1, 0}));
    // The line is 0.3 wide around y = -1 and so ends at -0.85, while the bar starts at 0.7. The
    // point at -0.5 lies in the gap between them.
    EXPECT_TRUE(Near(pixelAt({0, -0.5f, 0}), kClearPixel)) << "the line is only as wide as asked";
    EXPECT_TRUE(Near(pixelAt({-1.6f, 1, 0}), {0, 255, 0, 255})) << Describe(pixelAt({-1.6f, 1, 0}));
    EXPECT_TRUE(Near(pixelAt({0.5f, 1, 0}), {0, 0, 0, 255})) << Describe(pixelAt({0.5f, 1, 0}));
    // The line and the bar share a single draw call.
    EXPECT_EQ(stats_.drawCalls, 1);
}

TEST_F(Renderer, ParticleBurstChangesPixelsAndDiesOut) {
    const Engine::Camera camera = CameraAt({0, 2, -8});
    // An empty frame from the same camera is the reference for both the burst and its end.
    const auto empty = Render(camera, [](Engine::Renderer&) {});
    Engine::ParticleSystem explosion(RenderTesting::Fireball(), 7);
    explosion.Play();
    explosion.Simulate(0.05f);
    const auto burst = Render(camera, [&](Engine::Renderer& r) { r.SubmitParticles(explosion); });
    EXPECT_GT(stats_.particles, 20);
    EXPECT_EQ(stats_.drawCalls, 1);
    int changed = 0, brighter = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // The comparison adds 1 for each pixel that differs by more than 8 in some channel,
            // enough to ignore small rounding differences.
            changed += !Near(burst.At(x, y), empty.At(x, y), 8);
            brighter += Brightness(burst.At(x, y)) > Brightness(empty.At(x, y)) + 30;
        }
    }
    EXPECT_GT(changed, 400);
    EXPECT_GT(brighter, 200) << "the fireball is brighter than the backdrop";

    // Three more seconds outlast the effect, so the system submits no particles and the middle
    // pixel returns to the background.
    for (int i = 0; i < 60; ++i) explosion.Simulate(0.05f);
    const auto after = Render(camera, [&](Engine::Renderer& r) { r.SubmitParticles(explosion); });
    EXPECT_EQ(stats_.particles, 0);
    EXPECT_TRUE(Near(after.At(kSize / 2, kSize / 2), empty.At(kSize / 2, kSize / 2)));
}

// A red strip along the top 20 pixels shows which way up the file is. OpenGL reads rows from the
// bottom, so an image saved without flipping would have the strip at the bottom.
TEST_F(Renderer, ScreenshotIsWrittenTheRightWayUp) {
    std::vector<Engine::OverlayVertex> vertices;
    const glm::u8vec4 red{255, 0, 0, 255};
    for (glm::vec2 p : {glm::vec2(0, 0), glm::vec2(200, 0), glm::vec2(200, 20), glm::vec2(0, 0), glm::vec2(200, 20),
                        glm::vec2(0, 20)}) {
        vertices.push_back({p, {0, 0}, red});
    }
    const std::vector<Engine::OverlayBatch> batches = {{0, 0, 6}};
    Render(CameraAt({0, 0, -5}), [&](Engine::Renderer& r) { r.DrawOverlay(vertices, batches); });

    const std::string path = OutputPath("render_screenshot_test.png");
    std::string error;
    // Render has already presented the frame by now, so the screenshot has to work after Present
    // too.
    ASSERT_TRUE(window_->SaveScreenshotPng(path, error)) << error;
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes stb_image return 4 bytes per pixel whatever the file holds,
    // which the index in pngPixel depends on. The rows come top first.
    unsigned char* png = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, kSize);
    EXPECT_EQ(h, kSize);
    auto pngPixel = [&](int x, int y) {
        const unsigned char* p = png + (y * w + x) * 4;
        return glm::u8vec4(p[0], p[1], p[2], p[3]);
    };
    EXPECT_TRUE(Near(pngPixel(100, 5), red)) << Describe(pngPixel(100, 5));
    EXPECT_TRUE(Near(pngPixel(100, kSize - 5), kClearPixel)) << Describe(pngPixel(100, kSize - 5));
    // The pixel buffer belongs to stb_image's allocator and goes back through its own function.
    stbi_image_free(png);

    // A path that cannot be written must give false and name the path in the message, not throw or
    // fail silently.
    EXPECT_FALSE(window_->SaveScreenshotPng("/nonexistent-folder/shot.png", error));
    EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace RenderTest
