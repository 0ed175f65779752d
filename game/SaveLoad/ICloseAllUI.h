#pragma once

namespace SaveLoad {

// What the save manager asks of the level's screens when the app quits: close the open popup
// first. The level scene's GameUI implements it; a scene without one is simply skipped.
class ICloseAllUI {
public:
    virtual ~ICloseAllUI() = default;
    virtual void CloseAllUI() = 0;
};

}  // namespace SaveLoad
