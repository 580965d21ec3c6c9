// Line charts of matrix columns.

#include <algorithm>
#include <climits>
#include <cstdint>

#include "grafo/matriz.h"

namespace {

int Satura(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

}  // namespace

// Rows desde..hasta of the column from r.left to r.right, the smallest value
// at r.bottom. The steps are integer divisions, computed in 64 bits (a span of
// values or of the rectangle may not fit an int); a column of equal values
// lies flat on r.bottom.
void TMatrizInt::Dibuja(plat::Canvas* canvas, const plat::Rect& r, int desde, int hasta,
                        int columna) const {
    if (!canvas || desde >= hasta || desde < 0 || hasta >= dimX || columna < 0 || columna >= dimY)
        return;
    std::int64_t max = -2147483647;
    std::int64_t min = 2147483647;
    for (int i = desde; i <= hasta; ++i) {
        std::int64_t v = (*this)(i, columna);
        max = std::max(max, v);
        min = std::min(min, v);
    }
    const std::int64_t dx =
        (static_cast<std::int64_t>(r.right) - r.left) / (static_cast<std::int64_t>(hasta) - desde);
    const std::int64_t dy =
        max == min ? 0 : (static_cast<std::int64_t>(r.bottom) - r.top) / (max - min);
    auto y = [&](int i) { return Satura(r.bottom - ((*this)(i, columna) - min) * dy); };
    std::int64_t x = r.left;
    canvas->MoveTo(plat::Point(r.left, y(desde)));
    for (int i = desde + 1; i <= hasta; ++i) {
        x += dx;
        canvas->LineTo(plat::Point(Satura(x), y(i)));
    }
}

void TMatrizInt::Dibuja(plat::Canvas* canvas, const plat::Rect& r) const {
    for (int col = 0; col < dimY; ++col) Dibuja(canvas, r, 0, dimX - 1, col);
}
