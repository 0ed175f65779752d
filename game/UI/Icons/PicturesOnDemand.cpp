/*
 * Keeps rendered loading pictures only while they are shown and a renderer is attached. Show and
 * Hide record the wish in shown_, Attach and Detach bring and remove the renderer, and made_ maps
 * each rendered sprite to its sheet. Whichever of Show and Attach comes second triggers Make; Hide
 * or Detach leads to LetGo, which removes the sheet.
 */
#include "game/UI/Icons/PicturesOnDemand.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/platform/Log.h"
#include "engine/render/ModelSnapshot.h"
#include "engine/ui/SpriteLibrary.h"
#include "game/UI/Icons/ModelPictureBaker.h"

namespace UI::Icons {

PicturesOnDemand& PicturesOnDemand::Instance() {
    static PicturesOnDemand pictures(ModelPictureBaker::LoadingPictures());
    return pictures;
}

PicturesOnDemand::PicturesOnDemand(std::vector<ModelPicture> pictures) : pictures_(std::move(pictures)) {}

void PicturesOnDemand::Attach(Engine::Renderer& renderer) {
    // Drops sheets made with an earlier renderer first, so the loop below starts from an empty
    // made_.
    Detach();
    renderer_ = &renderer;
    for (const std::string& sprite : shown_) {
        if (const ModelPicture* picture = Find(sprite)) Make(*picture);
    }
}

void PicturesOnDemand::Detach() {
    while (!made_.empty()) LetGo(made_.begin()->first);
    // shown_ and failed_ survive, so a later Attach remakes what is still shown but skips what
    // failed.
    renderer_ = nullptr;
}

void PicturesOnDemand::Show(const std::string& sprite) {
    const ModelPicture* picture = Find(sprite);
    if (!picture) return;
    shown_.insert(sprite);
    // Showing a sprite twice renders it once.
    if (renderer_ && !made_.contains(sprite)) Make(*picture);
}

void PicturesOnDemand::Hide(const std::string& sprite) {
    if (shown_.erase(sprite) == 0) return;
    LetGo(sprite);
}

Engine::UiTextureKey PicturesOnDemand::SheetOf(const std::string& sprite) const {
    auto it = made_.find(sprite);
    return it == made_.end() ? Engine::UiTextureKey::White : it->second;
}

bool PicturesOnDemand::Knows(const std::string& sprite) const {
    return Find(sprite) != nullptr;
}

void PicturesOnDemand::Make(const ModelPicture& picture) {
    if (failed_.contains(picture.sprite)) return;
    std::string error;
    Engine::UiBitmap pixels;
    {
        // The inner scope destroys the snapshot before memory is trimmed and the sheet is made.
        Engine::ModelSnapshot snapshot(*renderer_);
        pixels = ModelPictureBaker::Render(snapshot, picture, error);
    }
#if defined(__GLIBC__)
    // Drawing it took megabytes of scratch (the larger frame it is drawn in, read back):
    // give those pages back before the picture's sheet is made.
    malloc_trim(0);
#endif
    if (pixels.width == 0) {
        failed_.insert(picture.sprite);
        Engine::Log::Warning("{} keeps its drawing: {}", picture.sprite, error);
        return;
    }
    std::vector<Engine::SpriteLibrary::Picture> made;
    made.push_back({picture.sprite, std::move(pixels)});
    const Engine::UiTextureKey key = Engine::SpriteLibrary::Instance().AddPictures(made);
    // White stands for no sheet, so it is not stored and LetGo never asks to remove it.
    if (key != Engine::UiTextureKey::White) made_[picture.sprite] = key;
}

void PicturesOnDemand::LetGo(const std::string& sprite) {
    auto it = made_.find(sprite);
    if (it == made_.end()) return;
    Engine::SpriteLibrary::Instance().RemoveSheet(it->second);
    // Erased last: Detach passes this entry's own key as the name, which is gone afterwards.
    made_.erase(it);
}

// The pointer stays valid because pictures_ is not changed after construction.
const ModelPicture* PicturesOnDemand::Find(const std::string& sprite) const {
    for (const ModelPicture& picture : pictures_) {
        if (picture.sprite == sprite) return &picture;
    }
    return nullptr;
}

}  // namespace UI::Icons
