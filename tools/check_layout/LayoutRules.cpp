#include "tools/check_layout/LayoutRules.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tools {

namespace {

// Half a unit either way is rounding, not a fault.
constexpr float Tolerance = 1.0f;
// A graphic over this much of the screen is a backdrop or a shade: what lies under it is meant
// to be covered.
constexpr float ScreenWideShare = 0.9f;
constexpr float ScreenWideAlpha = 0.3f;
constexpr float OpaqueAlpha = 0.9f;
// Fainter than this (a ray of light, a soft glow) is a decoration things may lie on.
constexpr float FaintAlpha = 0.3f;

bool Overlap(const Engine::UiRect& a, const Engine::UiRect& b) {
    const glm::vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.max, b.max);
    return hi.x - lo.x > Tolerance && hi.y - lo.y > Tolerance;
}

// Letters need this much air between them and a part they are set beside.
constexpr float LetterRoom = 4.0f;

Engine::UiRect Grown(const Engine::UiRect& r, float by) {
    return {r.min - by, r.max + by};
}

bool Inside(const Engine::UiRect& inner, const Engine::UiRect& outer) {
    return inner.min.x >= outer.min.x - Tolerance && inner.min.y >= outer.min.y - Tolerance &&
           inner.max.x <= outer.max.x + Tolerance && inner.max.y <= outer.max.y + Tolerance;
}

bool SameRect(const Engine::UiRect& a, const Engine::UiRect& b) {
    return glm::length(a.min - b.min) <= 2.0f * Tolerance && glm::length(a.max - b.max) <= 2.0f * Tolerance;
}

float Area(const Engine::UiRect& r) {
    return std::max(0.0f, r.Width()) * std::max(0.0f, r.Height());
}

bool IsScreenWide(const ScreenElement& e) {
    if (!e.image || e.alpha < ScreenWideAlpha) return false;
    const glm::vec2 lo = glm::max(e.rect.min, e.canvas.min), hi = glm::min(e.rect.max, e.canvas.max);
    const float covered = Area({lo, hi});
    return covered >= ScreenWideShare * Area(e.canvas);
}

std::string NameOf(const ScreenElement& other, const ScreenElement& from) {
    return other.screen == from.screen ? other.path : other.screen + "/" + other.path;
}

std::string Quoted(const ScreenElement& text) {
    std::string shown = *text.text;
    std::replace(shown.begin(), shown.end(), '\n', ' ');
    return "\"" + shown + "\"";
}

// How far `inner` leaves `outer`, and on which side most.
std::optional<std::pair<float, const char*>> Leaves(const Engine::UiRect& inner, const Engine::UiRect& outer) {
    const std::pair<float, const char*> sides[] = {{outer.min.x - inner.min.x, "left"},
                                                   {inner.max.x - outer.max.x, "right"},
                                                   {outer.min.y - inner.min.y, "top"},
                                                   {inner.max.y - outer.max.y, "bottom"}};
    const auto worst = *std::max_element(std::begin(sides), std::end(sides),
                                         [](const auto& a, const auto& b) { return a.first < b.first; });
    if (worst.first <= Tolerance) return std::nullopt;
    return worst;
}

Engine::UiRect Cut(const Engine::UiRect& r, const Engine::UiRect& by) {
    return {glm::max(r.min, by.min), glm::min(r.max, by.max)};
}

bool HasArea(const Engine::UiRect& r) {
    return r.Width() > Tolerance && r.Height() > Tolerance;
}

}  // namespace

