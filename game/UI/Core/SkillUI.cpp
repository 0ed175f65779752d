/*
 * Ties one button to one skill: Initialize draws the skill and subscribes to its three events,
 * which then drive the cover and the charge bar. A press marks the skill as in use and selected,
 * then raises an event shared through the world, on which the other listening buttons deselect
 * their skills.
 */
#include "game/UI/Core/SkillUI.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/Core/Skills/Skill.h"

namespace UI::Core {

SIEGEDROP_REGISTER_COMPONENT(SkillUI);

Engine::Event<SkillUI&>& SkillUI::OnSelectedStatic(Engine::World& world) { return world.Global<Engine::Event<SkillUI&>>(); }

void SkillUI::OnCreated() {
    SetCoverShown(false);
    if (Engine::Button* pressed = button.Get()) pressed->onClick.Subscribe(this, [this] { TrySelect(); });
}

void SkillUI::OnStart() {
    OnSelectedStatic(GetWorld()).Subscribe(this, [this](SkillUI& selected) {
        // The sender hears its own event too; without this test it would deselect the skill it has
        // just selected.
        if (&selected != this) Deselect();
    });
}

void SkillUI::OnDestroyed() {
    Unsubscribe();
    // The shared event belongs to the world, so it is left only while a world exists.
    if (Engine::World::HasCurrent()) OnSelectedStatic(GetWorld()).UnsubscribeOwner(this);
}

void SkillUI::Initialize(::Core::Skills::Skill* passedSkill) {
    // Must come before the Reset: Unsubscribe works on the skill held in `skill`, so afterwards
    // the old one would keep its subscriptions. This also lets Initialize run again without
    // doubling them.
    Unsubscribe();
    skill.Reset(passedSkill);
    if (!passedSkill) return;
    if (skillImage) skillImage->sprite = passedSkill->Icon();
    if (skillNameText) skillNameText->SetText(passedSkill->SkillName());
    if (passedSkill->CanBeUsedImmediately()) {
        SetCoverShown(false);
        if (fillAmountBar) fillAmountBar->SetFillAmount(1.0f);
    } else {
        SetCoverShown(true);
    }
    passedSkill->OnSkillReady.Subscribe(this, &SkillUI::OnSkillReady);
    passedSkill->OnFillAmountChanged.Subscribe(this, &SkillUI::OnFillAmountChanged);
    passedSkill->OnActivated.Subscribe(this, &SkillUI::OnActivated);
}

void SkillUI::OnSkillReady() { SetCoverShown(false); }

void SkillUI::OnFillAmountChanged(float value) {
    if (fillAmountBar) fillAmountBar->SetFillAmount(value);
    // The cover is the complement of the bar: at a charge of 0.25 the bar is a quarter full and
    // the cover three quarters.
    if (cooldownCover) cooldownCover->SetFillAmount(1.0f - value);
}

void SkillUI::OnActivated() {
    SetCoverShown(true);
    if (fillAmountBar && skill) fillAmountBar->SetFillAmount(skill->CurrentFillAmountNormalized());
}

void SkillUI::TrySelect() {
    ::Core::Skills::Skill* current = skill.Get();
    // A press does nothing without a skill, while the skill is already selected, or while it
    // cannot be used.
    if (!current || current->Selected() || !current->CanSkillBeUsed()) return;
    current->SetIsInUse(true);
    current->SetSelected(true);
    OnSelectedStatic(GetWorld()).Raise(*this);
}

void SkillUI::Deselect() {
    ::Core::Skills::Skill* current = skill.Get();
    if (!current) return;
    current->SetIsInUse(false);
    current->SetSelected(false);
}

void SkillUI::SetCoverShown(bool shown) {
    if (cooldownCover) cooldownCover->Object().SetActive(shown);
}

void SkillUI::Unsubscribe() {
    if (::Core::Skills::Skill* current = skill.Get()) {
        current->OnSkillReady.UnsubscribeOwner(this);
        current->OnFillAmountChanged.UnsubscribeOwner(this);
        current->OnActivated.UnsubscribeOwner(this);
    }
}

}  // namespace UI::Core
