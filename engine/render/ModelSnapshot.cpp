#include "engine/render/ModelSnapshot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/render/Framebuffer.h"
#include "engine/render/PrimitiveMeshBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

// The corners of each primitive's faces, built once: framing by the real vertices keeps
// round parts from leaving the wide margins their boxes would.
const std::vector<glm::vec3>& OutlinePoints(PrimitiveKind kind) {
    static const std::array<std::vector<glm::vec3>, kPrimitiveKindCount> points = [] {
        std::array<std::vector<glm::vec3>, kPrimitiveKindCount> result;
        for (int k = 0; k < kPrimitiveKindCount; ++k) {
            std::vector<glm::vec3> unique = PrimitiveMeshBuilder::Build(PrimitiveKind(k)).positions;
            std::sort(unique.begin(), unique.end(), [](const glm::vec3& a, const glm::vec3& b) {
                return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.z < b.z;
            });
            unique.erase(std::unique(unique.begin(), unique.end()), unique.end());
            result[std::size_t(k)] = std::move(unique);
        }
        return result;
    }();
    return points[std::size_t(kind)];
}

std::vector<glm::vec3> WorldPoints(std::span<const MeshInstance> meshes) {
    std::vector<glm::vec3> result;
    for (const MeshInstance& mesh : meshes) {
        if (std::size_t(mesh.kind) >= std::size_t(kPrimitiveKindCount) || mesh.color.w <= 0.0f) continue;
        for (const glm::vec3& p : OutlinePoints(mesh.kind)) result.emplace_back(mesh.world * glm::vec4(p, 1.0f));
    }
    return result;
}

// Points in the camera's frame, relative to the first guess of the centre.
struct ViewPoint {
    glm::vec2 side;  // right, up
    float depth;     // into the picture
};

// The sideways shift along one axis that puts the points' extremes at equal distances
// from the picture's centre, seen from `distance` behind the centre.
float CentredShift(const std::vector<ViewPoint>& points, int axis, float distance) {
    auto imbalance = [&](float shift) {
        float lowest = 1e30f, highest = -1e30f;
        for (const ViewPoint& p : points) {
            const float projected = (p.side[axis] - shift) / (p.depth + distance);
            lowest = std::min(lowest, projected);
            highest = std::max(highest, projected);
        }
        return highest + lowest;
    };
    float reach = 0.0f;
    for (const ViewPoint& p : points) reach = std::max(reach, std::abs(p.side[axis]));
    float low = -reach, high = reach;  // the imbalance falls as the shift grows
    for (int i = 0; i < 40; ++i) {
        const float mid = 0.5f * (low + high);
        (imbalance(mid) > 0.0f ? low : high) = mid;
    }
    return 0.5f * (low + high);
}

std::uint8_t ToByte(float v) {
    return std::uint8_t(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}

// Averages each block of factor × factor pixels. The samples were drawn over transparent
// black, so their colour is already weighted by coverage; dividing by the alpha gives the
// straight colour the interface blends with.
PixelImage Downsample(const PixelImage& large, int factor) {
    PixelImage small;
    small.width = large.width / factor;
    small.height = large.height / factor;
    small.rgba.assign(std::size_t(small.width) * std::size_t(small.height) * 4, 0);
    const std::uint32_t count = std::uint32_t(factor * factor);
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            std::uint32_t sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < factor; ++dy) {
                const std::uint8_t* p =
                    large.rgba.data() +
                    (std::size_t(y * factor + dy) * std::size_t(large.width) + std::size_t(x * factor)) * 4;
                for (int i = 0; i < factor * 4; ++i) sum[i & 3] += p[i];
            }
            if (sum[3] == 0) continue;
            std::uint8_t* out = small.rgba.data() + (std::size_t(y) * std::size_t(small.width) + std::size_t(x)) * 4;
            // Colour sum / alpha sum is the straight colour; rounded to the nearest step.
            for (int i = 0; i < 3; ++i)
                out[i] = std::uint8_t(std::min<std::uint32_t>(255, (sum[i] * 255 + sum[3] / 2) / sum[3]));
            out[3] = std::uint8_t((sum[3] + count / 2) / count);
        }
    }
    return small;
}

// Gives clear pixels next to the model the colour of their neighbours (alpha stays 0), so
// a smoothly scaled picture does not grow a dark fringe from the black of the clear pixels.
void BleedColourIntoClearPixels(PixelImage& image) {
    const std::vector<std::uint8_t> source = image.rgba;
    auto at = [&](int x, int y) {
        return source.data() + (std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4;
    };
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (at(x, y)[3] != 0) continue;
            glm::vec3 sum(0.0f);
            int found = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= image.width || ny >= image.height || at(nx, ny)[3] == 0) continue;
                    sum += glm::vec3(at(nx, ny)[0], at(nx, ny)[1], at(nx, ny)[2]);
                    ++found;
                }
            }
            if (found == 0) continue;
            std::uint8_t* out = image.rgba.data() + (std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4;
            for (int i = 0; i < 3; ++i) out[i] = ToByte(sum[i] / float(found));
        }
    }
}

}  // namespace

