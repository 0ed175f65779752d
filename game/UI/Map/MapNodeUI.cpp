/*
 * Dresses a map node in one call to Show, and reads back from its parts what it is showing.
 */
#include "game/UI/Map/MapNodeUI.h"

namespace UI::Map {

SIEGEDROP_REGISTER_COMPONENT(MapNodeUI);

void MapNodeUI::Show(const std::string& title, MapNodeState shownState, int starCount, const glm::vec4& colour,
                     const std::string& caption) {
    state = shownState;
    if (titleText) titleText->SetText(title);
    if (captionText) {
        captionText->SetText(caption);
        captionText->Object().SetActive(!caption.empty());
    }
    if (face) face->color = colour;
    if (currentRing) currentRing->SetActive(state == MapNodeState::Current);
    if (lockCover) lockCover->SetActive(state == MapNodeState::Locked);
    // A caption takes the place of the stars, even on a node that is not locked.
    if (starsRow) starsRow->SetActive(state != MapNodeState::Locked && caption.empty());
    // A count of 2 lights stars 0 and 1 and switches the rest off, so nothing is left over from an
    // earlier Show.
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (stars[i]) stars[i]->SetActive(static_cast<int>(i) < starCount);
    }
    // A locked level still takes the tap: it says what opens it.
    if (button) button->SetInteractable(true);
}

int MapNodeUI::ShownStars() const {
    int shown = 0;
    for (const auto& star : stars) {
        // Counts each star's own switch, so a hidden star row does not change the result.
        if (star && star->ActiveSelf()) ++shown;
    }
    return shown;
}

const std::string& MapNodeUI::Title() const {
    // Static, because the returned reference must outlive the call.
    static const std::string none;
    return titleText ? titleText->GetText() : none;
}

const std::string& MapNodeUI::Caption() const {
    static const std::string none;
    return captionText ? captionText->GetText() : none;
}

}  // namespace UI::Map
