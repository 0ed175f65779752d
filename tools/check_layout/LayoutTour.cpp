#include "tools/check_layout/LayoutTour.h"

#include <fmt/format.h>

#include <chrono>
#include <functional>
#include <set>
#include <thread>

#include "app/AutoPlayer.h"
#include "app/GameBoot.h"
#include "app/ShopAutoplay.h"
#include "engine/input/Input.h"
#include "engine/platform/Random.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ResourceLoad.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiTraversal.h"
#include "game/Core/GameManager.h"
#include "game/UI/PopupSystem/BasePopup.h"
#include "game/UI/PopupSystem/PopupListSO.h"
#include "game/UI/ShopUI/ShopUi.h"
#include "game/UI/ShopUI/SkillSelectionPanel.h"
#include "game/UI/ShopUI/SkillSelectionUI.h"
#include "game/UI/ShopUI/SkillUpgradePanelUI.h"

namespace Tools {

namespace {

constexpr float Frame = 1.0f / 60.0f;
// The tour's own finger, apart from the built-in player's.
constexpr std::int64_t TourFinger = 7;
// Frames the interface must stay the same before it is looked at: motions have ended.
constexpr int SettleFrames = 45;
constexpr int LooksPerScreen = 6;
constexpr int LookSpacing = 20;
constexpr int GlanceFrames = 2;
// The built-in player waits while a new screen settles and is looked at, but not for ever:
// a screen that never settles is passed by.
constexpr int MaxHoldFrames = 600;

// What the interface shows, without its numbers: the drawn objects and the words of their
// labels. A count going up is the same screen; a new label or a new hint is not.
std::size_t ShownSignature(Engine::World& world) {
    std::size_t signature = 0;
    auto mix = [&signature](std::size_t value) {
        signature ^= value + 0x9e3779b97f4a7c15ULL + (signature << 6) + (signature >> 2);
    };
    for (Engine::Canvas* canvas : Engine::UiTraversal::CanvasesInDrawOrder(world)) {
        Engine::UiTraversal::Visit(*canvas, [&](const Engine::UiNode& node) {
            for (Engine::Graphic* graphic : node.object->GetComponents<Engine::Graphic>()) {
                if (!graphic->IsActiveAndEnabled()) continue;
                mix(std::hash<const void*>()(graphic));
                if (auto* text = dynamic_cast<Engine::Text*>(graphic)) {
                    std::string words;
                    for (char c : text->GetText()) {
                        if (c < '0' || c > '9') words += c;
                    }
                    mix(std::hash<std::string>()(words));
                }
            }
        });
    }
    return signature;
}

class Tour {
public:
    Tour(Engine::World& world, Engine::Component& player, const LayoutTour::Look& look, LayoutTour::Settings settings)
        : world_(world), player_(player), look_(look), settings_(settings) {}

