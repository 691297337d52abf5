/*
 * Cuts an identifier at its underscores and reads a chosen piece as a whole int. The number reader
 * splits the text again on each call, and its index counts the pieces that are left after empty
 * ones are dropped.
 */
#include "game/screens/IdPieces.h"

#include <charconv>

namespace screens {

std::vector<std::string> SplitIdPieces(std::string_view id) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= id.size()) {
        // With no underscore left, find gives npos and min turns it into the size, so the last
        // piece ends there and start becomes size + 1, which ends the loop.
        const std::size_t end = std::min(id.find('_', start), id.size());
        if (end > start) pieces.emplace_back(id.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::optional<int> IdPieceNumber(std::string_view id, std::size_t index) {
    const auto pieces = SplitIdPieces(id);
    if (index >= pieces.size()) return std::nullopt;
    const std::string& piece = pieces[index];
    int value = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // from_chars stops at the first character it cannot use without reporting an error, so "50x"
    // is refused only by the end check.
    if (error != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
    return value;
}

}  // namespace screens
