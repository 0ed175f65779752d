#include "app/AutoPlayer.h"

#include "app/ShopPrices.h"
#include "app/TutorialAutoplay.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/SceneRenderers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "game/Core/CurrentUnitSkillSelection.h"
#include "game/Core/Damageables/Buildings/Building.h"
#include "game/Core/EnemyManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/MoneySystem.h"
#include "game/Core/Player.h"
#include "game/Core/Skills/Skill.h"
#include "game/Core/UnitSpawner.h"
#include "game/UI/CheapestUnitUI.h"
#include "game/UI/Core/UnitSelectionPanelUI.h"
#include "game/UI/Popups/ConfirmPopup.h"

namespace App {

namespace {
struct StartScreenSteps {
    std::vector<AutoPlayer::StartScreenStep> steps;
};
}  // namespace

AutoPlayer& AutoPlayer::Install(Engine::World& world, AutoplayProfile profile) {
    Engine::SceneObject& object = world.CreateObject("AutoPlayer");
    object.MarkSurvivesLoads();
    TutorialAutoplay::Install(world);  // first among the start-screen steps: the tutorial leads
    AutoPlayer& player = object.AddComponent<AutoPlayer>();
    if (profile == AutoplayProfile::Novice) player.novice_.emplace(world.GetRandom().CurrentSeed());
    return player;
}

void AutoPlayer::OnCreated() {
    finger_ = Finger(GetWorld());
    fightBeforeAsking_.Wait(ScreenFrames * 4);
    questionLookedAt_.Wait(QuestionFrames);
}

void AutoPlayer::AddStartScreenStep(Engine::World& world, StartScreenStep step) {
    world.Global<StartScreenSteps>().steps.push_back(std::move(step));
}

std::optional<glm::vec2> AutoPlayer::ScreenPoint(const glm::vec3& world) const {
    return Finger::ScreenPointOf(GetWorld(), world);
}

// The sine keeps the angle within SweepRadians of the camera's direction however far angle_ grows.
// With a range of 10 the radius is 12; a camera on the -z side gives a facing of -1.571, and a
// sine of 1 turns that to -0.471, so the point lies about 10.7 along x and -5.4 along z from the
// centre.
glm::vec3 AutoPlayer::EdgePoint() const {
    auto* enemy = GetWorld().FindObjectOfType<Core::EnemyManager>();
    const glm::vec3 centre = enemy ? enemy->BlockCentre() : glm::vec3(0.0f);
    const float radius = (enemy ? enemy->SpawnBlockRange() : 0.0f) + EdgeMargin;
    // The arc that faces the camera: the side the player's troops come from.
    glm::vec3 toCamera(0, 0, -1);
    if (auto* camera = Engine::CameraComponent::Main()) {
        toCamera = camera->GetTransform().Position() - centre;
        toCamera.y = 0.0f;
        // A camera straight above the centre leaves almost no length here, and normalizing that
        // would divide by about zero.
        if (glm::length(toCamera) > 1e-3f) toCamera = glm::normalize(toCamera);
    }
    const float facing = std::atan2(toCamera.z, toCamera.x);
    const float a = facing + std::sin(angle_) * SweepRadians;
    return centre + glm::vec3(std::cos(a), 0.0f, std::sin(a)) * radius;
}

// Counts, for each living building and unit, the living targets within ClusterRadius and returns
// the position of the one with the most. A target counts itself, so one living enemy is enough for
// an answer; with none the result is empty.
std::optional<glm::vec3> AutoPlayer::DensestEnemyCluster() const {
    auto* enemy = GetWorld().FindObjectOfType<Core::EnemyManager>();
    if (!enemy) return std::nullopt;
    std::vector<glm::vec3> targets;
    for (auto& b : enemy->Buildings()) {
        if (b && !b->Dead()) targets.push_back(b->GetTransform().Position());
    }
    for (auto& u : enemy->Units()) {
        if (u && !u->Dead()) targets.push_back(u->GetTransform().Position());
    }
    std::optional<glm::vec3> best;
    int bestCount = 0;
    for (const auto& candidate : targets) {
        int count = 0;
        for (const auto& other : targets) {
            if (glm::distance(candidate, other) <= ClusterRadius) ++count;
        }
        if (count > bestCount) {  // the first of equals wins: repeatable
            bestCount = count;
            best = candidate;
        }
    }
    return best;
}

std::vector<std::string> AutoPlayer::ButtonsToPress(Core::GameState state) {
    using Core::GameState;
    switch (state) {
    case GameState::None:
    case GameState::Loading: return {"GoButton"};
    case GameState::Start:
    case GameState::SecondTutorialStart:
    case GameState::FirstTutorialStart: return {"PlayButton", "FightButton"};
    case GameState::Win: return {"NextButton"};
    case GameState::Lose: return {"RetryButton"};
    default: return {};
    }
}

void AutoPlayer::WatchScreen() {
    const Core::GameState state = Core::GameManager::Instance().State();
    if (state != lastState_) {
        lastState_ = state;
        startScreenTaps_ = 0;
        LookAtScreen(state);
    }
    screen_.Advance();
}

// Looked at a while (the win and lose screens longer: the stars, the coins and the count-up),
// then on a start screen a step every StepFrames turns until the steps have no more to do,
// then its button.
void AutoPlayer::LookAtScreen(Core::GameState state) {
    const bool endScreen = state == Core::GameState::Win || state == Core::GameState::Lose;
    screen_.Clear();
    screen_.Wait(endScreen ? std::max(EndScreenFrames, screenDwellFrames_) : screenDwellFrames_);
    if (IsOnStartScreen(state)) {
        screen_.Then([this, turn = 0]() mutable {
            if (startScreenTaps_ >= MaxStartScreenTaps) return true;  // enough: on to the fight
            if (turn++ % StepFrames == 0) TakeStartScreenTurn();
            return false;
        });
    }
    screen_.Then([this] {
        TryPressScreenButton();
        return false;
    });
}

void AutoPlayer::TakeStartScreenTurn() {
    if (IsRewardSettling()) return;  // claimed first, once it takes the tap
    if (RunStartScreenSteps()) {
        ++startScreenTaps_;
        return;
    }
    TryPressScreenButton();
}

void AutoPlayer::TryPressScreenButton() {
    for (const std::string& name : ButtonsToPress(*lastState_)) {
        if (Engine::Button* button = Finger::FindPressable(GetWorld(), name)) {
            finger_.Tap(Finger::CentreOf(*button));
            LookAtScreen(*lastState_);  // a screen that stays is looked at afresh
            return;
        }
    }
}

bool AutoPlayer::IsOnStartScreen(Core::GameState state) {
    return state == Core::GameState::Start || state == Core::GameState::SecondTutorialStart;
}

bool AutoPlayer::RunStartScreenSteps() {
    if (TryClaimReward()) return true;
    NoteWhatTheShopSells();
    if (TryBuyCheapestUnit() || TryTapUnaffordableOffer()) return true;
    // A step may add another while it runs: walk by index.
    auto& added = GetWorld().Global<StartScreenSteps>().steps;
    for (std::size_t i = 0; i < added.size(); ++i) {
        StartScreenStep step = added[i];
        if (step && step()) return true;
    }
    return false;
}

// Once a level, before anything is bought: whether the money pays for something in the shop
// (the balance report reads these lines).
void AutoPlayer::NoteWhatTheShopSells() {
    const int level = Core::GameManager::Instance().CurrentLevel();
    if (notedShopOfLevel_ == level) return;
    notedShopOfLevel_ = level;
    const auto cheapest = CheapestPurchase();
    Engine::Log::Info("autoplay shop: level={} money={} cheapest={}", level, Core::MoneySystem::Instance().Money(),
                      cheapest ? std::to_string(*cheapest) : std::string("none"));
}

bool AutoPlayer::IsRewardSettling() const {
    for (Engine::Button* button : GetWorld().FindObjectsOfType<Engine::Button>()) {
        if (button->Object().Name() == "ClaimButton" && button->IsActiveAndEnabled() && button->Interactable() &&
            !button->TakesPresses()) {
            return true;
        }
    }
    return false;
}

bool AutoPlayer::TryClaimReward() {
    return finger_.TapNamed("ClaimButton");
}

bool AutoPlayer::TryBuyCheapestUnit() {
    if (!GetWorld().FindObjectOfType<UI::CheapestUnitUI>()) return false;
    const auto& roster = Core::CurrentUnitSkillSelection::Instance();
    if (!roster.HasUnboughtUnits() ||
        !Core::MoneySystem::Instance().HasEnoughMoney(roster.GetCheapestUnboughtUnitPrice())) {
        return false;
    }
    return finger_.TapNamed("CheapestUnitButton");
}

bool AutoPlayer::TryAskToLeaveOnce() {
    if (!asksOnce_) return false;
    if (GetWorld().FindObjectOfType<UI::Popups::ConfirmPopup>()) {
        return questionLookedAt_.Advance() || finger_.TapNamed("CancelButton");
    }
    if (askedToLeave_ || fightBeforeAsking_.Advance()) return false;
    if (!finger_.TapNamed("BackButton")) return false;  // the tutorial's battle has none
    askedToLeave_ = true;
    return true;
}

bool AutoPlayer::TryTapUnaffordableOffer() {
    if (!lingersForPhotos_ || tappedUnaffordableOffer_) return false;
    const auto& roster = Core::CurrentUnitSkillSelection::Instance();
    if (!roster.HasUnboughtUnits() ||
        Core::MoneySystem::Instance().HasEnoughMoney(roster.GetCheapestUnboughtUnitPrice())) {
        return false;
    }
    if (!finger_.TapNamed("CheapestUnitButton")) return false;
    tappedUnaffordableOffer_ = true;
    return true;
}

bool AutoPlayer::TryFireSkill() {
    auto* player = GetWorld().FindObjectOfType<Core::Player>();
    Core::Skills::Skill* skill = player ? player->SelectedSkill() : nullptr;
    if (!skill) return false;
    if (armed_) {
        // The button has selected the skill: the next tap on the field fires it (while
        // photographed, once the armed skill has been looked at).
        if (skill->Selected() && armed_->Advance()) return true;
        armed_.reset();
        if (!skill->Selected()) return false;
        const auto target = DensestEnemyCluster();
        const auto point = target ? ScreenPoint(*target) : std::nullopt;
        if (!point) return false;
        // While photographed the finger rests on the aim, showing the skill's reach; the lift fires it.
        finger_.Hold(*point, lingersForPhotos_ ? LingerFrames - 1 : 0);
        return true;
    }
    if (!skill->CanSkillBeUsed() || skill->IsInUse() || !DensestEnemyCluster()) return false;
    if (!finger_.TapNamed("SkillButton")) return false;
    armed_.emplace().Wait(lingersForPhotos_ ? LingerFrames : 0);
    return true;
}

// Taps the bar's slot of the next deck unit the energy pays for, unless it is selected.
bool AutoPlayer::TrySelectNextDeckUnit() {
    auto* spawner = GetWorld().FindObjectOfType<Core::UnitSpawner>();
    auto* bar = GetWorld().FindObjectOfType<UI::Core::UnitSelectionPanelUI>();
    if (!spawner || !bar || bar->Slots().empty()) return false;
    const auto& slots = bar->Slots();
    for (std::size_t tries = 0; tries < slots.size(); ++tries) {
        UI::ShopUI::UnitSelectionSlotUI* slot = slots[static_cast<std::size_t>(deckIndex_++) % slots.size()].Get();
        if (!slot || !spawner->HasEnoughEnergy(spawner->SpawnCostOf(slot->UnitPrefab()))) continue;
        if (slot->IsSelected()) return false;
        Engine::Button* button = slot->Button();
        if (!button) return false;
        finger_.Tap(Finger::CentreOf(*button));
        return true;
    }
    return false;
}

void AutoPlayer::PlaySpawns() {
    auto* spawner = GetWorld().FindObjectOfType<Core::UnitSpawner>();
    if (!spawner) return;
    if (finger_.IsDown()) {
        drop_.Advance();
        return;
    }
    if (!rest_.Done() || !spawner->CanSpawnAnything()) return;
    // One unit type per drop, in turn: a slot tapped now is dropped from next.
    if (changeUnitBeforeDrop_) {
        changeUnitBeforeDrop_ = false;
        if (TrySelectNextDeckUnit()) return;
    }
    angle_ += 0.7f;
    // Ground behind the unit bar or a hint panel is not ground a finger can reach.
    const auto point = ScreenPoint(EdgePoint());
    if (point && !Engine::UiEventSystem::IsPointerOverUi(GetWorld(), *point)) {
        finger_.Press(*point);
        changeUnitBeforeDrop_ = true;
        // Held while it slides along the edge, lifted on the last turn, then a rest.
        drop_.Clear();
        drop_.Repeat(HoldFrames - 1, [this] { SlideAlongEdge(false); }).Do([this] { SlideAlongEdge(true); });
    }
}

// Lifted early where the ground runs out, the energy is spent or the interface is under it.
void AutoPlayer::SlideAlongEdge(bool lastTurn) {
    angle_ += 0.05f;
    const auto point = ScreenPoint(EdgePoint());
    auto* spawner = GetWorld().FindObjectOfType<Core::UnitSpawner>();
    if (lastTurn || !point || !spawner->CanSpawnAnything() ||
        Engine::UiEventSystem::IsPointerOverUi(GetWorld(), *point)) {
        finger_.Lift(point.value_or(finger_.Point()));
        drop_.Clear();
        rest_.Clear();
        rest_.Wait(RestFrames);
        return;
    }
    finger_.MoveTo(*point);
}

void AutoPlayer::OnUpdate() {
    auto& game = Core::GameManager::Instance();
    // A tap is lifted, or the skill's aim rests on, before anything else is done.
    if (finger_.Continue()) return;
    rest_.Advance();
    if (!game.IsPlaying()) {
        if (finger_.IsDown()) finger_.Lift();
        armed_.reset();
        if (novice_) novice_->Reset();
        WatchScreen();
        return;
    }
    lastState_ = game.State();
    if (!finger_.IsDown() && TryAskToLeaveOnce()) return;
    if (novice_) {
        novice_->Play(GetWorld(), finger_);
        return;
    }
    if (!finger_.IsDown() && TryFireSkill()) return;
    PlaySpawns();
}

}  // namespace App
