#pragma once

#include <functional>

namespace Engine {

struct ColliderRecord;

// Decides whether a query or the trigger pass considers a collider.
using ColliderFilter = std::function<bool(const ColliderRecord&)>;

}  // namespace Engine
