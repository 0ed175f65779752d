#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace Engine {

class World;

// Advances every playing tween once per frame, after the timed routines.
class TweenManager {
public:
    explicit TweenManager(World& world) : world_(world) {}

    void Add(const std::shared_ptr<TweenCore>& tween);
    void Advance(float deltaTime, float unscaledDeltaTime);
    std::size_t ActiveCount() const { return tweens_.size(); }
    void KillAll();

private:
    World& world_;
    std::vector<std::shared_ptr<TweenCore>> tweens_;
    std::vector<std::shared_ptr<TweenCore>> killedDuringPass_;
    bool advancing_ = false;
};

// Interpolation of the value types the game tweens.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline glm::vec2 Lerp(const glm::vec2& a, const glm::vec2& b, float t) {
    return a + (b - a) * t;
}
inline glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) {
    return a + (b - a) * t;
}
inline glm::vec4 Lerp(const glm::vec4& a, const glm::vec4& b, float t) {
    return a + (b - a) * t;
}
inline glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t) {
    return glm::slerp(a, b, t);
}

namespace Tweens {

// Starts a tween in the current world from the getter's value (read when the tween starts,
// after its delay) to endValue.
template <class T>
Tween To(std::function<T()> getter, std::function<void(const T&)> setter, T endValue, float duration);

// A tween of nothing but time, for its callbacks.
Tween Delay(float seconds);

}  // namespace Tweens

namespace Detail {
void AddToCurrentWorld(const std::shared_ptr<TweenCore>& core);
}

template <class T>
Tween Tweens::To(std::function<T()> getter, std::function<void(const T&)> setter, T endValue, float duration) {
    auto core = std::make_shared<TweenCore>();
    core->duration = duration;
    auto start = std::make_shared<T>();
    core->onStart = [getter, start] { *start = getter(); };
    core->apply = [setter, start, endValue](float eased, int loop) {
        if constexpr (std::is_same_v<T, glm::quat>) {
            setter(Lerp(*start, endValue, eased));
        } else {
            // Incremental loops carry on from where the last loop ended.
            const T offset = (endValue - *start) * static_cast<float>(loop);
            setter(Lerp(*start, endValue, eased) + offset);
        }
    };
    Detail::AddToCurrentWorld(core);
    return Tween(core);
}

}  // namespace Engine
