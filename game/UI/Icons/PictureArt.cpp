/*
 * Draws five small isometric scenes out of flat polygons, ellipses, lines and circles. Each scene
 * function sets up an Iso projection, lays down the island and then stacks boxes, drums and roofs
 * on it. There is no depth test: what is painted later covers what came before, so the calls in a
 * scene must run from back to front and from bottom to top. Entries pairs each scene with its
 * sprite name.
 */
#include "game/UI/Icons/PictureArt.h"

#include <algorithm>
#include <cmath>

namespace UI::Icons {

namespace {

using V = glm::vec2;
using Painter = Engine::ShapeRasterizer;

// Base colours as red, green, blue and alpha. The lighter and darker faces are derived from them
// by Shade, so one entry here recolours a whole solid.
constexpr glm::vec4 kGrass{0.40f, 0.62f, 0.28f, 1};
constexpr glm::vec4 kEarth{0.50f, 0.36f, 0.24f, 1};
constexpr glm::vec4 kStone{0.62f, 0.61f, 0.58f, 1};
constexpr glm::vec4 kRoofRed{0.62f, 0.20f, 0.16f, 1};
constexpr glm::vec4 kWood{0.36f, 0.24f, 0.14f, 1};
constexpr glm::vec4 kHall{0.49f, 0.54f, 0.42f, 1};
constexpr glm::vec4 kRoofBrown{0.40f, 0.31f, 0.24f, 1};
constexpr glm::vec4 kConcrete{0.40f, 0.43f, 0.40f, 1};
constexpr glm::vec4 kGunHead{0.48f, 0.29f, 0.23f, 1};
constexpr glm::vec4 kBarrel{0.15f, 0.15f, 0.16f, 1};
constexpr glm::vec4 kSand{0.71f, 0.61f, 0.42f, 1};
constexpr glm::vec4 kOlive{0.30f, 0.36f, 0.20f, 1};
constexpr glm::vec4 kIce{0.85f, 0.90f, 0.93f, 1};
constexpr glm::vec4 kFrost{0.35f, 0.66f, 0.84f, 1};

// Scales the colour only; alpha stays, so a darker face is no more transparent.
glm::vec4 Shade(const glm::vec4& c, float k) {
    return {glm::vec3(c) * k, c.w};
}

// A simple isometric view: x runs to the lower right, z to the lower left, y up.
struct Iso {
    // Where the world's zero point lands on the picture, in fractions of its size, and how much of
    // the picture one world unit takes.
    V origin{0.5f, 0.62f};
    float scale = 0.1f;
    // Picture y grows downwards, hence the minus before p.y. With the defaults, (1, 0, 0) lands at
    // (0.5866, 0.67) and (0, 1, 0) at (0.5, 0.52).
    V operator()(glm::vec3 p) const { return origin + V((p.x - p.z) * 0.866f, (p.x + p.z) * 0.5f - p.y) * scale; }
};

// The three faces of a box the view shows: top, the +x side and the +z side.
void Box(Painter& p, const Iso& iso, glm::vec3 min, glm::vec3 max, const glm::vec4& color) {
    // The corner min must not exceed max on any axis, or the faces drawn would no longer be the
    // ones turned to the viewer.
    auto at = [&](float x, float y, float z) { return iso({x, y, z}); };
    p.Polygon({at(max.x, min.y, min.z), at(max.x, min.y, max.z), at(max.x, max.y, max.z), at(max.x, max.y, min.z)},
              Shade(color, 0.72f));
    p.Polygon({at(min.x, min.y, max.z), at(max.x, min.y, max.z), at(max.x, max.y, max.z), at(min.x, max.y, max.z)},
              Shade(color, 0.92f));
    p.Polygon({at(min.x, max.y, min.z), at(max.x, max.y, min.z), at(max.x, max.y, max.z), at(min.x, max.y, max.z)},
              Shade(color, 1.12f));
}

// An upright cylinder as its side and its top.
void Drum(Painter& p, const Iso& iso, glm::vec3 base, float radius, float height, const glm::vec4& color) {
    const V bottom = iso(base), top = iso(base + glm::vec3(0, height, 0));
    // A ground circle of radius r projects to an ellipse: across it reaches 0.866 * sqrt(2), about
    // 1.22 r, and down 0.5 * sqrt(2), about 0.71 r. The island of radius 3.9 at scale 0.1 thus
    // reaches 0.476 to either side and just fits the width.
    const V radii(radius * 1.22f * iso.scale, radius * 0.71f * iso.scale);
    // Gives an approximate signed distance: zero on the rim, negative inside. The smaller radius
    // turns the normalised value back into picture units. The inner lambda captures by copy
    // because it outlives this call.
    auto ellipse = [radii](V centre) {
        return [=](V q) { return (glm::length((q - centre) / radii) - 1.0f) * std::min(radii.x, radii.y); };
    };
    // The lower ellipse and the band up to the top share one shade and merge into the side; the
    // top ellipse goes last to cover the band's upper edge.
    p.Shape(bottom - radii, bottom + radii, Shade(color, 0.8f), ellipse(bottom));
    p.Polygon({top - V(radii.x, 0), top + V(radii.x, 0), bottom + V(radii.x, 0), bottom - V(radii.x, 0)},
              Shade(color, 0.8f));
    p.Shape(top - radii, top + radii, Shade(color, 1.1f), ellipse(top));
}

// A four-sided pyramid of which only the two faces towards the viewer are drawn. The radius is
// half the side of its square base, not the distance to a corner.
void Roof(Painter& p, const Iso& iso, glm::vec3 base, float radius, float height, const glm::vec4& color) {
    const V left = iso(base + glm::vec3(-radius, 0, radius)), right = iso(base + glm::vec3(radius, 0, -radius));
    const V front = iso(base + glm::vec3(radius, 0, radius)), tip = iso(base + glm::vec3(0, height, 0));
    p.Polygon({left, front, tip}, Shade(color, 0.95f));
    p.Polygon({front, right, tip}, Shade(color, 0.72f));
}

// The island every picture stands on.
void Island(Painter& p, const Iso& iso, float radius) {
    Drum(p, iso, {0, -0.6f, 0}, radius, 0.6f, kEarth);
    Drum(p, iso, {0, -0.05f, 0}, radius, 0.05f, kGrass);
}

void Base(Painter& p) {
    const Iso iso;
    Island(p, iso, 3.9f);
    Box(p, iso, {-1.8f, 0, -1.8f}, {1.8f, 2.4f, 1.8f}, kStone);
    Box(p, iso, {1.8f, 0, -0.5f}, {1.86f, 1.2f, 0.5f}, kWood);  // the gate
    // The towers run from the far corner (-1.9, -1.9) to the near one (1.9, 1.9), so nearer towers
    // cover farther ones. Each roof's 0.45 against the tower's half width of 0.4 leaves a small
    // overhang.
    for (glm::vec2 corner : {V(-1.9f, -1.9f), V(1.9f, -1.9f), V(-1.9f, 1.9f), V(1.9f, 1.9f)}) {
        const glm::vec3 c(corner.x, 0, corner.y);
        Box(p, iso, c + glm::vec3(-0.4f, 2.4f, -0.4f), c + glm::vec3(0.4f, 3.8f, 0.4f), kStone);
        Roof(p, iso, c + glm::vec3(0, 3.8f, 0), 0.45f, 0.9f, kRoofRed);
    }
}

void Barracks(Painter& p) {
    const Iso iso;
    Island(p, iso, 3.9f);
    Box(p, iso, {-1.2f, 0, -2.6f}, {1.2f, 1.6f, 2.6f}, kHall);
    Box(p, iso, {1.2f, 0, -0.35f}, {1.24f, 1.0f, 0.35f}, kWood);  // the door
    // Painted after the walls, whose top it hides; it juts out 0.15 on every side.
    Box(p, iso, {-1.35f, 1.6f, -2.75f}, {1.35f, 1.95f, 2.75f}, kRoofBrown);
}

void GunTurret(Painter& p) {
    // A smaller island at a larger scale fills the picture about as well: 3.2 * 0.118 is 0.378,
    // against 3.9 * 0.1 for the buildings.
    const Iso iso{{0.5f, 0.6f}, 0.118f};
    Island(p, iso, 3.2f);
    Box(p, iso, {-1.0f, 0, -1.0f}, {1.0f, 1.1f, 1.0f}, kConcrete);
    Box(p, iso, {-1.0f, 0, 1.05f}, {1.0f, 0.5f, 1.5f}, kSand);
    Box(p, iso, {-0.6f, 1.1f, -0.6f}, {0.6f, 1.8f, 0.6f}, kGunHead);
    // The barrels start at the head's +x face, and the farther one is drawn first.
    for (float z : {-0.3f, 0.3f}) Box(p, iso, {0.6f, 1.35f, z - 0.08f}, {1.7f, 1.5f, z + 0.08f}, kBarrel);
}

void Mortar(Painter& p) {
    const Iso iso{{0.5f, 0.6f}, 0.118f};
    Island(p, iso, 3.2f);
    Drum(p, iso, {0, 0, 0}, 1.3f, 0.8f, Shade(kOlive, 1.5f));
    // The end points are in world units, but the thickness is in picture units and does not follow
    // the scale.
    p.Line(iso({0, 0.9f, 0}), iso({0.9f, 2.6f, 0}), 0.09f, kOlive);
    Box(p, iso, {1.3f, 0, 0.5f}, {1.9f, 0.6f, 1.1f}, kOlive);
    Box(p, iso, {-1.2f, 0, 1.4f}, {1.2f, 0.6f, 1.9f}, kSand);
}

void FreezeTurret(Painter& p) {
    const Iso iso{{0.5f, 0.6f}, 0.124f};
    Island(p, iso, 3.0f);
    Drum(p, iso, {0, 0, 0}, 1.0f, 1.4f, kIce);
    p.Circle(iso({0, 1.7f, 0}), 0.055f, Shade(kIce, 1.1f));
    // Both ends have x equal to z, so the line runs straight down the picture, towards the viewer.
    p.Line(iso({0.3f, 1.7f, 0.3f}), iso({1.1f, 1.7f, 1.1f}), 0.045f, kFrost);
    Box(p, iso, {0.95f, 0, -0.1f}, {1.1f, 1.0f, 0.3f}, kFrost);
}

}  // namespace

// These names must equal the sprites in ModelPictureBaker::LoadingPictures, or a rendered picture
// would not replace its drawing.
std::vector<Engine::SpriteLibrary::Entry> PictureArt::Entries() {
    return {
        {"picture/Base", Base},     {"picture/Barracks", Barracks},         {"picture/GunTurret", GunTurret},
        {"picture/Mortar", Mortar}, {"picture/FreezeTurret", FreezeTurret},
    };
}

}  // namespace UI::Icons
