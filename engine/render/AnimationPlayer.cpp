/*
 * Turns a trigger name into a tween on the object's transform: the clip is looked up by name, the
 * motion already running is killed, and the clip's motion kind picks the tween held in motion_.
 */
#include "engine/render/AnimationPlayer.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"

namespace Engine {

SIEGEDROP_REGISTER_COMPONENT(AnimationPlayer);

// The first of several clips sharing a name wins. The pointer aims into clips, so it holds only
// until that vector is changed.
const AnimationClip* AnimationPlayer::FindClip(const std::string& name) const {
    for (const auto& clip : clips) {
        if (clip.name == name) return &clip;
    }
    return nullptr;
}

bool AnimationPlayer::SetTrigger(const std::string& trigger) {
    const AnimationClip* clip = FindClip(trigger);
    if (!clip) return false;
    current_ = clip->name;
    motion_.Kill();
    Transform& t = GetTransform();
    switch (clip->motion) {
    case AnimationMotion::None: break;
    case AnimationMotion::FallOver:
        motion_ =
            Tweens::DoLocalRotate(t, t.LocalEulerAngles() + glm::vec3(90, 0, 0), clip->length).SetEase(Ease::InQuad);
        break;
    case AnimationMotion::Sink:
        motion_ = Tweens::DoLocalMoveY(t, t.LocalPosition().y - 1.0f, clip->length).SetEase(Ease::InQuad);
        break;
    case AnimationMotion::Shrink: motion_ = Tweens::DoScale(t, 0.0f, clip->length).SetEase(Ease::InBack); break;
    }
    return true;
}

}  // namespace Engine
