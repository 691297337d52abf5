#pragma once
// UTF-8 encoding of one code point, shared by the text drawer and the Java bridge.
#include <string>

namespace engine {

// Appends `code` to `out` as UTF-8 (one to four bytes); the caller passes a valid code point.
void AppendUtf8(std::string& out, char32_t code);

}  // namespace engine
