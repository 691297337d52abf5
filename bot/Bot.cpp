#include "bot/Bot.h"

#include "bot/ScreenReader.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace bot {
namespace {
constexpr int kSettleFrames = 20;       // a screen or a laid-out dot is looked at this long first
constexpr int kBarSteadyFrames = 30;    // the game-over bar has stopped filling
constexpr int kFollowCheckFrames = 10;  // after a press, the dot should be under the finger
constexpr float kFollowTolerance = 0.3f;
constexpr float kFaded = 0.01f;
}  // namespace

// The pilot and shopper are built from the member, not from the moved-out parameter, so settings_
// must stay declared before both.
Bot::Bot(BotSettings settings) : settings_(std::move(settings)), pilot_(settings_), shopper_(settings_.store) {}

// Leaves the list empty, so each report is handed over once.
std::vector<RunReport> Bot::TakeFinishedRuns() { return std::exchange(done_, {}); }

void Bot::BeforeFrame(engine::Engine& engine) {
    // Between frames the bot names its engine: the camera's conversions read the current one.
    const engine::EngineScope scope{engine};
    // The bot only looks and queues touches: nothing moves while it reads the track.
    const engine::Physics2D::HoldStill still{engine.Get<engine::PhysicsWorld>()};
    const ScreenReader screen(engine);
    if (hand_ == Hand::Clicking) {
        engine.Get<engine::Input>().QueueRelease();
        hand_ = Hand::Up;
        return;
    }
    if (shopper_.Busy()) {
        if (const auto at = shopper_.Next(screen)) Click(engine, *at);
        return;
    }
    if (inRun_) {
        if (const auto count = screen.Number(settings_.screens.cristalsLabel)) {
            if (lastCristals_ && *count > *lastCristals_) current_.cristals += *count - *lastCristals_;
            lastCristals_ = count;
        }
    }
    engine::GameObject* dot = screen.Dot();
    if (hand_ == Hand::OnDot) {
        if (dot) {
            Steer(engine, screen, engine::Vector2(dot->transform().position()));
            return;
        }
        EndSegment();
        LiftFinger(engine);
        return;
    }
    const bool screenUp = screen.Shown(settings_.screens.continueScreen) ||
                          screen.Shown(settings_.screens.gameOverScreen) ||
                          screen.Opacity(settings_.screens.fader) > kFaded;
    if (screenUp) {
        WorkScreens(engine, screen);
        return;
    }
    if (!dot || ++framesWaited_ <= kSettleFrames) return;
    // Between runs the waiting dot leaves time for the store, once a break.
    if (settings_.shops && !inRun_ && !shoppedThisBreak_) {
        shoppedThisBreak_ = true;
        if (shopper_.WantsToShop(screen)) {
            shopper_.Begin();
            return;
        }
    }
    PressDot(engine, screen, engine::Vector2(dot->transform().position()));
}

void Bot::WorkScreens(engine::Engine& engine, const ScreenReader& screen) {
    const ScreenPaths& paths = settings_.screens;
    // FinishRun clears inRun_, so the report is stored once however long the screen stays up.
    if (screen.Shown(paths.gameOverScreen) && inRun_) FinishRun(screen);
    if (!screen.ShownWhole(paths.continueScreen) && !screen.ShownWhole(paths.gameOverScreen)) {
        framesWaited_ = 0;
        return;
    }
    if (++framesWaited_ < kSettleFrames) return;
    if (screen.ShownWhole(paths.continueScreen)) {
        const auto cristals = screen.Number(paths.cristalsLabel);
        const auto price = screen.Number(paths.continuePrice);
        // If either number cannot be read, the bot declines.
        const bool pay = settings_.takeContinue && cristals && price && *cristals >= *price;
        if (const auto at = screen.ButtonCentre(pay ? paths.continueButton : paths.declineButton)) {
            if (pay) ++current_.continues;
            Click(engine, *at);
        }
        return;
    }
    // The game-over screen: watch the bar until it stops, then go again.
    const auto fill = screen.Fill(paths.progressBar);
    // An unreadable bar or any change restarts the count, so the click needs 30 equal readings in
    // a row after the first.
    barSteadyFrames_ = fill && lastBarFill_ && *fill == *lastBarFill_ ? barSteadyFrames_ + 1 : 0;
    lastBarFill_ = fill;
    if (barSteadyFrames_ < kBarSteadyFrames) return;
    if (const auto at = screen.ButtonCentre(paths.restartButton)) {
        Click(engine, *at);
        lastBarFill_.reset();
        barSteadyFrames_ = 0;
    }
}

