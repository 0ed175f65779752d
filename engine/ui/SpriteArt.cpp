/*
 * Supplies the sprite library's drawings as named painter functions. Add gathers the game's
 * entries in a shared list guarded by a mutex; Entries puts them after the built-in ones and
 * closes the list, so every Add must come before the first call of Entries.
 */
#include "engine/ui/SpriteArt.h"

#include <mutex>
#include <stdexcept>

#include "engine/ui/InterfaceArt.h"

namespace Engine {

namespace {

using Painter = ShapeRasterizer;

constexpr glm::vec4 kWhite{1, 1, 1, 1};

void Circle(Painter& p) {
    p.Circle({0.5f, 0.5f}, 0.5f, kWhite);
}
void Ring(Painter& p) {
    p.Ring({0.5f, 0.5f}, 0.5f, 0.1f, kWhite);
}
void Panel(Painter& p) {
    // The 0.25 corner goes with the border in Entries: 31 of 124 pixels, plus the 1 clear pixel
    // inside the sprite's uv rect, stays within 36.
    p.RoundRect({0, 0}, {1, 1}, 0.25f, kWhite);
}
void Arrow(Painter& p) {
    p.Polygon(
        {{0.08f, 0.5f}, {0.48f, 0.12f}, {0.48f, 0.34f}, {0.92f, 0.34f}, {0.92f, 0.66f}, {0.48f, 0.66f}, {0.48f, 0.88f}},
        kWhite);
}
void Cross(Painter& p) {
    p.Line({0.18f, 0.18f}, {0.82f, 0.82f}, 0.16f, kWhite);
    p.Line({0.82f, 0.18f}, {0.18f, 0.82f}, 0.16f, kWhite);
}

struct Added {
    std::mutex mutex;
    std::vector<SpriteLibrary::Entry> entries;
    bool taken = false;
};

// Made on first use, so Add works even when called while other statics are being initialised.
Added& AddedDrawings() {
    static Added added;
    return added;
}

}  // namespace

void SpriteArt::Add(std::vector<SpriteLibrary::Entry> entries) {
    Added& added = AddedDrawings();
    std::lock_guard lock(added.mutex);
    if (added.taken) throw std::logic_error("sprite drawings added after the sprite library was made");
    for (SpriteLibrary::Entry& entry : entries) added.entries.push_back(std::move(entry));
}

std::vector<SpriteLibrary::Entry> SpriteArt::Entries() {
    // The panel's corners (a quarter of its 124-pixel drawing) keep their size when stretched.
    const glm::vec4 panelBorder(36.0f);
    std::vector<SpriteLibrary::Entry> entries{
        {"ui/Circle", Circle}, {"ui/Ring", Ring},   {"ui/Panel", Panel, panelBorder},
        {"ui/Arrow", Arrow},   {"ui/Cross", Cross},
    };
    for (SpriteLibrary::Entry& entry : InterfaceArt::Entries()) entries.push_back(std::move(entry));
    Added& added = AddedDrawings();
    std::lock_guard lock(added.mutex);
    added.taken = true;
    // Copied, not moved, so that another call returns these drawings again.
    for (const SpriteLibrary::Entry& entry : added.entries) entries.push_back(entry);
    return entries;
}

}  // namespace Engine
