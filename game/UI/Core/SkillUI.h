#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Event.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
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
// cover while it is not ready. A press selects the skill, so that the next tap on the field
// fires it; a second press does not cancel.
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
    }

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    void SetCoverShown(bool shown);
    void OnSkillReady();
    void OnFillAmountChanged(float value);
    void OnActivated();
    void Unsubscribe();

    Engine::Ref<Engine::Image> skillImage;
    Engine::Ref<Engine::Image> cooldownCover;
    Engine::Ref<Engine::Text> skillNameText;
    Engine::Ref<Engine::Image> fillAmountBar;
    Engine::Ref<Engine::Button> button;
    Engine::Ref<::Core::Skills::Skill> skill;
};

}  // namespace UI::Core
