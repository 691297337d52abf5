/*
 * Carries a store visit through as a step machine: Begin sets Opening, and a call of Next moves at
 * most one step on and returns at most one point to touch. CheapestLocked reads the page before a
 * purchase and again after one; the price it leaves in cheapestLocked_ is what WantsToShop later
 * weighs against the crystals. A step that fails leads to Closing, except for a missing open
 * button, which ends the visit at once. Next is meant to be called once a frame, since its waits
 * are counted in calls.
 */
#include "bot/Shopper.h"

#include "bot/ScreenReader.h"

#include <limits>
#include <utility>

namespace bot {
namespace {
constexpr int kSettleFrames = 20;   // the store, or an entry after a touch, is looked at this long first
constexpr int kGiveUpFrames = 300;  // a step whose screen never comes is abandoned
}  // namespace

bool Shopper::WantsToShop(const ScreenReader& screen) const {
    if (!cheapestLocked_) return true;
    const auto cristals = Cristals(screen);
    // A crystal count that cannot be read answers no.
    return cristals && *cristals >= *cheapestLocked_;
}

void Shopper::Begin() { GoTo(Step::Opening, std::nullopt); }

std::vector<PurchaseTouch> Shopper::TakePurchaseTouches() { return std::exchange(touches_, {}); }

std::string Shopper::SkinPath(int skin) const { return paths_.skinPrefix + std::to_string(skin); }

std::optional<int> Shopper::Cristals(const ScreenReader& screen) const { return screen.Number(paths_.cristalsLabel); }

std::optional<PurchaseTouch> Shopper::CheapestLocked(const ScreenReader& screen) {
    const auto cristals = Cristals(screen);
    std::optional<PurchaseTouch> cheapest;
    std::optional<PurchaseTouch> affordable;
    // A skin's buy button shows only while it is locked.
    for (int skin = 0; screen.Shown(SkinPath(skin)); ++skin) {
        const std::string buy = SkinPath(skin) + "/" + paths_.buyButton;
        const auto price = screen.Number(buy + "/" + paths_.price);
        if (!screen.Shown(buy) || !price) continue;
        // With prices 40, 20, 30 and 25 crystals, both picks are skin 1 at 20; with 15 crystals
        // nothing is affordable, yet 20 is still kept as the price to wait for. Equal prices keep
        // the lower index.
        if (!cheapest || *price < cheapest->price) cheapest = PurchaseTouch{skin, *price};
        if (cristals && *price <= *cristals && (!affordable || *price < affordable->price))
            affordable = PurchaseTouch{skin, *price};
    }
    // With no locked skin left the price becomes the largest int, which in practice stops further
    // visits; leaving it empty would mean "not looked yet" and start another.
    cheapestLocked_ = cheapest ? cheapest->price : std::numeric_limits<int>::max();
    return affordable;
}

std::optional<engine::Vector2> Shopper::GoTo(Step next, std::optional<engine::Vector2> touch) {
    step_ = next;
    framesOnStep_ = 0;
    touched_ = false;
    return touch;
}

std::optional<engine::Vector2> Shopper::Next(const ScreenReader& screen) {
    // Counts this call too: it is 1 on the first call after GoTo, so a settle wait of 20 ends on
    // the 21st.
    ++framesOnStep_;
    const bool storeUp = screen.ShownWhole(paths_.screen);
    switch (step_) {
        case Step::Idle: return std::nullopt;
        case Step::Opening:
            if (!touched_) {
                touched_ = true;
                const auto at = screen.ButtonCentre(paths_.openButton);
                return at ? at : GoTo(Step::Idle, std::nullopt);
            }
            if (storeUp && framesOnStep_ > kSettleFrames) {
                const auto choice = CheapestLocked(screen);
                if (!choice) return GoTo(Step::Closing, std::nullopt);
                chosen_ = *choice;
                return GoTo(Step::Choosing, std::nullopt);
            }
            return framesOnStep_ > kGiveUpFrames ? GoTo(Step::Closing, std::nullopt) : std::nullopt;
        case Step::Choosing: {
            const auto at = screen.ButtonCentre(SkinPath(chosen_.skin) + "/" + paths_.buyButton);
            if (!at) return GoTo(Step::Closing, std::nullopt);
            // Noted when the touch is handed out, before it is known whether the skin was bought.
            touches_.push_back(chosen_);
            return GoTo(Step::Buying, at);
        }
        case Step::Buying:
            if (framesOnStep_ <= kSettleFrames) return std::nullopt;
            // Bought: the buy button has gone and the entry itself is pressed to wear the skin.
            if (screen.Shown(SkinPath(chosen_.skin) + "/" + paths_.buyButton)) return GoTo(Step::Closing, std::nullopt);
            // Called for its side effect: the skin just bought no longer counts, so
            // cheapestLocked_ moves on to the next price.
            CheapestLocked(screen);
            return GoTo(Step::Wearing, screen.ButtonCentre(SkinPath(chosen_.skin)));
        case Step::Wearing:
            return framesOnStep_ > kSettleFrames ? GoTo(Step::Closing, std::nullopt) : std::nullopt;
        case Step::Closing:
            if (!screen.Shown(paths_.screen)) return GoTo(Step::Idle, std::nullopt);
            if (!touched_ && storeUp) {
                touched_ = true;
                return screen.ButtonCentre(paths_.closeButton);
            }
            // The store plays "hide", then goes; a touch that missed is made again.
            if (framesOnStep_ > kGiveUpFrames) {
                touched_ = false;
                // Restarting the count gives the new touch a full wait of its own.
                framesOnStep_ = 0;
            }
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace bot
