#pragma once

#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Core/GameState.h"
#include "game/UI/LoadingScreen/BuildingImagesHolder.h"

namespace UI {

// Covers the screen while a level loads: the wave number, a picture with its tip (never the
// same one twice in a row), two turning rays, and the Go button that fades in once the level
// has loaded (until then it is hidden and takes no press) and enters the level's first state. It survives level loads
// and listens to the game for its whole life.
class LoadingScreenUI : public Engine::Component {
    SIEGEDROP_COMPONENT("UI.LoadingScreenUI")

public:
    // The Go button's handler.
    void Go();
    Engine::Button* GoButton() const { return goButton.Get(); }
    LoadingScreen::IconTipData* Previous() const { return previous.Get(); }

    void VisitFields(Engine::FieldVisitor& v) override {
        v("holder", holder);
        v("buildingImagesHolder", buildingImagesHolder);
        v("waveNumberText", waveNumberText);
        v("loadingProgressFill", loadingProgressFill);
        v("tipText", tipText);
        v("transparentRay", transparentRay);
        v("lessTransparentRay", lessTransparentRay);
        v("lessTransparentEndA", lessTransparentEndA, Engine::Share);
        v("rayRotationSpeed", rayRotationSpeed, Engine::Between(-3600, 3600));
        v("goButton", goButton);
        v("fadeoutDuration", fadeoutDuration, Engine::Seconds);
    }

protected:
    void OnCreated() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    void OnLoadedState(::Core::GameState state);
    void OnLevelLoaded();
    void HideGo();
    void FadeInGo();
    void ShowNextPicture();
    void LetGoOfPicture();
    static std::string PictureSprite(const LoadingScreen::IconTipData* picture);
    Engine::Image* GoImage() const;

    Engine::Ref<Engine::SceneObject> holder;
    Engine::Ref<LoadingScreen::BuildingImagesHolder> buildingImagesHolder;
    Engine::Ref<Engine::Text> waveNumberText;
    Engine::Ref<Engine::Image> loadingProgressFill;
    Engine::Ref<Engine::Text> tipText;
    Engine::Ref<Engine::Image> transparentRay;
    Engine::Ref<Engine::Image> lessTransparentRay;
    float lessTransparentEndA = 0.25f;
    float rayRotationSpeed = 12.0f;
    Engine::Ref<Engine::Button> goButton;
    float fadeoutDuration = 1.5f;
    Engine::Ref<LoadingScreen::IconTipData> previous;
    std::vector<Engine::Tween> goFades;  // the button's image and its label
    Engine::RoutineHandle pendingFadeIn;
    bool goHidden = false;
    std::string shownSprite;  // of the picture shown now, rendered while it shows
};

}  // namespace UI
