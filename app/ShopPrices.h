#pragma once

#include <optional>

namespace App {

// What the shop sells now: the cheapest-unit offer, the next level of every owned unit's
// upgrade and of the equipped skill's. The cheapest of them, in money; none when everything
// is bought and at its highest level.
std::optional<int> CheapestPurchase();

}  // namespace App
