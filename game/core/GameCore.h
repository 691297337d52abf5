#pragma once
// Runs play: scrolls the camera, counts points, makes the dot follow the finger and probes around
// it for crystals and walls. Holds the player's numbers that every other part shares.
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

class GameCore : public engine::Component {
public:
    static GameCore& GetInstance() { return engine::Single<GameCore>(); }

    bool isTake = false;        // the finger holds the dot
    bool isGameLoaded = false;  // a run is laid out
    engine::Ref<engine::Camera> camera;  // its height is the track's scroll position
    int user_score = 0;
    int user_best_score = 0;
    int user_total_score = 0;
    int user_last_donate_level = 0;  // track blocks unlocked beyond the first nine
    int progress_open_block_from_game = 0;       // share of the current unlock piece, 0..25
    int last_progress_open_block_from_game = 0;  // 25 per unlock piece completed since the last take
    bool isContinueGame = false;

    // Written through to the store on every write; the progress is clamped to 0..100 first.
    int progress_open_block() const { return progress_open_block_; }
    void set_progress_open_block(int value);
    int user_cristals() const { return user_cristals_; }
    void set_user_cristals(int value);

    void SetScore(int _score, bool _isWidthGUI);
    void AddScore(bool _isWidthGUI);
    // A press on the dot began (its placement) or ended (none).
    void SetTouchUser(engine::Ref<engine::Transform> _tr);
    void GameOver();
    // A press on the dot started the run in progress.
    bool HasRunStarted() const { return static_cast<bool>(put_user); }
    void SetPosCamera(float _yPos);
    float GetPosCamera() const;

    void Awake() override;
    void Update() override;

private:
    static constexpr float kBaseSpeed = 2.0f;
    static constexpr float kAccelerationHeight = 10.0f;
    static constexpr float kFingerLead = 1.0f;
    static constexpr float kProbeDistance = 0.05f;
    static constexpr int kProbeMask = ~(1 << 8);  // every layer but 8
    static constexpr int kPieceShare = 25;

    void StepScroll(float dt);
    // False when the run ended.
    bool FollowFinger();
    void ProbeAroundUser();
    void CollectCristal(engine::GameObject& cristal);
    void StartMoving();
    void PauseMoving();
    bool IsWindowOpen() const;
    void ShowScoreText() const;
    void ShowCristalsText() const;

    engine::Ref<engine::Transform> put_user;  // the dot pressed to start the current run
    bool isCameraMove = false;
    bool releaseMissed = false;  // the finger was lifted while a window froze play
    float timerUpdateProgress = 0;
    int progress_open_block_ = 0;
    int user_cristals_ = 0;
    int progress_pice_level = 100;  // points missing to complete the current unlock piece
    int complexity_pice_open = 0;   // extra points each unlock piece costs beyond 100
    float tick_counter = 0;
    float acceleration = 0;  // added to the base scroll speed, units per second
};
