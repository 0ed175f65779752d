#pragma once

namespace Engine {

// Attack-decay-sustain-release shape over a sound of known length: rises linearly over
// `attack`, falls to `sustain` over `decay`, holds, and fades to 0 over the last `release`
// seconds. Decay and release bend by `curve` (1 = straight, larger = sharper start).
struct Envelope {
    float attack = 0.0f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.0f;
    float curve = 2.0f;

    float Level(float time, float duration) const;

private:
    float Held(float sinceAttack) const;
};

}  // namespace Engine
