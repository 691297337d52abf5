#include "bot/HumanFinger.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace bot {

HumanFinger::HumanFinger(const HumanProfile& profile) : profile_(profile), noise_(profile.noiseSeed) {
    errorTo_ = {Gaussian() * profile_.aimNoise, Gaussian() * profile_.aimNoise};
}

float HumanFinger::Gaussian() {
    // Box-Muller from two uniform draws; the first is kept off 0 so that its logarithm is finite.
    const float u = noise_.Range(1e-6f, 1.0f);
    const float v = noise_.Range(0.0f, 1.0f);
    return std::sqrt(-2.0f * std::log(u)) * std::cos(6.2831853f * v);
}

engine::Vector2 HumanFinger::AimError(float dt) {
    if (profile_.aimNoise <= 0) return {0, 0};
    // The error drifts from one draw to the next, so the hand wanders rather than jitters.
    errorClock_ += dt;
    const float span = std::max(profile_.aimNoiseSeconds, 1e-3f);
    while (errorClock_ >= span) {
        errorClock_ -= span;
        errorFrom_ = errorTo_;
        errorTo_ = {Gaussian() * profile_.aimNoise, Gaussian() * profile_.aimNoise};
    }
    const float t = errorClock_ / span;
    return errorFrom_ + (errorTo_ - errorFrom_) * t;
}

engine::Vector2 HumanFinger::Step(engine::Vector2 from, engine::Vector2 aim, float dt) {
    if (dt <= 0) return from;
    aim += AimError(dt);
    engine::Vector2 wanted = (aim - from) / std::max(kLag, dt);
    const float topSpeed = profile_.fingerSpeed;
    if (topSpeed > 0 && glm::length(wanted) > topSpeed) wanted *= topSpeed / glm::length(wanted);
    engine::Vector2 change = wanted - velocity_;
    if (profile_.fingerAcceleration > 0) {
        const float most = profile_.fingerAcceleration * dt;
        if (glm::length(change) > most) change *= most / glm::length(change);
    }
    velocity_ += change;
    if (topSpeed > 0 && glm::length(velocity_) > topSpeed) velocity_ *= topSpeed / glm::length(velocity_);
    return from + velocity_ * dt;
}

}  // namespace bot
