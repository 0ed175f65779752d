#pragma once

#include <chrono>
#include <cstddef>

namespace Engine {

// Adds up the time the world spends on its own bookkeeping: walking its lists of components
// to update (without the hooks they call) and answering look-ups by type, tag and name. The
// benchmarks hand one to a world to report that share of the frame.
class BookkeepingClock {
public:
    using Clock = std::chrono::steady_clock;

    BookkeepingClock();

    void Add(Clock::duration spent) { spent_ += spent; }
    // A walk of `total` that spent `inHooks` in `hooks` hooks; between two hooks it also read
    // the clock once, which is the measurement's cost and not the walk's.
    void AddWalk(Clock::duration total, Clock::duration inHooks, std::size_t hooks);
    double Seconds() const { return std::chrono::duration<double>(spent_).count(); }
    void Reset() { spent_ = {}; }

    // Times one look-up into `clock`, when there is one.
    class Scope {
    public:
        explicit Scope(BookkeepingClock* clock) : clock_(clock) {
            if (clock_) start_ = Clock::now();
        }
        ~Scope() {
            if (clock_) clock_->Add(Clock::now() - start_);
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        BookkeepingClock* clock_;
        Clock::time_point start_;
    };

private:
    Clock::duration spent_{};
    Clock::duration readCost_{};  // of one Clock::now()
};

}  // namespace Engine
