#pragma once

#include <cstdint>
#include <deque>
#include <glm/glm.hpp>
#include <optional>
#include <string>

namespace Engine {
class Button;
class World;
}  // namespace Engine

namespace App {

// The built-in players' finger on the screen. Every touch goes through the real input path,
// as a person's would. A gesture (a tap, a held press, a drag) is put down at once and its
// remaining events wait in order; Continue() feeds the next one, one event a turn.
class Finger {
public:
    Finger() = default;  // bound to its world before its first touch
    explicit Finger(Engine::World& world, std::int64_t id = 0) : world_(&world), id_(id) {}

    // Whether a finger could press this button now: active, taking presses (not a screen
    // still settling), shown (a faded-in button once it shows), its centre on the screen and
    // nothing drawn over it there.
    static bool CanPress(Engine::World& world, const Engine::Button& button);
    // The button of this name that a finger could press now, topmost canvas first; nullptr
    // when there is none.
    static Engine::Button* FindPressable(Engine::World& world, const std::string& name);
    static glm::vec2 CentreOf(const Engine::Button& button);
    // Where on the screen a finger touches this point of the field, seen through the main
    // camera; none when it is behind the camera or off the screen.
    static std::optional<glm::vec2> ScreenPointOf(Engine::World& world, const glm::vec3& point);

    // Feeds the gesture's next event; false when none was waiting.
    bool Continue();
    bool HasGestureUnderWay() const { return !pending_.empty(); }
    bool IsDown() const { return down_; }
    glm::vec2 Point() const { return point_; }

    // Down now, lifted on the next turn.
    void Tap(glm::vec2 point);
    // Taps the button's centre when a finger could press it.
    bool TapIfPressable(const Engine::Button* button);
    bool TapNamed(const std::string& name);
    // Down now, resting there for `turns` turns (a move each), lifted on the turn after.
    void Hold(glm::vec2 point, int turns);
    // Down at `from`, `moves` even steps to `to`, lifted there on the turn after.
    void Drag(glm::vec2 from, glm::vec2 to, int moves);

    // A press steered turn by turn.
    void Press(glm::vec2 point);
    void MoveTo(glm::vec2 point);
    void Lift(glm::vec2 point);
    void Lift() { Lift(point_); }

private:
    enum class Kind { Move, Up };
    struct Event {
        Kind kind;
        glm::vec2 point;
    };

    Engine::World* world_ = nullptr;
    std::int64_t id_ = 0;
    bool down_ = false;
    glm::vec2 point_{0.0f};
    std::deque<Event> pending_;
};

}  // namespace App
