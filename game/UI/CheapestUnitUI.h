#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Core {
class MoneySystem;
class Player;
}  // namespace Core

namespace UI {

// The cheapest-unit offer of the start panel: the icon and price of the cheapest unit type
// not owned yet. A press buys it (when the money is enough) and shows the next one; once
// every type is owned the offer hides, until its screen is made again. An offer the money does
// not pay for looks it, and a press on it is answered with a shake and the denied sound.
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
    void OnDisabled() override;
    void OnStart() override;

private:
    void TryUpdateCheapestPrice();
    void ShowAffordable();

    Engine::Ref<Engine::Text> cheapestUnitText;
    Engine::Ref<Engine::Image> cheapestUnitIcon;
    Engine::Ref<Engine::Button> buyButton;
    Engine::Ref<::Core::Player> player;
    Engine::Ref<::Core::MoneySystem> moneyListened;
};

}  // namespace UI
