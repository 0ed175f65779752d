#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/Touch.h"
#include "engine/scene/Event.h"

namespace Engine {

class World;

// The touches, mouse and keys of one frame. Raw events are fed between frames (by the SDL
// source, a script or a test); Update, the first step of every frame, turns them into this
// frame's state. Only the first finger counts: others are ignored until it lifts. On a
// desktop the left mouse button acts as that finger.
//
// A touch changes phase at most once a frame, so a press and release that arrive between
// the same two frames are seen as Began in one frame and Ended in the next.
class Input {
public:
    static constexpr std::int64_t kMouseFinger = -1;

    // The input of a world (one per world, so every test starts clean).
    static Input& Of(World& world);
    // Adds the per-frame Update to the world's input phase, once.
    static void Install(World& world);

    void Feed(const InputEvent& event) {
        if (feedObserver_) feedObserver_(event, feedingSources_);
        queue_.push_back(event);
    }
    // Sees every event fed, and whether it came from a source during Update (it then counts
    // in this frame; otherwise in the next one). A recording of the run listens here.
    void SetFeedObserver(std::function<void(const InputEvent&, bool duringUpdate)> observer) {
        feedObserver_ = std::move(observer);
    }
    void FeedFingerDown(std::int64_t finger, glm::vec2 position);
    void FeedFingerMove(std::int64_t finger, glm::vec2 position);
    void FeedFingerUp(std::int64_t finger, glm::vec2 position);
    void FeedFingerCancel(std::int64_t finger);
    void FeedMouseButton(int button, bool down, glm::vec2 position);
    void FeedMouseMove(glm::vec2 position);
    void FeedKey(KeyCode key, bool down);

    // Something that feeds events at the start of each Update (a script); `now` is the
    // world's unscaled time of the frame.
    void AddSource(std::function<void(Input&, double now)> source) { sources_.push_back(std::move(source)); }
    void SetMouseActsAsFinger(bool on) { mouseActsAsFinger_ = on; }

    void Update(double now = 0.0);

    int TouchCount() const { return touch_ ? 1 : 0; }
    // The first touch; call only while TouchCount() is 1.
    const Touch& GetTouch(int index = 0) const;
    std::optional<Touch> FirstTouch() const { return touch_; }

    bool GetMouseButton(int button) const { return (mouseHeld_ & Bit(button)) != 0; }
    bool GetMouseButtonDown(int button) const { return (mousePressed_ & Bit(button)) != 0; }
    bool GetMouseButtonUp(int button) const { return (mouseReleased_ & Bit(button)) != 0; }
    glm::vec2 MousePosition() const { return mousePosition_; }

    bool GetKey(KeyCode key) const { return keysHeld_.contains(key); }
    bool GetKeyDown(KeyCode key) const { return keysPressed_.contains(key); }
    bool GetKeyUp(KeyCode key) const { return keysReleased_.contains(key); }
    // The Back key went down this frame: Escape on a keyboard, the back button on a phone.
    bool GetBackKeyDown() const { return GetKeyDown(KeyEscape) || GetKeyDown(KeyBack); }
    // Asks the app to quit as closing its window does; seen in the next frame.
    void FeedQuit() { Feed({InputEvent::Kind::Quit}); }

    bool QuitRequested() const { return quitRequested_; }
    bool InBackground() const { return inBackground_; }

    // Raised during Update, in the frame the event arrived.
    Event<> OnAppBackground;
    Event<> OnAppForeground;
    Event<> OnQuit;

private:
    struct FrameState {
        bool phaseSet = false;  // the touch began, ended or was cancelled this frame
        bool moved = false;
        bool background = false;
        bool foreground = false;
        bool quit = false;
    };

    static unsigned Bit(int button) { return button >= 0 && button < 32 ? 1u << button : 0u; }
    // False when the event must wait for the next frame.
    bool Apply(const InputEvent& event, FrameState& frame);
    bool ApplyFinger(InputEvent::Kind kind, std::int64_t finger, glm::vec2 position, FrameState& frame);
    bool ApplyMouse(const InputEvent& event, FrameState& frame);

    std::vector<InputEvent> queue_;
    std::vector<std::function<void(Input&, double)>> sources_;
    std::function<void(const InputEvent&, bool)> feedObserver_;
    bool feedingSources_ = false;
    std::optional<Touch> touch_;
    bool mouseActsAsFinger_ = true;
    unsigned mouseHeld_ = 0;
    unsigned mousePressed_ = 0;
    unsigned mouseReleased_ = 0;
    glm::vec2 mousePosition_{0.0f};
    std::set<KeyCode> keysHeld_;
    std::set<KeyCode> keysPressed_;
    std::set<KeyCode> keysReleased_;
    bool quitRequested_ = false;
    bool inBackground_ = false;
    bool installed_ = false;
};

}  // namespace Engine
