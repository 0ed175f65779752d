#pragma once

#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"

namespace Utils::UI {

// Puts a named style of the theme on the image, label and button of its object when it is
// created: templates name the style instead of repeating colours, sprites and sizes. List it
// first on its object, so that the other components start from the styled look.
class ThemeStyle : public Engine::Component {
    SIEGEDROP_COMPONENT("Utils.UI.ThemeStyle")

public:
    const std::string& Style() const { return style; }
    // Applies the style now (ThemeStyle does it once, when created).
    void Apply();

    void VisitFields(Engine::FieldVisitor& v) override { v("style", style); }

protected:
    void OnCreated() override { Apply(); }

private:
    std::string style;
};

}  // namespace Utils::UI
