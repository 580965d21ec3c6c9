/*
 * Packs colours into 32-bit values and holds points, sizes and rectangles as plain integers that
 * compare member by member and work in constant expressions. Ranges are not checked, and a
 * rectangle keeps its sides in the order given until Normalize is called.
 */
#pragma once

#include <cstdint>

namespace plat {

// 0x00BBGGRR, as the files store it.
using ColorRef = std::uint32_t;

// Red goes in the lowest byte: Rgb(255, 128, 0) is 0x000080FF. RedOf, GreenOf and BlueOf undo this
// and ignore the top byte.
constexpr ColorRef Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<ColorRef>(r) | (static_cast<ColorRef>(g) << 8) |
           (static_cast<ColorRef>(b) << 16);
}
constexpr std::uint8_t RedOf(ColorRef c) {
    return c & 0xFF;
}
constexpr std::uint8_t GreenOf(ColorRef c) {
    return (c >> 8) & 0xFF;
}
constexpr std::uint8_t BlueOf(ColorRef c) {
    return (c >> 16) & 0xFF;
}

struct Point {
    int x = 0;
    int y = 0;
    constexpr Point() = default;
    constexpr Point(int px, int py) : x(px), y(py) {}
    friend constexpr bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int cx = 0;
    int cy = 0;
    constexpr Size() = default;
    constexpr Size(int w, int h) : cx(w), cy(h) {}
    friend constexpr bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    constexpr Rect() = default;
    constexpr Rect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    // Negative while the sides are swapped: left 10 and right 4 give -6.
    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    // Swaps the sides so that left <= right and top <= bottom.
    constexpr void Normalize() {
        if (left > right) {
            int t = left;
            left = right;
            right = t;
        }
        if (top > bottom) {
            int t = top;
            top = bottom;
            bottom = t;
        }
    }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace plat
