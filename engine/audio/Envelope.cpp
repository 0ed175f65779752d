/*
 * Level takes the attack ramp or Held's decay and sustain value, then caps it with a release fade
 * measured back from the sound's end.
 */
#include "engine/audio/Envelope.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float Envelope::Held(float sinceAttack) const {
    // Also catches a decay of 0, before the division below.
    if (sinceAttack >= decay) return sustain;
    const float remaining = 1.0f - sinceAttack / decay;
    return sustain + (1.0f - sustain) * std::pow(remaining, curve);
}

float Envelope::Level(float time, float duration) const {
    if (time < 0.0f || time >= duration) return 0.0f;
    const float releaseStart = std::max(duration - release, 0.0f);
    const float level = time < attack ? time / attack : Held(time - attack);
    if (time < releaseStart || release <= 0.0f) return level;
    // A release that begins mid-attack fades from the level reached there: attack 1 and release
    // start 0.5 give 0.5.
    const float startLevel = releaseStart < attack ? releaseStart / attack : Held(releaseStart - attack);
    const float remaining = 1.0f - (time - releaseStart) / release;
    return std::min(level, startLevel * std::pow(remaining, curve));
}

}  // namespace Engine
