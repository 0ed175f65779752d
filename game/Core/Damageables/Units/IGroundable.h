#pragma once

namespace Core::Damageables::Units {

// A unit that is told when it stands on the ground: by the spawner when a dropped unit
// lands, and by the enemy side, before the first frame, for every enemy unit placed in the
// level. Unit implements it.
class IGroundable {
public:
    virtual ~IGroundable() = default;
    virtual void OnGrounded() = 0;
};

}  // namespace Core::Damageables::Units
