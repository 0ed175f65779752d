#include "game/UI/Popups/FirstTutorialGamePopup.h"

#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/Core/Damageables/Units/Unit.h"
#include "game/Core/Player.h"
#include "game/Core/Skills/Skill.h"
#include "game/Core/UnitSpawner.h"
#include "game/UI/Core/SkillUI.h"
#include "game/Utils/Util.h"

namespace UI::Popups {

SIEGEDROP_REGISTER_COMPONENT(FirstTutorialGamePopup);

namespace {
void SetShown(const Engine::Ref<Engine::SceneObject>& object, bool shown) {
    if (Engine::SceneObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

void FirstTutorialGamePopup::OnStart() {
    // Called directly because this override replaces GamePopup::OnStart, which would otherwise
    // make the call.
    ShowBattleDisplays();
    SetShown(skillUIHolder, false);
    SetShown(spawnTutorialUI, true);
    if (::Core::UnitSpawner* spawner = GetWorld().FindObjectOfType<::Core::UnitSpawner>()) {
        spawner->OnUnitSpawnedGetUnit.Subscribe(this, &FirstTutorialGamePopup::OnUnitSpawnedGetUnit);
        spawnerListened.Reset(spawner);
    }
    UI::Core::SkillUI::OnSelectedStatic(GetWorld()).Subscribe(this, &FirstTutorialGamePopup::OnSkillSelected);
    listensToSelection = true;
}

void FirstTutorialGamePopup::OnUpdate() {
    UpdateStars();
    BlockTheFieldOnlyWhileTheSkillCanBeSelected();
}

// The cover darkens the field around the skill button. It stops taps only while the skill
// is charged: before that a finger on the field still drops units, so that a player whose
// first units fell before the skill was ready is never left without a move.
void FirstTutorialGamePopup::BlockTheFieldOnlyWhileTheSkillCanBeSelected() {
    Engine::SceneObject* cover = selectSkillCover.Get();
    // An inactive cover is left alone, so its images keep their last raycastTarget until it is
    // shown again.
    if (!cover || !cover->ActiveInHierarchy()) return;
    const UI::Core::SkillUI* button = skillUI.Get();
    const ::Core::Skills::Skill* skill = button ? button->Skill() : nullptr;
    const bool ready = skill && skill->CanSkillBeUsed();
    for (Engine::Image* image : cover->GetComponents<Engine::Image>()) image->raycastTarget = ready;
}

void FirstTutorialGamePopup::OnUnitSpawnedGetUnit(::Core::Damageables::Units::Unit&) {
    if (::Core::UnitSpawner* spawner = spawnerListened.Get()) spawner->OnUnitSpawnedGetUnit.UnsubscribeOwner(this);
    spawnerListened.Reset();
    SetShown(spawnTutorialUI, false);
    Utils::Util::InvokeU(
        *this, [this] { ShowSkillHint(); }, SkillHintDelay);
}

// The skill panel comes three seconds after the first drop, charging where the player sees
// it; the hint to tap it waits until the skill can be used, so it never asks for a tap that
// does nothing.
void FirstTutorialGamePopup::ShowSkillHint() {
    SetShown(skillUIHolder, true);
    SetShown(selectSkillUI, false);
    SetShown(useSkillUI, false);
    // The level's skill, which the panel is handed only once it shows.
    const ::Core::Player* player = GetWorld().FindObjectOfType<::Core::Player>();
    ::Core::Skills::Skill* skill = player ? player->SelectedSkill() : nullptr;
    if (!skill || skill->CanSkillBeUsed()) {
        ShowSelectHint();
        return;
    }
    skill->OnSkillReady.Subscribe(this, &FirstTutorialGamePopup::ShowSelectHint);
    readyListened.Reset(skill);
}

void FirstTutorialGamePopup::ShowSelectHint() {
    if (::Core::Skills::Skill* skill = readyListened.Get()) skill->OnSkillReady.UnsubscribeOwner(this);
    readyListened.Reset();
    // Selected already (the panel was tapped the moment the skill was ready): the use hint leads.
    if (!listensToSelection) return;
    SetShown(selectSkillUI, true);
}

void FirstTutorialGamePopup::OnSkillSelected(UI::Core::SkillUI&) {
    UI::Core::SkillUI::OnSelectedStatic(GetWorld()).UnsubscribeOwner(this);
    listensToSelection = false;
    SetShown(useSkillUI, true);
    SetShown(selectSkillUI, false);
    const UI::Core::SkillUI* button = skillUI.Get();
    // The activation listener is added only now, so a use of the skill before this selection does
    // not advance the hints.
    if (::Core::Skills::Skill* skill = button ? button->Skill() : nullptr) {
        skill->OnActivated.Subscribe(this, &FirstTutorialGamePopup::OnSkillUsed);
        skillListened.Reset(skill);
    }
}

void FirstTutorialGamePopup::OnSkillUsed() {
    if (::Core::Skills::Skill* skill = skillListened.Get()) skill->OnActivated.UnsubscribeOwner(this);
    skillListened.Reset();
    SetShown(useSkillUI, false);
    // selectSkillUI comes back without its cover and finger.
    SetShown(selectSkillUI, true);
    SetShown(selectSkillCover, false);
    SetShown(selectFinger, false);
}

void FirstTutorialGamePopup::OnDestroyed() {
    GamePopup::OnDestroyed();
    if (::Core::UnitSpawner* spawner = spawnerListened.Get()) spawner->OnUnitSpawnedGetUnit.UnsubscribeOwner(this);
    if (::Core::Skills::Skill* skill = skillListened.Get()) skill->OnActivated.UnsubscribeOwner(this);
    if (::Core::Skills::Skill* skill = readyListened.Get()) skill->OnSkillReady.UnsubscribeOwner(this);
    if (listensToSelection && Engine::World::HasCurrent()) {
        UI::Core::SkillUI::OnSelectedStatic(GetWorld()).UnsubscribeOwner(this);
    }
}

}  // namespace UI::Popups
