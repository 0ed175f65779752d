#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteName.h"

namespace Engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// Fill origins by method, as numbers in data files:
//   Horizontal: 0 left, 1 right.  Vertical: 0 bottom, 1 top.
//   Radial360: 0 bottom, 1 right, 2 top, 3 left (where the sweep starts).

// A coloured rectangle, optionally showing a sprite: stretched (Simple), with its border
// kept (Sliced, for panels), or partly drawn by fillAmount (Filled: bars and cool-down covers).
class Image : public Graphic {
    SIEGEDROP_COMPONENT("Engine.UI.Image")
public:
    SpriteName sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f;
    bool preserveAspect = false;

    void SetSprite(std::string name) { sprite.name = std::move(name); }
    void SetFillAmount(float amount);

    void Populate(UiDrawList& list, const UiRect& screenRect, float pixelsPerUnit) const override;

    void VisitFields(FieldVisitor& v) override {
        VisitGraphicFields(v);
        v("sprite", sprite);
        v("type", type);
        v("fillMethod", fillMethod);
        v("fillOrigin", fillOrigin, Between(0, 3));
        v("fillClockwise", fillClockwise);
        v("fillAmount", fillAmount, Share);
        v("preserveAspect", preserveAspect);
    }

private:
    void RotateAboutCentre(UiDrawList& list, std::size_t firstVertex, const UiRect& rect) const;
};

}  // namespace Engine

SIEGEDROP_ENUM_NAMES(Engine::ImageType, "Simple", "Sliced", "Filled");
SIEGEDROP_ENUM_NAMES(Engine::FillMethod, "Horizontal", "Vertical", "Radial360");
