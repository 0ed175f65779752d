/*
 * Small helpers without state of their own, which the game code calls for delayed actions,
 * counting labels, float comparison, rounding and random points on the ground. The scene name
 * lookup and the random point work on World::Current(), while a delayed action runs as a routine
 * of the component passed in.
 */
#include "game/Utils/Util.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/navigation/NavigationService.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"

namespace Utils {

namespace {

// The action is taken by value, so it lives in the coroutine's frame; a reference would dangle
// once InvokeU has returned.
Engine::Routine InvokeAfter(std::function<void()> action, float delay) {
    co_await Engine::WaitForSeconds(delay);
    action();
}

}  // namespace

Engine::RoutineHandle Util::InvokeU(Engine::Component& owner, std::function<void()> action, float delay) {
    return owner.StartRoutine(InvokeAfter(std::move(action), delay));
}

std::optional<std::string> Util::SceneNameFromIndex(int buildIndex) {
    auto name = Engine::World::Current().Scenes().SceneNameAt(buildIndex);
    if (!name) Engine::Log::Error("Incorrect buildIndex {}!", buildIndex);
    return name;
}

Engine::Tween Util::AnimateText(const TextTarget& text, int startValue, int endValue, float speed) {
    text(std::to_string(startValue));
    // Doubles keep the difference of two far-apart ints from overflowing.
    const double change = std::abs(static_cast<double>(endValue) - static_cast<double>(startValue));
    // From 0 to 100 at speed 0.01 takes 1 second; 0 to 1000 would take 10 and is cut to 2.5.
    const float duration = std::clamp(static_cast<float>(change * speed), 0.0f, DURATION_CLAMP_TIME);
    return Engine::Tweens::DoFloat(static_cast<float>(startValue), static_cast<float>(endValue), duration,
                                   [text](float value) { text(std::to_string(static_cast<long long>(value))); });
}

bool Util::IsEqual(float a, float b) {
    return std::abs(a - b) < FloatComparisonTolerance;
}

bool Util::IsEqualPrecise(float a, float b) {
    return std::abs(a - b) < PreciseFloatComparisonTolerance;
}

glm::vec3 Util::ClosestPointOnSphere(const glm::vec3& current, const glm::vec3& centre, float radius) {
    const glm::vec3 d = current - centre;
    const float length = glm::length(d);
    if (length <= 0.0f) return current;
    const float r = radius * 0.98f;
    // The length includes the height difference, but only x and z are scaled.
    return {centre.x + r * d.x / length, current.y, centre.z + r * d.z / length};
}

int Util::RoundToInt(double value) {
    // std::nearbyint follows the current rounding mode; the game always rounds halves to even.
    const double floor = std::floor(value);
    const double fraction = value - floor;
    double result = floor;
    // 2.5 has the even floor 2 and stays 2; 3.5 becomes 4, and -2.5, with floor -3, becomes -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0)) result += 1.0;
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    // Clamping lets NaN through, and converting it to int is undefined. Infinities end at the int
    // limits.
    if (std::isnan(result)) return 0;
    return static_cast<int>(std::clamp(result, lowest, highest));
}

bool Util::RandomPointOnNavigationMesh(const glm::vec3& centre, float range, glm::vec3& result, int iterationCount) {
    Engine::World& world = Engine::World::Current();
    const Engine::NavigationSurface& mesh = Engine::NavigationService::Of(world).Surface();
    for (int i = 0; i < iterationCount; ++i) {
        const glm::vec3 candidate = centre + world.GetRandom().InsideUnitSphere() * range;
        if (const auto onMesh = mesh.NearestPoint(candidate, range)) {
            result = *onMesh;
            return true;
        }
    }
    result = glm::vec3{0.0f};
    return false;
}

}  // namespace Utils