    std::string Run() {
        auto& game = Core::GameManager::Instance();
        // A new screen is seen before the built-in player touches it (a battle's first hint
        // goes with the first drop).
        game.OnStateChanged.Subscribe([this](Core::GameState) {
            player_.SetEnabled(false);
            stateChanged_ = true;
        });
        bool toldStartScreen = false;
        while (frames_ < settings_.maxFrames) {
            Step();
            LookWhenSettled();
            if (!skillPanelSeen_ && Looked() && !FingerDown()) {
                if (std::string stopped = VisitSkillUpgradePanel(); !stopped.empty()) return stopped;
            }
            HoldPlayer();
            if (game.IsLoading()) continue;
            if (game.State() == Core::GameState::Start) toldStartScreen = true;
            // The first battle after a start screen of its own (the tutorials have none).
            if (toldStartScreen && game.State() == Core::GameState::Playing && Looked()) {
                if (!skillPanelSeen_) return "the shop's skill upgrade panel was never opened";
                if (std::string stopped = OpenEveryPopup(); !stopped.empty()) return stopped;
                // The finger the built-in player may hold on the field is lifted before the
                // battle is lost.
                player_.SetEnabled(false);
                auto& input = Engine::Input::Of(world_);
                for (int i = 0; i < 10; ++i) {
                    if (const auto touch = input.FirstTouch()) input.FeedFingerUp(touch->fingerId, touch->position);
                    Step();
                }
                game.SetState(Core::GameState::Lose);
                return Settle() ? "" : "the lose screen never settled";
            }
        }
        return fmt::format("the tour stopped after {} frames on level {}, state {}", frames_, game.CurrentLevel(),
                           static_cast<int>(game.State()));
    }

private:
    void Step() {
        // A level load reads its file on a worker thread: give it real time too.
        if (Core::GameManager::Instance().IsLoading()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        world_.Step(Frame);
        ++frames_;
    }

    void LookWhenSettled() {
        // A finger held on the screen hides what it holds: a card being dragged is not at rest.
        if (FingerDown()) {
            signature_ = 0;
            stable_ = 0;
            return;
        }
        const std::size_t signature = ShownSignature(world_);
        if (signature != signature_) {
            signature_ = signature;
            stable_ = 0;
            return;
        }
        ++stable_;
        if (stable_ == SettleFrames) {
            if (!looked_.insert(signature).second) return;
            looking_ = true;
        }
        if (!looking_ || stable_ < SettleFrames) return;
        const int sinceFirst = stable_ - SettleFrames;
        if (sinceFirst > (LooksPerScreen - 1) * LookSpacing) {
            looking_ = false;
            return;
        }
        if ((sinceFirst + GlanceFrames) % LookSpacing == 0) look_(world_, true);
        if (sinceFirst % LookSpacing == 0 && sinceFirst >= GlanceFrames) look_(world_, false);
    }

    // Holds the built-in player from when something new shows until it has been looked at.
    // A hold begins with the finger up (a drag or a drop under way goes on), or at once when
    // the state changes (a tap that changed it has already been let go).
    void HoldPlayer() {
        if (!holding_ && !Looked() && (!FingerDown() || stateChanged_)) holding_ = true;
        if (holding_ && (Looked() || held_ >= MaxHoldFrames)) holding_ = false;
        stateChanged_ = false;
        held_ = holding_ ? held_ + 1 : 0;
        player_.SetEnabled(!holding_);
    }

    bool FingerDown() const { return Engine::Input::Of(world_).TouchCount() > 0; }

    bool Looked() const { return looked_.count(signature_) && !looking_; }

    // Steps until what is shown has settled and been looked at; false when it never did.
    bool Settle() {
        for (int i = 0; i < SettleFrames * 20; ++i) {
            Step();
            LookWhenSettled();
            if (Looked()) return true;
        }
        return false;
    }

    // A tap where a finger would tap: down at the button's centre, up the frame after.
    // False when something else takes taps there.
    bool Tap(Engine::Button* button) {
        if (!button || !button->IsActiveAndEnabled() || !button->Interactable()) return false;
        const auto* rect = button->Object().GetComponent<Engine::RectTransform>();
        if (!rect) return false;
        const glm::vec2 at = rect->ScreenRect().Center();
        const auto hits = Engine::UiEventSystem::RaycastAll(world_, at);
        if (hits.empty()) return false;
        bool onButton = false;
        for (const Engine::Transform* t = &hits.front()->Object().GetTransform(); t; t = t->Parent()) {
            if (t == &button->GetTransform()) onButton = true;
        }
        if (!onButton) return false;
        auto& input = Engine::Input::Of(world_);
        input.FeedFingerDown(TourFinger, at);
        Step();
        input.FeedFingerUp(TourFinger, at);
        Step();
        return true;
    }

    // Once the shop has been looked at with no panel over it, the skill upgrade panel is
    // opened from the first skill entry whose upgrade (or max-level) button a finger can
    // reach, looked at, and closed again; the built-in player waits meanwhile and goes on
    // with the shop as it was.
    std::string VisitSkillUpgradePanel() {
        auto* shop = world_.FindObjectOfType<UI::ShopUI::ShopUi>();
        if (!shop || !shop->IsActiveAndEnabled()) return "";
        auto* panel = shop->SkillUpgradePanel();
        if (!panel || panel->IsActiveAndEnabled()) return "";
        if (auto* units = shop->UnitUpgradePanel(); units && units->IsActiveAndEnabled()) return "";
        auto* row = world_.FindObjectOfType<UI::ShopUI::SkillSelectionPanel>();
        if (!row) return "";
        const bool wasEnabled = player_.Enabled();
        player_.SetEnabled(false);
        bool tapped = false;
        for (const auto& entry : row->SkillSelectionUis()) {
            if (!entry || !entry->IsSkillAvailable()) continue;
            if (Tap(entry->OpenUpgradeMenuButton()) || Tap(entry->MaxLevelButton())) {
                tapped = true;
                break;
            }
        }
        if (!tapped) {
            player_.SetEnabled(wasEnabled);
            return "";
        }
        if (!panel->IsActiveAndEnabled()) return "the skill entry's upgrade button did not open its panel";
        skillPanelSeen_ = true;
        if (!Settle()) return "the skill upgrade panel never settled";
        if (!Tap(panel->CloseButton())) return "the skill upgrade panel's close button cannot be tapped";
        if (panel->IsActiveAndEnabled()) return "the skill upgrade panel did not close";
        if (!Settle()) return "the shop never settled after the skill upgrade panel";
        player_.SetEnabled(wasEnabled);
        return "";
    }

    std::string OpenEveryPopup() {
        const auto load = Engine::ResourceLoad::Start(UI::PopupSystem::BasePopup::NAME_OF_POPUP_LIST_RESOURCE);
        while (!load->IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!load->Error().empty()) return "the popup list cannot be read: " + load->Error();
        const auto list = UI::PopupSystem::PopupListSO::FromJson(load->Data(), load->Name());
        for (const auto& popup : list->Popups()) {
            const std::string popupClass = UI::PopupSystem::PopupListSO::PopupClassOf(*popup);
            Engine::Ref<UI::PopupSystem::BasePopup> opened;
            UI::PopupSystem::BasePopup::OpenByClass(
                popupClass, [&opened](UI::PopupSystem::BasePopup& p) { opened.Reset(&p); }, true);
            for (int i = 0; i < 600 && !opened; ++i) Step();
            if (!opened) return "the popup " + popupClass + " did not open";
            if (!Settle()) return "the popup " + popupClass + " never settled";
            if (opened) opened->Close();
            Step();
        }
        return "";
    }

    Engine::World& world_;
    Engine::Component& player_;
    const LayoutTour::Look& look_;
    LayoutTour::Settings settings_;
    int frames_ = 0;
    int stable_ = 0;
    int held_ = 0;
    bool holding_ = false;
    bool stateChanged_ = false;
    std::size_t signature_ = 0;
    std::set<std::size_t> looked_;
    bool looking_ = false;
    bool skillPanelSeen_ = false;
};

}  // namespace

std::string LayoutTour::Run(const Look& look, Settings settings) {
    Engine::World world;
    world.GetRandom().Seed(1);
    Engine::Canvas::SetScreenSize(world, settings.screen);
    App::BootGame(world, {true, std::nullopt});
    Engine::Component& player = App::AutoPlayer::Install(world);
    App::ShopAutoplay::Install(world);
    return Tour(world, player, look, settings).Run();
}

}  // namespace Tools
