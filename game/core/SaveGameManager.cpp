/*
 * Moves saved progress between the key-value store and the running game. At start it fills
 * GameCore's numbers and gives GeneratorLevel the worn skin, which is what its waiting routine
 * needs before it builds the track. Skin states are kept as one comma-separated string, one entry
 * per skin in the store screen's order. Damaged entries are repaired in memory while loading, and
 * the repaired list reaches the store with the next SaveSkins.
 */
#include "game/core/SaveGameManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Registry.h"
#include "engine/store/StoreService.h"
#include "engine/ui/Text.h"
#include "game/core/ContentCounts.h"
#include "game/core/GameCore.h"
#include "game/core/GeneratorLevel.h"
#include "game/screens/GUIManager.h"
#include "game/screens/GameOverGUI.h"
#include "game/screens/ItemSkin.h"
#include "game/screens/PlayGUI.h"
#include "game/screens/StoreGUI.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>


ENGINE_REGISTER(SaveGameManager, "SaveGameManager") {
    t.field("listDumpLevels", &SaveGameManager::listDumpLevels);
    t.method("SaveGold", &SaveGameManager::SaveGold);
    t.method("SaveScore", &SaveGameManager::SaveScore);
    t.method("SaveTotalScore", &SaveGameManager::SaveTotalScore);
    t.method("SaveOpenLevel", &SaveGameManager::SaveOpenLevel);
    t.method("SaveProgressOpenLevel", &SaveGameManager::SaveProgressOpenLevel);
    t.method("LoadGold", &SaveGameManager::LoadGold);
    t.method("LoadScore", &SaveGameManager::LoadScore);
    t.method("LoadTotalScore", &SaveGameManager::LoadTotalScore);
    t.method("LoadOpenLevel", &SaveGameManager::LoadOpenLevel);
    t.method("LoadProgressOpenLevel", &SaveGameManager::LoadProgressOpenLevel);
    t.method("SaveSkins", &SaveGameManager::SaveSkins);
    t.method("LoadSaveSkins", &SaveGameManager::LoadSaveSkins);
    t.method("GetLastLevelComplete", &SaveGameManager::GetLastLevelComplete);
    t.method("GetMaxOpenLevel", &SaveGameManager::GetMaxOpenLevel);
}

namespace {

// Changing a key makes existing saves read as absent, so players would fall back to the defaults.
// The last key holds the skin states, whatever its text suggests.
constexpr const char* kGold = "gold";
constexpr const char* kScore = "score";
constexpr const char* kTotalScore = "total_score";
constexpr const char* kOpenLevel = "level_opened";
constexpr const char* kProgressOpenLevel = "level_opened_progress";
constexpr const char* kSkins = "LevelsComplete";

// Splits at every ",", dropping empty pieces.
std::vector<std::string> SplitPieces(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t begin = 0;
    while (begin <= text.size()) {
        const std::size_t comma = std::min(text.find(',', begin), text.size());
        // "2,1,,0," yields "2", "1" and "0". The comma that ends a saved list therefore adds no
        // entry, but an empty piece in the middle moves the later entries one index down.
        if (comma > begin) pieces.push_back(text.substr(begin, comma - begin));
        begin = comma + 1;
    }
    return pieces;
}

// The whole piece must be a number in int range: "2x", " 2" and "+2" all fail. After a failure out
// may already have changed, as "2x" leaves 2 in it, so the caller sets its own fallback.
bool ParseDecimal(const std::string& piece, int& out) {
    const char* end = piece.data() + piece.size();
    const auto [stop, error] = std::from_chars(piece.data(), end, out);
    return error == std::errc() && stop == end;
}

// Points at the store screen's own list, or is null when the GUI manager or that screen is
// missing. Callers treat null as zero skins.
const std::vector<engine::Ref<ItemSkin>>* StoreSkins() {
    GUIManager* gui = engine::FindSingle<GUIManager>();
    StoreGUI* store = gui ? gui->gui_store.get() : nullptr;
    return store ? &store->listSkins : nullptr;
}

// A stored count of unlocked blocks below 0, or beyond the blocks the game-over screen can unlock
// (a damaged save), is pinned into that range for this launch; the store keeps what it holds.
int PinnedOpenLevel(int stored) {
    GUIManager* gui = engine::FindSingle<GUIManager>();
    const GameOverGUI* gameover = gui ? gui->gui_gameover.get() : nullptr;
    // Room for the base blocks on top of the count.
    const int most = gameover ? static_cast<int>(gameover->listTracs.size()) : std::numeric_limits<int>::max() - content::kBaseBlocks;
    // With 12 entries in listTracs, a stored 40 becomes 12 and a stored -3 becomes 0.
    const int pinned = std::clamp(stored, 0, most);
    if (pinned != stored)
        engine::Log::Error("Saved progress: \"{}\" holds {}, outside 0..{}; {} unlocked blocks are used", kOpenLevel,
                           stored, most, pinned);
    return pinned;
}

}  // namespace