ScreenView LayoutRules::InViewports(const ScreenView& view, std::vector<LayoutProblem>& problems) const {
    ScreenView shown{view.size, {}};
    const auto& elements = view.elements;
    std::vector<const ScreenElement*> showingPast;  // told once for a part and what it holds
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const ScreenElement& element = elements[i];
        if (!element.scrollView) {
            shown.elements.push_back(element);
            shown.elements.back().size = element.rect;
            continue;
        }
        const Engine::UiRect port = *element.scrollView;
        const Engine::UiRect area = element.Area();
        const bool told = std::any_of(showingPast.begin(), showingPast.end(),
                                      [&](const ScreenElement* outer) { return element.IsInside(*outer); });
        if (!told && element.Visible() && element.alpha >= FaintAlpha) {
            // The strips of it past the viewport's edges that are on the screen: each must lie
            // under one opaque part drawn later, which takes the taps too if it does.
            const Engine::UiRect strips[] = {
                {area.min, {area.max.x, port.min.y}},
                {{area.min.x, port.max.y}, area.max},
                {{area.min.x, std::max(area.min.y, port.min.y)}, {port.min.x, std::min(area.max.y, port.max.y)}},
                {{port.max.x, std::max(area.min.y, port.min.y)}, {area.max.x, std::min(area.max.y, port.max.y)}}};
            for (const Engine::UiRect& strip : strips) {
                const Engine::UiRect seen = Cut(strip, element.canvas);
                if (!HasArea(seen)) continue;
                const bool covered =
                    std::any_of(elements.begin() + static_cast<std::ptrdiff_t>(i) + 1, elements.end(),
                                [&](const ScreenElement& over) {
                                    return over.image && !over.scrollView && over.alpha >= OpaqueAlpha &&
                                           over.fillAlpha >= OpaqueAlpha && (over.takesTaps || !element.takesTaps) &&
                                           Inside(seen, over.rect);
                                });
                if (!covered) {
                    problems.push_back(
                        {view.size, element.screen, element.path,
                         "shows past the edge of its scrolling viewport, where nothing is drawn over it"});
                    showingPast.push_back(&element);
                    break;
                }
            }
        }
        ScreenElement cut = element;
        cut.size = element.rect;
        cut.rect = Cut(element.rect, port);
        if (cut.text) cut.glyphs = Cut(element.glyphs, port);
        if (!HasArea(cut.Area())) continue;  // scrolled out of view
        shown.elements.push_back(std::move(cut));
    }
    return shown;
}

std::vector<LayoutProblem> LayoutRules::Check(const ScreenView& seen) const {
    std::vector<LayoutProblem> problems;
    const ScreenView view = InViewports(seen, problems);
    const auto& elements = view.elements;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const ScreenElement& element = elements[i];
        const bool faint = element.alpha < FaintAlpha;
        if (element.text && element.Visible()) CheckText(view, element, problems);
        if (element.tappable) CheckTouchTarget(view, element, problems);
        if (!element.text && !faint && !IsScreenWide(element)) CheckOnScreen(view, element, problems);
        if (element.image) CheckPanel(view, element, problems);
        if (IsScreenWide(element)) continue;
        for (std::size_t j = i + 1; j < elements.size(); ++j) {
            // A shade or a backdrop puts what lies under it behind: a popup or a panel over it
            // may cover it. A dim that highlights (a tutorial's) leaves the screen under it in
            // view, so what comes over it must still keep off it.
            const ScreenElement& above = elements[j];
            if (IsScreenWide(above)) {
                if (!IsHighlightDim(above)) break;
                continue;
            }
            CheckPair(view, element, above, problems);
        }
    }
    return problems;
}

bool LayoutRules::IsHighlightDim(const ScreenElement& element) const {
    const auto& styles = settings_.highlightDimStyles;
    return std::find(styles.begin(), styles.end(), element.style) != styles.end();
}

bool LayoutRules::IsPointer(const ScreenElement& element) const {
    const auto& styles = settings_.pointerStyles;
    return std::find(styles.begin(), styles.end(), element.style) != styles.end();
}

void LayoutRules::CheckText(const ScreenView& view, const ScreenElement& text,
                            std::vector<LayoutProblem>& problems) const {
    if (const auto off = Leaves(text.glyphs, text.canvas)) {
        problems.push_back(
            {view.size, text.screen, text.path,
             fmt::format("text {} leaves the screen by {:.0f} px at the {}", Quoted(text), off->first, off->second)});
    } else if (const auto out = Leaves(text.glyphs, text.rect)) {
        problems.push_back({view.size, text.screen, text.path,
                            fmt::format("text {} leaves its rectangle by {:.0f} px at the {}", Quoted(text), out->first,
                                        out->second)});
    }
}

