#pragma once

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {
class FieldVisitor;
}

namespace Utils::UI {

// The look every screen shares, read once from ui/theme.json: font sizes, the
// edge and shadow of numbers and titles, the press feedback of buttons, and named styles
// that ThemeStyle puts on images, labels and buttons. Its colours name the palette
// (ui/palette.json) or are written out; no colour or size is written twice.
class Theme {
public:
    struct ImageStyle {
        std::optional<std::string> sprite;
        std::optional<std::string> type;  // "Simple", "Sliced", "Filled"
        std::optional<glm::vec4> color;
        std::optional<bool> raycast;
    };
    struct TextStyle {
        std::optional<float> size;
        std::optional<bool> bold;
        std::optional<glm::vec4> color;
        bool outline = false;
        bool shadow = false;
        // Labels never catch a tap unless their style says so: a tap on a number over the
        // battlefield still drops a unit.
        bool raycast = false;
    };
    struct ButtonStyle {
        bool present = false;
    };
    struct Style {
        ImageStyle image;
        TextStyle text;
        ButtonStyle button;
    };

    // The theme of the shipped assets; a broken file is a DataError naming it.
    static const Theme& Current();
    // Forgets the loaded theme (tests that point the assets elsewhere).
    static void Reload();

    static Theme Parse(const nlohmann::json& json, const std::string& file);
    void VisitFields(Engine::FieldVisitor& v);

    const Style* FindStyle(const std::string& name) const;
    glm::vec4 Color(const std::string& name) const;
    float FontSize(const std::string& name) const;

    float outlineWidth = 3.0f;
    glm::vec4 outlineColor{0.05f, 0.06f, 0.1f, 0.9f};
    glm::vec2 shadowOffset{0.0f, 5.0f};
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.45f};
    glm::vec4 pressedTint{0.82f, 0.82f, 0.82f, 1.0f};
    glm::vec4 disabledTint{0.6f, 0.6f, 0.6f, 0.75f};
    float pressedScale = 0.94f;
    // The styles that are panels, and how opaque their fill must be so that nothing behind
    // a panel shows through it.
    std::vector<std::string> panelStyles;
    float panelMinAlpha = 1.0f;
    // The styles of pointers (a tutorial's finger): they lie on what they point at, never on
    // words.
    std::vector<std::string> pointerStyles;
    // The styles of dims that highlight a part of the screen and leave the rest in view (a
    // tutorial's), unlike the shades under popups, which put the screen behind.
    std::vector<std::string> highlightDimStyles;
    // The styles of scrolling viewports (the campaign map's): what slides in one is seen only
    // inside it, the rest lies under what frames it.
    std::vector<std::string> scrollViewStyles;

private:
    std::map<std::string, glm::vec4> palette_;  // as it was when the theme was read
    std::map<std::string, float> fontSizes_;
    std::map<std::string, Style> styles_;
};

}  // namespace Utils::UI
