#pragma once

namespace Core {

// Why a finger on the field dropped nothing, so the battle screen can say so.
enum class SpawnRefusal {
    BlockCircle,  // inside the circle around the enemy base while it stands
    NoEnergy,     // the energy does not pay for the selected unit
    Water,
    Building,
    Trap,
    EnemyUnit,
    Obstacle,  // anything else that stands above the ground
};

}  // namespace Core
