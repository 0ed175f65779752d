/*
 * Builds the campaign path once on creation and then only scrolls it. BuildNodes works out the
 * current place, sizes the content, adds the nodes, fills the texts and centres the view. Drags
 * and centring both go through ScrollTo, which clamps the offset and then switches nodes on or off
 * by whether they are in view. A place is a zero-based level index, with the level count itself
 * standing for the loop node; node states and taps are both decided by comparing it with
 * currentPlace.
 */
#include "game/UI/Map/CampaignMapPopup.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/Core/GameManager.h"
#include "game/UI/Map/LevelContents.h"
#include "game/Utils/UI/Theme.h"

namespace UI::Map {

SIEGEDROP_REGISTER_COMPONENT(CampaignMapPopup);

namespace {

// The path swings left and right as it climbs.
constexpr std::array<float, 4> Swing{0.0f, 1.0f, 0.0f, -1.0f};

}  // namespace

void CampaignMapPopup::OnCreated() {
    if (backButton) backButton->onClick.Subscribe(this, [this] { Close(); });
    BuildNodes();
}

void CampaignMapPopup::BuildNodes() {
    const Core::GameManager& game = Core::GameManager::Instance();
    const int levelCount = GetWorld().Scenes().SceneCount();
    const bool looped = game.IsLoopedOrder();
    // In the looped order the current place is the loop node's, one past the last level, so every
    // level comes out as Won.
    currentPlace = looped ? levelCount : std::clamp(game.CurrentLevelIndex(), 0, levelCount);

    // Set before any node is added, because AddNode measures from this height. Ten levels at the
    // default spacing and margin give 2 * 260 + 340 * 10 = 3920: ten gaps, as the loop node is the
    // eleventh stop.
    if (content) content->sizeDelta.y = 2.0f * margin + nodeSpacing * static_cast<float>(levelCount);
    const glm::vec4 unknownColour = Utils::UI::Theme::Current().Color("muted");
    for (int place = 0; place < levelCount; ++place) {
        MapNodeUI* node = AddNode(place);
        if (!node) return;
        const MapNodeState state = place < currentPlace    ? MapNodeState::Won
                                   : place == currentPlace ? MapNodeState::Current
                                                           : MapNodeState::Locked;
        const LevelContents& level = LevelContents::OfSceneIndex(place);
        node->Show(std::to_string(place + 1), state, game.BestStars(place), level.groundColour.value_or(unknownColour));
        nodes.emplace_back(node);
    }
    if (MapNodeUI* node = AddNode(levelCount)) {
        // Every win past the campaign's end is a level of the loop.
        const int loopWins = looped ? std::max(0, game.CurrentLevel() - 1 - levelCount) : 0;
        // With ten levels and a current level of 13, the loop shows 13 - 1 - 10 = 2 won. The
        // caption also makes the node hide its star row.
        node->Show("LOOP", looped ? MapNodeState::Current : MapNodeState::Locked, 0,
                   Utils::UI::Theme::Current().Color("gold"), fmt::format("{} won", loopWins));
        // Kept out of nodes, whose size OnNodeTapped takes as the level count.
        loopNode.Reset(node);
    }

    if (progressText) {
        progressText->SetText(looped ? fmt::format("All {} levels won", levelCount)
                                     : fmt::format("Level {} of {}", currentPlace + 1, levelCount));
    }
    if (starsText)
        starsText->SetText(fmt::format("{} / {}", game.TotalStars(), Core::GameManager::MaxStars * levelCount));
    if (hintText) hintText->SetText("");
    CentreOn(currentPlace);
}

// At a content height of 3920, place 0 gets y 3660, place 1 gets 3320 and the loop node, place 10,
// gets 260, the margin. Sideways, places 0 to 3 get 0, 220, 0 and -220, then the pattern repeats.
MapNodeUI* CampaignMapPopup::AddNode(int place) {
    if (!content) return nullptr;
    MapNodeUI* node = Engine::Instantiate(nodeTemplate, std::nullopt, std::nullopt, &content->GetTransform());
    if (!node) return nullptr;
    if (auto* rect = node->Object().GetComponent<Engine::RectTransform>()) {
        rect->anchorMin = rect->anchorMax = {0.5f, 0.0f};
        rect->anchoredPosition = {nodeSwing * Swing[static_cast<std::size_t>(place) % Swing.size()],
                                  content->sizeDelta.y - margin - nodeSpacing * static_cast<float>(place)};
    }
    if (Engine::Button* button = node->NodeButton()) {
        button->onClick.Subscribe(this, [this, place] { OnNodeTapped(place); });
    }
    return node;
}

void CampaignMapPopup::OnNodeTapped(int place) {
    const int levelCount = static_cast<int>(nodes.size());
    if (place == currentPlace) {
        Close();
        return;
    }
    if (!hintText) return;
    // A place is also the one-based number of the level before it, so place 4 reads "Win level 4
    // to open level 5".
    if (place > currentPlace) {
        hintText->SetText(place == levelCount ? fmt::format("Win all {} levels to open the loop", levelCount)
                                              : fmt::format("Win level {} to open level {}", place, place + 1));
    } else {
        hintText->SetText(fmt::format("Level {}: {} of {} stars", place + 1,
                                      Core::GameManager::Instance().BestStars(place), Core::GameManager::MaxStars));
    }
}

float CampaignMapPopup::ScrollOffset() const {
    return content ? content->anchoredPosition.y : 0.0f;
}

void CampaignMapPopup::ScrollTo(float offset) {
    if (!content) return;
    const float visible = viewport ? viewport->Size().y : 0.0f;
    // With 1600 visible of 3920, offsets run from -2320 to 0. Content shorter than the viewport
    // makes lowest 0, which pins it and keeps the clamp's bounds in order.
    const float lowest = std::min(0.0f, visible - content->sizeDelta.y);
    content->anchoredPosition.y = std::clamp(offset, lowest, 0.0f);
    HideNodesOutOfView();
}

void CampaignMapPopup::HideNodesOutOfView() {
    if (!viewport) return;
    // Nothing cuts the path off at the viewport's edges: the bars are drawn over what slides
    // under them, and a node scrolled wholly past them is put away so that it is neither drawn
    // nor tapped anywhere on the screen.
    const Engine::UiRect view = viewport->WorldRect();
    auto place = [&](MapNodeUI* node) {
        if (!node) return;
        auto* rect = node->Object().GetComponent<Engine::RectTransform>();
        if (!rect) return;
        const Engine::UiRect r = rect->WorldRect();
        const bool inView =
            r.max.x > view.min.x && r.min.x < view.max.x && r.max.y > view.min.y && r.min.y < view.max.y;
        node->Object().SetActive(inView);
    };
    for (const auto& node : nodes) place(node.Get());
    place(loopNode.Get());
}

void CampaignMapPopup::CentreOn(int place) {
    if (!content) return;
    const float visible = viewport ? viewport->Size().y : 0.0f;
    const float nodeY = content->sizeDelta.y - margin - nodeSpacing * static_cast<float>(place);
    // Place 3 lies at y 2640, so 1600 visible gives 800 - 2640 = -1840. Place 0 would give -2860,
    // which ScrollTo stops at -2320.
    ScrollTo(visible / 2.0f - nodeY);
}

// Nothing to remember here: OnDrag works from each move's own delta.
void CampaignMapPopup::OnBeginDrag(Engine::PointerEventData&) {}

void CampaignMapPopup::OnDrag(Engine::PointerEventData& data) {
    if (!content) return;
    // The drag is divided by the scale to get the content's units: 30 pixels at 2 per unit scroll
    // 15.
    const float pixelsPerUnit = Engine::RectTransform::PlacementOf(content->Object()).pixelsPerUnit;
    if (pixelsPerUnit <= 0.0f) return;
    ScrollTo(ScrollOffset() + data.delta.y / pixelsPerUnit);
}

}  // namespace UI::Map
