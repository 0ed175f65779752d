#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/UI/Popups/GamePopup.h"

namespace Core::Damageables::Units {
class Unit;
}
namespace Core::Skills {
class Skill;
}
namespace UI::Core {
class SkillUI;
}

namespace UI::Popups {

// The first level's battle screen: the battle displays without the money and the leave
// button, and three hints one after another. The spawn hint shows until the first unit is
// dropped; three seconds later the skill panel appears, and the hint to select the skill as
// soon as it is charged too; once selected, the hint to use it on the field; once used, the
// panel alone.
class FirstTutorialGamePopup : public GamePopup {
    SIEGEDROP_COMPONENT("UI.Popups.FirstTutorialGamePopup")

public:
    // Seconds from the first unit dropped to the skill hint.
    static constexpr float SkillHintDelay = 3.0f;

    Engine::SceneObject* SkillUIHolder() const { return skillUIHolder.Get(); }
    Engine::SceneObject* SelectSkillUI() const { return selectSkillUI.Get(); }
    Engine::SceneObject* SelectSkillCover() const { return selectSkillCover.Get(); }
    Engine::SceneObject* SelectFinger() const { return selectFinger.Get(); }
    Engine::SceneObject* UseSkillUI() const { return useSkillUI.Get(); }
    Engine::SceneObject* SpawnTutorialUI() const { return spawnTutorialUI.Get(); }
    UI::Core::SkillUI* SkillButton() const { return skillUI.Get(); }

    void VisitFields(Engine::FieldVisitor& v) override {
        GamePopup::VisitFields(v);
        v("skillUIHolder", skillUIHolder);
        v("skillUI", skillUI);
        v("selectSkillUI", selectSkillUI);
        v("selectSkillCover", selectSkillCover);
        v("selectFinger", selectFinger);
        v("useSkillUI", useSkillUI);
        v("spawnTutorialUI", spawnTutorialUI);
    }

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    void OnUnitSpawnedGetUnit(::Core::Damageables::Units::Unit& unit);
    void OnSkillSelected(UI::Core::SkillUI& skillUi);
    void OnSkillUsed();
    void ShowSkillHint();
    void ShowSelectHint();
    void BlockTheFieldOnlyWhileTheSkillCanBeSelected();

    Engine::Ref<Engine::SceneObject> skillUIHolder;
    Engine::Ref<UI::Core::SkillUI> skillUI;
    Engine::Ref<Engine::SceneObject> selectSkillUI;
    Engine::Ref<Engine::SceneObject> selectSkillCover;
    Engine::Ref<Engine::SceneObject> selectFinger;
    Engine::Ref<Engine::SceneObject> useSkillUI;
    Engine::Ref<Engine::SceneObject> spawnTutorialUI;
    Engine::Ref<::Core::UnitSpawner> spawnerListened;
    Engine::Ref<::Core::Skills::Skill> skillListened;
    Engine::Ref<::Core::Skills::Skill> readyListened;
    bool listensToSelection = false;
};

}  // namespace UI::Popups
