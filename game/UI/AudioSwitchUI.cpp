/*
 * Links a button to one of the AudioManager's two channels and keeps a pair of marks in step with
 * it. The on/off state is not held here: each refresh asks the AudioManager again, so ShowState
 * must follow a toggle.
 */
#include "game/UI/AudioSwitchUI.h"

#include "game/Audio/AudioManager.h"

namespace UI {

SIEGEDROP_REGISTER_COMPONENT(AudioSwitchUI);

void AudioSwitchUI::OnCreated() {
    if (button) button->onClick.Subscribe(this, [this] { Toggle(); });
    ShowState();
}

bool AudioSwitchUI::IsOn() const {
    const auto& audio = Audio::AudioManager::Instance();
    return channel == AudioChannel::Music ? audio.MusicActive() : audio.SfxActive();
}

void AudioSwitchUI::Toggle() {
    auto& audio = Audio::AudioManager::Instance();
    if (channel == AudioChannel::Music) {
        audio.TurnMusicActive(!audio.MusicActive());
    } else {
        audio.TurnSfxActive(!audio.SfxActive());
    }
    ShowState();
}

void AudioSwitchUI::ShowState() {
    const bool on = IsOn();
    // The marks get opposite values, so they never show together after a refresh.
    if (onMark) onMark->Object().SetActive(on);
    if (offMark) offMark->Object().SetActive(!on);
}

}  // namespace UI
