/*
 * Fills the defeat screen once, in OnStart, from the enemy manager's destruction figures and the
 * fight record's summary, and leaves the restart to the retry button. Texts that are not assigned
 * are skipped.
 */
#include "game/UI/Popups/LosePopup.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "engine/scene/World.h"
#include "game/Core/EnemyManager.h"
#include "game/Core/GameManager.h"
#include "game/UI/Popups/DefeatTip.h"
#include "game/UI/Popups/FightRecord.h"

namespace UI::Popups {

SIEGEDROP_REGISTER_COMPONENT(LosePopup);

namespace {

constexpr std::array<const char*, 3> StarNames{"the first star", "the second star", "the third star"};

}  // namespace

void LosePopup::OnCreated() {
    CustomPopup::OnCreated();
    if (Engine::Button* retry = retryButton.Get()) retry->onClick.Subscribe(this, [this] { RestartLevel(); });
}

void LosePopup::OnStart() {
    const auto* enemy = GetWorld().FindObjectOfType<::Core::EnemyManager>();
    const float ratio = enemy ? enemy->DestructionRatio() : 0.0f;
    // Casting NaN or infinity to int is undefined, so such a ratio reads as 0. Rounding down means
    // 0.599 shows 59%, not 60%.
    const int percent = std::isfinite(ratio) ? static_cast<int>(std::floor(ratio * 100.0f)) : 0;
    if (destructionText) destructionText->SetText(fmt::format("Destruction {}%", percent));
    if (nextStarText && enemy) {
        // Capped at 3 to keep the name index within the array. With one star, a ratio of 0.55 and
        // a second threshold of 0.7, 15% is missing; the small subtraction stops float noise from
        // turning that into 16.
        const int next = std::min(enemy->Stars() + 1, 3);
        // Rounded up: "1% more" is never shown for a star that needs a little over 1%.
        const int missing = std::max(1, static_cast<int>(std::ceil((enemy->StarFill(next) - ratio) * 100.0f - 1e-3f)));
        nextStarText->SetText(fmt::format("{}% more for {}", missing, StarNames[static_cast<std::size_t>(next - 1)]));
    }
    if (tipText) {
        const auto* fight = GetWorld().FindObjectOfType<FightRecord>();
        tipText->SetText(fight ? DefeatTip::For(fight->Summary()) : std::string());
    }
}

void LosePopup::RestartLevel() {
    ::Core::GameManager::Instance().Restart();
}

}  // namespace UI::Popups
