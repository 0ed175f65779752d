/*
 * Turns taps, holds and drags into finger events fed to the world's input, and works out which
 * buttons and field points a finger can reach. Each gesture feeds its finger-down at once through
 * Press and queues the rest; the caller then calls Continue once a turn until the queue is empty.
 * Continue sends queued events through MoveTo and Lift, so steered and queued touches update the
 * same position and down state.
 */
#include "app/Finger.h"

#include "engine/input/Input.h"
#include "engine/render/SceneRenderers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"

namespace App {

namespace {
// Walks up the parents from t, and t itself counts as within.
bool IsWithin(const Engine::Transform& t, const Engine::Transform& ancestor) {
    for (const Engine::Transform* at = &t; at; at = at->Parent()) {
        if (at == &ancestor) return true;
    }
    return false;
}
}  // namespace

bool Finger::CanPress(Engine::World& world, const Engine::Button& button) {
    if (!button.TakesPresses()) return false;
    const Engine::Graphic* graphic = button.targetGraphic.Get();
    if (!graphic) graphic = button.Object().GetComponent<Engine::Graphic>();
    // A button without any graphic skips this test and is judged by the checks below.
    if (graphic && graphic->Alpha() < 0.5f) return false;
    const auto* rect = button.Object().GetComponent<Engine::RectTransform>();
    if (!rect) return false;
    const glm::vec2 screen = Engine::Canvas::ScreenSize(world);
    const glm::vec2 centre = rect->ScreenRect().Center();
    if (centre.x < 0 || centre.y < 0 || centre.x >= screen.x || centre.y >= screen.y) return false;
    const auto hits = Engine::UiEventSystem::RaycastAll(world, centre);
    // The front hit may be a child of the button, such as its label, so the ancestors are searched
    // too.
    return !hits.empty() && IsWithin(hits.front()->Object().GetTransform(), button.GetTransform());
}

Engine::Button* Finger::FindPressable(Engine::World& world, const std::string& name) {
    for (Engine::Button* button : world.FindObjectsOfType<Engine::Button>()) {
        if (button->Object().Name() == name && CanPress(world, *button)) return button;
    }
    return nullptr;
}

glm::vec2 Finger::CentreOf(const Engine::Button& button) {
    const auto* rect = button.Object().GetComponent<Engine::RectTransform>();
    return rect ? rect->ScreenRect().Center() : glm::vec2(0.0f);
}

std::optional<glm::vec2> Finger::ScreenPointOf(Engine::World& world, const glm::vec3& point) {
    Engine::CameraComponent* camera = Engine::CameraComponent::Main();
    if (!camera) return std::nullopt;
    const glm::ivec2 screen(Engine::Canvas::ScreenSize(world));
    const glm::vec3 p = camera->View().WorldToScreenPoint(point, screen);
    // The depth is tested as well, since a point behind the camera can still project to x and y
    // inside the screen.
    if (p.z <= 0.0f || p.x < 0 || p.y < 0 || p.x >= screen.x || p.y >= screen.y) return std::nullopt;
    return glm::vec2(p.x, p.y);
}

bool Finger::Continue() {
    if (pending_.empty()) return false;
    // Copied, because pop_front destroys the queued element.
    const Event next = pending_.front();
    pending_.pop_front();
    if (next.kind == Kind::Move) {
        MoveTo(next.point);
    } else {
        Lift(next.point);
    }
    return true;
}

void Finger::Tap(glm::vec2 point) {
    Hold(point, 0);
}

// Accepts null, so TapNamed can pass on a failed search directly.
bool Finger::TapIfPressable(const Engine::Button* button) {
    if (!button || !CanPress(*world_, *button)) return false;
    Tap(CentreOf(*button));
    return true;
}

bool Finger::TapNamed(const std::string& name) {
    return TapIfPressable(FindPressable(*world_, name));
}

// With turns = 2 the queue holds Move, Move, Up: three calls of Continue finish it.
void Finger::Hold(glm::vec2 point, int turns) {
    Press(point);
    for (int i = 0; i < turns; ++i) pending_.push_back({Kind::Move, point});
    pending_.push_back({Kind::Up, point});
}

void Finger::Drag(glm::vec2 from, glm::vec2 to, int moves) {
    Press(from);
    for (int i = 1; i <= moves; ++i) {
        // From x = 0 to 100 in 4 moves gives 25, 50, 75, 100. With moves = 0 the loop is skipped,
        // so nothing divides by zero.
        pending_.push_back({Kind::Move, from + (to - from) * (static_cast<float>(i) / moves)});
    }
    pending_.push_back({Kind::Up, to});
}

void Finger::Press(glm::vec2 point) {
    // Drops what an earlier gesture left waiting; Hold and Drag must therefore queue their events
    // after this call.
    pending_.clear();
    Engine::Input::Of(*world_).FeedFingerDown(id_, point);
    point_ = point;
    down_ = true;
}

void Finger::MoveTo(glm::vec2 point) {
    Engine::Input::Of(*world_).FeedFingerMove(id_, point);
    point_ = point;
}

void Finger::Lift(glm::vec2 point) {
    Engine::Input::Of(*world_).FeedFingerUp(id_, point);
    point_ = point;
    down_ = false;
}

}  // namespace App
