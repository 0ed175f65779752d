/*
 * Switches one audio channel and shows its state with two marks, one of which is active at a time.
 * The state is read from the AudioManager whenever it is shown, and no copy is kept here, so
 * enabling the switch again picks up changes made elsewhere.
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
    switch (channel) {
    case AudioChannel::Music: return audio.MusicActive();
    case AudioChannel::Effects: return audio.SfxActive();
    case AudioChannel::Vibration: return audio.VibrationActive();
    }
    // Reached only by a channel value outside the enum; it shows as off.
    return false;
}

void AudioSwitchUI::Toggle() {
    auto& audio = Audio::AudioManager::Instance();
    switch (channel) {
    case AudioChannel::Music: audio.TurnMusicActive(!audio.MusicActive()); break;
    case AudioChannel::Effects: audio.TurnSfxActive(!audio.SfxActive()); break;
    case AudioChannel::Vibration: audio.TurnVibrationActive(!audio.VibrationActive()); break;
    }
    ShowState();
}

void AudioSwitchUI::ShowState() {
    const bool on = IsOn();
    if (onMark) onMark->Object().SetActive(on);
    if (offMark) offMark->Object().SetActive(!on);
}

}  // namespace UI
