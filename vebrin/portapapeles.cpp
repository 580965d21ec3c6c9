/*
 * Builds the little-endian bytes of a 24-bit bitmap in memory: the block comes first, and the file
 * form copies it unchanged behind a file header.
 */
#include "vebrin/portapapeles.h"

#include <algorithm>

namespace portapapeles {

namespace {

void Pon32(std::vector<std::uint8_t>& b, std::size_t en, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) b[en + k] = static_cast<std::uint8_t>(v >> (8 * k));
}

void Pon16(std::vector<std::uint8_t>& b, std::size_t en, std::uint16_t v) {
    b[en] = static_cast<std::uint8_t>(v);
    b[en + 1] = static_cast<std::uint8_t>(v >> 8);
}

}  // namespace

std::vector<std::uint8_t> BloqueDIB(int w, int h,
                                    const std::function<plat::ColorRef(int x, int y)>& pixel) {
    if (w <= 0 || h <= 0) return {};
    // The sum is a multiple of four because 3w + w is 4w: for w = 5, 15 + 1 = 16 bytes.
    const std::size_t fila = 3 * static_cast<std::size_t>(w) + static_cast<std::size_t>(w % 4);
    std::vector<std::uint8_t> b(40 + fila * static_cast<std::size_t>(h), 0);
    Pon32(b, 0, 40);
    Pon32(b, 4, static_cast<std::uint32_t>(w));
    Pon32(b, 8, static_cast<std::uint32_t>(h));
    Pon16(b, 12, 1);
    Pon16(b, 14, 24);
    Pon32(b, 24, 2048);
    Pon32(b, 28, 2048);
    for (int y = 0; y < h; ++y) {
        // The top row is stored last: with h = 3, y = 0 starts at 40 + 2 * fila. Padding keeps the
        // zeros of the constructor.
        std::size_t en = 40 + fila * static_cast<std::size_t>(h - 1 - y);
        for (int x = 0; x < w; ++x) {
            const plat::ColorRef c = pixel(x, y);
            b[en++] = plat::BlueOf(c);
            b[en++] = plat::GreenOf(c);
            b[en++] = plat::RedOf(c);
        }
    }
    return b;
}

std::vector<std::uint8_t> FicheroBMP(const std::vector<std::uint8_t>& dib) {
    std::vector<std::uint8_t> f(14 + dib.size(), 0);
    f[0] = 'B';
    f[1] = 'M';
    Pon32(f, 2, static_cast<std::uint32_t>(f.size()));
    // Pixels start at byte 54, right after both headers, as this format has no palette.
    Pon32(f, 10, 14 + 40);
    std::copy(dib.begin(), dib.end(), f.begin() + 14);
    return f;
}

}  // namespace portapapeles
