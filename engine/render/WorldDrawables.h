#pragma once
// engine/render owns the world's draw list: what is drawn, in what order, through which camera.
// The engine's active and enabled sprites and particle systems, kept by the components themselves
// as they are enabled and disabled (destruction disables first), in the order a walk of the scene
// meets them: by their objects' creation, then by their place on the object. Drawing reads this
// list instead of searching the scene every frame.
#include "engine/loop/Engine.h"

#include <cstdint>
#include <vector>

namespace engine {

class Component;

class WorldDrawables : public Service {
public:
    enum class Kind { Sprite, Particles };  // SpriteRenderer, ParticleSystem
    struct Entry {
        const Component* component;
        Kind kind;
        std::uint64_t objectOrder;
        std::size_t componentIndex;
    };

    // Room for more than a scene shows at once, so that objects coming into view grow no list.
    explicit WorldDrawables(Engine&) { entries_.reserve(kReserved); }

    void Add(const Component& component, Kind kind);
    void Remove(const Component& component);
    const std::vector<Entry>& InSceneOrder() const { return entries_; }

    // The same on the current engine's list. OnDisable also runs while an engine is taken down,
    // when there may be no list left to leave.
    static void AddToCurrent(const Component& component, Kind kind);
    static void RemoveFromCurrent(const Component& component);

private:
    static constexpr std::size_t kReserved = 256;
    std::vector<Entry> entries_;
};

}  // namespace engine
