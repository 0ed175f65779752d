#pragma once

#include "engine/scene/Fields.h"

namespace UI::ShopUI {

// Where a unit card lies in the shop.
enum class CardPosition { Collection = 0, BattleDeck = 1 };

}  // namespace UI::ShopUI

SIEGEDROP_ENUM_NAMES(UI::ShopUI::CardPosition, "Collection", "BattleDeck");
