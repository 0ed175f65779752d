/*
 * Renders one full battlefield frame with meshes, a line, bars and particles, saves it as a PNG
 * and checks a few broad facts about it. The fixture's helpers assemble soldiers, houses, towers
 * and trees from primitives, each placed by a Pose for the whole object and a Part for the piece.
 * The particle systems are advanced before the frame so that it catches them in mid-effect. The
 * checks cover the sky and ground colours and the draw call and instance counts, while the finer
 * look is left to the eye.
 */
#include "RenderTestFixture.h"

#include "TestParticleLooks.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <vector>

namespace RenderTest {
namespace {

using Engine::PrimitiveKind;

// A battlefield built the way the game's templates will build one, rendered at the phone's
// portrait size and saved to the build folder for a look by eye.
class RendererScene : public RenderFixtureOf<540, 960> {
protected:
    static glm::mat4 Pose(const glm::vec3& position, float yawDegrees = 0.0f) {
        return glm::translate(glm::mat4(1.0f), position) *
               glm::mat4_cast(Engine::EulerDegrees({0.0f, yawDegrees, 0.0f}));
    }
    // The offset is applied before the scale, so it is in the parent's units and does not grow
    // with the piece. Parents made by Pose carry no scale, which keeps the pieces independent of
    // one another.
    static glm::mat4 Part(const glm::mat4& parent, const glm::vec3& offset, const glm::vec3& scale) {
        return glm::scale(glm::translate(parent, offset), scale);
    }

    static void Soldier(Engine::Renderer& r, const glm::vec3& at, float yaw, const glm::vec4& team) {
        const glm::mat4 root = Pose(at, yaw);
        // The capsule mesh is two units tall, so a scale of 0.45 makes it 0.9 tall, and the offset
        // of 0.45 puts its foot on the ground.
        r.Submit(PrimitiveKind::Capsule, Part(root, {0, 0.45f, 0}, {0.45f, 0.45f, 0.45f}), team);
        r.Submit(PrimitiveKind::Sphere, Part(root, {0, 1.08f, 0}, glm::vec3(0.36f)), {0.95f, 0.78f, 0.62f, 1});
        // Darkens the team colour but adds the lost quarter back to alpha: 1 * 0.75 + 0.25 = 1.
        // Without that the piece would be drawn as transparent.
        r.Submit(PrimitiveKind::Sphere, Part(root, {0, 1.17f, -0.03f}, {0.4f, 0.24f, 0.4f}),
                 team * 0.75f + glm::vec4(0, 0, 0, 0.25f));
        // Reaches from 0 to 0.7 along +Z, which shows the way the soldier faces.
        r.Submit(PrimitiveKind::Box, Part(root, {0.2f, 0.6f, 0.35f}, {0.1f, 0.12f, 0.7f}), {0.18f, 0.18f, 0.2f, 1});
    }

    static void House(Engine::Renderer& r, const glm::vec3& at, const glm::vec3& size, const glm::vec4& wall,
                      const glm::vec4& roof) {
        r.Submit(PrimitiveKind::Box, Part(Pose(at), {0, size.y * 0.5f, 0}, size), wall);
        // A slab 0.3 thick centred 0.15 above the walls rests exactly on them and overhangs by
        // 0.15 on each side.
        r.Submit(PrimitiveKind::Box, Part(Pose(at), {0, size.y + 0.15f, 0}, {size.x + 0.3f, 0.3f, size.z + 0.3f}),
                 roof);
        // Sits on the -Z wall, towards the camera, and stands out 0.035 from it so that the two
        // surfaces do not fight for the same depth.
        r.Submit(PrimitiveKind::Box, Part(Pose(at), {0, 0.6f, -size.z * 0.5f - 0.01f}, {0.7f, 1.2f, 0.05f}),
                 {0.35f, 0.22f, 0.12f, 1});
    }

