#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace Utils {

// An on-screen frame-rate readout for tuning levels: the average since the app started and
// the rate of the current frame, each refreshed on its own period and coloured by how good
// it is. It counts real time, so pausing or speeding up the game does not change the figures.
class AverageFpsDisplay : public Engine::Component {
    SIEGEDROP_COMPONENT("Utils.AverageFpsDisplay")

public:
    // Below lowFpsValue: low; below averageFpsValue: average; otherwise good.
    glm::vec4 ColorFor(float fps) const;
    // "Avg: 42.5" / "Cur: 60.0".
    static std::string AverageLabel(float fps);
    static std::string CurrentLabel(float fps);

    void VisitFields(Engine::FieldVisitor& v) override {
        v("averageFpsText", averageFpsText);
        v("currentFpsText", currentFpsText);
        v("levelName", levelName);
        v("timeBeforeUpdateAverage", timeBeforeUpdateAverage, Engine::Seconds);
        v("timeBeforeUpdateCurrent", timeBeforeUpdateCurrent, Engine::Seconds);
        v("goodFpsColor", goodFpsColor);
        v("averageFpsColor", averageFpsColor);
        v("averageFpsValue", averageFpsValue, Engine::Between(0, 1000));
        v("lowFpsColor", lowFpsColor);
        v("lowFpsValue", lowFpsValue, Engine::Between(0, 1000));
    }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void ShowAverage();
    void ShowCurrent();
    void Show(Engine::Text* label, const std::string& text, float fps) const;

    Engine::Ref<Engine::Text> averageFpsText;
    Engine::Ref<Engine::Text> currentFpsText;
    Engine::Ref<Engine::Text> levelName;
    float timeBeforeUpdateAverage = 1.0f;
    float timeBeforeUpdateCurrent = 0.25f;
    glm::vec4 goodFpsColor{0.0f, 1.0f, 0.0f, 1.0f};
    glm::vec4 averageFpsColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    float averageFpsValue = 20.0f;
    glm::vec4 lowFpsColor{1.0f, 0.0f, 0.0f, 1.0f};
    float lowFpsValue = 10.0f;
    float currentTimeToUpdateAverage = 0.0f;
    float currentTimeToUpdateCurrent = 0.0f;
};

}  // namespace Utils
