/*
 * Splits the money won into level, stars and kills, and counts the three numbers up together.
 * OnStart works out the parts and the duration, then waits for the win popup's first coin event,
 * which sets the flag that lets OnUpdate advance the line.
 */
#include "game/UI/Popups/RewardBreakdownUI.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/scene/World.h"
#include "game/Core/Player.h"
#include "game/UI/GameUI.h"
#include "game/UI/Popups/WinPopup.h"
#include "game/Utils/Util.h"

namespace UI::Popups {

SIEGEDROP_REGISTER_COMPONENT(RewardBreakdownUI);

// Each part is scaled and rounded on its own, so 25 at half way shows 13. Midway the shown numbers
// need not add up to the scaled total, but at 1 they are exact.
std::string RewardBreakdownUI::Line(const Parts& reward, float shown) {
    const auto part = [shown](int value) { return static_cast<int>(std::lround(static_cast<float>(value) * shown)); };
    return fmt::format("Level +{}   Stars +{}   Kills +{}", part(reward.level), part(reward.stars), part(reward.kills));
}

void RewardBreakdownUI::OnStart() {
    if (const auto* player = GetWorld().FindObjectOfType<::Core::Player>()) {
        // The win has paid the reward already: base and bonus, the kills, and the stars' share
        // that makes up the rest.
        parts.level = player->RewardBase() + player->RewardBonus();
        parts.kills = player->KillMoney();
        // The stars' share is what remains: 150 earned with 100 for the level and 20 for kills
        // leaves 30. It is held at zero if the other parts exceed the total.
        parts.stars = std::max(0, player->MoneyOnLevel() - parts.level - parts.kills);
    }
    if (breakdownText) breakdownText->SetText(Line(parts, 0.0f));
    // The same pace as the money counter's count-up.
    duration = std::min(Utils::Util::DURATION_CLAMP_TIME,
                        GameUI::DEFAULT_TEXT_ANIMATION_SPEED * static_cast<float>(parts.Total()));
    winPopup.Reset(GetWorld().FindObjectOfType<WinPopup>());
    if (WinPopup* popup = winPopup.Get()) popup->OnFirstCoinAnimated.Subscribe(this, [this] { counting = true; });
}

void RewardBreakdownUI::OnDestroyed() {
    if (WinPopup* popup = winPopup.Get()) popup->OnFirstCoinAnimated.UnsubscribeOwner(this);
}

void RewardBreakdownUI::OnUpdate() {
    if (!counting || !breakdownText) return;
    elapsed += GetWorld().DeltaTime();
    // A reward of zero gives a duration of zero, which jumps straight to the final line instead of
    // dividing by zero.
    const float shown = duration > 0.0f ? std::min(1.0f, elapsed / duration) : 1.0f;
    breakdownText->SetText(Line(parts, shown));
    if (shown >= 1.0f) counting = false;
}

}  // namespace UI::Popups
