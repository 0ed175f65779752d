/*
 * Turns the first touch of a frame into pointer events on scene objects. Process picks Press, Move
 * or Release by the touch's phase, and these share pointer_, which carries the pressed, dragged
 * and hovered objects from one frame to the next. Each of them raycasts before it dispatches, and
 * most receivers are found by climbing from the hit object through its parents. Move and Release
 * run only while pressed_ is set, that is, between a Press and the Release that ends it.
 */
#include "engine/ui/UiEventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiTraversal.h"

namespace Engine {

namespace {

// Disabled components are passed over, so an object whose only handler is disabled counts as
// having none and HandlerObject climbs on to its parent. The result is a separate list, so Execute
// does not walk the object's own component list while handlers run.
template <class Handler>
std::vector<Handler*> HandlersOn(SceneObject& object) {
    std::vector<Handler*> handlers;
    for (const auto& component : object.Components()) {
        if (auto* h = dynamic_cast<Handler*>(component.get()); h && component->IsActiveAndEnabled())
            handlers.push_back(h);
    }
    return handlers;
}

// The first object from start up through its parents that handles the event.
template <class Handler>
SceneObject* HandlerObject(SceneObject* start) {
    for (Transform* t = start ? &start->GetTransform() : nullptr; t; t = t->Parent()) {
        if (!HandlersOn<Handler>(t->Object()).empty()) return &t->Object();
    }
    return nullptr;
}

template <class Handler, class Call>
void Execute(SceneObject* object, Call call) {
    if (!object) return;
    for (Handler* handler : HandlersOn<Handler>(*object)) call(*handler);
}

// The object and its parents up to the root.
std::vector<SceneObject*> Lineage(SceneObject* object) {
    std::vector<SceneObject*> chain;
    for (Transform* t = object ? &object->GetTransform() : nullptr; t; t = t->Parent()) chain.push_back(&t->Object());
    return chain;
}

bool Holds(const std::vector<SceneObject*>& chain, const SceneObject* object) {
    return std::find(chain.begin(), chain.end(), object) != chain.end();
}

}  // namespace

UiEventSystem& UiEventSystem::Of(World& world) {
    return world.Global<UiEventSystem>();
}

void UiEventSystem::Install(World& world) {
    Input::Install(world);
    UiEventSystem& system = Of(world);
    // A second step in the input phase would process the same touch twice a frame, so later calls
    // for the same world stop here.
    if (system.installed_) return;
    system.installed_ = true;
    World* w = &world;
    world.AddSystem(FramePhase::Input, [w] { Of(*w).Process(*w, Input::Of(*w)); });
}

std::vector<Graphic*> UiEventSystem::RaycastAll(World& world, glm::vec2 screenPoint) {
    std::vector<Graphic*> hits;
    const auto canvases = UiTraversal::CanvasesInDrawOrder(world);
    // The canvases come in drawing order, the topmost last; walking them backwards puts its hits
    // first.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        for (GraphicRaycaster* raycaster : (*it)->Object().GetComponents<GraphicRaycaster>()) {
            for (Graphic* g : raycaster->Raycast(screenPoint)) hits.push_back(g);
        }
    }
    return hits;
}

void UiEventSystem::Raycast(World& world, glm::vec2 position) {
    pointer_.hits.clear();
    for (Graphic* g : RaycastAll(world, position)) pointer_.hits.emplace_back(g);
}

void UiEventSystem::Process(World& world, const Input& input) {
    const auto touch = input.FirstTouch();
    if (!touch) {
        if (pressed_) Release(world, pointer_.position, false);  // the touch vanished
        return;
    }
    switch (touch->phase) {
    case TouchPhase::Began:
        // A press still open when a new touch begins is ended as not completed: its object gets
        // the pointer up, but no click or drop follows.
        if (pressed_) Release(world, pointer_.position, false);
        Press(world, touch->position);
        break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        if (pressed_) Move(world, touch->position);
        break;
    case TouchPhase::Ended:
        if (pressed_) {
            // The last position counts as a move before the release. With a threshold of 10, a
            // draggable pressed at x = 100 and let go at x = 112 begins its drag here, so the
            // release drops it instead of clicking.
            Move(world, touch->position);
            Release(world, touch->position, true);
        }
        break;
    case TouchPhase::Canceled:
        if (pressed_) Release(world, touch->position, false);
        break;
    }
}

