#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "game/Core/GameState.h"

namespace Utils {

// Pauses the game and sets its speed in whole steps through the world's time scale, which
// every frame delta, timed routine and tween of the game follows. Driven by the battle
// screen's pause and speed buttons. The chosen speed is the player's: it is kept in the
// settings ("GameSpeed") and holds in every battle, across levels and restarts. Loads and the
// screens before a battle run unpaused at normal speed; play starts at the chosen speed.
class GameTimer : public Engine::Component {
    SIEGEDROP_COMPONENT("Utils.GameTimer")

public:
    static constexpr int DefaultTimeScale = 1;
    static constexpr const char* SpeedKey = "GameSpeed";

    bool Paused() const { return paused; }
    // Only the flag: the time scale is left as it is.
    void SetPaused(bool value) { paused = value; }
    int CurrentTimeScale() const { return currentTimeScale; }

    // Time scale 0 when paused, otherwise the chosen speed.
    void SwitchPaused(bool pause);
    // Steps the chosen speed by `change`, kept within [minTimeScale, maxTimeScale], and stores
    // it. A running game takes it at once; a paused one only keeps it for when it resumes.
    void ChangeTimeScale(int change);

    void VisitFields(Engine::FieldVisitor& v) override {
        v("minTimeScale", minTimeScale, Engine::Between(-100, 100));
        v("maxTimeScale", maxTimeScale, Engine::Between(-100, 100));
    }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void SetWorldTimeScale(int scale);
    void OnStateChanged(::Core::GameState state);
    int StoredSpeed();
    void StoreSpeed();

    int minTimeScale = 1;
    int maxTimeScale = 3;
    int currentTimeScale = DefaultTimeScale;
    bool paused = false;
};

}  // namespace Utils
