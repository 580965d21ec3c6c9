#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "plataforma/geometria.h"

// The bytes the editor puts on the clipboard besides its own format.
namespace portapapeles {

// MIME type under which the editor's own format travels between programs;
// the data are the bytes of the binary graph form, without header or colours.
inline constexpr const char* kMime = "application/x-vebrin-grafo";

// A 24-bit device-independent bitmap of w x h pixels: a 40-byte header
// (2048 pixels per metre), then the rows bottom-up, each pixel blue, green,
// red, each row padded with (w mod 4) zero bytes. `pixel(x, y)` gives the
// colour with y counted from the top. Empty for a size that is not positive.
std::vector<std::uint8_t> BloqueDIB(int w, int h,
                                    const std::function<plat::ColorRef(int x, int y)>& pixel);

// A ".bmp" file of a DIB block: the 14-byte file header, then the block.
std::vector<std::uint8_t> FicheroBMP(const std::vector<std::uint8_t>& dib);

}  // namespace portapapeles