void LayoutRules::CheckTouchTarget(const ScreenView& view, const ScreenElement& target,
                                   std::vector<LayoutProblem>& problems) const {
    const float shortSide = std::min(target.size.Width(), target.size.Height());
    if (shortSide + Tolerance < settings_.minTouchTarget) {
        problems.push_back({view.size, target.screen, target.path,
                            fmt::format("touch target {:.0f} x {:.0f} px is under {:.0f} px", target.size.Width(),
                                        target.size.Height(), settings_.minTouchTarget)});
    }
    if (target.rect.min.y + Tolerance < target.canvas.min.y + settings_.unsafeTop) {
        problems.push_back({view.size, target.screen, target.path,
                            fmt::format("touch target lies in the unsafe top {:.0f} px", settings_.unsafeTop)});
    }
    if (target.rect.max.y - Tolerance > target.canvas.max.y - settings_.unsafeBottom) {
        problems.push_back({view.size, target.screen, target.path,
                            fmt::format("touch target lies in the unsafe bottom {:.0f} px", settings_.unsafeBottom)});
    }
}

void LayoutRules::CheckOnScreen(const ScreenView& view, const ScreenElement& element,
                                std::vector<LayoutProblem>& problems) const {
    if (const auto off = Leaves(element.rect, element.canvas)) {
        problems.push_back({view.size, element.screen, element.path,
                            fmt::format("leaves the screen by {:.0f} px at the {}", off->first, off->second)});
    }
}

void LayoutRules::CheckPanel(const ScreenView& view, const ScreenElement& panel,
                             std::vector<LayoutProblem>& problems) const {
    const auto& styles = settings_.panelStyles;
    if (std::find(styles.begin(), styles.end(), panel.style) == styles.end()) return;
    if (panel.fillAlpha + 1e-4f < settings_.panelMinAlpha) {
        problems.push_back({view.size, panel.screen, panel.path,
                            fmt::format("panel \"{}\" is {:.0f} % opaque, so what lies behind shows through (the "
                                        "theme asks {:.0f} %)",
                                        panel.style, panel.fillAlpha * 100.0f, settings_.panelMinAlpha * 100.0f)});
    }
}

void LayoutRules::CheckPair(const ScreenView& view, const ScreenElement& below, const ScreenElement& above,
                            std::vector<LayoutProblem>& problems) const {
    if (below.IsRelated(above)) return;
    // A carried card passes over the rest of the screen on its way; a moving part of a hint
    // must still keep off the hint's own words.
    const bool apart = below.Group() != above.Group();
    if (apart && (below.moving || above.moving)) return;
    auto report = [&](const ScreenElement& at, std::string message) {
        problems.push_back({view.size, at.screen, at.path, std::move(message)});
    };
    if (below.tappable && above.takesTaps && Overlap(below.rect, above.rect)) {
        report(below, above.tappable
                          ? fmt::format("touch target overlaps the touch target {}", NameOf(above, below))
                          : fmt::format("touch target is covered by {}, which takes its taps", NameOf(above, below)));
        return;
    }
    if (below.alpha < FaintAlpha || above.alpha < FaintAlpha) return;
    const bool pointer = IsPointer(above);
    if (below.text) {
        // A see-through cover over a part of its own group dims it on purpose.
        if ((apart || above.alpha >= OpaqueAlpha) && Overlap(below.glyphs, above.Area())) {
            report(below, fmt::format("text {} is covered by {}", Quoted(below), NameOf(above, below)));
        }
    } else if (above.text) {
        // Letters on their own backdrop may lie over what that backdrop covers, and letters may
        // be set on a part; letters that reach into the edge of something laid over their
        // backdrop touch it.
        if (below.order > above.parentOrder && Overlap(Grown(above.glyphs, LetterRoom), below.rect) &&
            !Inside(above.glyphs, below.rect)) {
            report(above, fmt::format("text {} runs into {}", Quoted(above), NameOf(below, above)));
        }
    } else if (apart && !pointer && Overlap(below.rect, above.rect) && !Inside(above.rect, below.rect) &&
               !SameRect(above.rect, below.rect) && !(below.target && above.target && below.target != above.target)) {
        // A glow or halo behind a part holds that part wholly inside it; a card lifted from
        // its slot lies exactly over it; a pointing finger lies on what it points at; parts
        // of two buttons that overlap are told as the buttons' overlap.
        report(below, fmt::format("is covered by {}", NameOf(above, below)));
    }
}

}  // namespace Tools
