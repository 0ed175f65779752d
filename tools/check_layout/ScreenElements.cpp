/*
 * Turns what a world draws at one moment into a flat list of elements measured in canvas units.
 * Read walks the canvases in drawing order, turns active graphics into elements, and links them to
 * their nearest drawn parent, their button and their scrolling viewport. The parent and button
 * links come from containers filled earlier in the same walk, so the visiting order matters.
 * PlacesOf keeps the rectangles of one reading; handing them to a later Read marks what has moved
 * in between. Elements hold bare pointers to scene objects and must not be used after those are
 * gone.
 */
#include "tools/check_layout/ScreenElements.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTraversal.h"
#include "game/Utils/UI/ThemeStyle.h"

namespace Tools {

namespace {

// Read passes pixels here, so a rectangle half a pixel or less in either direction counts as
// collapsed.
bool HasArea(const Engine::UiRect& r) {
    return r.Width() > 0.5f && r.Height() > 0.5f;
}

// The object right under the canvas that holds this one, and the names down to it.
void NameElement(const Engine::SceneObject& object, const Engine::SceneObject& canvas, ScreenElement& element) {
    std::vector<const Engine::SceneObject*> chain;
    // Climbs from the object and stops below the canvas, so the chain comes out child first and is
    // reversed. For Canvas > Shop > Row > Icon, the icon gets screen "Shop" and path "Row/Icon".
    for (const Engine::Transform* t = &object.GetTransform(); t && &t->Object() != &canvas; t = t->Parent()) {
        chain.push_back(&t->Object());
    }
    std::reverse(chain.begin(), chain.end());
    element.screen = chain.empty() ? canvas.Name() : chain.front()->Name();
    for (std::size_t i = 1; i < chain.size(); ++i) element.path += (i > 1 ? "/" : "") + chain[i]->Name();
    // The screen object itself, or the canvas, has no names below it and takes the screen's name,
    // so the path is never left empty by the climb.
    if (element.path.empty()) element.path = element.screen;
}

// Digits and dots with a digit in front: "12" and "3.5" pass, "x2", "-5" and "50%" do not.
bool IsNumber(const std::string& text) {
    return !text.empty() && std::isdigit(static_cast<unsigned char>(text.front())) &&
           std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.'; });
}

// More than this between two glances a few frames apart is motion.
constexpr float MovedUnits = 2.0f;

// Resizing counts as well as sliding. A centre going from (100, 200) to (100, 203) is 3 units away
// and counts as moved; exactly 2 does not.
bool Moved(const Engine::UiRect& a, const Engine::UiRect& b) {
    return glm::length(a.Center() - b.Center()) > MovedUnits || glm::length(a.Size() - b.Size()) > MovedUnits;
}

Engine::UiRect ToCanvas(const Engine::UiRect& pixels, float scale) {
    return {pixels.min / scale, pixels.max / scale};
}

}  // namespace

// Compares objects, not elements: two graphics on the same object are each inside the other.
bool ScreenElement::IsInside(const ScreenElement& other) const {
    for (const Engine::Transform* t = &object->GetTransform(); t; t = t->Parent()) {
        if (&t->Object() == other.object) return true;
    }
    return false;
}

ScreenElements::Places ScreenElements::PlacesOf(const ScreenView& view) {
    Places places;
    // An object with several graphics appears several times; emplace keeps the first, and Read
    // gives them all the same rectangle.
    for (const ScreenElement& element : view.elements) places.emplace(element.object, element.rect);
    return places;
}

ScreenView ScreenElements::Read(Engine::World& world, const Places* before,
                                const std::vector<std::string>& scrollViewStyles) {
    // Both hold only what the walk has already recorded, so a parent must be visited before its
    // children to be found here.
    std::map<const Engine::SceneObject*, int> drawnAt;
    std::set<const Engine::SceneObject*> targets;
    ScreenView view;
    const glm::vec2 pixels = Engine::Canvas::ScreenSize(world);
    view.size = fmt::format("{}x{}", static_cast<int>(pixels.x), static_cast<int>(pixels.y));
    // Runs on across canvases, so orders compare over the whole screen. Graphics dropped further
    // down have already used up a number: an order is not an index into the elements.
    int order = 0;
    for (Engine::Canvas* canvas : Engine::UiTraversal::CanvasesInDrawOrder(world)) {
        const float scale = canvas->ScaleFactor();
        const Engine::UiRect canvasRect = canvas->CanvasRect();
        Engine::UiTraversal::Visit(*canvas, [&](const Engine::UiNode& node) {
            const Engine::SceneObject& object = *node.object;
            const Engine::UiRect screenRect = node.placement.ScreenRect();
            if (!HasArea(screenRect)) return;
            auto* button = object.GetComponent<Engine::Button>();
            for (Engine::Graphic* graphic : object.GetComponents<Engine::Graphic>()) {
                if (!graphic->IsActiveAndEnabled()) continue;
                ScreenElement element;
                element.object = &object;
                element.order = order++;
                element.rect = ToCanvas(screenRect, scale);
                element.canvas = canvasRect;
                element.alpha = graphic->DrawColor().w;
                element.takesTaps = graphic->raycastTarget;
                element.tappable = graphic->raycastTarget && button && button->IsActiveAndEnabled();
                if (auto* style = object.GetComponent<Utils::UI::ThemeStyle>()) element.style = style->Style();
                if (auto* text = dynamic_cast<Engine::Text*>(graphic)) {
                    auto layout = text->Layout(screenRect, node.PixelsPerUnit());
                    if (layout.quads.empty()) continue;
                    // A number changes while it shows: it needs room for one digit more.
                    if (IsNumber(text->GetText())) {
                        // Repeats the first digit: "95" is also laid out as "995". The bounds
                        // below take in both layouts, while the element keeps the real text.
                        const std::string grown = text->GetText().substr(0, 1) + text->GetText();
                        const auto more = text->Layout(screenRect, node.PixelsPerUnit(), grown).quads;
                        layout.quads.insert(layout.quads.end(), more.begin(), more.end());
                    }
                    Engine::UiRect glyphs = layout.quads.front().position;
                    for (const auto& quad : layout.quads) {
                        glyphs.min = glm::min(glyphs.min, quad.position.min);
                        glyphs.max = glm::max(glyphs.max, quad.position.max);
                    }
                    element.text = text->GetText();
                    element.glyphs = ToCanvas(glyphs, scale);
                } else if (auto* image = dynamic_cast<Engine::Image*>(graphic)) {
                    if (image->type == Engine::ImageType::Filled && image->fillAmount <= 0.0f) continue;
                    element.image = true;
                    element.fillAlpha = image->color.w;
                }
                // An invisible graphic still catches taps.
                if (!element.Visible() && !element.takesTaps) continue;
                NameElement(object, canvas->Object(), element);
                // Starts at the parent, so graphics sharing an object are not each other's parent.
                // Ancestors that gave no element are passed over for the next one up.
                for (const Engine::Transform* t = object.GetTransform().Parent(); t; t = t->Parent()) {
                    if (const auto found = drawnAt.find(&t->Object()); found != drawnAt.end()) {
                        element.parentOrder = found->second;
                        break;
                    }
                }
                if (before) {
                    const auto was = before->find(&object);
                    // Without an earlier reading, or for an object that was not in it, the element
                    // counts as at rest.
                    element.moving = was != before->end() && Moved(was->second, element.rect);
                }
                // The innermost matching ancestor wins, and the viewport does not count as its own
                // content. The element's rectangle is left uncut here.
                for (const Engine::Transform* t = object.GetTransform().Parent(); t && !scrollViewStyles.empty();
                     t = t->Parent()) {
                    const auto* style = t->Object().GetComponent<Utils::UI::ThemeStyle>();
                    if (!style || std::find(scrollViewStyles.begin(), scrollViewStyles.end(), style->Style()) ==
                                      scrollViewStyles.end()) {
                        continue;
                    }
                    element.scrollView = ToCanvas(Engine::RectTransform::PlacementOf(t->Object()).ScreenRect(), scale);
                    break;
                }
                // With several graphics on one object, children get the order of the first one
                // recorded as their parent's.
                drawnAt.emplace(&object, element.order);
                // Has to come before the climb below, which starts at the object itself: that is
                // how a button's own graphic finds its button, and a label under it then finds the
                // same one.
                if (element.tappable) targets.insert(&object);
                for (const Engine::Transform* t = &object.GetTransform(); t && !element.target; t = t->Parent()) {
                    if (targets.count(&t->Object())) element.target = &t->Object();
                }
                view.elements.push_back(std::move(element));
            }
        });
    }
    return view;
}

}  // namespace Tools
