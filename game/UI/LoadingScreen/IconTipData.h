#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"

namespace UI::LoadingScreen {

// One picture of the loading screen and the tip shown under it. A tip about particular
// things (a kind of turret) names their templates: it fits a level only where the player
// meets or has met one of them.
class IconTipData : public Engine::Component {
    SIEGEDROP_COMPONENT("UI.LoadingScreen.IconTipData")

public:
    const std::string& TipText() const { return tipText; }
    const std::vector<std::string>& Subjects() const { return subjects; }
    // True for a general tip, or when `known` holds for one of its subjects.
    bool Fits(const std::function<bool(const std::string&)>& known) const {
        return subjects.empty() || std::any_of(subjects.begin(), subjects.end(), known);
    }

    void VisitFields(Engine::FieldVisitor& v) override {
        v("tipText", tipText);
        v("subjects", subjects);
    }

private:
    std::string tipText;
    std::vector<std::string> subjects;
};

}  // namespace UI::LoadingScreen
