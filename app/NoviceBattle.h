#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>

#include "app/PlayerRoutine.h"
#include "engine/platform/Random.h"

namespace Engine {
class World;
}  // namespace Engine

namespace App {

class Finger;

// How someone new to the game fights, for --autoplay=novice. The finger comes down wherever
// it happens to be on the ground units may drop on (a random point of it, not the best one)
// and stays there for a burst of drops, then rests a while. It keeps the unit selected until
// the energy no longer pays for it, then picks the first one it does. A charged skill waits
// a good while before its button is tapped, and it is aimed at the enemy nearest the last
// drop. Its draws come from a generator of its own, seeded from the run's seed, so the
// game's own randomness is untouched and a seed repeats.
class NoviceBattle {
public:
    static constexpr int MinBurstFrames = 10;
    static constexpr int MaxBurstFrames = 30;
    static constexpr int MinRestFrames = 60;
    static constexpr int MaxRestFrames = 150;
    // Frames a charged skill waits before its button is tapped.
    static constexpr int MinSkillWaitFrames = 240;
    static constexpr int MaxSkillWaitFrames = 480;
    // How far beyond the block circle the finger lands, and how far either side of the front.
    static constexpr float MinReach = 2.0f;
    static constexpr float MaxReach = 14.0f;
    static constexpr float SpreadRadians = 1.3f;
    static constexpr int PointDraws = 24;

    explicit NoviceBattle(std::uint32_t seed) : random_(seed) {}

    // One frame of the fight; the finger has no gesture under way.
    void Play(Engine::World& world, Finger& finger);
    // Off the battle screen: the next battle starts afresh.
    void Reset();

private:
    void Drop(Engine::World& world, Finger& finger);
    bool TryUseSkill(Engine::World& world, Finger& finger);
    bool TrySelectAffordableUnit(Engine::World& world, Finger& finger);
    std::optional<glm::vec3> RandomDropPoint(Engine::World& world);
    std::optional<glm::vec2> NearestTarget(Engine::World& world) const;

    Engine::Random random_;
    // The finger held down for a burst, then resting.
    PlayerRoutine burst_;
    PlayerRoutine rest_;
    // A charged skill not yet noticed.
    std::optional<PlayerRoutine> noticingSkill_;
    bool aimingSkill_ = false;
    glm::vec3 lastDrop_{0.0f};
};

}  // namespace App
