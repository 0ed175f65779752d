#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"

namespace Utils {

// On a camera's object: keeps the battlefield's width in view on any screen. The camera's
// field of view is the one it was made with on a screen of the reference shape (9:16); on a
// narrower screen (a tall phone) the vertical field grows so that the same width shows, and
// the phone sees more ground ahead instead of less to the sides; a wider screen (a tablet)
// keeps the vertical field and sees more to the sides.
class CameraKeepsWidth : public Engine::Component {
    SIEGEDROP_COMPONENT("Utils.CameraKeepsWidth")

public:
    static constexpr float MaxFieldOfView = 120.0f;

    // The vertical field of view (degrees) that shows what `designed` shows at
    // `referenceAspect` (width over height) on a screen of `aspect`.
    static float FieldOfViewFor(float designed, float referenceAspect, float aspect);

    void VisitFields(Engine::FieldVisitor& v) override {
        v("referenceAspect", referenceAspect, Engine::Between(0.1, 10));
    }

protected:
    void OnCreated() override;
    void OnEnabled() override { Apply(); }
    void OnUpdate() override { Apply(); }

private:
    void Apply();

    float referenceAspect = 9.0f / 16.0f;
    float designedFieldOfView = 60.0f;
};

}  // namespace Utils
