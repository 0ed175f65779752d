/*
 * Looks the named style up in the shared theme and copies its values onto whichever of the image,
 * label and button the object has; a missing component is passed over. The values are copied once,
 * so a later theme reload does not reach the object until Apply runs again.
 */
#include "game/Utils/UI/ThemeStyle.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Utils/UI/Theme.h"

namespace Utils::UI {

SIEGEDROP_REGISTER_COMPONENT(ThemeStyle);

namespace {

// Names match exactly, case included; for any other name the caller leaves the image's type as it
// was.
std::optional<Engine::ImageType> ImageTypeNamed(const std::string& name) {
    if (name == "Simple") return Engine::ImageType::Simple;
    if (name == "Sliced") return Engine::ImageType::Sliced;
    if (name == "Filled") return Engine::ImageType::Filled;
    return std::nullopt;
}

}  // namespace

void ThemeStyle::Apply() {
    const Theme& theme = Theme::Current();
    const Theme::Style* found = theme.FindStyle(style);
    if (!found) {
        Engine::Log::Error("No style \"{}\" in the theme (object \"{}\")", style, Object().Name());
        return;
    }
    if (auto* image = Object().GetComponent<Engine::Image>()) {
        if (found->image.sprite) image->SetSprite(*found->image.sprite);
        if (found->image.type) {
            if (auto type = ImageTypeNamed(*found->image.type)) image->type = *type;
        }
        if (found->image.color) image->color = *found->image.color;
        if (found->image.raycast) image->raycastTarget = *found->image.raycast;
    }
    if (auto* label = Object().GetComponent<Engine::Text>()) {
        if (found->text.size) label->fontSize = *found->text.size;
        if (found->text.bold) label->bold = *found->text.bold;
        if (found->text.color) label->color = *found->text.color;
        // Written even when the style does not mention it, so a label that should catch taps needs
        // "raycast": true in its style.
        label->raycastTarget = found->text.raycast;
        // A false flag does not clear anything: an outline or shadow already set on the label
        // stays.
        if (found->text.outline) {
            label->outlineWidth = theme.outlineWidth;
            label->outlineColor = theme.outlineColor;
        }
        if (found->text.shadow) {
            label->shadowOffset = theme.shadowOffset;
            label->shadowColor = theme.shadowColor;
        }
    }
    // These tints belong to the theme as a whole, so they do not vary with the style's name.
    if (auto* button = Object().GetComponent<Engine::Button>()) {
        button->pressedColor = theme.pressedTint;
        button->disabledColor = theme.disabledTint;
    }
}

}  // namespace Utils::UI
