#include "game/UI/Map/LevelContents.h"
#include "game/UI/LoadingScreenUI.h"

#include <fmt/format.h>

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/UiTweens.h"
#include "game/Core/GameManager.h"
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
    ShowNextPicture();
    if (Engine::Button* go = goButton.Get()) go->onClick.Subscribe(this, [this] { Go(); });
    if (Engine::Image* ray = lessTransparentRay.Get()) {
        Engine::Tweens::DoFade(*ray, lessTransparentEndA, 1.3f)
            .SetLoops(-1, Engine::LoopType::Yoyo)
            .SetEase(Engine::Ease::Linear)
            .SetLink(*ray);
    }
}

void LoadingScreenUI::OnDestroyed() {
    if (!Engine::World::HasCurrent()) return;
    auto& game = GameManager::Instance();
    game.OnStateChanged.UnsubscribeOwner(this);
    game.OnLevelLoaded.UnsubscribeOwner(this);
}

void LoadingScreenUI::OnUpdate() {
    const float dt = GetWorld().DeltaTime();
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
        return;
    }
    if (holder) holder->SetActive(true);
    goFade.Kill();
    if (Engine::Image* go = GoImage()) go->color *= Utils::Util::WhiteTransparent;
    if (waveNumberText) waveNumberText->SetText(fmt::format("Wave {}", GameManager::Instance().CurrentLevel()));
    if (LoadingScreen::IconTipData* shown = previous.Get()) shown->Object().SetActive(false);
    ShowNextPicture();
}

void LoadingScreenUI::ShowNextPicture() {
    LoadingScreen::BuildingImagesHolder* pictures = buildingImagesHolder.Get();
    if (!pictures) return;
    // What the player meets on the coming level, or met on the levels before it.
    const GameManager& game = GameManager::Instance();
    const int coming = game.CurrentLevelIndex();
    const bool looped = game.IsLoopedOrder();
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
}

void LoadingScreenUI::OnLevelLoaded() {
    Utils::Util::InvokeU(
        *this,
        [this] {
            if (Engine::Image* go = GoImage()) goFade = Engine::Tweens::DoFade(*go, 1.0f, fadeoutDuration).SetLink(*go);
        },
        0.2f);
}

void LoadingScreenUI::Go() { GameManager::Instance().SetInitialState(0.0f); }

Engine::Image* LoadingScreenUI::GoImage() const {
    Engine::Button* button = goButton.Get();
    if (!button) return nullptr;
    if (auto* graphic = dynamic_cast<Engine::Image*>(button->targetGraphic.Get())) return graphic;
    return button->Object().GetComponent<Engine::Image>();
}

}  // namespace UI
