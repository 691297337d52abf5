#include "engine/anim/ParticleSystem.h"

#include "engine/anim/PhaseTicker.h"
#include "engine/loop/Random.h"
#include "engine/render/WorldDrawables.h"
#include "engine/scene/Registry.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

// Simulates every live particle system once a frame, in the particles phase.
class ParticleSystemRunner : public PhaseTicker<ParticleSystem> {
public:
    explicit ParticleSystemRunner(Engine& engine)
        : PhaseTicker(engine, Phase::Particles, "simulate", &ParticleSystem::Simulate) {}
};

template <>
struct FieldTraits<ParticleBurst> {
    static void Read(ParticleBurst& out, const JsonValue& v) {
        // Starting from the defaults makes an omitted member 0 instead of leaving what out held
        // before.
        out = ParticleBurst{};
        v.ForEachMember([&](std::string_view key, const JsonValue& m) {
            if (key == "time") {
                out.time = m.asFloat();
                if (out.time < 0) m.Fail("a burst time cannot be negative");
            } else if (key == "count") {
                out.count = m.asInt();
                if (out.count < 0) m.Fail("a burst count cannot be negative");
            } else {
                m.Fail("unknown burst member \"" + std::string(key) + "\"");
            }
        });
    }
    static std::string Text(const ParticleBurst& b) {
        return detail::FloatText(b.time) + " " + std::to_string(b.count);
    }
    static bool Parse(ParticleBurst&, std::string_view) { return false; }
};

ENGINE_REGISTER(ParticleSystem, "ParticleSystem") {
    t.field("maxParticles", &ParticleSystem::maxParticles);
    t.field("duration", &ParticleSystem::duration);
    t.field("looping", &ParticleSystem::looping);
    t.field("playOnAwake", &ParticleSystem::playOnAwake);
    t.field("rateOverTime", &ParticleSystem::rateOverTime);
    t.field("bursts", &ParticleSystem::bursts);
    t.field("startLifetime", &ParticleSystem::startLifetime);
    t.field("startSpeed", &ParticleSystem::startSpeed);
    t.field("startSize", &ParticleSystem::startSize);
    t.field("startColor", &ParticleSystem::startColor);
    t.field("alphaOverLifetime", &ParticleSystem::alphaOverLifetime);
    t.field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
    t.field("shapeRadius", &ParticleSystem::shapeRadius);
    t.field("simulationSpace", &ParticleSystem::simulationSpace);
    t.field("sprite", &ParticleSystem::sprite);
    t.field("blend", &ParticleSystem::blend);
    t.field("sortingOrder", &ParticleSystem::sortingOrder);
    t.method("Play", &ParticleSystem::Play);
    t.method("Stop", &ParticleSystem::Stop);
    t.method("Clear", &ParticleSystem::Clear);
    t.method("Emit", &ParticleSystem::Emit);
}

ParticleSystem::~ParticleSystem() {
    if (runner_) runner_->Remove(this);
}

void ParticleSystem::Awake() {
    runner_ = &Engine::Current().Get<ParticleSystemRunner>();
    runner_->Add(this);
    FitPool();
}

void ParticleSystem::OnEnable() {
    WorldDrawables::AddToCurrent(*this, WorldDrawables::Kind::Particles);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    WorldDrawables::RemoveFromCurrent(*this);
    // Stop also clears emitting_; without that, the Play in the next OnEnable would return early
    // and not restart the clock.
    Stop();
    Clear();
}

void ParticleSystem::Play() {
    if (emitting_) return;
    // Particles left from an earlier run are kept: only the clock, the rate debt and the flags
    // start afresh.
    playing_ = emitting_ = true;
    firstStep_ = true;
    time_ = 0;
    rateDebt_ = 0;
}

void ParticleSystem::Stop() { playing_ = emitting_ = false; }

void ParticleSystem::Clear() { live_ = 0; }

void ParticleSystem::Emit(int count) {
    EmitParticles(count);
    // particles() spans live_ entries of drawn_, so without this refresh the new slots would
    // expose stale data until the next step.
    UpdateDrawn();
}

namespace {
constexpr float kMotionSeconds = 0.1f;  // what a particle crosses in this long shows as motion
}  // namespace

void ParticleSystem::Simulate(float deltaTime) {
    FitPool();
    AgeAndMove(deltaTime);
    if (emitting_) EmitOverTime(deltaTime);
    if (playing_ && !emitting_ && live_ == 0) playing_ = false;
    UpdateDrawn();
    // Particles that fly (cross half their size in a tenth of a second), or follow an emitter that
    // moves, keep the frame rate up; a glow drifting in place is a slow effect a low rate shows well.
    const Vector3 emitter = transform().position();
    const bool flying = startSpeed * kMotionSeconds > 0.5f * startSize;
    if (live_ > 0 && (flying || emitter != lastEmitter_)) Engine::Current().RequestFullRate();
    lastEmitter_ = emitter;
}

// The pool follows maxParticles; it is reallocated only when that changes.
void ParticleSystem::FitPool() {
    const auto size = static_cast<std::size_t>(std::max(maxParticles, 0));
    if (pool_.size() == size) return;
    pool_.resize(size);
    drawn_.resize(size);
    // Shrinking the pool drops the particles in the highest slots.
    live_ = std::min(live_, static_cast<int>(size));
}

// Filling a gap from the end costs one copy but reorders the array, so an index does not identify
// a particle across steps.
void ParticleSystem::AgeAndMove(float deltaTime) {
    for (int i = 0; i < live_;) {
        Particle& p = pool_[static_cast<std::size_t>(i)];
        p.age += deltaTime;
        if (p.age >= p.lifetime) {
            p = pool_[static_cast<std::size_t>(--live_)];  // the last one takes its place and is aged next
            continue;
        }
        p.position += p.velocity * deltaTime;
        ++i;
    }
}

