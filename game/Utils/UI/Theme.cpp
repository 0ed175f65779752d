#include "game/Utils/UI/Theme.h"

#include <fmt/format.h>

#include <mutex>

#include "engine/scene/DataError.h"
#include "engine/scene/Template.h"

namespace Utils::UI {

namespace {

constexpr const char* ThemeFile = "ui/theme.json";

std::unique_ptr<Theme>& Loaded() {
    static std::unique_ptr<Theme> theme;
    return theme;
}

std::mutex& LoadMutex() {
    static std::mutex mutex;
    return mutex;
}

struct Reader {
    const std::string& file;

    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw Engine::DataError(fmt::format("file {}: {}: {}", file, where, what));
    }

    glm::vec4 Colour(const nlohmann::json& value, const std::string& where) const {
        if (!value.is_array() || (value.size() != 3 && value.size() != 4)) Fail(where, "a colour is [r, g, b] or [r, g, b, a]");
        glm::vec4 c{1.0f};
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number()) Fail(where, "colour channels are numbers");
            const float channel = value[i].get<float>();
            if (!(channel >= 0.0f && channel <= 1.0f)) Fail(where, "colour channels lie in 0..1");
            c[static_cast<int>(i)] = channel;
        }
        return c;
    }

    float Number(const nlohmann::json& value, const std::string& where, float min, float max) const {
        if (!value.is_number()) Fail(where, "expected a number");
        const float n = value.get<float>();
        if (!(n >= min && n <= max)) Fail(where, fmt::format("must lie in {}..{}", min, max));
        return n;
    }

    glm::vec2 Pair(const nlohmann::json& value, const std::string& where) const {
        if (!value.is_array() || value.size() != 2) Fail(where, "expected [x, y]");
        return {Number(value[0], where, -100, 100), Number(value[1], where, -100, 100)};
    }

    const nlohmann::json& Object(const nlohmann::json& parent, const char* key) const {
        static const nlohmann::json empty = nlohmann::json::object();
        if (!parent.contains(key)) return empty;
        if (!parent[key].is_object()) Fail(key, "expected an object");
        return parent[key];
    }
};

}  // namespace

const Theme& Theme::Current() {
    std::lock_guard lock(LoadMutex());
    auto& theme = Loaded();
    if (!theme) theme = std::make_unique<Theme>(Parse(Engine::Assets::ReadJson(ThemeFile), ThemeFile));
    return *theme;
}

void Theme::Reload() {
    std::lock_guard lock(LoadMutex());
    Loaded().reset();
}

Theme Theme::Parse(const nlohmann::json& json, const std::string& file) {
    const Reader read{file};
    if (!json.is_object()) read.Fail("theme", "expected an object");
    Theme theme;
    for (const auto& [name, value] : read.Object(json, "palette").items()) {
        theme.palette_[name] = read.Colour(value, "palette." + name);
    }
    for (const auto& [name, value] : read.Object(json, "fontSizes").items()) {
        theme.fontSizes_[name] = read.Number(value, "fontSizes." + name, 8, 400);
    }
    const auto& text = read.Object(json, "text");
    if (text.contains("outlineWidth")) theme.outlineWidth = read.Number(text["outlineWidth"], "text.outlineWidth", 0, 20);
    if (text.contains("outlineColor")) theme.outlineColor = read.Colour(text["outlineColor"], "text.outlineColor");
    if (text.contains("shadowOffset")) theme.shadowOffset = read.Pair(text["shadowOffset"], "text.shadowOffset");
    if (text.contains("shadowColor")) theme.shadowColor = read.Colour(text["shadowColor"], "text.shadowColor");
    const auto& press = read.Object(json, "press");
    if (press.contains("tint")) theme.pressedTint = read.Colour(press["tint"], "press.tint");
    if (press.contains("disabledTint")) theme.disabledTint = read.Colour(press["disabledTint"], "press.disabledTint");
    if (press.contains("scale")) theme.pressedScale = read.Number(press["scale"], "press.scale", 0.5f, 1.5f);
    auto styleNames = [&](const char* key, std::vector<std::string>& names) {
        if (!json.contains(key)) return;
        if (!json[key].is_array()) read.Fail(key, "expected a list of style names");
        for (const auto& name : json[key]) {
            if (!name.is_string()) read.Fail(key, "expected a list of style names");
            names.push_back(name.get<std::string>());
        }
    };
    styleNames("pointers", theme.pointerStyles);
    styleNames("highlightDims", theme.highlightDimStyles);
    styleNames("panels", theme.panelStyles);
    styleNames("scrollViews", theme.scrollViewStyles);
    if (json.contains("panelMinAlpha")) theme.panelMinAlpha = read.Number(json["panelMinAlpha"], "panelMinAlpha", 0, 1);

    auto colourOf = [&](const nlohmann::json& value, const std::string& where) {
        if (value.is_string()) {
            const auto found = theme.palette_.find(value.get<std::string>());
            if (found == theme.palette_.end()) read.Fail(where, fmt::format("no colour \"{}\" in the palette", value.get<std::string>()));
            return found->second;
        }
        return read.Colour(value, where);
    };
    for (const auto& [name, entry] : read.Object(json, "styles").items()) {
        const std::string where = "styles." + name;
        if (!entry.is_object()) read.Fail(where, "expected an object");
        Style style;
        if (entry.contains("image")) {
            const auto& image = entry["image"];
            if (!image.is_object()) read.Fail(where + ".image", "expected an object");
            if (image.contains("sprite")) style.image.sprite = image["sprite"].get<std::string>();
            if (image.contains("type")) style.image.type = image["type"].get<std::string>();
            if (image.contains("color")) style.image.color = colourOf(image["color"], where + ".image.color");
            if (image.contains("raycast")) style.image.raycast = image["raycast"].get<bool>();
        }
        if (entry.contains("text")) {
            const auto& label = entry["text"];
            if (!label.is_object()) read.Fail(where + ".text", "expected an object");
            if (label.contains("size")) {
                const auto& size = label["size"];
                if (size.is_string()) {
                    const auto found = theme.fontSizes_.find(size.get<std::string>());
                    if (found == theme.fontSizes_.end()) read.Fail(where + ".text.size", "no such font size");
                    style.text.size = found->second;
                } else {
                    style.text.size = read.Number(size, where + ".text.size", 8, 400);
                }
            }
            if (label.contains("bold")) style.text.bold = label["bold"].get<bool>();
            if (label.contains("color")) style.text.color = colourOf(label["color"], where + ".text.color");
            style.text.outline = label.value("outline", false);
            style.text.shadow = label.value("shadow", false);
            style.text.raycast = label.value("raycast", false);
        }
        style.button.present = entry.contains("button");
        theme.styles_[name] = style;
    }
    return theme;
}

const Theme::Style* Theme::FindStyle(const std::string& name) const {
    const auto found = styles_.find(name);
    return found == styles_.end() ? nullptr : &found->second;
}

glm::vec4 Theme::Color(const std::string& name) const {
    const auto found = palette_.find(name);
    return found == palette_.end() ? glm::vec4(1.0f, 0.0f, 1.0f, 1.0f) : found->second;
}

float Theme::FontSize(const std::string& name) const {
    const auto found = fontSizes_.find(name);
    return found == fontSizes_.end() ? 44.0f : found->second;
}

}  // namespace Utils::UI
