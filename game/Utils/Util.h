#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "game/Utils/Extensions/CollectionExtensions.h"

namespace Engine {
class Component;
}

namespace Utils {

enum class RuntimePlatform { Android };

// Shows a text; a UI label's setter plugs in here.
using TextTarget = std::function<void(const std::string&)>;

// Shared helpers of the game code.
class Util {
public:
    // White with alpha 0: multiplying a colour by it keeps the colour and hides it.
    static constexpr glm::vec4 WhiteTransparent{1.0f, 1.0f, 1.0f, 0.0f};
    static constexpr float FloatComparisonTolerance = 0.01f;
    static constexpr float PreciseFloatComparisonTolerance = 0.00001f;
    // The longest count-up of AnimateText, in seconds.
    static constexpr float DURATION_CLAMP_TIME = 2.5f;
    // The game is built for touch screens only.
    static constexpr bool IsTouchInterface = true;
    static constexpr RuntimePlatform Platform = RuntimePlatform::Android;

    // Runs the action once after `delay` seconds of game time, as a routine of `owner`: never
    // inside this call (a delay of 0 waits for a later frame), and never if the owner is
    // destroyed or deactivated first.
    static Engine::RoutineHandle InvokeU(Engine::Component& owner, std::function<void()> action, float delay);

    // The scene file's name without folders and extension; none (and an error in the log)
    // for an index outside the scene list.
    static std::optional<std::string> SceneNameFromIndex(int buildIndex);

    // Counts the shown number from startValue to endValue: |end - start| * speed seconds, at
    // most DURATION_CLAMP_TIME. Shows startValue at once. Link the tween to the label's object
    // (SetLink) so that it ends with it; stop a running count-up before starting the next.
    static Engine::Tween AnimateText(const TextTarget& text, int startValue, int endValue, float speed);

    static bool IsEqual(float a, float b);
    static bool IsEqualPrecise(float a, float b);

    // A point a little inside `radius` around `centre`, on the side facing `current`, at the
    // height of `current`. For current on the centre there is no such side: current is kept.
    static glm::vec3 ClosestPointOnSphere(const glm::vec3& current, const glm::vec3& centre, float radius);

    // An element picked uniformly at random with the world's random source; the collection
    // must not be empty.
    template <class Collection>
    static auto& GetRandom(Collection& items) {
        return Extensions::CollectionExtensions::GetRandom(items);
    }

    // Nearest integer, halves to the even neighbour (the game's rounding of values).
    static int RoundToInt(double value);

    // A random reachable point near `centre`: up to iterationCount times, a random point
    // within `range` of the centre is snapped onto the navigation mesh within `range`; the
    // first success is `result`. After as many failures `result` is zero and the answer false.
    static bool RandomPointOnNavigationMesh(const glm::vec3& centre, float range, glm::vec3& result,
                                            int iterationCount);
};

}  // namespace Utils
