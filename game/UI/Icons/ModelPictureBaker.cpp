/*
 * Turns lists of template pictures into sprites. Two functions build the lists, one for unit icons
 * and one for the loading screen; Render loads a template, collects its meshes, optionally adds
 * the island and takes the snapshot. Bake runs Render over groups of pictures and hands each group
 * to the sprite library in one call. A failure travels as an empty bitmap plus an error text, so
 * one bad template costs only its own picture. Render also serves callers that hold their own
 * snapshot.
 */
#include "game/UI/Icons/ModelPictureBaker.h"

#include <chrono>
#include <cstring>
#include <exception>

#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Template.h"
#include "game/Core/Damageables/Units/SideColours.h"
#include "game/Core/Damageables/Units/UnitType.h"
#include "game/UI/Icons/PictureIsland.h"

namespace UI::Icons {

namespace {

// Icons are square and loading pictures 4:3, both in pixels.
constexpr glm::ivec2 kIconSize{256, 256};
constexpr glm::ivec2 kPictureSize{640, 480};

// Flips the snapshot vertically, since its rows run from the bottom and the bitmap's from the top.
// With 480 rows, bitmap row 0 takes image row 479 and row 479 takes image row 0. Each row is
// copied whole, so both sides must hold four bytes per pixel without padding.
Engine::UiBitmap TopRowFirst(const Engine::PixelImage& image) {
    Engine::UiBitmap bitmap;
    bitmap.Resize(image.width, image.height);
    const std::size_t stride = std::size_t(image.width) * 4;
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(bitmap.At(0, y), image.rgba.data() + std::size_t(image.height - 1 - y) * stride, stride);
    }
    return bitmap;
}

}  // namespace

// Names the component and the reference field by text, as templates are read as data here; the
// field name has to follow any renaming.
Engine::ModelLook ModelPictureBaker::Look() {
    Engine::ModelLook look;
    look.lookComponents = {std::string(Core::Damageables::Units::SideColours::ComponentName)};
    look.hiddenReferenceFields = {"iceRenderer"};
    return look;
}

// The enum name of a unit yields both its sprite and its template path: Tank gives "icon/Tank" and
// "templates/units/player/Tank.json". A new unit type therefore needs a template file of exactly
// its name. The enum value indexes the name table, so the two must keep the same order.
std::vector<ModelPicture> ModelPictureBaker::UnitIcons() {
    std::vector<ModelPicture> icons;
    for (Core::Damageables::Units::UnitType type : Core::Damageables::Units::AllUnitTypes) {
        const std::string name(Engine::EnumNames<Core::Damageables::Units::UnitType>::names[std::size_t(type)]);
        ModelPicture icon;
        icon.sprite = "icon/" + name;
        icon.templatePath = "templates/units/player/" + name + ".json";
        icon.settings.size = kIconSize;
        // Far enough round to its right that the weapon in its right hand shows in profile.
        icon.settings.view.yawDegrees = 50.0f;
        icons.push_back(icon);
    }
    return icons;
}

std::vector<ModelPicture> ModelPictureBaker::LoadingPictures() {
    // Buildings show their doors to the player's side (-Z); turrets point their guns along +Z.
    struct Shown {
        const char* name;
        const char* path;
        float yawDegrees;
    };
    const Shown shown[] = {
        {"Base", "templates/buildings/Base.json", 215.0f},
        {"Barracks", "templates/buildings/Barracks.json", 215.0f},
        {"GunTurret", "templates/turrets/GunTurret.json", 35.0f},
        {"Mortar", "templates/turrets/Mortar.json", 55.0f},
        {"FreezeTurret", "templates/turrets/FreezeTurret.json", 35.0f},
    };
    std::vector<ModelPicture> pictures;
    for (const auto& [name, path, yaw] : shown) {
        ModelPicture picture;
        picture.sprite = std::string("picture/") + name;
        picture.templatePath = path;
        picture.settings.size = kPictureSize;
        picture.settings.view.yawDegrees = yaw;
        picture.settings.view.pitchDegrees = 28.0f;
        picture.settings.view.margin = 0.03f;
        picture.settings.supersample = 2;
        picture.onIsland = true;
        pictures.push_back(picture);
    }
    return pictures;
}

// Catches what loading or mesh collection throws and passes its text on in error, so callers need
// only test the returned bitmap's width for zero.
Engine::UiBitmap ModelPictureBaker::Render(Engine::ModelSnapshot& snapshot, const ModelPicture& picture,
                                           std::string& error) {
    std::vector<Engine::MeshInstance> meshes;
    try {
        meshes = Engine::TemplateModel::Meshes(*Engine::Assets::LoadTemplate(picture.templatePath), Look());
    } catch (const std::exception& e) {
        error = e.what();
        return {};
    }
    if (meshes.empty()) {
        error = "the template \"" + picture.templatePath + "\" shows no mesh";
        return {};
    }
    // Added only after the check for an empty model; otherwise a template without meshes would
    // pass as a picture of bare ground.
    if (picture.onIsland) {
        const std::vector<Engine::MeshInstance> island =
            PictureIsland::Around(meshes, picture.settings.view.yawDegrees);
        meshes.insert(meshes.end(), island.begin(), island.end());
    }
    const Engine::PixelImage image = snapshot.Render(meshes, picture.settings, error);
    if (image.Empty()) return {};
    return TopRowFirst(image);
}

// Shares one snapshot among all sheets and goes on after a failure. If one of ten pictures fails,
// made counts nine and failures holds one line.
ModelPictureBaker::Result ModelPictureBaker::Bake(Engine::Renderer& renderer,
                                                  const std::vector<std::vector<ModelPicture>>& sheets) {
    const auto start = std::chrono::steady_clock::now();
    Result result;
    Engine::ModelSnapshot snapshot(renderer);
    for (const std::vector<ModelPicture>& sheet : sheets) {
        std::vector<Engine::SpriteLibrary::Picture> made;
        for (const ModelPicture& picture : sheet) {
            std::string error;
            Engine::UiBitmap pixels = Render(snapshot, picture, error);
            if (pixels.width == 0) {
                result.failures.push_back(picture.sprite + ": " + error);
                Engine::Log::Warning("{} keeps its drawing: {}", picture.sprite, error);
                continue;
            }
            // Only finished pictures enter the sheet, so a failed sprite's name is not passed to
            // the library and its drawing stays.
            made.push_back({picture.sprite, std::move(pixels)});
        }
        Engine::SpriteLibrary::Instance().AddPictures(made);
        result.made += int(made.size());
    }
    result.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return result;
}

ModelPictureBaker::Result ModelPictureBaker::BakeGamePictures(Engine::Renderer& renderer) {
    // The icons share one texture. The loading pictures are made only while the loading
    // screen shows them (PicturesOnDemand).
    Result result = Bake(renderer, {UnitIcons()});
    Engine::Log::Info("Rendered {} icons of the game's models in {:.0f} ms", result.made, result.milliseconds);
    return result;
}

}  // namespace UI::Icons
