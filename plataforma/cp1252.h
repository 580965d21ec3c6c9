#pragma once

#include <optional>
#include <string>

namespace plat {

// Windows-1252 bytes to UTF-8. Every byte maps to a character (the five bytes
// the code page leaves undefined map to the C1 controls of the same value).
std::string Cp1252ToUtf8(const std::string& bytes);

// UTF-8 to Windows-1252 bytes; nothing when the text is not valid UTF-8 or
// holds a character that Windows-1252 cannot represent.
std::optional<std::string> Utf8ToCp1252(const std::string& utf8);

}  // namespace plat
