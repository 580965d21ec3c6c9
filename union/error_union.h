#pragma once

#include <string>

// Within the library: puts `texto` into the error text that ObtenerError hands
// out, shows it in a message box (OK button, no caption) and returns 0.
int FallaUnion(const std::string& texto);
