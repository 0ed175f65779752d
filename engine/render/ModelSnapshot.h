#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderItems.h"

namespace Engine {

class Framebuffer;
class Renderer;

// Where a snapshot is taken from: a three-quarter view of the model's front, by default
// from the front right and a little above, as a unit is seen in a shop.
struct SnapshotView {
    float yawDegrees = 35.0f;    // about +Y, from straight in front of the model (+Z) towards its right
    float pitchDegrees = 24.0f;  // above the horizon
    float fieldOfView = 24.0f;   // vertical, degrees: narrow, so the model keeps its proportions
    float margin = 0.04f;        // share of the picture's width and height kept clear on each side
};

struct SnapshotSettings {
    glm::ivec2 size{256, 256};  // of the picture, in pixels
    SnapshotView view;
    // The battlefield's light by default. Its direction is taken in the camera's frame (x right,
    // y up, z into the picture), so the faces a three-quarter view shows are lit alike from
    // any side the picture is taken; fog is left out.
    SceneLighting lighting = ViewLighting();
    // Edges are smoothed by drawing this many times larger and averaging, and by the
    // framebuffer's multisampling if asked (resolving samples is slow on software GL).
    int supersample = 3;
    int multisample = 0;

    static SceneLighting ViewLighting();
};

// Pictures of a model (a few coloured primitives) on a transparent background, made on the
// GL context of the renderer it is given. Each picture is a frame of that renderer's own, so
// take them between the game's frames; the renderer's camera, light and clear colour and the
// framebuffer drawn to are put back afterwards.
//
//   ModelSnapshot snapshot(renderer);
//   PixelImage icon = snapshot.Render(TemplateModel::Meshes(*tank, look), settings);
class ModelSnapshot {
public:
    explicit ModelSnapshot(Renderer& renderer);
    ~ModelSnapshot();
    ModelSnapshot(const ModelSnapshot&) = delete;
    ModelSnapshot& operator=(const ModelSnapshot&) = delete;

    // Straight (not premultiplied) alpha, rows bottom-up like every PixelImage; an empty
    // image with a reason in error when the driver refuses the offscreen target.
    PixelImage Render(std::span<const MeshInstance> meshes, const SnapshotSettings& settings, std::string& error);

    // The camera that shows every mesh whole, centred, from the view's direction.
    static Camera FitCamera(std::span<const MeshInstance> meshes, const SnapshotView& view, glm::ivec2 size);

private:
    bool PrepareTarget(glm::ivec2 size, int samples, std::string& error);

    Renderer& renderer_;
    std::unique_ptr<Framebuffer> target_;
    int targetSamples_ = 0;
};

}  // namespace Engine
