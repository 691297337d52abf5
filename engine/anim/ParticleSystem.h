#pragma once
// A particle effect's logic: a fixed pool of particles emitted from a circle, over time and in
// bursts, each with its own lifetime, speed, size and colour; the back end draws the live ones.
//
// Timing: a system plays for `duration` seconds from Play(), then starts over when `looping` or
// stops emitting. Bursts fire when the system's time passes theirs (a burst at 0 fires on the first
// frame). Particles are aged and moved, then the dead removed, then new ones emitted, all in the
// particles phase. There is no gravity. Sizes are world units and ignore the object's scale.
#include "engine/core/Color.h"
#include "engine/data/Curve.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"

#include <glm/mat4x4.hpp>

#include <span>
#include <vector>

namespace engine {

class ParticleSystemRunner;

// World particles stay where they were emitted when the object moves; local ones move with it.
enum class SimulationSpace { Local, World };

template <>
inline std::vector<std::string_view> EnumNames<SimulationSpace>() {
    return {"local", "world"};
}

struct ParticleBurst {
    float time = 0;  // seconds into the system's duration
    int count = 0;
};

// What the back end draws of one live particle.
struct DrawnParticle {
    Vector3 position{0, 0, 0};  // world space
    float size = 0;
    Color color;
};

class ParticleSystem : public Component {
public:
    // The most cycles of a looping system whose bursts one frame fires.
    static constexpr int kMaxCyclesPerFrame = 100;
    static constexpr int kReducedShare = 4;  // with reduced motion a burst sends out 1 in this many

    int maxParticles = 1000;  // the pool; emission beyond it is dropped
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;  // plays each time the object becomes active
    float rateOverTime = 10;  // particles per second
    std::vector<ParticleBurst> bursts;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor;  // taken by each particle as it is emitted
    Curve alphaOverLifetime;  // factor on the start alpha over 0..1 of life; no keys: 1
    Curve sizeOverLifetime;   // factor on the start size over 0..1 of life; no keys: 1
    float shapeRadius = 1;    // particles start anywhere in this circle, moving away from its centre
    SimulationSpace simulationSpace = SimulationSpace::Local;
    Sprite sprite;
    BlendMode blend = BlendMode::Alpha;
    int sortingOrder = 0;

    ~ParticleSystem() override;

    // Starts emitting from the start of the duration; does nothing while the system is emitting.
    void Play();
    // Stops emitting; live particles live out their lifetimes.
    void Stop();
    // Removes every live particle.
    void Clear();
    // Emits up to `count` particles at once, as many as the pool has room for.
    void Emit(int count);

    // From Play until Stop, or until a system that does not loop has emitted and its particles died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return live_; }
    std::span<const DrawnParticle> particles() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;  // an inactive system stops and holds no particles

    // One step of the particles phase.
    void Simulate(float deltaTime);

private:
    struct Particle {
        Vector3 position;  // in the simulation space
        Vector3 velocity;
        float age;
        float lifetime;
        float size;
        Color color;
    };
    void FitPool();
    void AgeAndMove(float deltaTime);
    void EmitOverTime(float deltaTime);
    void FireBursts(double from, double to, bool includeFrom);
    void EmitParticles(int count);
    void UpdateDrawn();
    void WorkOutDrawn() const;

    ParticleSystemRunner* runner_ = nullptr;
    std::vector<Particle> pool_;
    // Worked out from the pool when first read after a step, with the placement of that step:
    // a frame that draws nothing (headless, between paced frames) pays nothing for it.
    mutable std::vector<DrawnParticle> drawn_;
    mutable bool drawnStale_ = false;
    glm::mat4 drawnToWorld_{1.0f};
    int live_ = 0;
    Vector3 lastEmitter_{0, 0, 0};  // the object's position at the last step
    double time_ = 0;  // since Play; a looping system's cycles are multiples of the duration
    float rateDebt_ = 0;  // particles owed by the rate but not yet whole
    bool playing_ = false;
    bool emitting_ = false;
    bool firstStep_ = false;
};

}  // namespace engine
