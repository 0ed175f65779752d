#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace UI {

enum class AudioChannel { Music, Effects, Vibration };

// One on/off switch of the settings: a tap turns the music, the sound effects or the
// vibration on or off through the AudioManager, which stores the setting, and the switch
// shows the new state in the same frame.
class AudioSwitchUI : public Engine::Component {
    SIEGEDROP_COMPONENT("UI.AudioSwitchUI")

public:
    void Toggle();
    bool IsOn() const;

    void VisitFields(Engine::FieldVisitor& v) override {
        v("channel", channel);
        v("button", button);
        v("onMark", onMark);
        v("offMark", offMark);
    }

protected:
    void OnCreated() override;
    void OnEnabled() override { ShowState(); }

private:
    void ShowState();

    AudioChannel channel = AudioChannel::Music;
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Image> onMark;   // shown while on
    Engine::Ref<Engine::Image> offMark;  // shown while off
};

}  // namespace UI

SIEGEDROP_ENUM_NAMES(UI::AudioChannel, "Music", "Effects", "Vibration");
