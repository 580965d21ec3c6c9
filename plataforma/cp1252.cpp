/*
 * Converts text between Windows-1252 and UTF-8 in both directions. Bytes 0x80..0x9F are where the
 * code page departs from the Unicode value of the byte, so one 32-entry table serves both ways:
 * decoding indexes it and encoding searches it. Decoding accepts whatever bytes it gets, while
 * encoding gives up at the first malformed sequence or unmappable character and returns nothing
 * rather than partial text.
 */
#include "cp1252.h"

#include <array>
#include <cstdint>

namespace plat {
namespace {

// Characters of bytes 0x80..0x9F; the undefined ones keep their own value.
constexpr std::array<char32_t, 32> kAltos = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t CharOf(unsigned char b) {
    if (b >= 0x80 && b <= 0x9F) return kAltos[b - 0x80];
    return b;
}

// Three bytes are the longest form needed, since the largest character in kAltos is 0x2122. For
// example, 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::optional<unsigned char> ByteOf(char32_t c) {
    // 0x80..0x9F is left to the table: 0x81 is found there as itself, but 0x80 is not, because
    // byte 0x80 already means 0x20AC.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    for (std::size_t i = 0; i < kAltos.size(); ++i)
        if (kAltos[i] == c) return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

}  // namespace

std::string Cp1252ToUtf8(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        auto b = static_cast<unsigned char>(ch);
        if (b < 0x80)
            out.push_back(ch);
        else
            AppendUtf8(out, CharOf(b));
    }
    return out;
}

std::optional<std::string> Utf8ToCp1252(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    std::size_t i = 0;
    while (i < n) {
        unsigned char b = p[i];
        char32_t c;
        std::size_t len;
        if (b < 0x80) {
            out.push_back(static_cast<char>(b));
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F;
            len = 2;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F;
            len = 3;
        } else if ((b & 0xF8) == 0xF0) {
            c = b & 0x07;
            len = 4;
        } else {
            // A stray continuation byte (10xxxxxx) or a byte from 0xF8 up cannot start a sequence.
            return std::nullopt;
        }
        // Checked before the continuation bytes are read, so a sequence cut off by the end of the
        // text is refused without reading past it.
        if (i + len > n) return std::nullopt;
        for (std::size_t k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return std::nullopt;
            c = (c << 6) | (p[i + k] & 0x3F);
        }
        // Overlong forms are not valid UTF-8.
        if ((len == 2 && c < 0x80) || (len == 3 && c < 0x800) || (len == 4 && c < 0x10000))
            return std::nullopt;
        auto byte = ByteOf(c);
        if (!byte) return std::nullopt;
        out.push_back(static_cast<char>(*byte));
        i += len;
    }
    return out;
}

}  // namespace plat
