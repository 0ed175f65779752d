/*
 * Keeps named sprites and the pixels they point into. The constructor gives each drawing a square
 * in the atlas but paints nothing until Atlas or Bitmap first asks; AddPictures packs ready-made
 * pictures into further sheets at once. Find looks in sprites_, which starts as a copy of baked_
 * and where pictures may replace baked sprites by name; RemoveSheet and RemovePictures go back to
 * baked_. Pixels can go before their sprites do: ReleasePixels drops the bitmap, while heldSheets_
 * still records the sheet.
 */
#include "engine/ui/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/platform/Log.h"
#include "engine/ui/SpriteArt.h"

namespace Engine {

namespace {

// Clear pixels between the pictures of a sheet, so that filtering never blends in a neighbour.
constexpr int kSheetPadding = 2;

// The picture is an index into the list given to PackShelves, which sorts indices and leaves that
// list alone.
struct Placement {
    std::size_t picture;
    glm::ivec2 at;
};

// Shelves, tallest pictures first; pictures that do not fit are left out.
std::vector<Placement> PackShelves(const std::vector<const SpriteLibrary::Picture*>& pictures, int width, int& height) {
    std::vector<std::size_t> order(pictures.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // The first picture on a shelf is then its tallest, so the shelf's height is settled early;
    // equal heights keep their given order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return pictures[a]->pixels.height > pictures[b]->pixels.height;
    });
    std::vector<Placement> placed;
    glm::ivec2 cursor(kSheetPadding);
    int shelfHeight = 0;
    height = 0;
    for (std::size_t i : order) {
        const UiBitmap& pixels = pictures[i]->pixels;
        // In a sheet 100 wide, pictures 40 wide go at x = 2 and 44; a third at 86 would need 128,
        // so it starts a new shelf.
        if (cursor.x + pixels.width + kSheetPadding > width) {
            cursor = {kSheetPadding, cursor.y + shelfHeight + kSheetPadding};
            shelfHeight = 0;
        }
        if (cursor.y + pixels.height + kSheetPadding > SpriteLibrary::kMaxSheetSize) {
            Log::Warning("SpriteLibrary: no room for the picture \"{}\" in its sheet", pictures[i]->name);
            // The cursor stays, so a lower picture later in the order may still fit here.
            continue;
        }
        placed.push_back({i, cursor});
        shelfHeight = std::max(shelfHeight, pixels.height);
        height = std::max(height, cursor.y + pixels.height + kSheetPadding);
        cursor.x += pixels.width + kSheetPadding;
    }
    return placed;
}

}  // namespace

SpriteLibrary& SpriteLibrary::Instance() {
    // Entries closes SpriteArt to further drawings, so the game must add its own before the first
    // call here.
    static SpriteLibrary library(SpriteArt::Entries());
    return library;
}

SpriteLibrary::SpriteLibrary(const std::vector<Entry>& entries) {
    constexpr int perRow = kAtlasSize / kCellSize;
    std::vector<bool> taken(perRow * perRow, false);
    auto fits = [&](int col, int row, int cells) {
        if (col + cells > perRow || row + cells > perRow) return false;
        for (int r = row; r < row + cells; ++r) {
            for (int c = col; c < col + cells; ++c) {
                if (taken[std::size_t(r * perRow + c)]) return false;
            }
        }
        return true;
    };
    for (const Entry& entry : entries) {
        const int cells = std::clamp(entry.cells, 1, perRow);
        // Searching from the first cell each time lets small drawings fill gaps that larger ones
        // left.
        int slot = 0;
        while (slot < perRow * perRow && !fits(slot % perRow, slot / perRow, cells)) ++slot;
        if (slot == perRow * perRow) throw std::length_error("SpriteLibrary: more sprites than the atlas holds");
        const int col = slot % perRow, row = slot / perRow;
        for (int r = row; r < row + cells; ++r) {
            for (int c = col; c < col + cells; ++c) taken[std::size_t(r * perRow + c)] = true;
        }
        const glm::ivec2 corner(col * kCellSize, row * kCellSize);
        const int side = cells * kCellSize;
        paintings_.push_back({entry.draw, corner, side});

        Sprite sprite;
        sprite.name = entry.name;
        sprite.texture = UiTextureKey::Sprites;
        // One pixel in from each side, so pixelSize is side - 2: a 128-pixel square shows 126, of
        // which the drawing takes 124.
        sprite.uv = {glm::vec2(corner + 1) / float(kAtlasSize), glm::vec2(corner + side - 1) / float(kAtlasSize)};
        sprite.pixelSize = glm::vec2(float(side - 2));
        sprite.border = entry.border;
        // For a repeated name the first entry stays, as emplace does not overwrite.
        baked_.emplace(sprite.name, sprite);
    }
    sprites_ = baked_;
}

// The pointer leads into sprites_: look the name up again after AddPictures, RemoveSheet or
// RemovePictures, which can change or drop the entry.
const Sprite* SpriteLibrary::Find(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, sprite] : sprites_) names.push_back(name);
    return names;
}

