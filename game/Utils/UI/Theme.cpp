/*
 * Loads the interface theme from JSON on first use and answers lookups by name. Current() parses
 * under a mutex and keeps the result, and Reload() drops it so that the next Current() reads the
 * file again. Parse() fills a new theme through VisitFields, where small adapter structs holding
 * references write nested JSON objects straight into it, and then adds the palette.
 */
#include "game/Utils/UI/Theme.h"

#include <fmt/format.h>

#include <mutex>

#include "engine/scene/DataError.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Palette.h"
#include "engine/scene/Template.h"

namespace Utils::UI {

namespace {

constexpr const char* ThemeFile = "ui/theme.json";

// Use it only with LoadMutex() held, as both the null check and the replacement touch this one
// pointer.
std::unique_ptr<Theme>& Loaded() {
    static std::unique_ptr<Theme> theme;
    return theme;
}

std::mutex& LoadMutex() {
    static std::mutex mutex;
    return mutex;
}

using Engine::Json;
using Engine::Limits;

constexpr Limits FontSizeLimits = Engine::Between(8, 400);

struct ImageFields {
    Theme::ImageStyle& style;
    void VisitFields(Engine::FieldVisitor& v) {
        v("sprite", style.sprite);
        v("type", style.type);
        v("color", style.color);
        v("raycast", style.raycast);
    }
};

// A text's size is a number or the name of one of the theme's font sizes.
struct TextFields {
    Theme::TextStyle& style;
    // Refers to the theme's own map, which must already be filled when a named size is looked up.
    const std::map<std::string, float>& fontSizes;
    void VisitFields(Engine::FieldVisitor& v) {
        v.Visit(
            "size",
            [this](const Json& j, Engine::ReadContext& ctx) {
                // Anything but a string is read as a number within FontSizeLimits. A name needs no
                // range check here, because the named sizes were read with the same limits.
                if (!j.is_string()) {
                    float size = 0.0f;
                    Engine::ReadField(j, size, ctx, FontSizeLimits);
                    style.size = size;
                    return;
                }
                const auto found = fontSizes.find(j.get<std::string>());
                // Fail must not return, since the next line dereferences the iterator.
                if (found == fontSizes.end()) ctx.Fail(fmt::format("no font size {} in the theme", j.dump()));
                style.size = found->second;
            },
            [this] { return Engine::WriteField(style.size); });
        v("bold", style.bold);
        v("color", style.color);
        v("outline", style.outline);
        v("shadow", style.shadow);
        v("raycast", style.raycast);
    }
};

struct StyleFields {
    Theme::Style& style;
    const std::map<std::string, float>& fontSizes;
    void VisitFields(Engine::FieldVisitor& v) {
        // The write side of this and the other nested groups yields a null Json, so their contents
        // are only ever read.
        v.Visit(
            "image",
            [this](const Json& j, Engine::ReadContext& ctx) {
                ImageFields image{style.image};
                Engine::ReadField(j, image, ctx);
            },
            [] { return Json(); });
        v.Visit(
            "text",
            [this](const Json& j, Engine::ReadContext& ctx) {
                TextFields text{style.text, fontSizes};
                Engine::ReadField(j, text, ctx);
            },
            [] { return Json(); });
        v.Visit(
            "button",
            [this](const Json& j, Engine::ReadContext& ctx) {
                if (!j.is_object()) ctx.Fail("expected an object");
                // Presence alone counts: an empty object is enough to mark the style as a button,
                // and its contents are not looked at.
                style.button.present = true;
            },
            [] { return Json(); });
    }
};

// Maps the nested object onto fields that sit directly in Theme, so the file's grouping needs no
// matching struct there.
struct TextLook {
    Theme& theme;
    void VisitFields(Engine::FieldVisitor& v) {
        v("outlineWidth", theme.outlineWidth, Engine::Between(0, 20));
        v("outlineColor", theme.outlineColor);
        v("shadowOffset", theme.shadowOffset, Engine::Between(-100, 100));
        v("shadowColor", theme.shadowColor);
    }
};

struct PressLook {
    Theme& theme;
    void VisitFields(Engine::FieldVisitor& v) {
        v("tint", theme.pressedTint);
        v("disabledTint", theme.disabledTint);
        v("scale", theme.pressedScale, Engine::Between(0.5, 1.5));
    }
};

}  // namespace

// The theme's fields, read in this order: styles name the font sizes read before them.
void Theme::VisitFields(Engine::FieldVisitor& v) {
    v("fontSizes", fontSizes_, FontSizeLimits);
    v.Visit(
        "text",
        [this](const Json& j, Engine::ReadContext& ctx) {
            TextLook look{*this};
            Engine::ReadField(j, look, ctx);
        },
        [] { return Json(); });
    v.Visit(
        "press",
        [this](const Json& j, Engine::ReadContext& ctx) {
            PressLook look{*this};
            Engine::ReadField(j, look, ctx);
        },
        [] { return Json(); });
    v("pointers", pointerStyles);
    v("highlightDims", highlightDimStyles);
    v("panels", panelStyles);
    v("scrollViews", scrollViewStyles);
    v("panelMinAlpha", panelMinAlpha, Engine::Share);
    v.Visit(
        "styles",
        [this](const Json& j, Engine::ReadContext& ctx) {
            if (!j.is_object()) ctx.Fail("expected an object of named styles");
            // The context's field name is extended for each style, so with an outer name of
            // "styles" the key "title" is read as "styles.title". It is put back after the loop so
            // that later fields do not inherit the last style's name.
            const std::string outer = ctx.field;
            for (auto it = j.begin(); it != j.end(); ++it) {
                ctx.field = outer + "." + it.key();
                // Indexing creates the entry when the name is new, and the adapter then fills it
                // in place.
                StyleFields style{styles_[it.key()], fontSizes_};
                Engine::ReadField(*it, style, ctx);
            }
            ctx.field = outer;
        },
        [] { return Json(); });
}

const Theme& Theme::Current() {
    // Held across both the check and the parse, so two threads asking at once cannot each load the
    // theme.
    std::lock_guard lock(LoadMutex());
    auto& theme = Loaded();
    // If reading or parsing throws, the pointer stays null and the next call tries again.
    if (!theme) theme = std::make_unique<Theme>(Parse(Engine::Assets::ReadJson(ThemeFile), ThemeFile));
    return *theme;
}

// Destroys the cached theme, so references from Current() and pointers from FindStyle() on it must
// not be kept across this call.
void Theme::Reload() {
    std::lock_guard lock(LoadMutex());
    Loaded().reset();
}

// Builds a separate theme and leaves the cached one alone, so it does not need the lock.
Theme Theme::Parse(const nlohmann::json& json, const std::string& file) {
    Engine::ReadContext ctx;
    ctx.file = file;
    Theme theme;
    Engine::ReadField(json, theme, ctx);
    // Colours come from the engine's palette and not from the theme's JSON.
    theme.palette_ = Engine::Palette::Colours();
    return theme;
}

const Theme::Style* Theme::FindStyle(const std::string& name) const {
    // The pointer refers into this theme's own map and is null for an unknown name, so callers
    // must check it.
    const auto found = styles_.find(name);
    return found == styles_.end() ? nullptr : &found->second;
}

glm::vec4 Theme::Color(const std::string& name) const {
    const auto found = palette_.find(name);
    // An unknown name gives opaque magenta instead of an error.
    return found == palette_.end() ? glm::vec4(1.0f, 0.0f, 1.0f, 1.0f) : found->second;
}

float Theme::FontSize(const std::string& name) const {
    const auto found = fontSizes_.find(name);
    // An unknown name falls back to 44 here, whereas one used as a text style's size is reported
    // through Fail during the parse.
    return found == fontSizes_.end() ? 44.0f : found->second;
}

}  // namespace Utils::UI
