/*
 * Plays tweens and sequences along their own time lines. Advance uses up the delay and passes the
 * remaining time to Goto, which fires the start, update and completion callbacks around Evaluate.
 * Evaluate turns elapsed time into a loop and a progress, then either calls apply or, for a
 * sequence, moves the children through their own Goto. Tween handles share the core and do nothing
 * when empty; Sequence fills in the child list and stretches its duration to fit.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>

#include "engine/tween/TweenManager.h"

namespace Engine {

float TweenCore::TotalDuration() const {
    if (loops < 0) return std::numeric_limits<float>::infinity();
    return duration * static_cast<float>(loops);
}

void TweenCore::Advance(float dt) {
    if (killed_ || paused_ || complete_) return;
    if (link && !link->alive) {
        // Neither onComplete nor onKill is called on this path.
        killed_ = true;  // the target is gone: end quietly
        return;
    }
    // The delay is read on the first step, so it can still be set after the tween is created.
    if (delayLeft_ < 0.0f) delayLeft_ = delay;
    if (delayLeft_ > 0.0f) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0.0f) return;
        // Time beyond the delay is not lost: with 0.5 left and a step of 0.6, the tween starts at
        // 0.1.
        dt = -delayLeft_;
        delayLeft_ = 0.0f;
    }
    Goto(elapsed_ + dt);
}

void TweenCore::Goto(float elapsed) {
    if (killed_) return;
    if (!started_) {
        started_ = true;
        if (onStart) onStart();
    }
    const float total = TotalDuration();
    elapsed_ = std::min(elapsed, total);
    Evaluate();
    // A callback run inside Evaluate may have killed the tween; it then gets no update or
    // completion.
    if (killed_) return;
    if (onUpdate) onUpdate();
    if (elapsed_ >= total && !complete_) {
        complete_ = true;
        if (onComplete) onComplete();
        // A child of a sequence stays complete but not killed, so the next loop can restart it.
        if (!inSequence) {
            killed_ = true;
            if (onKill) onKill();
        }
    }
}

void TweenCore::Evaluate() {
    int loop = 0;
    float local = elapsed_;
    if (duration > 0.0f) {
        loop = static_cast<int>(std::floor(elapsed_ / duration));
        local = elapsed_ - static_cast<float>(loop) * duration;
        // At the very end the division points one loop too far: duration 2, 3 loops and elapsed 6
        // give loop 3, which is set back to the end of loop 2.
        if (loops >= 0 && loop >= loops) {
            loop = loops - 1;
            local = duration;
        }
    } else {
        loop = std::max(loops, 1) - 1;
    }
    // Passed loops are closed one by one, so a long step skips none: going from 0.5 to 2.5 with
    // duration 1 calls onStepComplete twice.
    for (; lastLoop_ < loop; ++lastLoop_) {
        if (isSequence_) GotoChildren(duration, lastLoop_);  // finish the loop that passed
        if (onStepComplete) onStepComplete();
        if (isSequence_) {
            for (auto& c : children) {
                c.fired = false;
                if (c.tween) c.tween->Restart();
            }
        }
    }
    float progress = duration > 0.0f ? local / duration : 1.0f;
    const bool backwards = loopType == LoopType::Yoyo && (loop % 2 == 1);
    // Odd loops retrace the same eased curve: 0.25 into loop 1 is evaluated as 0.75.
    if (backwards) progress = 1.0f - progress;
    if (isSequence_) {
        GotoChildren(progress * duration, loop);
    } else if (apply) {
        apply(Engine::Evaluate(ease, progress), loopType == LoopType::Incremental ? loop : 0);
    }
}

void TweenCore::GotoChildren(float localTime, int) {
    for (auto& child : children) {
        if (localTime < child.start) continue;
        if (child.callback) {
            if (!child.fired) {
                child.fired = true;
                child.callback();
            }
            continue;
        }
        TweenCore& t = *child.tween;
        // A finished child is left alone, so it does not keep writing its end value over a later
        // child on the same target.
        if (t.complete_ || t.killed_) continue;
        t.Goto(std::min(localTime - child.start, t.TotalDuration()));
    }
}

void TweenCore::Kill(bool complete) {
    if (killed_) return;
    if (complete && !complete_) {
        // An endless tween has no finite end to jump to, so it is cut to one loop and lands on the
        // end of that loop.
        if (loops < 0) loops = 1;
        Goto(TotalDuration());
    }
    killed_ = true;
    if (onKill) onKill();
}

void TweenCore::Restart() {
    // Neither killed_ nor paused_ is reset, so a killed tween stays dead and a paused one stays
    // paused.
    elapsed_ = 0.0f;
    lastLoop_ = 0;
    complete_ = false;
    started_ = false;
    delayLeft_ = -1.0f;
}

Tween& Tween::SetEase(Ease ease) {
    if (core_) core_->ease = ease;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core_) {
        core_->loops = loops == 0 ? 1 : loops;
        core_->loopType = type;
    }
    return *this;
}
Tween& Tween::SetDelay(float delay) {
    if (core_) core_->delay = delay;
    return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
    if (core_) core_->unscaled = unscaled;
    return *this;
}
Tween& Tween::SetLink(const std::shared_ptr<Lifetime>& lifetime) {
    if (core_) core_->link = lifetime;
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (core_) core_->onUpdate = std::move(callback);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (core_) core_->onStepComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (core_) core_->onComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> callback) {
    if (core_) core_->onKill = std::move(callback);
    return *this;
}
void Tween::Kill(bool complete) {
    if (core_) core_->Kill(complete);
}
void Tween::TogglePause() {
    if (core_) core_->SetPaused(!core_->IsPaused());
}
void Tween::Pause() {
    if (core_) core_->SetPaused(true);
}
void Tween::Play() {
    if (core_) core_->SetPaused(false);
}
void Tween::Restart() {
    // A tween outside a sequence is killed when it completes, so from then on this does nothing.
    if (core_ && core_->IsActive()) core_->Restart();
}

Sequence::Sequence() : core_(std::make_shared<TweenCore>()), handle_(core_) {
    core_->MakeSequence();
    core_->ease = Ease::Linear;  // a sequence's own time runs straight
    Detail::AddToCurrentWorld(core_);
}

void Sequence::Add(float start, const Tween& tween) {
    const auto& child = tween.Core();
    if (!child) return;
    child->inSequence = true;  // the sequence drives it from now on
    core_->children.push_back({start, child, {}, false});
    // Length, loops and delay are read here, so set them on the child before adding it. Goto
    // ignores delays, so the delay moves into the start: start 1, delay 0.5 and duration 2 give a
    // child that runs from 1.5 to 3.5.
    core_->duration = std::max(core_->duration, start + child->delay + child->TotalDuration());
    if (child->delay > 0.0f) {
        core_->children.back().start += child->delay;
        child->delay = 0.0f;
    }
}

Sequence& Sequence::Append(const Tween& tween) {
    // Remembered for Join: after tweens of 2 and 1 seconds are appended, a joined one starts at 2.
    lastStart_ = core_->duration;
    Add(lastStart_, tween);
    return *this;
}
Sequence& Sequence::Join(const Tween& tween) {
    Add(lastStart_, tween);
    return *this;
}
Sequence& Sequence::Insert(float time, const Tween& tween) {
    Add(time, tween);
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    core_->duration += seconds;
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(core_->duration, std::move(callback));
}
Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    core_->children.push_back({time, nullptr, std::move(callback), false});
    // A callback placed past the end lengthens the sequence, so its time is still reached.
    core_->duration = std::max(core_->duration, time);
    return *this;
}

}  // namespace Engine
