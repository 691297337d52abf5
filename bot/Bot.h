#pragma once
// A bot that plays the game as a player does: it looks at the screen (the dot, the track in view
// through the engine's point queries, the screens and their labels) and touches it only through
// the input layer's pointer. Between runs it works the screens: it presses the waiting dot,
// takes the continue offer when its crystals pay for it (or declines), watches the game-over bar
// fill and presses restart. With `shops` set it also visits the skin store between runs.
//
//   bot::Bot bot;
//   for (;;) { bot.BeforeFrame(engine); engine.Frame(); }
#include "bot/BotSettings.h"
#include "bot/Pilot.h"
#include "bot/Shopper.h"
#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace bot {

class ScreenReader;

// One run as the bot saw it, from the first press to the game-over screen.
struct RunReport {
    int number = 0;         // 1 for the session's first run
    float height = 0;       // highest point of the view reached, world units
    int score = 0;          // from the score label
    int cristals = 0;       // collected (the label's rises)
    int continues = 0;
    std::string cause;      // of the last end: "wall" or "finger ahead"
};

class Bot {
public:
    explicit Bot(BotSettings settings = {});

    // Reads the screen as the last frame left it and queues the pointer events for the next.
    void BeforeFrame(engine::Engine& engine);

    // Runs that reached the game-over screen since the last call, oldest first.
    std::vector<RunReport> TakeFinishedRuns();
    int runsFinished() const { return finished_; }
    // Touches on a skin's buy button since the last call, oldest first.
    std::vector<PurchaseTouch> TakePurchaseTouches() { return shopper_.TakePurchaseTouches(); }
    const BotSettings& settings() const { return settings_; }

private:
    enum class Hand { Up, OnDot, Clicking };

    void WorkScreens(engine::Engine& engine, const ScreenReader& screen);
    void Steer(engine::Engine& engine, const ScreenReader& screen, engine::Vector2 dot);
    void PressDot(engine::Engine& engine, const ScreenReader& screen, engine::Vector2 dot);
    void Click(engine::Engine& engine, engine::Vector2 at);
    void LiftFinger(engine::Engine& engine);
    bool PlaysToTheEnd() const;
    void EndSegment();
    void FinishRun(const ScreenReader& screen);

    BotSettings settings_;
    Pilot pilot_;
    Shopper shopper_;
    bool shoppedThisBreak_ = false;  // the store has been looked at since the last run ended
    Hand hand_ = Hand::Up;
    int framesWaited_ = 0;       // on the current screen
    std::optional<float> lastBarFill_;
    int barSteadyFrames_ = 0;
    std::optional<float> lastCamera_;
    engine::Vector2 lastDot_{0, 0};
    engine::Vector2 lastPointer_{0, 0};  // world point the finger was sent to for this frame
    int framesOnDot_ = 0;
    float secondsOnDot_ = 0;     // of the current press, for the soak runs' bounded play
    std::optional<int> lastCristals_;
    bool inRun_ = false;
    RunReport current_;
    std::vector<RunReport> done_;
    int finished_ = 0;
};

}  // namespace bot
