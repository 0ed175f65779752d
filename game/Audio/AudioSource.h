#pragma once

#include <memory>

#include "engine/audio/AudioPlayer.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace Audio {

// A sound player on a scene object, playing through its world's sound output. A spatial
// player sounds from where its object stands.
class AudioSource : public Engine::Component {
public:
    // Made on first use.
    Engine::AudioPlayer& Player();

    // Destroys its object after `seconds` of real time, so a sound is not cut short when
    // the game runs faster or slower.
    void DestroyObjectAfter(float seconds);

protected:
    void OnLateUpdate() override;

private:
    Engine::Routine DestroyLater(float seconds);

    std::unique_ptr<Engine::AudioPlayer> player_;
};

}  // namespace Audio
