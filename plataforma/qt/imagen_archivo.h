#pragma once

#include <functional>
#include <string>

#include "plataforma/canvas.h"
#include "plataforma/geometria.h"

namespace plat {

// Largest picture drawn to a file, in pixels at 96 dpi.
inline constexpr int kLadoMaximoImagen = 20000;
inline constexpr long long kPixelesMaximosImagen = 100'000'000;  // 400 MB at 32 bits

// Draws a picture into the file `ruta`, in the format its extension names
// (case-insensitive): ".png" (96 dpi, white background), ".svg" or ".pdf"
// (one page of the picture's size). Both vector forms use 96 dpi too and a
// white background, so the three look alike.
//
// `tamano` is the picture's width and height in 0.01 mm and `margen` the
// blank border around it. `dibuja` receives a canvas in the 0.01 mm mapping
// (y upward) whose logical (0, 0) is the top-left corner of the picture, so a
// graph (x >= 0, y <= 0) lands inside it; it is not a printing canvas.
//
// The file is written to a temporary file beside the target and renamed into
// place, so a failure leaves no file and keeps an earlier one. On failure
// returns false with a Spanish message in `error`. Creates a QGuiApplication
// for the call when the process has none (with the offscreen platform when
// QT_QPA_PLATFORM is not set), and keeps the process's C locale.
bool DibujaEnArchivo(const std::string& ruta, Size tamano, int margen,
                     const std::function<void(Canvas&)>& dibuja, std::string& error);

// Whether DibujaEnArchivo takes a picture of this size and border.
bool ImagenAdmisible(Size tamano, int margen);

// Hands `mide` a canvas that measures as the pictures of DibujaEnArchivo do
// (0.01 mm mapping, 96 dpi, the same fonts), to size a drawing before it is
// drawn; nothing drawn on it is kept. False with a Spanish message in `error`
// when no Qt application can be made.
bool MideComoImagen(const std::function<void(Canvas&)>& mide, std::string& error);

}  // namespace plat