void Bot::PressDot(engine::Engine& engine, const ScreenReader& screen, engine::Vector2 dot) {
    const engine::Camera* camera = screen.MainCamera();
    if (!camera) return;
    // A press after a continue or a failed grab skips this and keeps the report's totals.
    if (!inRun_) {
        inRun_ = true;
        current_ = RunReport{};
        current_.number = finished_ + 1;
        lastCristals_ = screen.Number(settings_.screens.cristalsLabel);
    }
    pilot_.Reset();
    // Without an earlier height, the first steering step takes the camera's rise as zero instead
    // of a jump since the last press.
    lastCamera_.reset();
    const engine::Vector3 at = camera->WorldToScreenPoint({dot.x, dot.y, 0});
    engine.Get<engine::Input>().Queue({0, engine::TouchPhase::Began, {at.x, at.y}});
    hand_ = Hand::OnDot;
    framesOnDot_ = 0;
    secondsOnDot_ = 0;
    lastDot_ = dot;
    lastPointer_ = dot;
}

void Bot::Steer(engine::Engine& engine, const ScreenReader& screen, engine::Vector2 dot) {
    const engine::Camera* camera = screen.MainCamera();
    if (!camera) return;
    // A press that did not take the dot (something lay over it) is let go and tried again.
    if (++framesOnDot_ == kFollowCheckFrames && glm::length(dot - lastPointer_) > kFollowTolerance) {
        LiftFinger(engine);
        return;
    }
    const float dt = std::max(engine.clock().deltaTime(), 1.0f / 240);
    secondsOnDot_ += engine.clock().deltaTime();
    const float cameraHeight = camera->transform().position().y;
    const float step = lastCamera_ ? std::max(0.0f, cameraHeight - *lastCamera_) : 0.0f;
    lastCamera_ = cameraHeight;
    current_.height = std::max(current_.height, cameraHeight);

    const engine::Vector2 screenSize = engine.platform().ScreenSize();
    View view;
    view.dot = dot;
    view.cameraHeight = cameraHeight;
    view.cameraStep = step;
    view.halfHeight = camera->viewHalfHeight();
    view.halfWidth = view.halfHeight * camera->aspect();
    view.frameDuration = dt;
    const engine::GameObject* dotObject = screen.Dot();
    view.queryMask = ~(1 << std::clamp(dotObject ? dotObject->layer : 8, 0, 31));
    auto& world = engine.Get<engine::PhysicsWorld>();
    const bool endNow = !PlaysToTheEnd() && secondsOnDot_ >= settings_.playSeconds;
    const engine::Vector2 target = endNow ? pilot_.SteerIntoWall(world, view) : pilot_.Steer(world, view);

    // The view rises before the finger is read: aim where the target will be on the screen then.
    const engine::Vector3 at = camera->WorldToScreenPoint({target.x, target.y - step, 0});
    const engine::Vector2 pointer{std::clamp(at.x, 0.0f, screenSize.x - 1), std::clamp(at.y, 0.0f, screenSize.y - 1)};
    engine.Get<engine::Input>().Queue({0, engine::TouchPhase::Moved, pointer});
    lastDot_ = dot;
    lastPointer_ = target;
}

void Bot::Click(engine::Engine& engine, engine::Vector2 at) {
    engine.Get<engine::Input>().Queue({0, engine::TouchPhase::Began, at});
    hand_ = Hand::Clicking;
    framesWaited_ = 0;
}

void Bot::LiftFinger(engine::Engine& engine) {
    engine.Get<engine::Input>().QueueRelease();
    hand_ = Hand::Up;
    framesWaited_ = 0;
}

bool Bot::PlaysToTheEnd() const {
    // With fullRunEvery at 5, runs 1, 6 and 11 go to the end; at 0 none do, and the test before
    // the remainder avoids dividing by zero.
    if (settings_.playSeconds <= 0) return true;
    // The first run is one of them: what a whole run leaves allocated is there from the start.
    return settings_.fullRunEvery > 0 && (current_.number - 1) % settings_.fullRunEvery == 0;
}

void Bot::EndSegment() {
    // A target at least one unit above the dot means the dot lagged behind the finger. A later
    // segment overwrites the cause, so the report keeps the last one.
    current_.cause = lastPointer_.y - lastDot_.y >= 1.0f ? "finger ahead" : "wall";
}

void Bot::FinishRun(const ScreenReader& screen) {
    if (const auto score = screen.Number(settings_.screens.scoreLabel)) current_.score = *score;
    inRun_ = false;
    shoppedThisBreak_ = false;
    ++finished_;
    done_.push_back(current_);
}

}  // namespace bot