void ParticleSystem::EmitOverTime(float deltaTime) {
    const double from = time_;
    const double to = time_ + deltaTime;
    // A step covers the times after from up to and including to, so a burst on the boundary of two
    // frames fires once. The first step also includes from, or a burst at 0 would be missed.
    const bool includeFrom = firstStep_;
    firstStep_ = false;
    time_ = to;
    const bool cycles = looping && duration > 0;
    // A system that does not loop emits over [0, duration] only.
    const double end = cycles ? to : std::min(to, static_cast<double>(std::max(duration, 0.0f)));
    FireBursts(from, end, includeFrom);
    // Fractions carry over between frames: at a rate of 10 and steps of 0.016 s the debt grows by
    // 0.16, so the seventh step reaches 1.12, emits one particle and keeps 0.12.
    if (end > from) rateDebt_ += std::max(rateOverTime, 0.0f) * static_cast<float>(end - from);
    // What the pool cannot take is dropped, so a huge rate never overflows the count.
    const float whole = std::floor(rateDebt_);
    int owed = 0;
    // An empty pool also takes this branch, emitting nothing and letting no debt build up.
    if (whole >= static_cast<float>(pool_.size())) {
        owed = static_cast<int>(pool_.size());
        rateDebt_ = 0;
    } else if (whole > 0) {
        owed = static_cast<int>(whole);
        rateDebt_ -= whole;
    }
    EmitParticles(owed);
    if (!cycles && to >= duration) emitting_ = false;
}

void ParticleSystem::FireBursts(double from, double to, bool includeFrom) {
    if (bursts.empty()) return;
    const bool cycles = looping && duration > 0;
    const double length = duration;
    const Engine* engine = Engine::TryCurrent();
    const bool reduced = engine && engine->reducedMotion();
    // A tiny looping duration could span countless cycles in one frame; the pool fills long before.
    int walked = 0;
    for (double cycle = cycles ? std::floor(from / length) * length : 0.0;
         cycle <= to && walked < kMaxCyclesPerFrame; cycle += length, ++walked) {
        for (const ParticleBurst& burst : bursts) {
            const double t = cycle + burst.time;
            if (t > to || t < from || (t == from && !includeFrom)) continue;
            EmitParticles(reduced ? (burst.count + kReducedShare - 1) / kReducedShare : burst.count);
        }
        if (!cycles) break;
    }
}

void ParticleSystem::EmitParticles(int count) {
    // maxParticles may have changed since the last step, and Emit can be called between steps, so
    // the pool is fitted before its room is measured.
    FitPool();
    const int room = static_cast<int>(pool_.size()) - live_;
    const int n = std::min(count, room);
    if (n <= 0) return;
    const bool world = simulationSpace == SimulationSpace::World;
    // World particles take the object's transform once, here; local ones stay untransformed and
    // get the current matrix in UpdateDrawn on each refresh.
    const glm::mat4 toWorld = world ? transform().WorldMatrix() : glm::mat4(1.0f);
    // Only the z rotation turns the velocity, so the object's scale does not alter the speed.
    const float turn = world ? glm::radians(transform().worldAngleZ()) : 0.0f;
    for (int i = 0; i < n; ++i) {
        // One angle sets both start and direction, so particles head straight outwards. With a
        // shapeRadius of 0 they share one start but still scatter.
        const float angle = Random::Range(0.0f, 2 * std::numbers::pi_v<float>);
        // The square root spreads starts evenly over the circle's area rather than crowding the centre.
        const float radius = shapeRadius * std::sqrt(Random::Range(0.0f, 1.0f));
        const Vector3 start(std::cos(angle) * radius, std::sin(angle) * radius, 0);
        const Vector3 direction(std::cos(angle + turn), std::sin(angle + turn), 0);
        Particle& p = pool_[static_cast<std::size_t>(live_++)];
        p.position = world ? Vector3(toWorld * glm::vec4(start, 1.0f)) : start;
        p.velocity = direction * startSpeed;
        p.age = 0;
        p.lifetime = startLifetime;
        p.size = startSize;
        p.color = startColor;
    }
}

void ParticleSystem::UpdateDrawn() {
    drawnToWorld_ = simulationSpace == SimulationSpace::Local ? transform().WorldMatrix() : glm::mat4(1.0f);
    drawnStale_ = true;
}

std::span<const DrawnParticle> ParticleSystem::particles() const {
    if (drawnStale_) WorkOutDrawn();
    return {drawn_.data(), static_cast<std::size_t>(live_)};
}

void ParticleSystem::WorkOutDrawn() const {
    drawnStale_ = false;
    const bool local = simulationSpace == SimulationSpace::Local;
    const bool sizeCurve = !sizeOverLifetime.keys.empty();
    const bool alphaCurve = !alphaOverLifetime.keys.empty();
    for (int i = 0; i < live_; ++i) {
        const Particle& p = pool_[static_cast<std::size_t>(i)];
        DrawnParticle& d = drawn_[static_cast<std::size_t>(i)];
        const float life = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
        d.position = local ? Vector3(drawnToWorld_ * glm::vec4(p.position, 1.0f)) : p.position;
        d.size = sizeCurve ? p.size * sizeOverLifetime.Evaluate(life) : p.size;
        d.color = p.color;
        if (alphaCurve) d.color.a *= alphaOverLifetime.Evaluate(life);
    }
}

}  // namespace engine
