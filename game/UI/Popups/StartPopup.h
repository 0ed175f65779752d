#pragma once

#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Core/PrefabStorage.h"
#include "game/UI/IBackKeyHandler.h"
#include "game/UI/Popups/CustomPopup.h"

namespace Core {
class Player;
}
namespace UI {
class UnitAcquiredUI;
}

namespace UI::Popups {

// The screen of a level that waits to be started: the wave number, the money counting to
// every new amount, the pulsing fight button, and the shop. The start panel and the shop
// panel take turns; a unit type acquired while the screen is enabled shows the reward panel.
class StartPopup : public CustomPopup, public IBackKeyHandler {
    SIEGEDROP_COMPONENT("UI.Popups.StartPopup")

public:
    // The shop button: the shop panel replaces the start panel.
    void OpenShop();
    // The shop's back arrow: the start panel replaces the shop panel.
    void CloseShop();
    // The fight button.
    void StartPlaying();
    // Shows the reward panel with the unit acquired.
    void OpenUnitAcquiredUI(const ::Core::UnitTemplate& unit);
    // Back closes what is open over the start panel (the reward, an upgrade panel, the
    // shop), one at a time; on the start panel itself it asks whether to quit.
    void OnBackKey() override;

    // The name of the shop panel's button back to the start panel.
    static constexpr const char* BackToStartButtonName = "BackToStartArrow";

    Engine::Button* FightButton() const { return fightButton.Get(); }
    Engine::Button* ShopButton() const { return shopButton.Get(); }
    Engine::Button* BackToStartButton() const { return backToStartButton.Get(); }
    Engine::SceneObject* StartUiHolder() const { return startUiHolder.Get(); }
    Engine::SceneObject* ShopUiHolder() const { return shopUiHolder.Get(); }
    UnitAcquiredUI* UnitAcquired() const { return unitAcquiredUI.Get(); }
    const Engine::Tween& MoneyTween() const { return updateMoneyTween; }

    void VisitFields(Engine::FieldVisitor& v) override {
        v("startUiHolder", startUiHolder);
        v("shopUiHolder", shopUiHolder);
        v("unitAcquiredUI", unitAcquiredUI);
        v("waveText", waveText);
        v("moneyText", moneyText);
        v("fightButton", fightButton);
        v("endScale", endScale, Engine::Between(0, 100));
        v("scaleDuration", scaleDuration, Engine::Seconds);
        v("shopButton", shopButton);
    }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    // Before the first frame: the wave and money labels, and the money listener. The second
    // tutorial's start screen replaces it and calls it first.
    void OnStart() override;
    void OnDestroyed() override;

private:
    void UpdateMoney(int newMoney);
    void WireButtons();

    Engine::Ref<Engine::SceneObject> startUiHolder;
    Engine::Ref<Engine::SceneObject> shopUiHolder;
    Engine::Ref<UnitAcquiredUI> unitAcquiredUI;
    Engine::Ref<Engine::Text> waveText;
    Engine::Ref<Engine::Text> moneyText;
    Engine::Ref<Engine::Button> fightButton;
    float endScale = 1.2f;
    float scaleDuration = 1.0f;
    Engine::Ref<Engine::Button> shopButton;
    Engine::Ref<Engine::Button> backToStartButton;
    Engine::Tween updateMoneyTween;
    Engine::Ref<::Core::Player> player;
    bool listensToMoney = false;
};

}  // namespace UI::Popups
