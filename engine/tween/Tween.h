#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"

namespace Engine {

enum class LoopType { Restart, Yoyo, Incremental };

class TweenManager;

// The state of one tween or sequence. Owned by the running world's TweenManager while it
// plays; Tween handles share it.
class TweenCore {
public:
    float duration = 0.0f;
    float delay = 0.0f;
    Ease ease = Ease::Unset;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    std::shared_ptr<Lifetime> link;  // the tween ends quietly once this target is destroyed

    std::function<void()> onStart;  // captures the start values
    std::function<void(float eased, int loop)> apply;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && !paused_ && !complete_; }
    bool IsComplete() const { return complete_; }
    bool IsPaused() const { return paused_; }
    float Elapsed() const { return elapsed_; }
    float TotalDuration() const;  // infinity when endless

    void Advance(float dt);
    // Jumps to a time after the delay (used by sequences and Complete).
    void Goto(float elapsed);
    void Kill(bool complete);
    void SetPaused(bool paused) { paused_ = paused; }
    void Restart();

    // Sequences: children played at their start times inside this tween's time line.
    struct Child {
        float start;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;  // a callback entry instead of a tween
        bool fired = false;
    };
    std::vector<Child> children;
    bool IsSequence() const { return isSequence_; }
    void MakeSequence() { isSequence_ = true; }
    bool inSequence = false;

private:
    void Evaluate();
    void GotoChildren(float localTime, int loop);

    float delayLeft_ = -1.0f;  // -1: not yet set from delay
    float elapsed_ = 0.0f;
    int lastLoop_ = 0;
    bool started_ = false;
    bool paused_ = false;
    bool complete_ = false;
    bool killed_ = false;
    bool isSequence_ = false;
};

// A handle to a tween. Each setter returns the handle, so the settings of one tween can be
// written as a single chain: Tweens::DoFade(image, 0, 1).SetDelay(0.2f).SetEase(Ease::Linear).
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    Tween& SetEase(Ease ease);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float delay);
    Tween& SetUnscaled(bool unscaled = true);
    Tween& SetLink(const std::shared_ptr<Lifetime>& lifetime);
    template <class T>
    Tween& SetLink(const T& target) {
        return SetLink(target.LifetimeHandle());
    }
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void TogglePause();
    void Pause();
    void Play();
    void Restart();

    bool IsActive() const { return core_ && core_->IsActive(); }
    bool IsPlaying() const { return core_ && core_->IsPlaying(); }
    float Duration() const { return core_ ? core_->duration : 0.0f; }
    float Elapsed() const { return core_ ? core_->Elapsed() : 0.0f; }
    explicit operator bool() const { return IsActive(); }
    const std::shared_ptr<TweenCore>& Core() const { return core_; }

private:
    std::shared_ptr<TweenCore> core_;
};

// A time line of tweens, intervals and callbacks.
class Sequence {
public:
    Sequence();
    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);  // starts with the last appended one
    Sequence& Insert(float time, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);
    Tween& AsTween() { return handle_; }
    operator Tween&() { return handle_; }

private:
    void Add(float start, const Tween& tween);
    std::shared_ptr<TweenCore> core_;
    Tween handle_;
    float lastStart_ = 0.0f;
};

}  // namespace Engine
