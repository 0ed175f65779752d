#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/UiTexture.h"
#include "game/UI/Icons/ModelPicture.h"

namespace Engine {
class Renderer;
}

namespace UI::Icons {

// The loading screen's pictures of the game's models are large (a sheet of their own each)
// and show one at a time, only while a level loads: each is rendered when the screen shows
// it and let go when the screen hides it, rather than held for the whole run. Without a
// renderer (headless runs, or before the window's exists) a shown picture is only noted, and
// made once a renderer comes; its sprite keeps its vector drawing meanwhile.
//
// Used from the main thread, between frames (rendering a picture is a frame of the renderer).
class PicturesOnDemand {
public:
    static PicturesOnDemand& Instance();

    explicit PicturesOnDemand(std::vector<ModelPicture> pictures);

    // The renderer to make pictures with, for as long as it lives: the pictures shown until
    // now are made at once. Detach before the renderer goes; every picture made is let go.
    void Attach(Engine::Renderer& renderer);
    void Detach();

    // The sprite is shown now, or no longer. Other sprites than these pictures are ignored.
    void Show(const std::string& sprite);
    void Hide(const std::string& sprite);

    // The sheet holding the rendered picture of the sprite; White while none is held.
    Engine::UiTextureKey SheetOf(const std::string& sprite) const;
    bool Knows(const std::string& sprite) const;

    // Attached for the life of one scope.
    class Attachment {
    public:
        explicit Attachment(Engine::Renderer& renderer) { Instance().Attach(renderer); }
        ~Attachment() { Instance().Detach(); }
        Attachment(const Attachment&) = delete;
        Attachment& operator=(const Attachment&) = delete;
    };

private:
    void Make(const ModelPicture& picture);
    void LetGo(const std::string& sprite);
    const ModelPicture* Find(const std::string& sprite) const;

    std::vector<ModelPicture> pictures_;
    Engine::Renderer* renderer_ = nullptr;
    std::set<std::string> shown_;
    std::map<std::string, Engine::UiTextureKey> made_;
    std::set<std::string> failed_;  // tried once and kept their drawing; not tried again
};

}  // namespace UI::Icons
