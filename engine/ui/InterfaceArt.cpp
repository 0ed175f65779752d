#include "engine/ui/InterfaceArt.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

using V = glm::vec2;
using Painter = ShapeRasterizer;

constexpr float kPi = 3.14159265f;
constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kButtonShade{0.74f, 0.76f, 0.80f, 1};
constexpr glm::vec4 kOutline{0.10f, 0.10f, 0.12f, 1};
constexpr glm::vec4 kBoltRim{0.55f, 0.30f, 0.02f, 1};
constexpr glm::vec4 kBolt{1.0f, 0.84f, 0.16f, 1};
constexpr glm::vec4 kBoltLight{1.0f, 0.95f, 0.62f, 1};

float SmoothStep(float from, float to, float x) {
    const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float CircleDistance(V p, V center, float radius) {
    return glm::length(p - center) - radius;
}

float BoxDistance(V p, V min, V max, float radius) {
    const V center = (min + max) * 0.5f, half = (max - min) * 0.5f;
    const V q = glm::abs(p - center) - half + radius;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// A field that is not a true distance (a gear's teeth) divided by its slope, so that its
// edge is smoothed over one pixel everywhere.
std::function<float(V)> AsDistance(std::function<float(V)> field) {
    return [field = std::move(field)](V p) {
        constexpr float h = 1e-3f;
        const V slope((field(p + V(h, 0)) - field(p - V(h, 0))) / (2 * h),
                      (field(p + V(0, h)) - field(p - V(0, h))) / (2 * h));
        return field(p) / std::max(glm::length(slope), 1e-3f);
    };
}

// A polygon with a rim of `rim` around it, or rounded by `rim` when drawn in one colour.
void PolygonWithRim(Painter& p, const std::vector<V>& points, float rim, const glm::vec4& rimColor,
                    const glm::vec4& fill) {
    p.Shape(V(-0.1f), V(1.1f), rimColor, [&](V q) { return Painter::PolygonDistance(points, q) - rim; });
    p.Polygon(points, fill);
}

void Energy(Painter& p) {
    const std::vector<V> bolt{{0.56f, 0.05f}, {0.80f, 0.05f}, {0.62f, 0.38f}, {0.84f, 0.38f},
                              {0.36f, 0.95f}, {0.46f, 0.58f}, {0.20f, 0.58f}};
    PolygonWithRim(p, bolt, 0.035f, kBoltRim, kBolt);
    p.Polygon({{0.58f, 0.1f}, {0.72f, 0.1f}, {0.52f, 0.46f}, {0.36f, 0.52f}}, kBoltLight);
}

// A white button with a darker lip at its foot, so it reads as raised; sliced.
void Button(Painter& p) {
    p.RoundRect({0, 0}, {1, 1}, 0.22f, kButtonShade);
    p.RoundRect({0, 0}, {1, 0.9f}, 0.22f, kWhite);
}

void PanelOutline(Painter& p) {
    const float rim = 2.0f / 124.0f;
    p.RoundRect({0, 0}, {1, 1}, 0.25f, kOutline);
    p.RoundRect(V(rim), V(1 - rim), 0.25f - rim, kWhite);
}

void Glow(Painter& p) {
    p.Soft({0, 0}, {1, 1}, kWhite, [](V q) {
        const float s = std::clamp(1.0f - glm::length(q - V(0.5f)) / 0.5f, 0.0f, 1.0f);
        return std::pow(s, 1.8f);
    });
}

// Ten broad soft wedges round the middle, fading towards the edge: turned slowly behind a
// picture.
void Ray(Painter& p) {
    p.Soft({0, 0}, {1, 1}, kWhite, [](V q) {
        const V d = q - V(0.5f);
        const float r = glm::length(d) / 0.5f;
        const float wedge = SmoothStep(0.3f, 0.7f, 0.5f + 0.5f * std::cos(10.0f * std::atan2(d.y, d.x)));
        return wedge * std::pow(std::clamp(1.0f - r, 0.0f, 1.0f), 0.7f) * SmoothStep(0.0f, 0.2f, r);
    });
}

// A horizontal stroke that thickens and brightens towards its head on the right.
void Trail(Painter& p) {
    p.Soft({0, 0}, {1, 1}, kWhite, [](V q) {
        const float along = SmoothStep(0.0f, 0.85f, q.x) * (1.0f - SmoothStep(0.93f, 1.0f, q.x));
        const float width = 0.05f + 0.13f * q.x;
        const float across = (q.y - 0.5f) / width;
        return along * std::exp(-across * across);
    });
}

void Spark(Painter& p) {
    const V c(0.5f);
    p.Soft({0, 0}, {1, 1}, kWhite, [c](V q) {
        const float s = std::clamp(1.0f - glm::length(q - c) / 0.5f, 0.0f, 1.0f);
        return 0.6f * s * s * s;
    });
    std::vector<V> star;
    for (int i = 0; i < 8; ++i) {
        const float a = -kPi / 2 + float(i) * kPi / 4;
        star.push_back(c + V(std::cos(a), std::sin(a)) * (i % 2 == 0 ? 0.47f : 0.07f));
    }
    p.Polygon(star, kWhite);
    p.Circle(c, 0.1f, kWhite);
}

void Lock(Painter& p) {
    // The shackle's upper half, then the body with its keyhole cut out.
    p.Shape({0.2f, 0.08f}, {0.8f, 0.5f}, kWhite, [](V q) {
        return std::max(std::abs(CircleDistance(q, {0.5f, 0.38f}, 0.2f)) - 0.05f, q.y - 0.46f);
    });
    p.Shape({0.14f, 0.4f}, {0.86f, 0.96f}, kWhite, [](V q) {
        const float body = BoxDistance(q, {0.16f, 0.44f}, {0.84f, 0.94f}, 0.1f);
        const float hole =
            std::min(CircleDistance(q, {0.5f, 0.63f}, 0.07f), BoxDistance(q, {0.465f, 0.63f}, {0.535f, 0.82f}, 0.02f));
        return std::max(body, -hole);
    });
}

void Back(Painter& p) {
    p.Line({0.8f, 0.5f}, {0.24f, 0.5f}, 0.15f, kWhite);
    p.Line({0.24f, 0.5f}, {0.5f, 0.24f}, 0.15f, kWhite);
    p.Line({0.24f, 0.5f}, {0.5f, 0.76f}, 0.15f, kWhite);
}

void Pause(Painter& p) {
    p.RoundRect({0.25f, 0.18f}, {0.43f, 0.82f}, 0.06f, kWhite);
    p.RoundRect({0.57f, 0.18f}, {0.75f, 0.82f}, 0.06f, kWhite);
}

void Settings(Painter& p) {
    p.Shape({0.0f, 0.0f}, {1.0f, 1.0f}, kWhite, AsDistance([](V q) {
                const V d = q - V(0.5f);
                const float r = glm::length(d);
                const float tooth = SmoothStep(-0.3f, 0.3f, std::cos(8.0f * std::atan2(d.y, d.x)));
                return std::max(r - (0.33f + 0.13f * tooth), 0.14f - r);
            }));
}

void Shop(Painter& p) {
    // A bag: its handle, then the body with rounded corners.
    p.Shape({0.25f, 0.06f}, {0.75f, 0.45f}, kWhite, [](V q) {
        return std::max(std::abs(CircleDistance(q, {0.5f, 0.38f}, 0.17f)) - 0.045f, q.y - 0.42f);
    });
    const std::vector<V> body{{0.24f, 0.4f}, {0.76f, 0.4f}, {0.82f, 0.88f}, {0.18f, 0.88f}};
    p.Shape({0.1f, 0.3f}, {0.9f, 0.98f}, kWhite, [&](V q) { return Painter::PolygonDistance(body, q) - 0.05f; });
}

void Check(Painter& p) {
    p.Line({0.2f, 0.52f}, {0.42f, 0.74f}, 0.15f, kWhite);
    p.Line({0.42f, 0.74f}, {0.8f, 0.28f}, 0.15f, kWhite);
}

void Plus(Painter& p) {
    p.Line({0.5f, 0.18f}, {0.5f, 0.82f}, 0.16f, kWhite);
    p.Line({0.18f, 0.5f}, {0.82f, 0.5f}, 0.16f, kWhite);
}

}  // namespace

std::vector<SpriteLibrary::Entry> InterfaceArt::Entries() {
    // Stretched pieces keep their corners (a quarter of the 124-pixel drawing) and, for the
    // button, its lip at the foot.
    const glm::vec4 panelBorder(36.0f);
    const glm::vec4 buttonBorder(34.0f, 34.0f, 34.0f, 42.0f);
    // Soft pictures shown large get a square of two cells.
    constexpr int large = 2;
    return {
        {"ui/Energy", Energy},
        {"ui/Button", Button, buttonBorder},
        {"ui/PanelOutline", PanelOutline, panelBorder},
        {"ui/Glow", Glow, {}, large},
        {"ui/Ray", Ray, {}, large},
        {"ui/Trail", Trail},
        {"ui/Spark", Spark},
        {"ui/Lock", Lock},
        {"ui/Back", Back},
        {"ui/Pause", Pause},
        {"ui/Settings", Settings},
        {"ui/Shop", Shop},
        {"ui/Check", Check},
        {"ui/Plus", Plus},
    };
}

}  // namespace Engine
