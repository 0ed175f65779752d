#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/UI/IBackKeyHandler.h"
#include "game/UI/Popups/CustomPopup.h"

namespace Core {
class UnitSpawner;
class EnemyManager;
}  // namespace Core

namespace UI::Popups {

// The battle screen: the money, the spawn energy as a number and a bar, a glow when no unit
// can be paid, the destruction bar and the stars earned. It only shows; its one button
// leaves the level.
class GamePopup : public CustomPopup, public IBackKeyHandler {
    SIEGEDROP_COMPONENT("UI.Popups.GamePopup")

public:
    // Reloads the level.
    void BackToMenu();
    // The leave button: asks first, with the battle paused meanwhile.
    void AskBackToMenu();
    // Back pauses the battle, as the pause button does.
    void OnBackKey() override;

    void VisitFields(Engine::FieldVisitor& v) override {
        v("currencyText", currencyText);
        v("energyText", energyText);
        v("energyFillBar", energyFillBar);
        v("noEnergyGlow", noEnergyGlow);
        v("noEnergyTextColor", noEnergyTextColor);
        v("hasEnergyTextColor", hasEnergyTextColor);
        v("destructionFillBar", destructionFillBar);
        v("stars", stars);
        v("oneStarMarks", oneStarMarks);
        v("twoStarsMarks", twoStarsMarks);
        v("backButton", backButton);
        v("levelText", levelText);
    }

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroyed() override;

    // The displays the first tutorial's battle screen shares.
    void ShowBattleDisplays();
    void UpdateStars();

private:
    void UpdateSpawnEnergyUI(float currentEnergy, float startingEnergy);
    void ChangeGlowState();
    void UpdateCurrentDestructionUI(float newCapacity);
    void PlaceStarMarks(const ::Core::EnemyManager& enemies);

    Engine::Ref<Engine::Text> currencyText;
    Engine::Ref<Engine::Text> levelText;  // "LEVEL 5", beside the destruction bar
    Engine::Ref<Engine::Text> energyText;
    Engine::Ref<Engine::Image> energyFillBar;
    Engine::Ref<Engine::Image> noEnergyGlow;
    glm::vec4 noEnergyTextColor{0.95f, 0.3f, 0.25f, 1.0f};
    glm::vec4 hasEnergyTextColor{1.0f};
    Engine::Ref<Engine::Image> destructionFillBar;
    std::vector<Engine::Ref<Engine::Image>> stars;
    // What stands at the one- and two-star thresholds along the destruction bar (a mark, a
    // star's slot): placed at the level's own thresholds, which differ from level to level.
    std::vector<Engine::Ref<Engine::RectTransform>> oneStarMarks;
    std::vector<Engine::Ref<Engine::RectTransform>> twoStarsMarks;
    Engine::Ref<Engine::Button> backButton;
    Engine::Ref<::Core::UnitSpawner> unitSpawner;
    Engine::Ref<::Core::EnemyManager> enemyManager;
};

}  // namespace UI::Popups
