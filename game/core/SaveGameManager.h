#pragma once
// Keeps the player's progress in the engine's store: loads it at the first run and writes each
// value back the moment it changes.
#include "engine/loop/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>
#include <string_view>
#include <vector>

class SaveGameManager : public engine::Component {
public:
    // Skin statuses in the skin list.
    static constexpr int kLocked = 0;
    static constexpr int kBought = 1;
    static constexpr int kWorn = 2;

    std::vector<int> listDumpLevels;  // one status per skin, at the skin's index
    static constexpr engine::SingleAccess<SaveGameManager> s_SaveGameManager{};

    void SaveGold(int _gold);
    void SaveScore(int _score);
    void SaveTotalScore(int _score);
    void SaveOpenLevel(int _num);
    void SaveProgressOpenLevel(int _progress);
    int LoadGold();
    int LoadScore();
    int LoadTotalScore();
    int LoadOpenLevel();
    int LoadProgressOpenLevel();
    void SaveSkins(int _id, int _status);
    void LoadSaveSkins();
    const std::vector<int>& GetSaveLevels() const { return listDumpLevels; }
    int GetLastLevelComplete() const;
    int GetMaxOpenLevel() const { return max_open_level; }

    void Awake() override;
    void Start() override;

private:
    std::string ConvertList_Int_to_String(const std::vector<int>& list) const;
    std::vector<int> ConvertArray_string_to_listInt(const std::vector<std::string>& pieces);
    // Fits the list to the store's skins and makes sure one of them is worn.
    void RepairSkinList(std::size_t skinCount);

    int max_open_level = 0;  // largest entry of the list as last read from the store
};
