/*
 * Computes the sizes that the standard .NET collections would have reached after adding a number
 * of entries one by one. Both functions replay the growth steps, because the result depends on the
 * path taken and is not simply the smallest size that fits.
 */
#include "engine/io/CollectionSizes.h"

#include "engine/io/NrbfError.h"

#include <algorithm>
#include <array>

namespace Engine::Nrbf {

namespace {

// The standard hashing helpers' table of bucket counts.
constexpr std::array<std::int64_t, 72> kPrimes{
    3,      7,       11,      17,      23,      29,      37,      47,      59,      71,      89,      107,
    131,    163,     197,     239,     293,     353,     431,     521,     631,     761,     919,     1103,
    1327,   1597,    1931,    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
    12143,  14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,   62851,   75431,   90523,
    108631, 130363,  156437,  187751,  225307,  270371,  324449,  389357,  467237,  560689,  672827,  807403,
    968897, 1162687, 1395263, 1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

bool isPrime(std::int64_t n) {
    if (n % 2 == 0) return n == 2;
    for (std::int64_t d = 3; d * d <= n; d += 2)
        if (n % d == 0) return false;
    return true;
}

// The smallest bucket count of at least `least`, as the standard helpers choose it.
std::int64_t primeAtLeast(std::int64_t least) {
    auto found = std::lower_bound(kPrimes.begin(), kPrimes.end(), least);
    if (found != kPrimes.end()) return *found;
    // Past the table, odd numbers are tried in turn. A prime one above a multiple of 101 is
    // skipped, as the standard helpers do.
    for (std::int64_t n = least | 1; n < INT32_MAX; n += 2)
        if (isPrime(n) && (n - 1) % 101 != 0) return n;
    return least;
}

}  // namespace

std::int32_t dictionaryHashSize(std::size_t count) {
    if (count == 0) return 0;
    // With this cap the doubled bucket count below stays under INT32_MAX, so the final cast loses
    // nothing.
    if (count > static_cast<std::size_t>(INT32_MAX / 2)) throw NrbfError("dictionary too large to save");
    // For 10 entries: 3 doubles to 6 and becomes 7, which doubles to 14 and becomes 17.
    std::int64_t buckets = primeAtLeast(0);
    while (buckets < static_cast<std::int64_t>(count)) buckets = primeAtLeast(buckets * 2);
    return static_cast<std::int32_t>(buckets);
}

std::size_t listCapacity(std::size_t count) {
    if (count == 0) return 0;
    std::size_t capacity = 4;
    while (capacity < count) capacity *= 2;
    return capacity;
}

}  // namespace Engine::Nrbf
