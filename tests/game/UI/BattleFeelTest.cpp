/*
 * Plays level 3 frame by frame with simulated fingers and checks how the screen answers: the unit
 * bar, held drops, the reasons given for refused ones, the speed button and an aimed skill.
 * StartBattle has to come first, because the lookups dereference what the loaded level holds; a
 * second call starts the game over, so objects are looked up again rather than kept. Touches on
 * the field use screen points projected from world positions. Finger events are fed to the input
 * and then need a stepped frame to take effect.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/SceneRenderers.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "game/Core/CurrentUnitSkillSelection.h"
#include "game/Core/Damageables/Buildings/Building.h"
#include "game/Core/EnemyManager.h"
#include "game/Core/Player.h"
#include "game/Core/Skills/DamageSkill.h"
#include "game/Core/Skills/Skill.h"
#include "game/Core/Traps/Trap.h"
#include "game/Core/UnitSpawner.h"
#include "game/UI/Core/DropRefusalUI.h"
#include "game/UI/Core/SkillUI.h"
#include "game/UI/Core/UnitSelectionPanelUI.h"
#include "game/UI/GameUI.h"
#include "support/TestWorld.h"
#include "tests/game/UI/ScreenWorld.h"

using Core::GameState;

namespace {

Engine::TemplateRef<Core::Damageables::Units::Unit> UnitTemplate(const std::string& name) {
    return {Engine::Assets::LoadTemplate("templates/units/player/" + name + ".json")};
}

// A battle of level 3 as it ships, from the Go button on, played by taps.
struct BattleFeelTest : GameTesting::ScreenWorld {
    void StartBattle(std::vector<std::string> deck = {"Rifleman"}) {
        BootToLoadedLevel(3);
        auto& roster = Core::CurrentUnitSkillSelection::Instance();
        // The deck is set after the boot and before the battle starts, and emptied first so that
        // it holds just the named units, in their order.
        roster.CurrentlySelectedUnits().clear();
        for (const auto& name : deck) {
            roster.BoughtUnits().push_back(UnitTemplate(name));
            roster.CurrentlySelectedUnits().push_back(UnitTemplate(name));
        }
        PlayFromLoadingScreen();
    }
    Core::UnitSpawner& Spawner() { return *world->FindObjectOfType<Core::UnitSpawner>(); }
    Core::Player& Player() { return *world->FindObjectOfType<Core::Player>(); }
    const std::vector<Engine::Ref<UI::ShopUI::UnitSelectionSlotUI>>& Slots() {
        return world->FindObjectOfType<UI::Core::UnitSelectionPanelUI>()->Slots();
    }
    Core::EnemyManager& Enemy() { return *world->FindObjectOfType<Core::EnemyManager>(); }
    UI::Core::DropRefusalUI& RefusalNote() {
        auto* note = world->FindObjectOfType<UI::Core::DropRefusalUI>();
        if (!note) throw std::runtime_error("the battle screen has no note for refused drops");
        return *note;
    }

    // Where a finger sees a world point, when it is on screen and no interface covers it.
    std::optional<glm::vec2> FingerPointOf(const glm::vec3& point) {
        const glm::vec2 screen = Engine::Canvas::ScreenSize(*world);
        const glm::vec3 p = Engine::CameraComponent::Main()->View().WorldToScreenPoint(point, glm::ivec2(screen));
        // A depth of zero or less is not in front of the camera; the far edges are exclusive, so x
        // equal to the width is off screen.
        if (p.z <= 0.0f || p.x < 0 || p.y < 0 || p.x >= screen.x || p.y >= screen.y) return std::nullopt;
        if (Engine::UiEventSystem::IsPointerOverUi(*world, {p.x, p.y})) return std::nullopt;
        return glm::vec2(p.x, p.y);
    }
    // Open ground a little outside the block circle, on the camera's side.
    glm::vec2 OpenGround() {
        const glm::vec3 centre = Enemy().BlockCentre();
        glm::vec3 toCamera = Engine::CameraComponent::Main()->GetTransform().Position() - centre;
        // Flattened so that the steps below run along the ground.
        toCamera.y = 0.0f;
        // Nearest points come first, each distance being tried straight on and then 4 units to
        // either side, twelve points in all.
        for (float extra : {3.0f, 5.0f, 8.0f, 12.0f}) {
            for (float side : {0.0f, 4.0f, -4.0f}) {
                // Turning (x, z) into (-z, x) gives a right angle on the ground, so a sideways
                // step leads further from the centre, not into the block circle.
                const glm::vec3 across = glm::normalize(glm::vec3(-toCamera.z, 0.0f, toCamera.x));
                const glm::vec3 point =
                    centre + glm::normalize(toCamera) * (Enemy().SpawnBlockRange() + extra) + across * side;
                if (auto at = FingerPointOf(point)) return *at;
            }
        }
        throw std::runtime_error("no open ground on screen");
    }
    // A finger put down and held still for `frames` frames after its first.
    void Hold(glm::vec2 at, int frames) {
        Engine::Input::Of(*world).FeedFingerDown(0, at);
        // The extra frame takes in the press: Hold(at, 10) steps 11 frames, and the drop test
        // counts 10 units after it. The finger stays down until Lift.
        Step(1 + frames);
    }
    void Lift(glm::vec2 at) {
        Engine::Input::Of(*world).FeedFingerUp(0, at);
        Step();
    }
    // A held finger at `at` drops nothing and the note says `why`; it goes soon after the lift.
    void ExpectRefused(glm::vec2 at, const std::string& why) {
        const std::size_t units = Player().Units().size();
        const float energy = Spawner().CurrentSpawnEnergy();
        Hold(at, 6);
        EXPECT_EQ(Player().Units().size(), units) << why;
        EXPECT_FLOAT_EQ(Spawner().CurrentSpawnEnergy(), energy);
        EXPECT_TRUE(RefusalNote().IsShown()) << why;
        EXPECT_EQ(RefusalNote().ShownMessage(), why);
        Lift(at);
        Testing::StepSeconds(*world, 1.0f);
        EXPECT_FALSE(RefusalNote().IsShown()) << why;
    }

    // Raising a slot lowers this value: the selected one sits at rest - 100.
    static float Y(UI::ShopUI::UnitSelectionSlotUI& slot) {
        return slot.Object().GetComponent<Engine::RectTransform>()->anchoredPosition.y;
    }
};

TEST_F(BattleFeelTest, QuickReselectionsOnTheUnitBarEndWithEverySlotAtOneOfItsTwoHeights) {
    StartBattle({"Rifleman", "Flamethrower", "HeavyInfantry"});
    const auto& slots = Slots();
    ASSERT_EQ(slots.size(), 3u);
    // Slot 0 is selected from the start, so slot 1 gives the resting height.
    const float rest = Y(*slots[1]);
    ASSERT_FLOAT_EQ(Y(*slots[0]), rest - 100.0f);

    // Each tap takes two frames; the raise and lower take 0.6 s, so every tap lands mid-motion.
    for (int slot : {1, 0, 1, 2, 0}) {
        TapAt(CentreOf(*slots[slot]->Button()));
        Testing::StepSeconds(*world, 0.1f);
    }
    Testing::StepSeconds(*world, 1.0f);
    // The end heights must not depend on where a motion was cut short: counting 100 from a slot
    // caught at rest - 40 would end at rest - 140.
    EXPECT_NEAR(Y(*slots[0]), rest - 100.0f, 0.01f) << "the last one picked is raised by yMove";
    EXPECT_NEAR(Y(*slots[1]), rest, 0.01f);
    EXPECT_NEAR(Y(*slots[2]), rest, 0.01f);
    EXPECT_TRUE(slots[0]->IsSelected());
    EXPECT_EQ(Spawner().CurrentUnitToSpawnPrefab().Path(), slots[0]->UnitPrefab().Path());
}

TEST_F(BattleFeelTest, AFingerHeldStillDropsAUnitEveryFrameWhileTheEnergyLasts) {
    StartBattle();  // riflemen at 6 energy, 100 energy
    const glm::vec2 at = OpenGround();
    Hold(at, 10);
    EXPECT_EQ(Player().Units().size(), 10u) << "the unit falling under the finger does not stop the next";
    // 10 units at 6 each take 60 of the 100.
    EXPECT_FLOAT_EQ(Spawner().CurrentSpawnEnergy(), 40.0f);
    Step(10);
    // The remaining 40 pays for 6 more units and leaves 4, less than the 6 that one costs, so the
    // other 4 of these 10 frames drop nothing.
    EXPECT_EQ(Player().Units().size(), 16u) << "then none once the energy is short";
    EXPECT_EQ(Spawner().CountCanBeSpawned(Spawner().CurrentUnitToSpawnPrefab()), 0);
    Lift(at);
}

TEST_F(BattleFeelTest, AHeldFingerThatDropsNothingIsToldWhy) {
    StartBattle();
    EXPECT_FALSE(RefusalNote().IsShown());

    std::optional<glm::vec2> trap;
    for (Core::Traps::Trap* candidate : world->FindObjectsOfType<Core::Traps::Trap>()) {
        const glm::vec3 on = candidate->GetTransform().Position() + glm::vec3(0.0f, 0.1f, 0.0f);
        // Inside the block circle there would be a second reason to refuse, and the message would
        // hang on which is checked first.
        if (!trap && !Enemy().IsInBlockRange(on)) trap = FingerPointOf(on);
    }
    ASSERT_TRUE(trap) << "level 3 shows a trap outside the block circle";
    ExpectRefused(*trap, "Can't drop on a trap");

    std::optional<glm::vec2> building;
    for (const auto& candidate : Enemy().Buildings()) {
        const glm::vec3 top = candidate->GetTransform().Position() + glm::vec3(0.0f, 0.5f, 0.0f);
        if (!building && !Enemy().IsInBlockRange(top)) building = FingerPointOf(top);
    }
    ASSERT_TRUE(building) << "level 3 shows a building outside the block circle";
    ExpectRefused(*building, "Can't drop on a building");

    // Half the range back and 2 to the side: with a range of 10 that is about 5.4 from the centre,
    // inside the circle.
    const auto circle = FingerPointOf(Enemy().BlockCentre() + glm::vec3(2.0f, 0.0f, -Enemy().SpawnBlockRange() * 0.5f));
    ASSERT_TRUE(circle);
    ExpectRefused(*circle, "Too close to the enemy base");

    // One short of a rifleman's 6. It comes after the other refusals so that lack of energy is not
    // a second reason for them.
    Spawner().SetCurrentSpawnEnergy(5.0f);
    ExpectRefused(OpenGround(), "Not enough energy");

    // A finger high on the screen: the note keeps below the money, the bar and its stars.
    const glm::vec2 screen = Engine::Canvas::ScreenSize(*world);
    const glm::vec2 high{screen.x * 0.5f, screen.y * 0.2f};
    Hold(high, 6);
    ASSERT_TRUE(RefusalNote().IsShown());
    // 1920 is the height at which the scale is 1; at 960 it is 0.5 and the note must start at 150
    // or lower.
    const float scale = screen.y / 1920.0f;
    EXPECT_GE(RefusalNote().NoteTop(), 300.0f * scale) << "the note lies over the numbers at the top";
    Lift(high);
}

TEST_F(BattleFeelTest, TheChosenSpeedHoldsInTheNextBattleAndAfterARestartOfTheGame) {
    StartBattle();
    Tap("SpeedButton");
    EXPECT_EQ(world->GetTime().timeScale, 2.0f);

    // The game closed and started again on the same data folder.
    StartBattle();
    EXPECT_EQ(world->GetTime().timeScale, 2.0f);
    Engine::Button* speed = FindButton("SpeedButton");
    ASSERT_NE(speed, nullptr);
    // No tap has come in this run, so the label must follow the kept speed by itself.
    EXPECT_EQ(speed->Object().GetComponentInChildren<Engine::Text>()->GetText(), "2x");
    Tap("SpeedButton");
    StartBattle();
    EXPECT_EQ(world->GetTime().timeScale, 1.0f) << "and back to 1x the same way";
}

TEST_F(BattleFeelTest, AnArmedSkillWearsARingAndShowsItsReachUnderTheFingerUntilTheLiftFiresIt) {
    StartBattle();
    auto* skill = dynamic_cast<Core::Skills::DamageSkill*>(Player().SelectedSkill());
    // Fails for no skill as well as for one of another kind, since the cast gives null for both.
    ASSERT_NE(skill, nullptr);
    UI::Core::SkillUI& button = *world->FindObjectOfType<UI::Core::SkillUI>();
    skill->SetCurrentFillAmount(skill->FillAmountRequired());
    Step();
    ASSERT_TRUE(skill->CanSkillBeUsed());
    EXPECT_FALSE(button.IsArmedRingShown());
    int fired = 0;
    // Counted from before the first tap, so a shot fired too early shows up.
    skill->OnActivated.Subscribe([&fired] { ++fired; });

    Tap("SkillButton");
    EXPECT_TRUE(skill->Selected());
    EXPECT_TRUE(button.IsArmedRingShown()) << "armed";
    // The marker may not exist before the first aim, hence the null check; after the hold it must.
    EXPECT_FALSE(button.ReachMarker() && button.ReachMarker()->ActiveSelf()) << "no finger on the field yet";
    Tap("SkillButton");
    EXPECT_TRUE(skill->Selected()) << "a second press does not cancel";
    EXPECT_TRUE(button.IsArmedRingShown());
    EXPECT_EQ(fired, 0);

    const glm::vec2 at = OpenGround();
    Hold(at, 5);
    EXPECT_EQ(fired, 0) << "a finger down aims";
    ASSERT_NE(button.ReachMarker(), nullptr);
    ASSERT_TRUE(button.ReachMarker()->ActiveSelf());
    ASSERT_TRUE(skill->AimPoint());
    const glm::vec3 reach = button.ReachMarker()->GetTransform().Position();
    EXPECT_NEAR(reach.x, skill->AimPoint()->x, 1e-3f);
    EXPECT_NEAR(reach.z, skill->AimPoint()->z, 1e-3f);
    // The scale is the diameter: a radius of 3 gives 6.
    EXPECT_NEAR(button.ReachMarker()->GetTransform().LocalScale().x, skill->Radius() * 2.0f, 1e-3f);
    EXPECT_TRUE(Player().Units().empty()) << "an aiming finger drops nothing";

    Lift(at);
    Step();
    EXPECT_EQ(fired, 1) << "the lift fires";
    EXPECT_FALSE(skill->Selected());
    EXPECT_FALSE(button.IsArmedRingShown());
    EXPECT_FALSE(button.ReachMarker()->ActiveSelf());
}

}  // namespace
