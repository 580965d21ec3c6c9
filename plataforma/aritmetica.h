#pragma once

#include <cstdint>

namespace plat {

// 32-bit two's complement arithmetic with wrap-around, as the file formats and
// the matrix operations define it (signed overflow is undefined in C++).
constexpr std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
constexpr std::int32_t WrapMul(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
constexpr std::int32_t WrapNeg(std::int32_t a) {
    return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(a));
}
// Truncating division; INT_MIN / -1 wraps to INT_MIN and a zero divisor gives 0
// (callers that must tell a zero divisor apart test it first).
constexpr std::int32_t WrapDiv(std::int32_t a, std::int32_t b) {
    if (b == 0) return 0;
    if (b == -1) return WrapNeg(a);
    return a / b;
}

}  // namespace plat
