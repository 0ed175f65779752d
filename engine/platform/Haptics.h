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

    void Play(Kind kind);

    int Count(Kind kind) const;
    int TotalCount() const;
    std::optional<Kind> LastKind() const { return last_; }
    void Reset();

private:
    std::array<int, KindCount> counts_{};
    std::optional<Kind> last_;
};

} // namespace Engine