void UiEventSystem::Press(World& world, glm::vec2 position) {
    pointer_ = PointerEventData{};
    pointer_.position = pointer_.pressPosition = position;
    Raycast(world, position);
    pressed_ = true;
    SceneObject* target = pointer_.CurrentRaycastObject();
    SetHovered(target);

    SceneObject* press = HandlerObject<IPointerDownHandler>(target);
    Execute<IPointerDownHandler>(press, [this](IPointerDownHandler& h) { h.OnPointerDown(pointer_); });
    // Without a handler for the press itself, the object that would take the click is remembered
    // instead, or Release would have nothing to compare and click.
    if (!press) press = HandlerObject<IPointerClickHandler>(target);
    pointer_.pointerPress.Reset(press);
    pointer_.eligibleForClick = true;
    pointer_.pointerDrag.Reset(HandlerObject<IDragHandler>(target));
}

void UiEventSystem::Move(World& world, glm::vec2 position) {
    pointer_.delta = position - pointer_.position;
    pointer_.position = position;
    Raycast(world, position);
    SetHovered(pointer_.CurrentRaycastObject());
    SceneObject* drag = pointer_.pointerDrag.Get();
    if (!drag) return;
    // The distance is measured from the press point, not from the last frame: a finger moving 4
    // pixels a frame in one direction starts the drag in the third frame, at 12 pixels, when the
    // threshold is 10.
    if (!pointer_.dragging && glm::length(position - pointer_.pressPosition) >= dragThreshold) {
        pointer_.dragging = true;
        Execute<IBeginDragHandler>(drag, [this](IBeginDragHandler& h) { h.OnBeginDrag(pointer_); });
        // A drag is never a click, not even when the dragged object is also the pressed one
        // (a card that is both a button and draggable would otherwise open on every drop).
        pointer_.eligibleForClick = false;
        // When another object takes over the finger as a drag, the pressed one gets its pointer up
        // now. Forgetting it keeps Release from sending a second one.
        if (pointer_.pointerPress.Get() != drag) {
            Execute<IPointerUpHandler>(pointer_.pointerPress.Get(),
                                       [this](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
            pointer_.pointerPress.Reset();
        }
    }
    // A resting finger sends no drag events. The frame that begins the drag passes here too, so
    // OnBeginDrag can be followed by OnDrag at once.
    if (pointer_.dragging && pointer_.delta != glm::vec2(0.0f)) {
        Execute<IDragHandler>(pointer_.pointerDrag.Get(), [this](IDragHandler& h) { h.OnDrag(pointer_); });
    }
}

// Compares the parent chains of the old and new object, so shared parents get neither event: going
// from child B to child C of A, B exits and C enters while A hears nothing. Exits run from the
// child upwards, enters from the root downwards.
void UiEventSystem::SetHovered(SceneObject* now) {
    const std::vector<SceneObject*> before = Lineage(pointer_.pointerEnter.Get());
    if (!before.empty() && before.front() == now) return;
    const std::vector<SceneObject*> after = Lineage(now);
    pointer_.pointerEnter.Reset(now);
    for (SceneObject* left : before) {
        if (!Holds(after, left))
            Execute<IPointerExitHandler>(left, [this](IPointerExitHandler& h) { h.OnPointerExit(pointer_); });
    }
    for (auto it = after.rbegin(); it != after.rend(); ++it) {
        if (!Holds(before, *it))
            Execute<IPointerEnterHandler>(*it, [this](IPointerEnterHandler& h) { h.OnPointerEnter(pointer_); });
    }
}

void UiEventSystem::Release(World& world, glm::vec2 position, bool completed) {
    pointer_.position = position;
    Raycast(world, position);
    SceneObject* target = pointer_.CurrentRaycastObject();
    SceneObject* press = pointer_.pointerPress.Get();
    Execute<IPointerUpHandler>(press, [this](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
    // The finger must lift over something whose click resolves to the pressed object. A child
    // without a click handler of its own still counts, since the search climbs to its parent.
    if (completed && press && pointer_.eligibleForClick && HandlerObject<IPointerClickHandler>(target) == press) {
        Execute<IPointerClickHandler>(press, [this](IPointerClickHandler& h) { h.OnPointerClick(pointer_); });
    }
    if (pointer_.dragging) {
        if (completed) {
            // The drop goes to what lies under the finger and comes before the dragged object's
            // end of drag. A cancelled drag gets only the latter.
            Execute<IDropHandler>(HandlerObject<IDropHandler>(target), [this](IDropHandler& h) { h.OnDrop(pointer_); });
        }
        Execute<IEndDragHandler>(pointer_.pointerDrag.Get(), [this](IEndDragHandler& h) { h.OnEndDrag(pointer_); });
    }
    SetHovered(nullptr);  // a lifted finger is over nothing
    // The press state is cleared after the events, so handlers called above still see the dragging
    // flag and the dragged object in pointer_.
    pressed_ = false;
    pointer_.dragging = false;
    pointer_.pointerPress.Reset();
    pointer_.pointerDrag.Reset();
}

}  // namespace Engine