void SaveGameManager::Awake() { engine::SetSingle(this); }

void SaveGameManager::Start() {
    LoadSaveSkins();
    GameCore& core = GameCore::GetInstance();
    // This setter and set_progress_open_block write to the store as well, the latter after
    // clamping to 0..100, so a saved progress of 130 is stored again as 100. The fields assigned
    // between them are plain and leave the store as it is.
    core.set_user_cristals(LoadGold());
    core.user_best_score = LoadScore();
    core.user_total_score = LoadTotalScore();
    core.user_last_donate_level = PinnedOpenLevel(LoadOpenLevel());
    core.set_progress_open_block(LoadProgressOpenLevel());
    GUIManager* gui = engine::FindSingle<GUIManager>();
    PlayGUI* panel = gui ? gui->gui_playgame.get() : nullptr;
    if (panel && panel->gui_play_scistals) panel->gui_play_scistals->text = std::to_string(core.user_cristals());
}

void SaveGameManager::SaveGold(int _gold) { engine::Prefs::SetInt(kGold, _gold); }
void SaveGameManager::SaveScore(int _score) { engine::Prefs::SetInt(kScore, _score); }
void SaveGameManager::SaveTotalScore(int _score) { engine::Prefs::SetInt(kTotalScore, _score); }
void SaveGameManager::SaveOpenLevel(int _num) { engine::Prefs::SetInt(kOpenLevel, _num); }
void SaveGameManager::SaveProgressOpenLevel(int _progress) { engine::Prefs::SetInt(kProgressOpenLevel, _progress); }
// An absent key reads as 0 in all five loads, so a first launch starts from zero.
int SaveGameManager::LoadGold() { return engine::Prefs::GetInt(kGold, 0); }
int SaveGameManager::LoadScore() { return engine::Prefs::GetInt(kScore, 0); }
int SaveGameManager::LoadTotalScore() { return engine::Prefs::GetInt(kTotalScore, 0); }
int SaveGameManager::LoadOpenLevel() { return engine::Prefs::GetInt(kOpenLevel, 0); }
int SaveGameManager::LoadProgressOpenLevel() { return engine::Prefs::GetInt(kProgressOpenLevel, 0); }

// Gives the state of the last skin in the list, not an index or a count.
int SaveGameManager::GetLastLevelComplete() const { return listDumpLevels.empty() ? 0 : listDumpLevels.back(); }

// Changes one entry and stores the whole list, including repairs made at load. Wearing a skin
// turns the previously worn one into a bought one: worn, bought, locked becomes bought, worn,
// locked after SaveSkins(1, kWorn). GeneratorLevel's current_user_skin is not touched here.
void SaveGameManager::SaveSkins(int _id, int _status) {
    if (_id < 0 || static_cast<std::size_t>(_id) >= listDumpLevels.size()) {
        engine::Log::Error("Skin list: no skin at index {} (the list has {}); nothing saved", _id,
                           listDumpLevels.size());
        return;
    }
    listDumpLevels[static_cast<std::size_t>(_id)] = _status;
    if (_status == kWorn)
        for (std::size_t i = 0; i < listDumpLevels.size(); ++i)
            if (i != static_cast<std::size_t>(_id) && listDumpLevels[i] == kWorn) listDumpLevels[i] = kBought;
    engine::Prefs::SetString(kSkins, ConvertList_Int_to_String(listDumpLevels));
}

