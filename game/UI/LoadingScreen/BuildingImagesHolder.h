#pragma once

#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "game/UI/LoadingScreen/IconTipData.h"

namespace UI::LoadingScreen {

// The pictures of the loading screen: every IconTipData below it, each hidden until it is
// picked at random.
class BuildingImagesHolder : public Engine::Component {
    SIEGEDROP_COMPONENT("UI.LoadingScreen.BuildingImagesHolder")

public:
    const std::vector<Engine::Ref<IconTipData>>& BuildingImages() const { return buildingImages; }
    IconTipData* CurrentlySelected() const { return currentlySelected.Get(); }
    void SetCurrentlySelected(IconTipData* picture) { currentlySelected.Reset(picture); }

    void SetRandomActive();
    // A random picture other than `previous` (any when previous is none, or the only one).
    void SetRandomActiveExcluding(const IconTipData* previous);
    // The same among the pictures whose tip fits (IconTipData::Fits); when none but `previous`
    // fits it shows again, and when none fits at all any picture may show.
    void SetRandomActiveExcluding(const IconTipData* previous, const std::function<bool(const std::string&)>& known);

    // Collects the pictures now if that has not happened yet (the loading screen may ask
    // before this holder's own creation step has run).
    void CollectPictures();

protected:
    void OnCreated() override { CollectPictures(); }

private:
    void Show(IconTipData& picture);

    std::vector<Engine::Ref<IconTipData>> buildingImages;
    Engine::Ref<IconTipData> currentlySelected;
    bool collected = false;
};

}  // namespace UI::LoadingScreen
