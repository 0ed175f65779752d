#pragma once

namespace Core {

// The game's own physics layers, named before any scene is read so that level files,
// templates and queries can name them.
class GameLayers {
public:
    static constexpr int Ground = 8;
    static constexpr int PlayerUnit = 9;
    static constexpr int EnemyUnit = 10;
    static constexpr int Building = 11;
    static constexpr int Projectile = 12;
    static constexpr int Trap = 13;
    static constexpr int Skill = 14;
    static constexpr int Debris = 15;

    // Gives the layers above their names; calling it again changes nothing.
    static void Name();
};

}  // namespace Core
