/*
 * Counts taps per kind and remembers the last, but only while switched on; a kind is checked
 * against the enum's range before it indexes the counts, so a number outside it is dropped with a
 * warning or reads as zero.
 */
#include "engine/platform/Haptics.h"

#include <numeric>

#include "engine/platform/Log.h"

namespace Engine {

namespace {

bool IsKnown(Haptics::Kind kind) {
    int index = static_cast<int>(kind);
    return index >= 0 && index < Haptics::KindCount;
}

}  // namespace

void Haptics::Play(Kind kind) {
    if (!enabled_) return;
    if (!IsKnown(kind)) {
        Log::Warning("haptics: unknown kind {} ignored", static_cast<int>(kind));
        return;
    }
    ++counts_[static_cast<int>(kind)];
    last_ = kind;
}

int Haptics::Count(Kind kind) const {
    return IsKnown(kind) ? counts_[static_cast<int>(kind)] : 0;
}

int Haptics::TotalCount() const {
    return std::accumulate(counts_.begin(), counts_.end(), 0);
}

void Haptics::Reset() {
    counts_.fill(0);
    last_.reset();
}

}  // namespace Engine
