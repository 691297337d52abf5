#pragma once
// A player's finger on the glass: it chases the point the player means to reach like a tracking
// hand (a lag of about a tenth of a second), never faster than its top speed, never changing its
// velocity faster than its acceleration allows, and lands a little off where it aims. Positions
// are on the glass: world positions less the view's height, so a still finger holds the dot still
// on the screen while the track scrolls under it.
#include "bot/HumanProfile.h"
#include "engine/core/Math.h"
#include "engine/core/Pcg32.h"

namespace bot {

class HumanFinger {
public:
    explicit HumanFinger(const HumanProfile& profile);

    // The finger is lifted: it starts the next press at rest.
    void Lift() { velocity_ = {0, 0}; }
    // Where the finger is after `dt` seconds of chasing `aim` from `from`, where it is now.
    engine::Vector2 Step(engine::Vector2 from, engine::Vector2 aim, float dt);
    // The reach the finger makes for in a lag's time at top speed: how far along its path the
    // player aims.
    float Reach(float topSpeed) const { return topSpeed * kLag; }

    static constexpr float kLag = 0.12f;

private:
    engine::Vector2 AimError(float dt);
    float Gaussian();

    const HumanProfile& profile_;
    engine::Pcg32 noise_;
    engine::Vector2 velocity_{0, 0};
    engine::Vector2 errorFrom_{0, 0}, errorTo_{0, 0};
    float errorClock_ = 0;
};

}  // namespace bot
