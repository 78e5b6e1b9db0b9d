// Integer arithmetic that stops at the ends of int's range instead of overflowing (undefined behaviour).
#pragma once

#include <cstdint>
#include <limits>

namespace engine {

// a + b, or the nearest end of int's range when the sum does not fit.
constexpr int SaturatingAdd(int a, int b) noexcept {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

// a - b, or the nearest end of int's range when the difference does not fit.
constexpr int SaturatingSub(int a, int b) noexcept {
    int difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

// A 64-bit value brought into int's range.
constexpr int SaturatingToInt(std::int64_t value) noexcept {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

} // namespace engine
