/*
 * Asks the conditions in the order added, up to the first one reached.
 */
#include "app/StopConditions.h"

#include <algorithm>

namespace App {

bool StopConditions::Reached() const {
    return std::any_of(conditions_.begin(), conditions_.end(), [](const auto& c) { return c->Reached(); });
}

}  // namespace App
