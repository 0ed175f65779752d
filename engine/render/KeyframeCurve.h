/*
 * Interpolates between timed keys, sorted once on construction because Evaluate() finds its place
 * by binary search.
 */
#pragma once

#include <algorithm>
#include <glm/glm.hpp>
#include <vector>

namespace Engine {

// A value over normalised time 0..1, linear between keys and flat outside them. Used for a
// particle's size and colour over its life.
template <typename T>
class KeyframeCurve {
public:
    struct Key {
        float time;
        T value;
    };

    KeyframeCurve() = default;
    KeyframeCurve(std::initializer_list<Key> keys) : keys_(keys) { SortKeys(); }
    explicit KeyframeCurve(std::vector<Key> keys) : keys_(std::move(keys)) { SortKeys(); }

    const std::vector<Key>& Keys() const { return keys_; }

    T Evaluate(float t) const {
        // No keys means a factor of 1, which is opaque white for a colour.
        if (keys_.empty()) return T(1);
        if (t <= keys_.front().time) return keys_.front().value;
        if (t >= keys_.back().time) return keys_.back().value;
        // The returns above leave t strictly between the first and last key, so both neighbours
        // exist. With keys 0 -> 2 and 0.5 -> 4, t = 0.25 gives f = 0.5 and the value 3.
        auto next = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Key& k) { return v < k.time; });
        auto previous = next - 1;
        const float span = next->time - previous->time;
        const float f = span > 0.0f ? (t - previous->time) / span : 1.0f;
        return glm::mix(previous->value, next->value, f);
    }

private:
    // Stable, so keys with equal times keep their given order and form a step from the first value
    // to the last.
    void SortKeys() {
        std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    }
    std::vector<Key> keys_;
};

using FloatCurve = KeyframeCurve<float>;
using ColorGradient = KeyframeCurve<glm::vec4>;

}  // namespace Engine
