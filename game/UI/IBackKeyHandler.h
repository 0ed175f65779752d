#pragma once

namespace UI {

// A screen or popup that answers the Back key (Escape; a phone's back button) as its own
// close button would. The top popup gets the key first, then the screen of the game state.
class IBackKeyHandler {
public:
    virtual ~IBackKeyHandler() = default;
    virtual void OnBackKey() = 0;
};

}  // namespace UI
