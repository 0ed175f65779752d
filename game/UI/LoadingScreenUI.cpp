/*
 * Runs the loading overlay from game events. OnCreated subscribes to state changes, loading
 * progress and the loaded signal; entering Loading swaps the picture and hides Go, while another
 * state takes the overlay down. The loaded signal starts a short wait, after which FadeInGo gives
 * Go back, and pressing it starts the level. previous remembers the last picture for the next draw
 * to leave out, shownSprite names the picture being held, and goHidden, goFades and pendingFadeIn
 * track Go between hidden and shown.
 */
#include "game/UI/LoadingScreenUI.h"
#include "game/UI/Map/LevelContents.h"

#include <fmt/format.h>

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/UiTweens.h"
#include "game/Core/GameManager.h"
#include "game/UI/Icons/PicturesOnDemand.h"
#include "game/Utils/Util.h"

namespace UI {

SIEGEDROP_REGISTER_COMPONENT(LoadingScreenUI);

using ::Core::GameManager;
using ::Core::GameState;

void LoadingScreenUI::OnCreated() {
    if (holder) holder->SetActive(true);
    auto& game = GameManager::Instance();
    game.OnStateChanged.Subscribe(this, &LoadingScreenUI::OnLoadedState);
    game.OnLevelLoaded.Subscribe(this, &LoadingScreenUI::OnLevelLoaded);
    // A load can follow another without leaving the loading state (a restored save's level
    // after the first one): every load in progress hides Go.
    game.OnLevelLoadingPercentChanged.Subscribe(this, [this](float) {
        // Progress can be reported many times in one load: goHidden lets only the first report
        // after a fade-in do the work.
        if (!goHidden) HideGo();
    });
    ShowNextPicture();
    if (Engine::Button* go = goButton.Get()) go->onClick.Subscribe(this, [this] { Go(); });
    if (Engine::Image* ray = lessTransparentRay.Get()) {
        // Each pass lasts 1.3 s and Yoyo plays the next one backwards, so the ray goes from its
        // own alpha to lessTransparentEndA and back in 2.6 s, endlessly.
        Engine::Tweens::DoFade(*ray, lessTransparentEndA, 1.3f)
            .SetLoops(-1, Engine::LoopType::Yoyo)
            .SetEase(Engine::Ease::Linear)
            .SetLink(*ray);
    }
}

void LoadingScreenUI::OnDestroyed() {
    LetGoOfPicture();
    if (!Engine::World::HasCurrent()) return;
    auto& game = GameManager::Instance();
    game.OnStateChanged.UnsubscribeOwner(this);
    game.OnLevelLoaded.UnsubscribeOwner(this);
    game.OnLevelLoadingPercentChanged.UnsubscribeOwner(this);
}

void LoadingScreenUI::OnUpdate() {
    const float dt = GetWorld().DeltaTime();
    // The angle is scaled by frame time, so speed is in degrees per second: 12 turns a ray fully
    // in 30 s, and the 1.6 times faster one (19.2) in 18.75 s.
    auto turn = [dt](Engine::Image* ray, float speed) {
        if (!ray) return;
        Engine::Transform& t = ray->GetTransform();
        t.SetLocalRotation(t.LocalRotation() * Engine::EulerDegrees({0.0f, 0.0f, dt * speed}));
    };
    turn(transparentRay.Get(), rayRotationSpeed);
    turn(lessTransparentRay.Get(), rayRotationSpeed * 1.6f);
}

void LoadingScreenUI::OnLoadedState(GameState state) {
    if (state != GameState::Loading) {
        if (holder) holder->SetActive(false);
        LetGoOfPicture();
        return;
    }
    if (holder) holder->SetActive(true);
    HideGo();
    if (waveNumberText) waveNumberText->SetText(fmt::format("Wave {}", GameManager::Instance().CurrentLevel()));
    if (LoadingScreen::IconTipData* shown = previous.Get()) shown->Object().SetActive(false);
    // Must come before ShowNextPicture, which overwrites shownSprite: the old picture's Hide would
    // otherwise never be called.
    LetGoOfPicture();
    ShowNextPicture();
}

void LoadingScreenUI::ShowNextPicture() {
    LoadingScreen::BuildingImagesHolder* pictures = buildingImagesHolder.Get();
    if (!pictures) return;
    // What the player meets on the coming level, or met on the levels before it.
    const GameManager& game = GameManager::Instance();
    const int coming = game.CurrentLevelIndex();
    const bool looped = game.IsLoopedOrder();
    // A subject is known if a level up to and including the coming one places it: with coming at
    // 2, levels 0, 1 and 2 are looked at. In the looped order every subject counts as known.
    const auto known = [coming, looped](const std::string& subject) {
        if (looped) return true;
        for (int index = 0; index <= coming; ++index) {
            if (Map::LevelContents::OfSceneIndex(index).Has(subject)) return true;
        }
        return false;
    };
    pictures->SetRandomActiveExcluding(previous.Get(), known);
    previous.Reset(pictures->CurrentlySelected());
    if (tipText && previous) tipText->SetText(previous->TipText());
    // An empty name means that no picture is held, and LetGoOfPicture then does nothing.
    shownSprite = PictureSprite(previous.Get());
    if (!shownSprite.empty()) Icons::PicturesOnDemand::Instance().Show(shownSprite);
}

// The rendered pictures are large: one is held only while this screen shows it.
void LoadingScreenUI::LetGoOfPicture() {
    if (shownSprite.empty()) return;
    Icons::PicturesOnDemand::Instance().Hide(shownSprite);
    shownSprite.clear();
}

std::string LoadingScreenUI::PictureSprite(const LoadingScreen::IconTipData* picture) {
    if (!picture) return {};
    const Engine::Image* image = picture->Object().GetComponent<Engine::Image>();
    return image ? image->sprite.name : std::string();
}

void LoadingScreenUI::OnLevelLoaded() {
    // A second loaded signal restarts the wait, so at most one fade-in is pending.
    pendingFadeIn.Stop();
    pendingFadeIn = Utils::Util::InvokeU(
        *this, [this] { FadeInGo(); }, 0.2f);
}

// Go entered a level's first state before that level existed, leaving the player on a
// screen of nothing: until the level has loaded it is hidden, label and all, and takes no
// press. A fade-in still waiting from an earlier load is called off.
void LoadingScreenUI::HideGo() {
    goHidden = true;
    pendingFadeIn.Stop();
    // A fade still running would raise the alpha again after it is cleared below.
    for (Engine::Tween& fade : goFades) fade.Kill();
    goFades.clear();
    Engine::Button* go = goButton.Get();
    if (!go) return;
    go->SetInteractable(false);
    if (Engine::Image* image = GoImage()) image->color *= Utils::Util::WhiteTransparent;
    for (Engine::Text* label : go->Object().GetComponentsInChildren<Engine::Text>(true)) label->SetAlpha(0.0f);
}

void LoadingScreenUI::FadeInGo() {
    goHidden = false;
    Engine::Button* go = goButton.Get();
    if (!go) return;
    // Go takes a press from the start of the fade, not from its end.
    go->SetInteractable(true);
    // The tweens are kept in goFades so that HideGo can stop them midway.
    if (Engine::Image* image = GoImage())
        goFades.push_back(Engine::Tweens::DoFade(*image, 1.0f, fadeoutDuration).SetLink(*image));
    for (Engine::Text* label : go->Object().GetComponentsInChildren<Engine::Text>(true)) {
        goFades.push_back(Engine::Tweens::DoFade(*label, 1.0f, fadeoutDuration).SetLink(*label));
    }
}

void LoadingScreenUI::Go() {
    GameManager& game = GameManager::Instance();
    if (game.IsLoading()) return;
    game.SetInitialState(0.0f);
}

Engine::Image* LoadingScreenUI::GoImage() const {
    Engine::Button* button = goButton.Get();
    if (!button) return nullptr;
    // The button's target graphic comes first; the image on the button's own object stands in when
    // that is unset or not an Image.
    if (auto* graphic = dynamic_cast<Engine::Image*>(button->targetGraphic.Get())) return graphic;
    return button->Object().GetComponent<Engine::Image>();
}

}  // namespace UI
