#pragma once
// The bot's visits to the skin store between runs: it opens the store from the play panel, buys
// the cheapest locked skin its crystals pay for, wears it and closes the store, all by touches.
#include "bot/BotSettings.h"
#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <vector>

namespace bot {

class ScreenReader;

// A touch on a skin's buy button, noted as the bot makes it.
struct PurchaseTouch {
    int skin = 0;
    int price = 0;
};

class Shopper {
public:
    explicit Shopper(StorePaths paths) : paths_(std::move(paths)) {}

    // A visit is worth making while the prices are unknown or the crystals pay for a locked skin.
    bool WantsToShop(const ScreenReader& screen) const;
    void Begin();
    bool Busy() const { return step_ != Step::Idle; }
    // Looks at the store as the last frame left it; the point to touch now, if any.
    std::optional<engine::Vector2> Next(const ScreenReader& screen);
    // Buy touches made since the last call, oldest first.
    std::vector<PurchaseTouch> TakePurchaseTouches();

private:
    enum class Step { Idle, Opening, Choosing, Buying, Wearing, Closing };

    std::string SkinPath(int skin) const;
    std::optional<int> Cristals(const ScreenReader& screen) const;
    // The cheapest locked skin on the page and its price; notes the cheapest locked price.
    std::optional<PurchaseTouch> CheapestLocked(const ScreenReader& screen);
    std::optional<engine::Vector2> GoTo(Step next, std::optional<engine::Vector2> touch);

    StorePaths paths_;
    Step step_ = Step::Idle;
    int framesOnStep_ = 0;
    bool touched_ = false;              // the touch of this step has been made
    std::optional<int> cheapestLocked_;  // none: not looked yet
    PurchaseTouch chosen_;
    std::vector<PurchaseTouch> touches_;
};

}  // namespace bot
