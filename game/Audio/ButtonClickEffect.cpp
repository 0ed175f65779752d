/*
 * Ties a button's click event to a haptic tap and a flat sound for as long as the component lives.
 * Creation finds the button and subscribes, and destruction takes the same listener off again.
 */
#include "game/Audio/ButtonClickEffect.h"

#include "engine/platform/Haptics.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/Audio/AudioManager.h"

namespace UI {

SIEGEDROP_REGISTER_COMPONENT(ButtonClickEffect);

void ButtonClickEffect::OnCreated() {
    button.Reset(Object().GetComponent<Engine::Button>());
    if (!button) {
        Engine::Log::Warning("ButtonClickEffect on \"{}\" has no button to listen to", Object().Name());
        return;
    }
    button->onClick.Subscribe(this, &ButtonClickEffect::OnClick);
}

void ButtonClickEffect::OnDestroyed() {
    // The reference is empty when creation found no button, and then nothing was subscribed.
    if (button) button->onClick.Unsubscribe(this, &ButtonClickEffect::OnClick);
}

void ButtonClickEffect::OnClick() {
    GetWorld().Global<Engine::Haptics>().Play(Engine::Haptics::Kind::Light);
    Audio::AudioManager::Instance().PlaySound2D(ClickSound);
}

}  // namespace UI
