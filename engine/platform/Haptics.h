#pragma once

#include <array>
#include <optional>

namespace Engine {

// Haptic feedback. A desktop has no motor to drive, so each tap is recorded instead:
// a count per kind and the last kind played, which tests read.
class Haptics {
public:
    enum class Kind { Light, Medium, Heavy, Success, Failure };
    static constexpr int KindCount = 5;

    // Does nothing while switched off (the player's vibration setting).
    void Play(Kind kind);
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Enabled() const { return enabled_; }

    int Count(Kind kind) const;
    int TotalCount() const;
    std::optional<Kind> LastKind() const { return last_; }
    void Reset();

private:
    std::array<int, KindCount> counts_{};
    std::optional<Kind> last_;
    bool enabled_ = true;
};

}  // namespace Engine
