#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Event.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Engine {
class World;
}

namespace Core::Skills {
class Skill;
}

namespace UI::Core {

// The skill button of the battle screen: the skill's icon and name, its charge bar, and a
// cover while it is not ready. A press selects (arms) the skill, so that the next tap on the
// field fires it; a second press does not cancel. While armed the button wears a ring, and a
// finger on the field shows the skill's reach under it, a flat disc of the skill's radius.
class SkillUI : public Engine::Component {
    SIEGEDROP_COMPONENT("UI.Core.SkillUI")

public:
    // Raised when any skill button selects its skill.
    static Engine::Event<SkillUI&>& OnSelectedStatic(Engine::World& world);

    void Initialize(::Core::Skills::Skill* passedSkill);
    void TrySelect();
    void Deselect();
    ::Core::Skills::Skill* Skill() const { return skill.Get(); }
    Engine::Button* Button() const { return button.Get(); }

    void VisitFields(Engine::FieldVisitor& v) override {
        v("skillImage", skillImage);
        v("cooldownCover", cooldownCover);
        v("skillNameText", skillNameText);
        v("fillAmountBar", fillAmountBar);
        v("button", button);
        v("armedRing", armedRing);
        v("reachColor", reachColor);
    }

    bool IsArmedRingShown() const;
    // The disc that shows the skill's reach on the field; none until first shown.
    Engine::SceneObject* ReachMarker() const { return reachMarker.Get(); }

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void SetCoverShown(bool shown);
    void OnSkillReady();
    void OnFillAmountChanged(float value);
    void OnActivated();
    void Unsubscribe();
    void ShowReach(const glm::vec3* point, float radius);

    Engine::Ref<Engine::Image> skillImage;
    Engine::Ref<Engine::Image> cooldownCover;
    Engine::Ref<Engine::Text> skillNameText;
    Engine::Ref<Engine::Image> fillAmountBar;
    Engine::Ref<Engine::Button> button;
    Engine::Ref<::Core::Skills::Skill> skill;
    Engine::Ref<Engine::Image> armedRing;
    glm::vec4 reachColor{1.0f, 0.84f, 0.3f, 0.45f};
    Engine::Ref<Engine::SceneObject> reachMarker;
};

}  // namespace UI::Core
