// Skin and lot identifiers split at "_": the pieces and their numbers, and what the store does
// with any identifier as a lot to buy or a skin to wear. Crystals are only ever spent on a lot
// that names a locked skin and its price, and the saved list stays one the game can read.
#include "fuzz/FuzzCheck.h"
#include "fuzz/LaunchedGame.h"
#include "game/core/GameCore.h"
#include "game/core/GeneratorLevel.h"
#include "game/core/SaveGameManager.h"
#include "game/screens/IdPieces.h"
#include "game/screens/StoreGUI.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kCristals = 1000;
constexpr std::size_t kIndexPiece = 1;
constexpr std::size_t kPricePiece = 2;

// The identifier with its runs of "_" made one and taken off both ends.
std::string Collapsed(const std::string& id) {
    std::string out;
    for (char c : id) {
        if (c == '_' && (out.empty() || out.back() == '_')) continue;
        out += c;
    }
    if (!out.empty() && out.back() == '_') out.pop_back();
    return out;
}

// A decimal integer of at most nine digits after its leading zeros always fits an int.
bool SurelyFitsInt(const std::string& piece) {
    const std::size_t digits = piece.size() - (piece[0] == '-' ? 1 : 0);
    if (digits == 0) return false;
    const std::string body = piece.substr(piece.size() - digits);
    if (!std::all_of(body.begin(), body.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    const std::size_t leadingZeros = std::min(body.find_first_not_of('0'), body.size());
    return digits - leadingZeros <= 9;
}

void CheckPieces(const std::string& id) {
    const std::vector<std::string> pieces = screens::SplitIdPieces(id);
    std::string joined;
    for (const std::string& piece : pieces) {
        FUZZ_CHECK(!piece.empty() && piece.find('_') == std::string::npos, "piece \"%s\"", piece.c_str());
        joined += (joined.empty() ? "" : "_") + piece;
    }
    FUZZ_CHECK(joined == Collapsed(id), "pieces join to \"%s\"", joined.c_str());
    for (std::size_t i = 0; i <= pieces.size(); ++i) {
        const auto number = screens::IdPieceNumber(id, i);
        if (i == pieces.size()) {
            FUZZ_CHECK(!number, "a number past the last piece");
        } else if (number) {
            FUZZ_CHECK(std::to_string(*number) == std::to_string(std::stoll(pieces[i])),
                       "piece \"%s\" reads as %d", pieces[i].c_str(), *number);
        } else {
            FUZZ_CHECK(!SurelyFitsInt(pieces[i]), "piece \"%s\" reads as no number", pieces[i].c_str());
        }
    }
}

// Every skin locked but the first, worn; a full purse.
void ResetShop(fuzz::LaunchedGame& game) {
    std::string list = "2,";
    for (std::size_t i = 1; i < game.shop().listSkins.size(); ++i) list += "0,";
    game.store().SetString("LevelsComplete", list);
    game.saves().LoadSaveSkins();
    game.shop().InitTab();
    game.core().set_user_cristals(kCristals);
}

void CheckShop(fuzz::LaunchedGame& game, const std::string& id, const std::vector<int>& before) {
    const std::vector<int>& after = game.saves().listDumpLevels;
    FUZZ_CHECK(after.size() == before.size(), "the skin list changed length");
    const int spent = kCristals - game.core().user_cristals();
    const auto index = screens::IdPieceNumber(id, kIndexPiece);
    const auto price = screens::IdPieceNumber(id, kPricePiece);
    const bool sells = index && price && *index >= 0 && static_cast<std::size_t>(*index) < before.size() &&
                       before[static_cast<std::size_t>(*index)] == SaveGameManager::kLocked && *price >= 0 &&
                       *price <= kCristals;
    FUZZ_CHECK(spent == (sells ? *price : 0), "\"%s\" cost %d crystals", id.c_str(), spent);
    int worn = 0;
    for (int status : after) {
        FUZZ_CHECK(status >= SaveGameManager::kLocked && status <= SaveGameManager::kWorn, "a status of %d", status);
        worn += status == SaveGameManager::kWorn;
    }
    FUZZ_CHECK(worn == 1, "%d skins are worn after \"%s\"", worn, id.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string id(reinterpret_cast<const char*>(data), size);
    CheckPieces(id);

    fuzz::LaunchedGame& game = fuzz::Game();
    ResetShop(game);
    const std::vector<int> before = game.saves().listDumpLevels;
    game.shop().BuySkin(id);
    CheckShop(game, id, before);
    game.shop().SelectSkin(id);
    CheckShop(game, id, before);
    game.FlushDestroyed();
    return 0;
}
