#pragma once

#include <string>
#include <vector>

#include "engine/render/TemplateModel.h"
#include "engine/ui/SpriteLibrary.h"
#include "game/UI/Icons/ModelPicture.h"

namespace Engine {
class Renderer;
}

namespace UI::Icons {

// Renders the game's own models into sprites once a GL context exists: every player unit
// into its icon ("icon/Tank"), so an icon always matches its unit, and a few buildings and
// turrets into the loading screen's pictures ("picture/Base", made while they show:
// PicturesOnDemand). Without GL nothing is rendered and the sprites keep their vector drawings.
class ModelPictureBaker {
public:
    struct Result {
        int made = 0;
        std::vector<std::string> failures;  // "icon/Tank: <reason>"; those sprites keep their drawing
        double milliseconds = 0.0;
    };

    // At start-up of the window, on the game's renderer: the unit icons.
    static Result BakeGamePictures(Engine::Renderer& renderer);

    static std::vector<ModelPicture> UnitIcons();
    static std::vector<ModelPicture> LoadingPictures();
    // What of a unit, building or turret template is drawn.
    static Engine::ModelLook Look();

    // Renders each picture and hands them to the sprite library, the pictures of each group
    // in one texture (the icons a bar shows together draw in one batch).
    static Result Bake(Engine::Renderer& renderer, const std::vector<std::vector<ModelPicture>>& sheets);
    // One picture as the sprite library takes it (rows from the top); empty on failure.
    static Engine::UiBitmap Render(Engine::ModelSnapshot& snapshot, const ModelPicture& picture, std::string& error);
};

}  // namespace UI::Icons