    // The cylinder mesh is two units tall and the cone one: the shaft spans 0 to 4, and the cone,
    // 1.4 high around 4.7, starts at 4 and ends at 5.4.
    static void Tower(Engine::Renderer& r, const glm::vec3& at) {
        r.Submit(PrimitiveKind::Cylinder, Part(Pose(at), {0, 2.0f, 0}, {1.6f, 2.0f, 1.6f}), {0.55f, 0.55f, 0.58f, 1});
        r.Submit(PrimitiveKind::Cone, Part(Pose(at), {0, 4.7f, 0}, {2.0f, 1.4f, 2.0f}), {0.6f, 0.25f, 0.2f, 1});
        r.Submit(PrimitiveKind::Box, Part(Pose(at), {0, 3.2f, -0.9f}, {0.25f, 0.25f, 1.2f}), {0.2f, 0.2f, 0.22f, 1});
    }

    static void Tree(Engine::Renderer& r, const glm::vec3& at, float height) {
        r.Submit(PrimitiveKind::Cylinder, Part(Pose(at), {0, 0.5f, 0}, {0.25f, 0.5f, 0.25f}), {0.45f, 0.3f, 0.15f, 1});
        // The trunk ends at height 1, and the cone is centred half its height above that, so it
        // starts there whatever the height.
        r.Submit(PrimitiveKind::Cone, Part(Pose(at), {0, 1.0f + height * 0.5f, 0}, {1.4f, height, 1.4f}),
                 {0.18f, 0.45f, 0.2f, 1});
    }
};

TEST_F(RendererScene, LowPolyBattlefieldLooksLikeTheGame) {
    Engine::Camera camera;
    camera.position = {0, 20, -15};
    camera.fieldOfView = 55.0f;
    camera.LookAt({0, 0, 7});
    renderer_->SetClearColor({0.55f, 0.75f, 0.95f, 1});

    const glm::vec4 blue{0.2f, 0.4f, 0.95f, 1}, red{0.9f, 0.2f, 0.18f, 1};
    Engine::ParticleSystem explosion(RenderTesting::Fireball(), 3);
    // glm takes w first, so this quaternion is the identity and leaves the effect unrotated.
    explosion.SetTransform({3.5f, 1.2f, 10.5f}, glm::quat(1, 0, 0, 0));
    explosion.Play();
    // Twelve steps of 1/60 s stop the explosion at 0.2 s. The smoke gets 0.6 s and the flame about
    // 0.33 s in the same way.
    for (int i = 0; i < 12; ++i) explosion.Simulate(1.0f / 60.0f);
    Engine::ParticleSystem smoke(RenderTesting::SmokePuff(), 5);
    smoke.SetTransform({5, 4.5f, 16}, glm::quat(1, 0, 0, 0));
    smoke.Play();
    for (int i = 0; i < 12; ++i) smoke.Simulate(0.05f);
    Engine::ParticleSystem flame(RenderTesting::FlameJet(), 9);
    flame.SetTransform({-1.6f, 0.65f, 4.2f}, Engine::LookRotation({0.2f, 0.0f, 1.0f}));
    flame.Play();
    for (int i = 0; i < 20; ++i) flame.Simulate(1.0f / 60.0f);

    const auto image = Render(camera, [&](Engine::Renderer& r) {
        r.Submit(PrimitiveKind::Plane, Part(glm::mat4(1.0f), {0, 0, 8}, {60, 1, 70}), {0.36f, 0.6f, 0.28f, 1});
        // Lifted by 0.01 above the ground plane, since two planes at the same height would flicker
        // through each other.
        r.Submit(PrimitiveKind::Plane, Part(glm::mat4(1.0f), {0, 0.01f, 6}, {4, 1, 40}), {0.66f, 0.56f, 0.4f, 1});

        House(r, {-4, 0, 13}, {3, 2.5f, 3}, {0.62f, 0.6f, 0.56f, 1}, {0.45f, 0.3f, 0.22f, 1});
        House(r, {5, 0, 16}, {4, 3.5f, 3}, {0.7f, 0.62f, 0.5f, 1}, {0.4f, 0.4f, 0.45f, 1});
        House(r, {-7, 0, 19}, {3.5f, 2, 4}, {0.58f, 0.5f, 0.42f, 1}, {0.5f, 0.26f, 0.2f, 1});
        Tower(r, {0, 0, 21});
        for (int i = 0; i < 5; ++i) {
            r.Submit(PrimitiveKind::Box,
                     Part(Pose({-6.0f + 3.0f * float(i), 0, 9.5f}), {0, 0.4f, 0}, {2.6f, 0.8f, 0.6f}),
                     {0.5f, 0.45f, 0.38f, 1});
        }
        for (glm::vec3 t : {glm::vec3(-11, 0, 4), glm::vec3(-10, 0, 14), glm::vec3(11, 0, 8), glm::vec3(10, 0, 20),
                            glm::vec3(-12, 0, 24), glm::vec3(12, 0, 1)}) {
            // Trees grow with distance, from 2.3 at z = 1 to 4.6 at z = 24.
            Tree(r, t, 2.2f + 0.1f * t.z);
        }
        for (glm::vec3 rock : {glm::vec3(7, 0, 3), glm::vec3(-8, 0, 8), glm::vec3(3, 0, 11)}) {
            r.Submit(PrimitiveKind::Sphere, Part(Pose(rock, 30), {0, 0.2f, 0}, {1.2f, 0.7f, 1.0f}),
                     {0.5f, 0.5f, 0.52f, 1});
        }

        for (int i = 0; i < 9; ++i) {
            // Rows of five: i = 7 gives column 2 of the second row. Odd soldiers stand 0.3 further
            // on, so the ranks look less rigid.
            Soldier(r, {-4.0f + float(i % 5) * 1.8f, 0, -1.0f + float(i / 5) * 2.2f + 0.3f * float(i % 2)},
                    5.0f * float(i % 3), blue);
        }
        for (int i = 0; i < 6; ++i) {
            // A yaw near 180 degrees turns +Z into -Z, so the red side faces the blue one and the
            // camera.
            Soldier(r, {-3.0f + float(i) * 1.5f, 0, 7.5f + 0.4f * float(i % 2)}, 180.0f - 10.0f * float(i % 3), red);
        }
        r.SubmitLine({{{2.2f, 1.1f, 1.2f}, {1.5f, 1.0f, 7.6f}}, 0.12f, {0.5f, 0.9f, 1.0f, 0.9f}});
        r.SubmitBar({{-4, 3.8f, 13}, {2.4f, 0.3f}, 0.6f, {0.1f, 0.1f, 0.1f, 0.8f}, {0.95f, 0.25f, 0.2f, 1}});
        r.SubmitBar({{5, 4.9f, 16}, {2.4f, 0.3f}, 0.3f, {0.1f, 0.1f, 0.1f, 0.8f}, {0.95f, 0.25f, 0.2f, 1}});
        r.SubmitBar({{0, 6.4f, 21}, {2.4f, 0.3f}, 1.0f, {0.1f, 0.1f, 0.1f, 0.8f}, {0.95f, 0.25f, 0.2f, 1}});
        r.SubmitParticles(smoke);
        r.SubmitParticles(explosion);
        r.SubmitParticles(flame);
    });

    std::string error;
    EXPECT_TRUE(image.SavePng(OutputPath("render_demo.png"), error)) << error;
    // The clear colour set above in bytes: 0.55, 0.75 and 0.95 times 255 are about 140, 191 and
    // 242.
    EXPECT_TRUE(Near(image.At(kWidth / 2, 2), {140, 191, 242, 255}))
        << "sky at the top: " << Describe(image.At(kWidth / 2, 2));
    const glm::u8vec4 ground = image.At(20, kHeight - 20);
    EXPECT_GT(ground.y, ground.x + 30) << "green ground at the bottom: " << Describe(ground);
    EXPECT_GT(ground.y, ground.z + 30) << Describe(ground);
    // Allows an opaque and a transparent draw for each primitive kind, plus three for the line,
    // bars and particles, however many objects the scene holds.
    EXPECT_LE(stats_.drawCalls, 2 * Engine::kPrimitiveKindCount + 3);
    // The scene submits 94 meshes, 60 of them from the 15 soldiers, so the limit leaves room for
    // small changes to it.
    EXPECT_GT(stats_.meshInstances, 80);
}

}  // namespace
}  // namespace RenderTest
