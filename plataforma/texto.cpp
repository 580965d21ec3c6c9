/*
 * Turns numbers into text with std::to_chars and reads fields back out of text under a scanf-style
 * format. Scan walks the format and an Input cursor side by side and hands each conversion to a
 * helper such as ScanInt or ScanFloat. The helpers share one contract: on success they store the
 * value and advance the cursor past what they used, on failure they touch neither, so Scan can
 * stop and report the fields stored so far.
 */
#include "texto.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <limits>

namespace plat {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

class Input {
  public:
    explicit Input(std::string_view s) : s_(s) {}
    void SkipSpace() {
        while (pos_ < s_.size() && IsSpace(s_[pos_])) ++pos_;
    }
    bool AtEnd() const { return pos_ >= s_.size(); }
    // Has no bounds check, so AtEnd must be false before the call.
    char Peek() const { return s_[pos_]; }
    std::string_view Rest() const { return s_.substr(pos_); }
    void Advance(std::size_t n) { pos_ += n; }

  private:
    std::string_view s_;
    std::size_t pos_ = 0;
};

// Length of the decimal integer at the start of `s` ([+-]digits), 0 if none.
std::size_t IntLength(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    // Digits are counted from after the sign: a lone "-" gives 0, while "-12x" gives 3.
    std::size_t digits = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    return i > digits ? i : 0;
}

bool ScanInt(Input& in, std::int32_t* out) {
    std::string_view r = in.Rest();
    std::size_t len = IntLength(r);
    if (len == 0) return false;
    std::string_view text = r.substr(0, len);
    bool negative = text[0] == '-';
    if (text[0] == '+' || text[0] == '-') text.remove_prefix(1);
    std::int64_t value = 0;
    for (char c : text) {
        value = value * 10 + (c - '0');
        // The limit is one past the int32 maximum so that the digits of "-2147483648" get through.
        // Stopping here also keeps a long run of digits from overflowing the 64-bit value.
        if (value > static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1)
            return false;
    }
    if (negative) value = -value;
    // Rejects 2147483648 without a minus sign, which passes the loop but does not fit.
    if (value > std::numeric_limits<std::int32_t>::max() ||
        value < std::numeric_limits<std::int32_t>::min())
        return false;
    *out = static_cast<std::int32_t>(value);
    in.Advance(len);
    return true;
}

bool ScanFloat(Input& in, float* out) {
    std::string_view r = in.Rest();
    std::size_t sign = 0;
    bool negative = false;
    if (!r.empty() && (r[0] == '+' || r[0] == '-')) {
        negative = r[0] == '-';
        sign = 1;
    }
    std::string_view body = r.substr(sign);
    // from_chars accepts a minus sign itself, so without this check "--5" would be read as 5.
    if (body.empty() || body[0] == '+' || body[0] == '-') return false;
    float v = 0;
    auto res =
        std::from_chars(body.data(), body.data() + body.size(), v, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // sscanf gives infinity or zero for values beyond the float range; keep its sign.
        std::size_t used = static_cast<std::size_t>(res.ptr - body.data());
        // from_chars leaves v unchanged when out of range but still points past the number, so the
        // same characters are converted again. The std::string supplies the terminator strtod
        // needs and a string_view lacks.
        double d = std::strtod(std::string(body.substr(0, used)).c_str(), nullptr);
        v = static_cast<float>(d);
    } else if (res.ec != std::errc()) {
        return false;
    }
    *out = negative ? -v : v;
    in.Advance(sign + static_cast<std::size_t>(res.ptr - body.data()));
    return true;
}

bool ScanHex(Input& in, std::uint32_t* out) {
    std::string_view r = in.Rest();
    std::size_t i = 0;
    // The prefix is skipped only when a hex digit follows. "0xg" therefore reads as 0 and leaves
    // the cursor on the x.
    if (r.size() >= 3 && r[0] == '0' && (r[1] == 'x' || r[1] == 'X') && IsHexDigit(r[2])) i = 2;
    std::size_t first = i;
    std::uint64_t value = 0;
    while (i < r.size() && IsHexDigit(r[i])) {
        char c = r[i];
        // Setting bit 0x20 folds upper case into lower: 'B' becomes 'b', which gives 11.
        int d = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
        value = value * 16 + static_cast<std::uint64_t>(d);
        // Checked after each digit, so the 64-bit value cannot overflow; a number too large fails
        // the whole field.
        if (value > 0xFFFFFFFFu) return false;
        ++i;
    }
    if (i == first) return false;
    *out = static_cast<std::uint32_t>(value);
    in.Advance(i);
    return true;
}

bool ScanWord(Input& in, std::string* out) {
    std::string_view r = in.Rest();
    std::size_t i = 0;
    while (i < r.size() && !IsSpace(r[i])) ++i;
    if (i == 0) return false;
    out->assign(r.substr(0, i));
    in.Advance(i);
    return true;
}

}  // namespace

std::string FormatInt(std::int64_t v) {
    std::array<char, 24> buf{};
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    return std::string(buf.data(), res.ptr);
}

std::string FormatFixed(double v, int digits) {
    std::array<char, 512> buf{};
    auto res =
        std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, digits);
    // to_chars reports an error when the text does not fit the buffer, which takes a very large
    // digits count.
    if (res.ec != std::errc()) return "0";
    return std::string(buf.data(), res.ptr);
}

std::string FormatHex(std::uint32_t v) {
    std::array<char, 12> buf{};
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v, 16);
    return std::string(buf.data(), res.ptr);
}

// Targets are used in order, one per conversion. With the format "%d %f", the input "3 4.5"
// returns 2, "3" returns 1 and an empty input returns -1.
int Scan(std::string_view input, std::string_view format,
         std::initializer_list<ScanTarget> targets) {
    Input in(input);
    auto target = targets.begin();
    int stored = 0;
    std::size_t f = 0;
    while (f < format.size()) {
        char fc = format[f];
        if (IsSpace(fc)) {
            in.SkipSpace();
            ++f;
            continue;
        }
        if (fc != '%') {
            if (in.AtEnd()) return stored == 0 ? -1 : stored;
            // A literal skips no whitespace of its own: "1 ,2" under "%d,%d" stops here with one
            // field stored.
            if (in.Peek() != fc) return stored;
            in.Advance(1);
            ++f;
            continue;
        }
        // A conversion: %d, %f, %s, %x or %lx.
        ++f;
        if (f < format.size() && format[f] == 'l') ++f;
        if (f >= format.size()) break;
        char conv = format[f++];
        in.SkipSpace();
        if (in.AtEnd()) return stored == 0 ? -1 : stored;
        if (target == targets.end()) return stored;
        bool ok = false;
        switch (conv) {
            case 'd':
                // get_if gives null when the target holds another pointer type; ok then stays
                // false and the scan ends without writing.
                if (auto p = std::get_if<std::int32_t*>(&*target)) ok = ScanInt(in, *p);
                break;
            case 'f':
                if (auto p = std::get_if<float*>(&*target)) ok = ScanFloat(in, *p);
                break;
            case 's':
                if (auto p = std::get_if<std::string*>(&*target)) ok = ScanWord(in, *p);
                break;
            case 'x':
                if (auto p = std::get_if<std::uint32_t*>(&*target)) ok = ScanHex(in, *p);
                break;
            default:
                break;
        }
        if (!ok) return stored;
        ++stored;
        ++target;
    }
    return stored;
}

std::string Replace(std::string s, char from, char to) {
    for (char& c : s)
        if (c == from) c = to;
    return s;
}

}  // namespace plat
