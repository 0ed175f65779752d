#pragma once

#include <string>
#include <vector>

#include "tools/check_layout/LayoutProblem.h"
#include "tools/check_layout/ScreenElement.h"

namespace Tools {

// The rules every screen keeps on every phone, in canvas units of the 1080 x 1920 reference:
// labels inside their rectangles and the screen and not covered by what is drawn over them;
// touch targets large enough, apart, not covered by something that takes the tap, and out of
// the unsafe margins at the top and bottom; nothing off the screen; panels opaque.
class LayoutRules {
public:
    struct Settings {
        float minTouchTarget = 144.0f;
        float unsafeTop = 100.0f;
        float unsafeBottom = 60.0f;
        std::vector<std::string> panelStyles;
        float panelMinAlpha = 1.0f;
        std::vector<std::string> pointerStyles;       // tutorial fingers: they lie on what they point at
        std::vector<std::string> highlightDimStyles;  // dims that leave the screen in view
        std::vector<std::string> scrollViewStyles;    // scrolling viewports: their content is judged in them
    };

    explicit LayoutRules(Settings settings) : settings_(std::move(settings)) {}

    std::vector<LayoutProblem> Check(const ScreenView& view) const;

private:
    bool IsHighlightDim(const ScreenElement& element) const;
    bool IsPointer(const ScreenElement& element) const;
    // The view as a player sees it: what slides in a scrolling viewport cut to the viewport,
    // and what is scrolled wholly out of it left out. What shows past the viewport's edges
    // with nothing drawn over it is told.
    ScreenView InViewports(const ScreenView& view, std::vector<LayoutProblem>& problems) const;
    void CheckText(const ScreenView& view, const ScreenElement& text, std::vector<LayoutProblem>& problems) const;
    void CheckTouchTarget(const ScreenView& view, const ScreenElement& target,
                          std::vector<LayoutProblem>& problems) const;
    void CheckOnScreen(const ScreenView& view, const ScreenElement& element,
                       std::vector<LayoutProblem>& problems) const;
    void CheckPanel(const ScreenView& view, const ScreenElement& panel, std::vector<LayoutProblem>& problems) const;
    void CheckPair(const ScreenView& view, const ScreenElement& below, const ScreenElement& above,
                   std::vector<LayoutProblem>& problems) const;

    Settings settings_;
};

}  // namespace Tools
