#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "game/Core/EnemyManager.h"
#include "game/Core/Player.h"
#include "game/Core/Skills/Skill.h"
#include "game/Core/UnitSpawner.h"
#include "game/UI/Core/DropRefusalUI.h"
#include "game/UI/Core/SkillUI.h"
#include "game/UI/Popups/FirstTutorialGamePopup.h"
#include "game/UI/Popups/FirstTutorialStartPopup.h"
#include "tests/game/UI/ScreenWorld.h"

namespace {

using UI::Popups::FirstTutorialGamePopup;

// A new player's first level, booted from an empty data folder and played through the
// input path: the start screen, then the tutorial battle with its hints.
struct FirstTutorial : GameTesting::ScreenWorld {
    int spawned = 0;
    int drops = 0;

    void SetUp() override {
        ScreenWorld::SetUp();
        BootToLoadedLevel();
        Tap("GoButton");
        ASSERT_TRUE(StepUntil([this] { return State() == Core::GameState::FirstTutorialStart; }, 10));
        Step(2);
    }
    void StartTheBattle() {
        Tap("PlayButton");
        ASSERT_EQ(State(), Core::GameState::FirstTutorialGame);
        Step(2);
        world->FindObjectOfType<Core::UnitSpawner>()->OnUnitSpawned.Subscribe([this] { ++spawned; });
    }
    FirstTutorialGamePopup& Screen() { return *world->FindObjectOfType<FirstTutorialGamePopup>(); }
    bool Shown(Engine::SceneObject* object) { return object && object->ActiveInHierarchy(); }

