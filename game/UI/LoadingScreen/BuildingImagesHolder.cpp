/*
 * Picks one of the tip pictures below this object at random and activates it. The first pick
 * gathers the pictures and switches them all off; later picks reuse that list. A pick can leave
 * out the previous picture and those that do not fit what is known, and each restriction is
 * dropped when it would leave nothing to choose.
 */
#include "game/UI/LoadingScreen/BuildingImagesHolder.h"

#include "engine/platform/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace UI::LoadingScreen {

SIEGEDROP_REGISTER_COMPONENT(BuildingImagesHolder);
SIEGEDROP_REGISTER_COMPONENT(IconTipData);

namespace {

// Walks the tree depth first, so pictures may sit at any depth; the parent itself is not examined.
void CollectBelow(Engine::Transform& parent, std::vector<Engine::Ref<IconTipData>>& into) {
    for (Engine::Transform* child : parent.Children()) {
        if (auto* picture = child->Object().GetComponent<IconTipData>()) into.emplace_back(picture);
        CollectBelow(*child, into);
    }
}

}  // namespace

void BuildingImagesHolder::CollectPictures() {
    // Runs once: a second pass would list every picture twice and switch off the one on show.
    if (collected) return;
    collected = true;
    CollectBelow(GetTransform(), buildingImages);
    for (const auto& picture : buildingImages) picture->Object().SetActive(false);
}

void BuildingImagesHolder::SetRandomActive() {
    CollectPictures();
    if (buildingImages.empty()) return;
    auto& random = GetWorld().GetRandom();
    Show(*buildingImages[static_cast<std::size_t>(random.Range(0, static_cast<int>(buildingImages.size())))]);
}

void BuildingImagesHolder::SetRandomActiveExcluding(const IconTipData* previous) {
    SetRandomActiveExcluding(previous, {});
}

// Filters by fit first, then by previous. If A and B fit and A was previous, B is shown; if only A
// fits, A shows again rather than an unfitting C. An empty known function lets every picture fit.
void BuildingImagesHolder::SetRandomActiveExcluding(const IconTipData* previous,
                                                    const std::function<bool(const std::string&)>& known) {
    CollectPictures();
    if (buildingImages.empty()) return;
    std::vector<IconTipData*> fitting;
    for (const auto& picture : buildingImages) {
        if (picture && (!known || picture->Fits(known))) fitting.push_back(picture.Get());
    }
    // Nothing fits, so the whole list is used instead.
    if (fitting.empty()) {
        for (const auto& picture : buildingImages) fitting.push_back(picture.Get());
    }
    // With one picture there is nothing else to draw: it shows again.
    std::vector<IconTipData*> eligible;
    for (IconTipData* picture : fitting) {
        if (picture != previous) eligible.push_back(picture);
    }
    if (eligible.empty()) eligible.push_back(fitting.front());
    auto& random = GetWorld().GetRandom();
    Show(*eligible[static_cast<std::size_t>(random.Range(0, static_cast<int>(eligible.size())))]);
}

// Only switches the new picture on; the one selected before is not switched off here.
void BuildingImagesHolder::Show(IconTipData& picture) {
    currentlySelected.Reset(&picture);
    picture.Object().SetActive(true);
}

}  // namespace UI::LoadingScreen
