#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Core {
class Player;
}

namespace UI {

// The cheapest-unit offer of the start panel: the icon and price of the cheapest unit type
// not owned yet. A press buys it (when the money is enough) and shows the next one; once
// every type is owned the offer hides, until its screen is made again.
class CheapestUnitUI : public Engine::Component {
    SIEGEDROP_COMPONENT("UI.CheapestUnitUI")

public:
    // The offer's button.
    void TryBuyCheapestUnit();
    Engine::Button* BuyButton() const { return buyButton.Get(); }

    void VisitFields(Engine::FieldVisitor& v) override {
        v("cheapestUnitText", cheapestUnitText);
        v("cheapestUnitIcon", cheapestUnitIcon);
        v("buyButton", buyButton);
    }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnStart() override;

private:
    void TryUpdateCheapestPrice();

    Engine::Ref<Engine::Text> cheapestUnitText;
    Engine::Ref<Engine::Image> cheapestUnitIcon;
    Engine::Ref<Engine::Button> buyButton;
    Engine::Ref<::Core::Player> player;
};

}  // namespace UI
