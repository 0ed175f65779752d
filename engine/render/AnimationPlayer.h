#pragma once

#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tween.h"

namespace Engine {

enum class AnimationMotion { None, FallOver, Sink, Shrink };

// One clip of an animation player: its name, its length in seconds and the motion it
// plays on the object (the art is built from primitives, so clips are simple motions).
struct AnimationClip {
    std::string name;
    float length = 1.0f;
    AnimationMotion motion = AnimationMotion::None;

    void VisitFields(FieldVisitor& v) {
        v("name", name);
        v("length", length, Positive(Seconds.max));
        v("motion", motion);
    }
};

// Plays named clips on its object when a trigger of the same name is fired.
class AnimationPlayer : public Component {
    SIEGEDROP_COMPONENT("Engine.AnimationPlayer")
public:
    std::vector<AnimationClip> clips;

    const AnimationClip* FindClip(const std::string& name) const;
    // Plays the clip named `trigger`; false when there is none.
    bool SetTrigger(const std::string& trigger);
    const std::string& CurrentClip() const { return current_; }

    void VisitFields(FieldVisitor& v) override { v("clips", clips); }

private:
    std::string current_;
    Tween motion_;
};

}  // namespace Engine

SIEGEDROP_ENUM_NAMES(Engine::AnimationMotion, "None", "FallOver", "Sink", "Shrink");
