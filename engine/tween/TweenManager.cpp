/*
 * Keeps shared ownership of tweens and steps them by scaled or unscaled time. A factory such as
 * Delay registers its core with the current world, whose manager advances it until it turns
 * inactive or joins a sequence.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/scene/World.h"

namespace Engine {

void TweenManager::Add(const std::shared_ptr<TweenCore>& tween) { tweens_.push_back(tween); }

void TweenManager::Advance(float deltaTime, float unscaledDeltaTime) {
    // Tweens created during this pass start on the next frame.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copies the pointer, because code run by Advance may add tweens and reallocate the
        // vector.
        auto tween = tweens_[i];
        if (tween->inSequence) continue;
        tween->Advance(tween->unscaled ? unscaledDeltaTime : deltaTime);
    }
    std::erase_if(tweens_, [](const auto& t) { return !t->IsActive() || t->inSequence; });
}

void TweenManager::KillAll() {
    for (auto& t : tweens_) t->Kill(false);
    tweens_.clear();
}

namespace Detail {
void AddToCurrentWorld(const std::shared_ptr<TweenCore>& core) { World::Current().Tweens().Add(core); }
}  // namespace Detail

Tween Tweens::Delay(float seconds) {
    auto core = std::make_shared<TweenCore>();
    core->duration = seconds;
    core->ease = Ease::Linear;
    Detail::AddToCurrentWorld(core);
    return Tween(core);
}

}  // namespace Engine
