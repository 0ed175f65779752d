#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"

namespace Utils {

// Pauses the game and sets its speed in whole steps through the world's time scale, which
// every frame delta, timed routine and tween of the game follows. Meant for interface buttons.
class GameTimer : public Engine::Component {
    SIEGEDROP_COMPONENT("Utils.GameTimer")

public:
    static constexpr int DefaultTimeScale = 1;

    bool Paused() const { return paused; }
    // Only the flag: the time scale is left as it is.
    void SetPaused(bool value) { paused = value; }
    int CurrentTimeScale() const { return currentTimeScale; }

    // Time scale 0 when paused, otherwise the chosen speed.
    void SwitchPaused(bool pause);
    // Steps the chosen speed by `change`, kept within [minTimeScale, maxTimeScale], and runs
    // the game at it at once; this also resumes a paused game without clearing Paused.
    void ChangeTimeScale(int change);

    void VisitFields(Engine::FieldVisitor& v) override {
        v("minTimeScale", minTimeScale);
        v("maxTimeScale", maxTimeScale);
    }

protected:
    void OnCreated() override;

private:
    void SetWorldTimeScale(int scale);

    int minTimeScale = 1;
    int maxTimeScale = 3;
    int currentTimeScale = DefaultTimeScale;
    bool paused = false;
};

}  // namespace Utils
