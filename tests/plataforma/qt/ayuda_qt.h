#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <cmath>
#include <functional>

namespace prueba {

// An RGB image of the given resolution, filled with `fondo`.
inline QImage Imagen(int ancho, int alto, int dpi, QColor fondo = Qt::white) {
    QImage im(ancho, alto, QImage::Format_RGB32);
    const int dpm = static_cast<int>(std::lround(dpi / 0.0254));
    im.setDotsPerMeterX(dpm);
    im.setDotsPerMeterY(dpm);
    im.fill(fondo);
    return im;
}

inline bool Es(const QImage& im, int x, int y, QColor c) {
    return im.pixelColor(x, y).rgb() == c.rgb();
}

// Dark pixels: the ink of black text, antialiased or not.
inline bool Tinta(const QImage& im, int x, int y) {
    return qGray(im.pixel(x, y)) < 128;
}

// Bounding box of the pixels that satisfy `es` inside `zona`; empty if none.
inline QRect Caja(const QRect& zona, const std::function<bool(int, int)>& es) {
    QRect caja;
    for (int y = zona.top(); y <= zona.bottom(); ++y)
        for (int x = zona.left(); x <= zona.right(); ++x)
            if (es(x, y)) caja |= QRect(x, y, 1, 1);
    return caja;
}

}  // namespace prueba
