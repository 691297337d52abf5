#pragma once
// Small pieces the driver's files share: the FNV-1a hash and floats written to the bit.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace driver {

inline constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ull;

// FNV-1a, continued from `hash`.
inline std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t hash = kFnvOffset) {
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// Hexadecimal floats are exact and read back the same with every standard library.
inline std::string ExactText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%a", static_cast<double>(value));
    return text;
}

}  // namespace driver