    // A point on the ground in front of the enemy.
    glm::vec2 Field() { return {270.0f, 700.0f}; }
    // A finger held on the field for a few frames, each time a little further along, since
    // a unit standing where the finger is leaves no room for the next.
    void Drop() {
        auto& input = Engine::Input::Of(*world);
        const glm::vec2 at = Field() + glm::vec2(-120.0f + 40.0f * static_cast<float>(drops++ % 7), 0.0f);
        input.FeedFingerDown(0, at);
        Step(3);
        input.FeedFingerUp(0, at);
        Step();
    }
    Core::Skills::Skill& Skill() { return *world->FindObjectOfType<Core::Player>()->SelectedSkill(); }
    // Wounds everything of the enemy to 40 % of its health, which charges the skill as the
    // battle would, and kills nothing.
    void ChargeTheSkill() {
        auto* enemies = world->FindObjectOfType<Core::EnemyManager>();
        for (auto& building : enemies->Buildings()) {
            if (building) building->TakeDamage(building->CurrentHealth() * 0.6f);
        }
        for (auto& unit : enemies->Units()) {
            if (unit) unit->TakeDamage(unit->CurrentHealth() * 0.6f);
        }
        Step(2);
        ASSERT_TRUE(Skill().CanSkillBeUsed());
    }
    void Seconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
};

TEST_F(FirstTutorial, TheStartScreenHasOnlyThePlayButtonAndStartsTheTutorialBattle) {
    auto* start = world->FindObjectOfType<UI::Popups::FirstTutorialStartPopup>();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(FindButton("ShopButton"), nullptr);
    StartTheBattle();
    EXPECT_FALSE(start->Object().ActiveInHierarchy()) << "the start screen hides on the change";
    FirstTutorialGamePopup& screen = Screen();
    EXPECT_TRUE(Shown(screen.SpawnTutorialUI()));
    EXPECT_FALSE(Shown(screen.SkillUIHolder()));
    EXPECT_EQ(FindButton("BackButton"), nullptr) << "no way out of the first battle";
    EXPECT_EQ(world->FindObjectOfType<UI::Popups::GamePopup>(), &screen) << "the ordinary battle screen stays hidden";
}

// Drops at 0 s and 2 s: the skill hint follows the first by three seconds, and nothing comes
// three seconds after the second (which would put the select hint back over the use hint).
TEST_F(FirstTutorial, TheSkillHintComesThreeSecondsAfterTheFirstDropOnly) {
    StartTheBattle();
    Drop();
    ASSERT_GT(spawned, 0);
    FirstTutorialGamePopup& screen = Screen();
    EXPECT_FALSE(Shown(screen.SpawnTutorialUI())) << "the spawn hint goes with the first drop";
    Seconds(2.0f);
    Drop();
    Seconds(0.8f);
    EXPECT_FALSE(Shown(screen.SkillUIHolder())) << "before three seconds";
    Seconds(0.3f);
    ASSERT_TRUE(Shown(screen.SkillUIHolder()));
    EXPECT_FALSE(Shown(screen.SelectSkillUI())) << "the skill is not charged: no hint to tap it yet";
    EXPECT_FALSE(Shown(screen.UseSkillUI()));

    ChargeTheSkill();
    EXPECT_TRUE(Shown(screen.SelectSkillUI())) << "charged: now the hint";
    EXPECT_TRUE(Shown(screen.SelectSkillCover()));
    Tap("SkillButton");
    EXPECT_TRUE(Shown(screen.UseSkillUI()));
    EXPECT_FALSE(Shown(screen.SelectSkillUI()));
    Seconds(3.0f);
    EXPECT_TRUE(Shown(screen.UseSkillUI())) << "the second drop brings no hint of its own";
    EXPECT_FALSE(Shown(screen.SelectSkillUI()));
}

// Charged before the three seconds are up: the hint comes at three seconds, the later of the two.
TEST_F(FirstTutorial, ASkillChargedEarlyGetsItsHintThreeSecondsAfterTheFirstDrop) {
    StartTheBattle();
    Drop();
    ChargeTheSkill();
    FirstTutorialGamePopup& screen = Screen();
    Seconds(2.5f);
    EXPECT_FALSE(Shown(screen.SelectSkillUI()));
    Seconds(0.6f);
    EXPECT_TRUE(Shown(screen.SelectSkillUI()));
    Tap("SkillButton");
    EXPECT_TRUE(Shown(screen.UseSkillUI()));
}

TEST_F(FirstTutorial, ASkillSelectedAtAnyTimeMovesTheHintsOnToUsingIt) {
    StartTheBattle();
    FirstTutorialGamePopup& screen = Screen();
    UI::Core::SkillUI* button = screen.SkillButton();
    ASSERT_NE(button, nullptr);
    UI::Core::SkillUI::OnSelectedStatic(*world).Raise(*button);
    EXPECT_TRUE(Shown(screen.UseSkillUI())) << "selected before any drop";
    EXPECT_FALSE(Shown(screen.SelectSkillUI()));
}

TEST_F(FirstTutorial, OnceUsedTheSkillPanelStaysWithoutCoverOrFinger) {
    StartTheBattle();
    Drop();
    Seconds(3.1f);
    FirstTutorialGamePopup& screen = Screen();

    // Not charged yet: the cover dims the field but a finger there still drops units.
    const int before = spawned;
    Drop();
    EXPECT_GT(spawned, before);

    ChargeTheSkill();
    const int blocked = spawned;
    Drop();
    EXPECT_EQ(spawned, blocked) << "the charged skill waits under the cover: the field takes no taps";

    Tap("SkillButton");
    ASSERT_TRUE(Shown(screen.UseSkillUI()));
    TapAt(Field());
    Step(2);
    EXPECT_FALSE(Shown(screen.UseSkillUI()));
    EXPECT_TRUE(Shown(screen.SkillUIHolder()));
    EXPECT_TRUE(Shown(screen.SelectSkillUI()));
    EXPECT_FALSE(Shown(screen.SelectSkillCover()));
    EXPECT_FALSE(Shown(screen.SelectFinger()));
    Step(30);
    const int afterUse = spawned;
    Drop();
    EXPECT_GT(spawned, afterUse) << "the battle goes on as usual";
}

// A finger held low on the field, below the hint, where nothing can be dropped: the note that
// says why stands clear of the hint, and the finger does not hide it.
TEST_F(FirstTutorial, ARefusedDropsNoteKeepsOffTheHintWhenTheFingerIsLow) {
    StartTheBattle();
    Engine::SceneObject* hint = world->FindByName("SpawnHint");
    ASSERT_TRUE(Shown(hint));
    Engine::Transform* captionTransform = hint->GetTransform().Find("Caption");
    ASSERT_NE(captionTransform, nullptr);
    const Engine::UiRect caption = captionTransform->Object().GetComponent<Engine::RectTransform>()->ScreenRect();
    auto* note = world->FindObjectOfType<UI::Core::DropRefusalUI>();
    ASSERT_NE(note, nullptr);
    world->FindObjectOfType<Core::UnitSpawner>()->SetCurrentSpawnEnergy(0.0f);

    auto& input = Engine::Input::Of(*world);
    for (const float below : {20.0f, 70.0f, 140.0f}) {
        const glm::vec2 finger{400.0f, caption.max.y + below};
        SCOPED_TRACE(finger.y);
        ASSERT_FALSE(Engine::UiEventSystem::IsPointerOverUi(*world, finger)) << "the finger is on the field";
        input.FeedFingerDown(0, finger);
        Step(6);
        ASSERT_EQ(note->ShownMessage(), "Not enough energy");
        const Engine::UiRect shown = note->NoteRect();
        const bool overHint = shown.max.x > caption.min.x && shown.min.x < caption.max.x &&
                              shown.max.y > caption.min.y && shown.min.y < caption.max.y;
        EXPECT_FALSE(overHint) << "note " << shown.min.y << ".." << shown.max.y << ", hint " << caption.min.y << ".."
                               << caption.max.y;
        EXPECT_LT(shown.max.y, finger.y) << "the finger hides the note";
        input.FeedFingerUp(0, finger);
        Seconds(1.0f);
        EXPECT_FALSE(note->IsShown());
    }
    EXPECT_EQ(spawned, 0);
}

}  // namespace