void SpriteLibrary::PaintAtlas() const {
    if (atlasPainted_) return;
    atlasPainted_ = true;
    atlas_.Resize(kAtlasSize, kAtlasSize);
    // Drawings keep 2 pixels clear of their square's edge and the uv rect stops 1 pixel short
    // of it, so filtering never blends in the neighbouring square.
    constexpr int margin = 2;
    for (const Painting& painting : paintings_) {
        ShapeRasterizer painter(atlas_, painting.corner + margin, painting.side - 2 * margin);
        painting.draw(painter);
    }
}

const UiBitmap& SpriteLibrary::Atlas() const {
    PaintAtlas();
    return atlas_;
}

const UiBitmap* SpriteLibrary::Bitmap(UiTextureKey key) const {
    if (key == UiTextureKey::Sprites) {
        PaintAtlas();
        return atlas_.rgba.empty() ? nullptr : &atlas_;
    }
    auto it = sheets_.find(key);
    return it == sheets_.end() ? nullptr : &it->second;
}

void SpriteLibrary::ReleasePixels(UiTextureKey key) {
    if (key == UiTextureKey::Sprites) {
        atlas_ = UiBitmap{};
        atlasPainted_ = true;  // for good: never painted again
        paintings_.clear();
        return;
    }
    // The key stays in heldSheets_ and its sprites can still be found, so HoldsTexture goes on
    // answering true.
    sheets_.erase(key);
}

UiTextureKey SpriteLibrary::AddPictures(const std::vector<Picture>& pictures) {
    std::vector<const Picture*> usable;
    long long area = 0;
    int widest = 0;
    for (const Picture& picture : pictures) {
        const UiBitmap& p = picture.pixels;
        // The copy below reads width * height * 4 bytes, so a buffer of another size is turned
        // away here.
        const bool hasPixels =
            p.width > 0 && p.height > 0 && p.rgba.size() == std::size_t(p.width) * std::size_t(p.height) * 4;
        if (!hasPixels || p.width + 2 * kSheetPadding > kMaxSheetSize || p.height + 2 * kSheetPadding > kMaxSheetSize) {
            Log::Warning("SpriteLibrary: the picture \"{}\" has no pixels or is larger than a sheet", picture.name);
            continue;
        }
        usable.push_back(&picture);
        area += (long long)(p.width + kSheetPadding) * (p.height + kSheetPadding);
        widest = std::max(widest, p.width + 2 * kSheetPadding);
    }
    if (usable.empty()) return UiTextureKey::White;

    // As wide as a square of the pictures' area, no wider: the textures need not be powers of
    // two, and a lone picture's sheet is then no larger than the picture.
    const int width = std::min(kMaxSheetSize, std::max(widest, int(std::ceil(std::sqrt(double(area))))));
    int height = 0;
    // Two pictures of 100 by 50 have a padded area of 10608, whose root rounds up to 103, but
    // widest is 104, so the width is 104. They land at (2, 2) and (2, 54), and the height becomes
    // 106.
    const std::vector<Placement> placed = PackShelves(usable, width, height);
    if (placed.empty()) return UiTextureKey::White;

    const UiTextureKey key = static_cast<UiTextureKey>(nextSheet_++);
    heldSheets_.insert(key);
    UiBitmap& sheet = sheets_[key];
    sheet.Resize(width, height);
    for (const Placement& place : placed) {
        const Picture& picture = *usable[place.picture];
        const UiBitmap& pixels = picture.pixels;
        for (int y = 0; y < pixels.height; ++y) {
            std::memcpy(sheet.At(place.at.x, place.at.y + y), pixels.At(0, y), std::size_t(pixels.width) * 4);
        }
        Sprite sprite;
        sprite.name = picture.name;
        sprite.texture = key;
        const glm::vec2 sheetSize{float(width), float(height)};
        sprite.uv = {glm::vec2(place.at) / sheetSize,
                     glm::vec2(place.at + glm::ivec2(pixels.width, pixels.height)) / sheetSize};
        sprite.pixelSize = glm::vec2(float(pixels.width), float(pixels.height));
        // Replaces a sprite of the same name; a baked one survives in baked_.
        sprites_[picture.name] = sprite;
    }
    return key;
}

void SpriteLibrary::RemoveSheet(UiTextureKey key) {
    // Asks heldSheets_ rather than sheets_, since the pixels may have been released already; a key
    // that is not held changes nothing.
    if (heldSheets_.erase(key) == 0) return;
    sheets_.erase(key);
    for (auto it = sprites_.begin(); it != sprites_.end();) {
        if (it->second.texture != key) {
            ++it;
            continue;
        }
        auto baked = baked_.find(it->first);
        if (baked == baked_.end()) {
            it = sprites_.erase(it);
        } else {
            // Gives the name back to its baked sprite instead of leaving it on the removed sheet.
            it->second = baked->second;
            ++it;
        }
    }
}

void SpriteLibrary::RemovePictures() {
    sprites_ = baked_;
    sheets_.clear();
    heldSheets_.clear();
}

bool SpriteLibrary::HoldsTexture(UiTextureKey key) const {
    return key == UiTextureKey::Sprites || heldSheets_.contains(key);
}

}  // namespace Engine
