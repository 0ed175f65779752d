/*
 * Queues raw input events and turns them into one steady state per frame. Update lets the sources
 * feed, clears the last frame's presses and releases, then applies events in order until one has
 * to wait. That event and all behind it stay queued, so their order is kept. The left mouse button
 * goes through the same finger rules as a real touch, and app events are raised last, once the
 * frame's state is complete.
 */
#include "engine/input/Input.h"

#include <stdexcept>

#include "engine/scene/World.h"

namespace Engine {

Input& Input::Of(World& world) {
    return world.Global<Input>();
}

void Input::Install(World& world) {
    Input& input = Of(world);
    // A second Update in the same frame would clear the presses and releases found by the first.
    if (input.installed_) return;
    input.installed_ = true;
    World* w = &world;
    world.AddSystem(FramePhase::Input, [w] { Of(*w).Update(w->GetTime().unscaledTime); });
}

void Input::FeedFingerDown(std::int64_t finger, glm::vec2 position) {
    Feed({InputEvent::Kind::FingerDown, finger, position, 0});
}
void Input::FeedFingerMove(std::int64_t finger, glm::vec2 position) {
    Feed({InputEvent::Kind::FingerMove, finger, position, 0});
}
void Input::FeedFingerUp(std::int64_t finger, glm::vec2 position) {
    Feed({InputEvent::Kind::FingerUp, finger, position, 0});
}
void Input::FeedFingerCancel(std::int64_t finger) {
    Feed({InputEvent::Kind::FingerCancel, finger, {}, 0});
}
void Input::FeedMouseButton(int button, bool down, glm::vec2 position) {
    Feed({down ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp, button, position, 0});
}
void Input::FeedMouseMove(glm::vec2 position) {
    Feed({InputEvent::Kind::MouseMove, 0, position, 0});
}
void Input::FeedKey(KeyCode key, bool down) {
    Feed({down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, 0, {}, key});
}

const Touch& Input::GetTouch(int index) const {
    if (index != 0 || !touch_) throw std::out_of_range("Input::GetTouch: no such touch");
    return *touch_;
}

void Input::Update(double now) {
    feedingSources_ = true;
    for (auto& source : sources_) source(*this, now);
    feedingSources_ = false;

    // An ended touch stays visible for one full frame and is removed here, before new events, so a
    // waiting finger down can begin.
    if (touch_ && (touch_->phase == TouchPhase::Ended || touch_->phase == TouchPhase::Canceled)) touch_.reset();
    const bool hadTouch = touch_.has_value();
    // Taken before any event is applied, so the delta covers all of the frame's moves together.
    const glm::vec2 previous = hadTouch ? touch_->position : glm::vec2(0.0f);
    mousePressed_ = mouseReleased_ = 0;
    keysPressed_.clear();
    keysReleased_.clear();

    FrameState frame;
    std::size_t applied = 0;
    while (applied < queue_.size() && Apply(queue_[applied], frame)) ++applied;
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(applied));

    if (touch_) {
        // A touch that began or ended this frame keeps that phase even if it also moved.
        if (!frame.phaseSet) touch_->phase = frame.moved ? TouchPhase::Moved : TouchPhase::Stationary;
        // A touch new this frame has no earlier position to compare with, so its delta is zero.
        touch_->deltaPosition = hadTouch ? touch_->position - previous : glm::vec2(0.0f);
    }

    if (frame.background) OnAppBackground.Raise();
    if (frame.foreground) OnAppForeground.Raise();
    if (frame.quit) OnQuit.Raise();
}

bool Input::Apply(const InputEvent& event, FrameState& frame) {
    using Kind = InputEvent::Kind;
    switch (event.kind) {
    case Kind::FingerDown:
    case Kind::FingerMove:
    case Kind::FingerUp:
    case Kind::FingerCancel: return ApplyFinger(event.kind, event.finger, event.position, frame);
    case Kind::MouseDown:
    case Kind::MouseUp:
    case Kind::MouseMove: return ApplyMouse(event, frame);
    case Kind::KeyDown:
        // Only a key not yet held counts as pressed, so keyboard repeats are dropped. A down and
        // up in one frame set both pressed and released, though the key is no longer held.
        if (keysHeld_.insert(event.key).second) keysPressed_.insert(event.key);
        return true;
    case Kind::KeyUp:
        if (keysHeld_.erase(event.key) > 0) keysReleased_.insert(event.key);
        return true;
    case Kind::Background:
        // Repeated notices are dropped, so the event is raised only on a real change.
        if (!inBackground_) frame.background = true;
        inBackground_ = true;
        return true;
    case Kind::Foreground:
        if (inBackground_) frame.foreground = true;
        inBackground_ = false;
        return true;
    case Kind::Quit:
        quitRequested_ = true;
        frame.quit = true;
        return true;
    }
    return true;
}

bool Input::ApplyFinger(InputEvent::Kind kind, std::int64_t finger, glm::vec2 position, FrameState& frame) {
    using Kind = InputEvent::Kind;
    const bool ended = touch_ && (touch_->phase == TouchPhase::Ended || touch_->phase == TouchPhase::Canceled);
    if (kind == Kind::FingerDown) {
        if (ended) return false;  // the old touch ended this frame; the new one begins next frame
        if (touch_) return true;  // a second finger, or a repeated down: ignored
        touch_ = Touch{finger, position, glm::vec2(0.0f), TouchPhase::Began};
        frame.phaseSet = true;
        return true;
    }
    // Events of other fingers are used up rather than held back, so they never block the queue.
    if (!touch_ || touch_->fingerId != finger || ended) return true;
    if (kind == Kind::FingerMove) {
        if (position != touch_->position) frame.moved = true;
        touch_->position = position;
        return true;
    }
    // Returning false keeps the release queued, so Began is seen for a whole frame before Ended.
    if (frame.phaseSet) return false;  // it began this frame; it ends next frame
    touch_->phase = kind == Kind::FingerUp ? TouchPhase::Ended : TouchPhase::Canceled;
    // A cancel carries no position of its own, so the last known one stays.
    if (kind == Kind::FingerUp) touch_->position = position;
    frame.phaseSet = true;
    return true;
}

bool Input::ApplyMouse(const InputEvent& event, FrameState& frame) {
    using Kind = InputEvent::Kind;
    // Mouse button events carry the button number in the `finger` field.
    const int button = static_cast<int>(event.finger);
    const bool asFinger = mouseActsAsFinger_ && button == 1;
    if (event.kind == Kind::MouseMove) {
        mousePosition_ = event.position;
        // The result can be ignored because a finger move never has to wait.
        if (mouseActsAsFinger_ && GetMouseButton(1)) ApplyFinger(Kind::FingerMove, kMouseFinger, event.position, frame);
        return true;
    }
    const bool down = event.kind == Kind::MouseDown;
    if (down == GetMouseButton(button)) return true;  // no change (a lost release, a repeat)
    // The finger goes first, before any mouse state changes. If it must wait, the same event is
    // tried again next frame; had the button already been marked as changed, the check above would
    // drop that retry and the touch would never end.
    if (asFinger && !ApplyFinger(down ? Kind::FingerDown : Kind::FingerUp, kMouseFinger, event.position, frame)) {
        return false;
    }
    mousePosition_ = event.position;
    if (down) {
        mouseHeld_ |= Bit(button);
        // Held and pressed are kept apart, so a click that starts and ends within one frame still
        // shows as both pressed and released.
        mousePressed_ |= Bit(button);
    } else {
        mouseHeld_ &= ~Bit(button);
        mouseReleased_ |= Bit(button);
    }
    return true;
}

}  // namespace Engine