void SaveGameManager::LoadSaveSkins() {
    const std::vector<engine::Ref<ItemSkin>>* skins = StoreSkins();
    const std::size_t skinCount = skins ? skins->size() : 0;
    // An existing key is trusted to hold a list even if its text is empty; RepairSkinList then
    // fills it up to the number of skins.
    if (engine::Prefs::HasKey(kSkins)) {
        const std::string text = engine::Prefs::GetString(kSkins);
        listDumpLevels = ConvertArray_string_to_listInt(SplitPieces(text));
        engine::Log::Info("{}", text);
        RepairSkinList(skinCount);
    } else {
        listDumpLevels.assign(content::kSkinCount, kLocked);
        listDumpLevels[0] = kWorn;
        // The default list grows if the store screen has more skins than kSkinCount, so each of
        // them has an entry that SaveSkins accepts.
        if (listDumpLevels.size() < skinCount) listDumpLevels.resize(skinCount, kLocked);
    }
    if (!skins) return;
    GeneratorLevel* generator = engine::FindSingle<GeneratorLevel>();
    // Bounded by both sizes because the list may be longer than the store's skins. If several
    // entries are worn, the last one decides.
    for (std::size_t i = 0; i < listDumpLevels.size() && i < skinCount; ++i)
        if (listDumpLevels[i] == kWorn && generator) generator->current_user_skin = (*skins)[i];
}

// Fits a loaded list to the skins on offer. Afterwards it has at least skinCount entries, and each
// worn entry belongs to an existing skin. Surplus entries stay, so 12 entries for 10 skins are
// still 12 when saved again.
void SaveGameManager::RepairSkinList(std::size_t skinCount) {
    const std::vector<engine::Ref<ItemSkin>>* skins = StoreSkins();
    if (listDumpLevels.size() < skinCount) {
        engine::Log::Error("Skin list: {} entries for {} skins; the missing ones read as locked",
                           listDumpLevels.size(), skinCount);
        listDumpLevels.resize(skinCount, kLocked);
    } else if (listDumpLevels.size() > skinCount) {
        engine::Log::Error("Skin list: {} entries for {} skins; the extra ones are kept", listDumpLevels.size(),
                           skinCount);
    }
    bool worn = false;
    for (std::size_t i = 0; i < listDumpLevels.size(); ++i) {
        if (listDumpLevels[i] != kWorn) continue;
        // The index test comes first for a second reason: skins is null when the store screen is
        // missing, but skinCount is then 0 and the pointer is not followed.
        if (i < skinCount && (*skins)[i]) {
            worn = true;
            continue;
        }
        engine::Log::Error("Skin list: worn index {} has no skin; it reads as bought", i);
        listDumpLevels[i] = kBought;
    }
    // With no skins the list may be empty, and entry 0 would not exist. With at least one skin,
    // the resize above guarantees it.
    if (worn || skinCount == 0) return;
    engine::Log::Error("Skin list: no skin is worn; the first skin is worn");
    listDumpLevels[0] = kWorn;
}

// Each value is followed by a comma, the last one too, and SplitPieces drops the empty end. An
// empty list becomes an empty string and loads as an empty list.
std::string SaveGameManager::ConvertList_Int_to_String(const std::vector<int>& list) const {
    std::string text;
    for (int value : list) text += std::to_string(value) + ",";
    return text;
}

// Every piece gives exactly one entry, bad ones reading as locked, so the entries after a bad one
// keep their index and still match their skins.
std::vector<int> SaveGameManager::ConvertArray_string_to_listInt(const std::vector<std::string>& pieces) {
    std::vector<int> list;
    max_open_level = 0;
    for (const std::string& piece : pieces) {
        int value = kLocked;
        if (!ParseDecimal(piece, value)) {
            engine::Log::Error("Skin list: entry {} \"{}\" is not a decimal integer; it reads as locked", list.size(),
                               piece);
            value = kLocked;
        } else if (value < kLocked || value > kWorn) {
            // Neither locked, bought nor worn: the store could neither sell nor show that skin.
            engine::Log::Error("Skin list: entry {} holds {}, which is no skin state; it reads as locked", list.size(),
                               value);
            value = kLocked;
        }
        // Holds the highest state value among the entries, not a position. It is worked out before
        // RepairSkinList runs, so changes made there do not show in it.
        max_open_level = std::max(max_open_level, value);
        list.push_back(value);
    }
    return list;
}
