#pragma once
// Builds the endless track from pooled blocks stacked 10 units apart, lays out new and continued
// runs, and owns the player's dot.
#include "engine/loop/Engine.h"
#include "engine/scene/Template.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>
#include <vector>

class ItemSkin;
class LevelBlock;
class User;

class GeneratorLevel : public engine::Component {
public:
    // Where a laid-out run puts the dot, on a block placed at height 0.
    enum class RespawnPosition { NONE = 0, BOTTOM = 1, CENTER = 2, TOP = 3 };

    static GeneratorLevel& GetInstance() { return engine::Single<GeneratorLevel>(); }

    engine::Ref<ItemSkin> current_user_skin;  // the skin the dot wears
    engine::Template UserInstantiate;         // the dot
    engine::Template CristalInstantiate;      // the crystal blocks put on their points
    bool isContinueUse = false;               // the current run is a continuation

    LevelBlock* GetLevelFromResources(int _index);
    void LoadLevelsFromResources(int num_start_levels, int num_finish_levels);
    void InitGame(int _idBlockStart, RespawnPosition _resp, const std::string& _user_skin);
    User* GetUser();
    void UpdateProgress();
    void CalcRespawnPosition(engine::Vector3 _destroy_pos);
    bool IsCurrentLevelStart() const;
    void RestartGame();
    void ContinueGame();
    void ResetTriggers();

    void Awake() override;

private:
    static constexpr float kBlockHeight = 10.0f;
    static constexpr int kRandomDraws = 50;

    engine::Routine WaitForLoadSaves();
    void ClearLevels();
    LevelBlock* FindLevelBlock(int _id);
    LevelBlock* GetRandomLevelBlock(const std::vector<int>& _ignore_ids);
    int RemoveLastBlockFromWork();
    LevelBlock* GetFirstBlockFromWork() const;
    LevelBlock* GetLastBlockFromWork() const;
    void UpdateTrackUpdate();
    // A screen taller than 9:16 sees up to 2.5 units more above the camera, past the top of a track
    // laid three blocks deep: there the track is kept one block further ahead.
    bool ViewNeedsBlockAhead() const;
    void PlaceOnTop();
    int BlocksAboveCurrent() const;
    void MoveToTrack(std::size_t poolIndex);
    void ShowSidePanels();

    std::vector<engine::Ref<LevelBlock>> listBufferLevelBlocks;   // the idle pool, hidden
    std::vector<engine::Ref<LevelBlock>> listInWorksLevelBlocks;  // on the track, shown
    engine::Ref<LevelBlock> current_level_block;  // nearest the camera at this run's last progress step
    RespawnPosition respawn_gameover = RespawnPosition::NONE;
    engine::Ref<User> mc_User;
    int number_level_complete = 0;  // changes of the current block since the run was laid out
    int number_current_block = 0;
    int id_prew_level = 0;
};

namespace engine {
template <>
inline std::vector<std::string_view> EnumNames<GeneratorLevel::RespawnPosition>() {
    return {"NONE", "BOTTOM", "CENTER", "TOP"};
}
}  // namespace engine
