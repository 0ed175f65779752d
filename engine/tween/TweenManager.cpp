#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <iterator>

#include "engine/scene/World.h"

namespace Engine {

void TweenManager::Add(const std::shared_ptr<TweenCore>& tween) {
    tweens_.push_back(tween);
}

void TweenManager::Advance(float deltaTime, float unscaledDeltaTime) {
    // Tweens created during this pass start on the next frame. The list owns every tween for
    // the whole pass (one killed by a callback is kept until the pass ends), so a plain pointer
    // stays good while callbacks add tweens and the list moves.
    const std::size_t count = tweens_.size();
    advancing_ = true;
    for (std::size_t i = 0; i < count && i < tweens_.size(); ++i) {
        TweenCore* tween = tweens_[i].get();
        if (tween->inSequence) continue;
        tween->Advance(tween->unscaled ? unscaledDeltaTime : deltaTime);
    }
    advancing_ = false;
    killedDuringPass_.clear();
    std::erase_if(tweens_, [](const auto& t) { return !t->IsActive() || t->inSequence; });
}

void TweenManager::KillAll() {
    for (auto& t : tweens_) t->Kill(false);
    if (advancing_) {
        std::move(tweens_.begin(), tweens_.end(), std::back_inserter(killedDuringPass_));
    }
    tweens_.clear();
}

namespace Detail {
void AddToCurrentWorld(const std::shared_ptr<TweenCore>& core) {
    World::Current().Tweens().Add(core);
}
}  // namespace Detail

Tween Tweens::Delay(float seconds) {
    auto core = std::make_shared<TweenCore>();
    core->duration = seconds;
    core->ease = Ease::Linear;
    Detail::AddToCurrentWorld(core);
    return Tween(core);
}

}  // namespace Engine
