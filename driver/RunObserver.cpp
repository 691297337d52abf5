/*
 * Works out, by comparing each frame with the one before, which blocks the dot has cleared and how
 * fast the track moved when a run stopped. AfterFrame belongs after every engine frame, since
 * speed and run ends show only as differences between calls. TakeRun hands over the results and
 * leaves the tracking state as it is.
 */
#include "driver/RunObserver.h"

#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "game/core/GameCore.h"
#include "game/core/LevelBlock.h"
#include "game/core/User.h"

#include <cmath>

namespace driver {
namespace {
constexpr float kHalfBlock = 5.0f;
}

void RunObserver::AfterFrame(engine::Engine& engine) {
    const engine::Scene& scene = engine.scene();
    const GameCore* core = scene.FindObjectOfType<GameCore>();
    if (!core || !core->camera) return;
    const float camera = core->GetPosCamera();
    const float dt = engine.clock().deltaTime();
    if (lastCamera_ && dt > 0 && camera >= *lastCamera_) speed_ = (camera - *lastCamera_) / dt;
    lastCamera_ = camera;

    const User* dot = scene.FindObjectOfType<User>();
    scene.FindObjectsOfType(blocks_);
    if (dot && core->isTake) {
        lastDotY_ = dot->GetPosUser().y;
        hadDot_ = true;
        for (const LevelBlock* block : blocks_) {
            // A block at height 20 counts as passed once the dot is above 25; the set makes one
            // placement count once.
            const float top = block->GetPosBlock() + kHalfBlock;
            if (lastDotY_ > top && passed_.insert({block->id_block, block->GetPosBlock()}).second)
                current_.passed.push_back(block->id_block);
        }
    }
    // A run ends when the loaded flag drops; hadDot_ keeps out a drop before any dot was seen.
    if (wasLoaded_ && !core->isGameLoaded && hadDot_) {
        RunEnd& end = current_.ends.emplace_back();
        for (const LevelBlock* block : blocks_)
            if (std::abs(lastDotY_ - block->GetPosBlock()) <= kHalfBlock) end.block = block->id_block;
        end.speed = speed_;
        hadDot_ = false;
    }
    if (!wasLoaded_ && core->isGameLoaded) passed_.clear();  // a new layout places blocks anew
    wasLoaded_ = core->isGameLoaded;
}

RunBlocks RunObserver::TakeRun() { return std::exchange(current_, {}); }

}  // namespace driver
