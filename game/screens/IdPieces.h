#pragma once
// Skin and lot identifiers: pieces split at "_" with empty pieces dropped ("skin__4_50" is
// "skin", "4", "50"); numeric pieces are plain decimal integers.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace screens {

std::vector<std::string> SplitIdPieces(std::string_view id);
// Piece `index` as a decimal integer (an optional "-" and digits only); none when it is absent or
// not a number that fits an int.
std::optional<int> IdPieceNumber(std::string_view id, std::size_t index);

}  // namespace screens
