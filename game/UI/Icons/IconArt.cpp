/*
 * Draws the game's unit, skill and interface icons from simple shapes and adds them, together with
 * the PictureArt entries, to the sprite art when the program starts. Each drawing is a function
 * that paints on a unit square, with x to the right and y down, so it does not depend on the pixel
 * size. Shapes are painted back to front: the order of the calls decides what covers what.
 */
#include "game/UI/Icons/IconArt.h"

#include <cmath>

#include "engine/ui/SpriteArt.h"
#include "game/UI/Icons/PictureArt.h"

namespace UI::Icons {

namespace {

using V = glm::vec2;
using Painter = Engine::ShapeRasterizer;

// Every colour here has alpha 1, so a later shape hides what lies under it. The drawings rely on
// this for their rims and overlaps.
constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kOutline{0.12f, 0.12f, 0.14f, 1};
constexpr glm::vec4 kSkin{0.96f, 0.78f, 0.62f, 1};
constexpr glm::vec4 kArmyGreen{0.36f, 0.52f, 0.26f, 1};
constexpr glm::vec4 kSteel{0.55f, 0.6f, 0.66f, 1};
constexpr glm::vec4 kDarkSteel{0.3f, 0.33f, 0.37f, 1};
constexpr glm::vec4 kGold{1.0f, 0.8f, 0.18f, 1};
constexpr glm::vec4 kDarkGold{0.8f, 0.55f, 0.08f, 1};
constexpr glm::vec4 kFlame{1.0f, 0.45f, 0.1f, 1};
constexpr glm::vec4 kFlameCore{1.0f, 0.85f, 0.3f, 1};
constexpr glm::vec4 kRed{0.88f, 0.2f, 0.18f, 1};

std::vector<V> StarPoints(V center, int points, float outer, float inner, float turn = 0.0f) {
    std::vector<V> result;
    const float pi = 3.14159265f;
    for (int i = 0; i < points * 2; ++i) {
        // Starts at the top (-pi/2) and goes round in half steps, tips at even i and notches at
        // odd i. Five points give 10 corners, 36 degrees apart; turn rotates them all, in radians.
        const float angle = -pi / 2 + turn + float(i) * pi / float(points);
        const float r = i % 2 == 0 ? outer : inner;
        result.push_back(center + V(std::cos(angle), std::sin(angle)) * r);
    }
    return result;
}

// A slice of a ring between two angles (radians, 0 pointing right, clockwise on screen).
std::vector<V> RingSector(V center, float inner, float outer, float from, float to) {
    std::vector<V> result;
    // 12 steps give 13 points on each arc, so the slice has 26 corners.
    const int steps = 12;
    for (int i = 0; i <= steps; ++i) {
        const float a = from + (to - from) * float(i) / steps;
        result.push_back(center + V(std::cos(a), std::sin(a)) * outer);
    }
    // The inner arc runs backwards so that the corners form one closed loop; in the same direction
    // as the outer arc, the outline would cross itself.
    for (int i = steps; i >= 0; --i) {
        const float a = from + (to - from) * float(i) / steps;
        result.push_back(center + V(std::cos(a), std::sin(a)) * inner);
    }
    return result;
}

void Rifleman(Painter& p) {
    // The rifle's dark rim goes under the body and its steel is drawn last, so the rifle lies
    // across the chest but shows its rim only outside the figure.
    p.Line({0.18f, 0.7f}, {0.88f, 0.42f}, 0.09f, kOutline);
    p.RoundRect({0.3f, 0.38f}, {0.7f, 0.9f}, 0.12f, kArmyGreen);
    p.Circle({0.5f, 0.26f}, 0.14f, kSkin);
    // The helmet comes after the head and covers its upper part down to y 0.24, leaving the face
    // below.
    p.RoundRect({0.33f, 0.08f}, {0.67f, 0.24f}, 0.08f, kArmyGreen);
    p.Line({0.2f, 0.69f}, {0.86f, 0.43f}, 0.05f, kDarkSteel);
}

void Flamethrower(Painter& p) {
    // The notch at (0.4, 0.5) splits off a second, lower tongue with its tip at (0.3, 0.4).
    p.Polygon({{0.5f, 0.05f},
               {0.72f, 0.35f},
               {0.82f, 0.6f},
               {0.72f, 0.85f},
               {0.5f, 0.95f},
               {0.28f, 0.85f},
               {0.18f, 0.6f},
               {0.3f, 0.4f},
               {0.4f, 0.5f}},
              kFlame);
    p.Polygon({{0.52f, 0.38f}, {0.66f, 0.6f}, {0.62f, 0.8f}, {0.5f, 0.88f}, {0.38f, 0.8f}, {0.36f, 0.62f}}, kFlameCore);
}

void HeavyInfantry(Painter& p) {
    p.Polygon({{0.14f, 0.1f}, {0.86f, 0.1f}, {0.86f, 0.5f}, {0.5f, 0.94f}, {0.14f, 0.5f}}, kOutline);
    // The same shield drawn 0.06 further in at the top and sides, which leaves the dark one
    // visible as a rim.
    p.Polygon({{0.2f, 0.16f}, {0.8f, 0.16f}, {0.8f, 0.48f}, {0.5f, 0.86f}, {0.2f, 0.48f}}, kSteel);
    // Two sergeant's chevrons.
    p.Polygon({{0.26f, 0.3f}, {0.5f, 0.46f}, {0.74f, 0.3f}, {0.74f, 0.4f}, {0.5f, 0.56f}, {0.26f, 0.4f}}, kDarkSteel);
    p.Polygon({{0.3f, 0.5f}, {0.5f, 0.64f}, {0.7f, 0.5f}, {0.7f, 0.6f}, {0.5f, 0.74f}, {0.3f, 0.6f}}, kDarkSteel);
}

void RocketMan(Painter& p) {
    // The flame starts at y 0.82 and the body, drawn later, ends at 0.84, so no gap shows between
    // them.
    p.Polygon({{0.5f, 0.82f}, {0.58f, 0.97f}, {0.42f, 0.97f}}, kFlame);
    p.Polygon({{0.38f, 0.6f}, {0.24f, 0.84f}, {0.38f, 0.8f}}, kRed);
    p.Polygon({{0.62f, 0.6f}, {0.76f, 0.84f}, {0.62f, 0.8f}}, kRed);
    p.RoundRect({0.38f, 0.3f}, {0.62f, 0.84f}, 0.04f, kSteel);
    // The nose's base at y 0.32 lies a little below the body's top at 0.3, which hides the body's
    // rounded corners.
    p.Polygon({{0.38f, 0.32f}, {0.5f, 0.04f}, {0.62f, 0.32f}}, kRed);
    p.Circle({0.5f, 0.46f}, 0.06f, kDarkSteel);
}

void Tank(Painter& p) {
    p.RoundRect({0.08f, 0.58f}, {0.92f, 0.86f}, 0.13f, kOutline);
    // The wheels sit at y 0.72, the middle of the track's 0.58 to 0.86; if the track moves, they
    // must move too.
    for (float x : {0.22f, 0.41f, 0.59f, 0.78f}) p.Circle({x, 0.72f}, 0.07f, kDarkSteel);
    p.RoundRect({0.14f, 0.42f}, {0.86f, 0.62f}, 0.05f, kArmyGreen);
    // Drawn before the turret, which hides the barrel's inner end: the barrel starts at x 0.55 and
    // the turret reaches 0.64.
    p.Line({0.55f, 0.36f}, {0.95f, 0.28f}, 0.07f, kOutline);
    p.RoundRect({0.3f, 0.24f}, {0.64f, 0.46f}, 0.08f, kArmyGreen);
}

void WarRobot(Painter& p) {
    // The antenna starts inside the body, whose top edge at y 0.18 covers its foot.
    p.Line({0.5f, 0.2f}, {0.5f, 0.06f}, 0.04f, kDarkSteel);
    p.Circle({0.5f, 0.07f}, 0.05f, kRed);
    p.RoundRect({0.34f, 0.64f}, {0.66f, 0.94f}, 0.06f, kDarkSteel);
    p.RoundRect({0.22f, 0.18f}, {0.78f, 0.64f}, 0.1f, kSteel);
    p.Circle({0.38f, 0.38f}, 0.075f, kRed);
    p.Circle({0.62f, 0.38f}, 0.075f, kRed);
    p.RoundRect({0.36f, 0.5f}, {0.64f, 0.56f}, 0.02f, kDarkSteel);
}

void Airstrike(Painter& p) {
    // A jet seen from above, nose up.
    p.Polygon({{0.5f, 0.04f},
               {0.56f, 0.16f},
               {0.57f, 0.4f},
               {0.94f, 0.62f},
               {0.94f, 0.7f},
               {0.57f, 0.6f},
               {0.56f, 0.8f},
               {0.7f, 0.9f},
               {0.7f, 0.96f},
               {0.5f, 0.92f},
               {0.3f, 0.96f},
               {0.3f, 0.9f},
               {0.44f, 0.8f},
               {0.43f, 0.6f},
               {0.06f, 0.7f},
               {0.06f, 0.62f},
               {0.43f, 0.4f},
               {0.44f, 0.16f}},
              kSteel);
    // The cockpit is centred on x 0.5, the line about which the jet's two halves mirror each
    // other; a corner moved on one side needs its twin moved as well, as with 0.94 and 0.06.
    p.RoundRect({0.47f, 0.14f}, {0.53f, 0.32f}, 0.03f, kDarkSteel);
}

void Nuke(Painter& p) {
    const float pi = 3.14159265f;
    const V c{0.5f, 0.5f};
    p.Circle(c, 0.46f, kOutline);
    p.Circle(c, 0.42f, kGold);
    for (int i = 0; i < 3; ++i) {
        // The blades are centred at -90, 30 and 150 degrees and each is 60 degrees wide, so the
        // gaps between them are 60 degrees too. The top blade runs from -120 to -60.
        const float mid = -pi / 2 + float(i) * 2 * pi / 3;
        p.Polygon(RingSector(c, 0.12f, 0.38f, mid - pi / 6, mid + pi / 6), kOutline);
    }
    // The hub ends at 0.08 and the blades start at 0.12, which leaves a gold ring between them.
    p.Circle(c, 0.08f, kOutline);
}

void Supernova(Painter& p) {
    const V c{0.5f, 0.5f};
    p.Polygon(StarPoints(c, 12, 0.48f, 0.24f), kFlame);
    // Tips are 30 degrees apart; a turn of 0.13 radians, about 7.4 degrees, sets the inner star's
    // tips beside the outer ones rather than on them.
    p.Polygon(StarPoints(c, 12, 0.36f, 0.2f, 0.13f), kFlameCore);
    p.Circle(c, 0.16f, kWhite);
}

void Star(Painter& p) {
    // A five-pointed star reaches up by its full radius but down by only about 0.39 of its 0.48,
    // so the centre sits under the middle. The star then spans y 0.05 to about 0.92.
    p.Polygon(StarPoints({0.5f, 0.53f}, 5, 0.48f, 0.2f), kDarkGold);
    p.Polygon(StarPoints({0.5f, 0.53f}, 5, 0.4f, 0.165f), kGold);
}

void Coin(Painter& p) {
    p.Circle({0.5f, 0.5f}, 0.48f, kDarkGold);
    p.Circle({0.5f, 0.5f}, 0.4f, kGold);
    p.Ring({0.5f, 0.5f}, 0.3f, 0.05f, kDarkGold);
    p.RoundRect({0.45f, 0.3f}, {0.55f, 0.7f}, 0.03f, kDarkGold);
}

void Finger(Painter& p) {
    // A hand pointing up with the index finger, the other fingers curled, the thumb aside;
    // a dark outline under every part so it reads on any background.
    struct Part {
        glm::vec2 min, max;
        float radius;
    };
    const Part parts[] = {
        {{0.3f, 0.04f}, {0.46f, 0.62f}, 0.08f},  // index finger
        {{0.44f, 0.42f}, {0.6f, 0.62f}, 0.08f},  // curled fingers
        {{0.57f, 0.46f}, {0.72f, 0.66f}, 0.075f}, {{0.69f, 0.5f}, {0.83f, 0.7f}, 0.07f},
        {{0.28f, 0.54f}, {0.83f, 0.96f}, 0.14f},  // palm
    };
    const float outline = 0.035f;
    // A line's width grows on both sides, hence twice the outline; the corner radius of the parts
    // below grows by it once.
    p.Line({0.34f, 0.74f}, {0.15f, 0.56f}, 0.13f + 2 * outline, kOutline);  // thumb
    // All dark parts come before any skin part. Drawn part by part, the rim of one finger would
    // lie over the skin of the one before.
    for (const Part& part : parts) p.RoundRect(part.min - outline, part.max + outline, part.radius + outline, kOutline);
    p.Line({0.34f, 0.74f}, {0.15f, 0.56f}, 0.13f, kSkin);
    for (const Part& part : parts) p.RoundRect(part.min, part.max, part.radius, kSkin);
    // The skin has covered the rims between the fingers, so short creases part them again, each
    // where two neighbours overlap: 0.585 is the middle of 0.57 and 0.6.
    for (float x : {0.455f, 0.585f, 0.705f}) p.Line({x, 0.56f}, {x, 0.64f}, 0.015f, kOutline);
}

}  // namespace

// Pairs each sprite name with the function that paints it. The functions are handed over here, not
// called, and a new drawing needs its entry in this list to reach the sprite art.
std::vector<Engine::SpriteLibrary::Entry> IconArt::Entries() {
    return {
        {"icon/Rifleman", Rifleman},
        {"icon/Flamethrower", Flamethrower},
        {"icon/HeavyInfantry", HeavyInfantry},
        {"icon/RocketMan", RocketMan},
        {"icon/Tank", Tank},
        {"icon/WarRobot", WarRobot},
        {"icon/Airstrike", Airstrike},
        {"icon/Nuke", Nuke},
        {"icon/Supernova", Supernova},
        {"ui/Star", Star},
        {"ui/Coin", Coin},
        {"ui/Finger", Finger},
    };
}

namespace {
// The sprite library of every program made with the game bakes these drawings.
[[maybe_unused]] const bool addedAtStart =
    (Engine::SpriteArt::Add(IconArt::Entries()), Engine::SpriteArt::Add(PictureArt::Entries()), true);
}  // namespace

}  // namespace UI::Icons