SceneLighting SnapshotSettings::ViewLighting() {
    // The battlefield's sun and sky, from above the viewer's right shoulder: the top and the
    // side facing right (a model's front in the default view) are lit. A little softer than
    // on the battlefield, so the lit tops of white parts keep their shading.
    SceneLighting lighting;
    lighting.lightDirection = glm::normalize(glm::vec3(-0.4f, -0.75f, 0.55f));
    lighting.lightColor = {0.72f, 0.70f, 0.64f};
    lighting.skyAmbient = {0.50f, 0.54f, 0.62f};
    lighting.groundAmbient = {0.34f, 0.31f, 0.27f};
    return lighting;
}

ModelSnapshot::ModelSnapshot(Renderer& renderer) : renderer_(renderer) {}

ModelSnapshot::~ModelSnapshot() = default;

Camera ModelSnapshot::FitCamera(std::span<const MeshInstance> meshes, const SnapshotView& view, glm::ivec2 size) {
    Camera camera;
    camera.fieldOfView = view.fieldOfView;
    const float yaw = glm::radians(view.yawDegrees), pitch = glm::radians(view.pitchDegrees);
    const glm::vec3 towardCamera(std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch));
    camera.rotation = LookRotation(-towardCamera);

    const std::vector<glm::vec3> points = WorldPoints(meshes);
    if (points.empty()) {
        camera.position = towardCamera * 10.0f;
        return camera;
    }
    glm::vec3 low = points[0], high = points[0];
    for (const glm::vec3& p : points) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    const glm::vec3 centre = 0.5f * (low + high);
    const glm::vec3 right = camera.Right(), up = camera.Up(), forward = camera.Forward();
    std::vector<ViewPoint> view2d;
    view2d.reserve(points.size());
    for (const glm::vec3& p : points) {
        const glm::vec3 d = p - centre;
        view2d.push_back({{glm::dot(d, right), glm::dot(d, up)}, glm::dot(d, forward)});
    }

    // Each point must satisfy |side - shift| <= (depth + distance) * tanHalf on both axes; for
    // one axis the least distance solves the two extremes together.
    const float fill = std::clamp(1.0f - 2.0f * view.margin, 0.05f, 1.0f);
    const float tanUp = std::tan(glm::radians(std::clamp(view.fieldOfView, 1.0f, 170.0f)) * 0.5f) * fill;
    const float aspect = size.y > 0 ? float(size.x) / float(size.y) : 1.0f;
    const glm::vec2 tanHalf(tanUp * aspect, tanUp);
    float distance = 0.0f, nearest = 1e30f, farthest = -1e30f;
    for (int axis = 0; axis < 2; ++axis) {
        float positive = -1e30f, negative = -1e30f;
        for (const ViewPoint& p : view2d) {
            positive = std::max(positive, p.side[axis] - p.depth * tanHalf[axis]);
            negative = std::max(negative, -p.side[axis] - p.depth * tanHalf[axis]);
        }
        distance = std::max(distance, 0.5f * (positive + negative) / tanHalf[axis]);
    }
    for (const ViewPoint& p : view2d) {
        nearest = std::min(nearest, p.depth);
        farthest = std::max(farthest, p.depth);
    }
    distance = std::max(distance, 0.05f - nearest);  // never inside the model
    const glm::vec2 shift(CentredShift(view2d, 0, distance), CentredShift(view2d, 1, distance));
    camera.position = centre + right * shift.x + up * shift.y - forward * distance;
    camera.nearPlane = std::max(0.01f, 0.5f * (distance + nearest));
    camera.farPlane = distance + farthest + 1.0f;
    return camera;
}

bool ModelSnapshot::PrepareTarget(glm::ivec2 size, int samples, std::string& error) {
    if (target_ && target_->Size() == size && targetSamples_ == samples) return true;
    target_ = std::make_unique<Framebuffer>();
    targetSamples_ = samples;
    if (target_->Create(size, samples, error)) return true;
    target_.reset();
    return false;
}

PixelImage ModelSnapshot::Render(std::span<const MeshInstance> meshes, const SnapshotSettings& settings,
                                 std::string& error) {
    const int factor = std::clamp(settings.supersample, 1, 4);
    const glm::ivec2 size = glm::max(settings.size, glm::ivec2(1));
    const glm::ivec2 large = size * factor;
    // Asked first: making a new target unbinds the one drawn to before.
    GLint previousFramebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    if (!PrepareTarget(large, settings.multisample, error)) {
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previousFramebuffer));
        return {};
    }

    const Camera camera = FitCamera(meshes, settings.view, size);
    SceneLighting lighting = settings.lighting;
    lighting.lightDirection = camera.rotation * glm::normalize(settings.lighting.lightDirection);
    lighting.fogStart = lighting.fogEnd = 1e9f;

    const Camera previousCamera = renderer_.GetCamera();
    const SceneLighting previousLighting = renderer_.Lighting();
    const glm::vec4 previousClear = renderer_.ClearColor();

    target_->Bind();
    renderer_.BeginFrame(large);
    renderer_.SetCamera(camera);
    renderer_.SetLighting(lighting);
    renderer_.SetClearColor(glm::vec4(0.0f));
    for (const MeshInstance& mesh : meshes) renderer_.Submit(mesh);
    renderer_.EndFrame();
    const PixelImage drawn = target_->ReadPixels();
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previousFramebuffer));

    renderer_.SetCamera(previousCamera);
    renderer_.SetLighting(previousLighting);
    renderer_.SetClearColor(previousClear);

    PixelImage picture = Downsample(drawn, factor);
    BleedColourIntoClearPixels(picture);
    return picture;
}

}  // namespace Engine
