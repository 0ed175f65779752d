/*
 * Connects a skill to its button: the skill's events drive the cover and the charge bar, and a
 * press on the button selects the skill. A world-wide event then makes the other skill buttons
 * deselect theirs. Each update reads the skill again to show the ring and the reach disc, so these
 * two need no event.
 */
#include "game/UI/Core/SkillUI.h"

#include "engine/render/SceneRenderers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/Core/Skills/DamageSkill.h"
#include "game/Core/Skills/Skill.h"

namespace UI::Core {

SIEGEDROP_REGISTER_COMPONENT(SkillUI);

// One event per world, shared by all skill buttons, so that they need not know each other.
Engine::Event<SkillUI&>& SkillUI::OnSelectedStatic(Engine::World& world) {
    return world.Global<Engine::Event<SkillUI&>>();
}

void SkillUI::OnCreated() {
    SetCoverShown(false);
    if (armedRing) armedRing->Object().SetActive(false);
    if (Engine::Button* pressed = button.Get()) pressed->onClick.Subscribe(this, [this] { TrySelect(); });
}

void SkillUI::OnStart() {
    OnSelectedStatic(GetWorld()).Subscribe(this, [this](SkillUI& selected) {
        // The button that raised the event hears it too and must keep its own skill selected.
        if (&selected != this) Deselect();
    });
}

// The ring while the skill is armed; the reach under a finger aiming it.
void SkillUI::OnUpdate() {
    const ::Core::Skills::Skill* current = skill.Get();
    const bool armed = current && current->Selected();
    if (armedRing && armedRing->Object().ActiveSelf() != armed) armedRing->Object().SetActive(armed);
    // A skill that is not a DamageSkill gets radius 0, for which ShowReach hides the disc.
    const auto* area = dynamic_cast<const ::Core::Skills::DamageSkill*>(current);
    // The reference keeps a temporary optional alive to the end of the method, so the pointer
    // passed below stays valid during the call.
    const std::optional<glm::vec3>& aim = current ? current->AimPoint() : std::nullopt;
    ShowReach(armed && aim ? &*aim : nullptr, area ? area->Radius() : 0.0f);
}

void SkillUI::OnDisabled() {
    ShowReach(nullptr, 0.0f);
}

bool SkillUI::IsArmedRingShown() const {
    return armedRing && armedRing->Object().ActiveInHierarchy();
}

// The disc is made on the first call with a point and a positive radius, then reused; other calls
// just hide it.
void SkillUI::ShowReach(const glm::vec3* point, float radius) {
    Engine::SceneObject* marker = reachMarker.Get();
    if (!point || radius <= 0.0f) {
        if (marker) marker->SetActive(false);
        return;
    }
    if (!marker) {
        marker = &GetWorld().CreateObject("SkillReach");
        auto& disc = marker->AddComponent<Engine::MeshRenderer>();
        disc.primitive = Engine::PrimitiveKind::Cylinder;
        disc.color = reachColor;
        reachMarker.Reset(marker);
    }
    marker->SetActive(true);
    // Just over the ground, so that it is drawn on it rather than in it.
    marker->GetTransform().SetPosition(*point + glm::vec3(0.0f, 0.05f, 0.0f));
    // The scale takes the full width: a radius of 3 gives 6 along x and z, and the small y keeps
    // the disc flat.
    marker->GetTransform().SetLocalScale({radius * 2.0f, 0.02f, radius * 2.0f});
}

void SkillUI::OnDestroyed() {
    // The disc is an object of its own in the world, so it is destroyed here along with the
    // button.
    if (Engine::SceneObject* marker = reachMarker.Get(); marker && Engine::World::HasCurrent())
        GetWorld().Destroy(*marker);
    Unsubscribe();
    if (Engine::World::HasCurrent()) OnSelectedStatic(GetWorld()).UnsubscribeOwner(this);
}

void SkillUI::Initialize(::Core::Skills::Skill* passedSkill) {
    // Must come before skill changes, since Unsubscribe reaches the old skill through it. It also
    // keeps a repeated call with the same skill from subscribing twice.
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

void SkillUI::OnSkillReady() {
    SetCoverShown(false);
}

void SkillUI::OnFillAmountChanged(float value) {
    if (fillAmountBar) fillAmountBar->SetFillAmount(value);
    // The cover shrinks as the bar grows: at 0.25 the bar is a quarter full and the cover three
    // quarters.
    if (cooldownCover) cooldownCover->SetFillAmount(1.0f - value);
}

void SkillUI::OnActivated() {
    SetCoverShown(true);
    if (fillAmountBar && skill) fillAmountBar->SetFillAmount(skill->CurrentFillAmountNormalized());
}

void SkillUI::TrySelect() {
    ::Core::Skills::Skill* current = skill.Get();
    if (!current || current->Selected() || !current->CanSkillBeUsed()) return;
    current->SetIsInUse(true);
    current->SetSelected(true);
    // Raised once this skill is selected; the other buttons answer by deselecting theirs.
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
