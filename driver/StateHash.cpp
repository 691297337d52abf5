#include "driver/StateHash.h"

#include "driver/Fingerprint.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/store/StoreService.h"
#include "game/core/GameCore.h"
#include "game/core/LevelBlock.h"
#include "game/core/User.h"
#include "game/effects/GhostRun.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace driver {
namespace {

void DescribeCore(const GameCore& core, std::string& out) {
    out += "score " + std::to_string(core.user_score) + "\n";
    out += "best " + std::to_string(core.user_best_score) + "\n";
    out += "total " + std::to_string(core.user_total_score) + "\n";
    out += "cristals " + std::to_string(core.user_cristals()) + "\n";
    out += "progress " + std::to_string(core.progress_open_block()) + "\n";
    out += "unlocked " + std::to_string(core.user_last_donate_level) + "\n";
    out += "loaded " + std::to_string(core.isGameLoaded) + "\n";
}

void DescribeTrack(const engine::Scene& scene, std::string& out) {
    std::vector<std::pair<float, int>> track;
    for (const LevelBlock* block : scene.FindObjectsOfType<LevelBlock>())
        track.emplace_back(block->GetPosBlock(), block->id_block);
    // Sorted by height and then identifier, so the order in which the scene lists its blocks does
    // not reach the hash: block 3 at 10 and block 7 at 0 come out as 7, then 3.
    std::sort(track.begin(), track.end());
    for (const auto& [height, id] : track) out += "block " + std::to_string(id) + " at " + ExactText(height) + "\n";
}

void DescribeStore(engine::Engine& engine, std::string& out) {
    for (const engine::StoreEntry& e : engine.Get<engine::StoreService>().store().Entries()) {
        // The kept ghost runs are what was shown beside the dot, never part of the run itself.
        if (e.key == GhostRun::kRunKey || e.key == GhostRun::kDailyRunKey) continue;
        out += "store " + e.key;
        switch (e.kind) {
            case engine::StoreEntry::Kind::Int: out += " int " + std::to_string(e.intValue); break;
            case engine::StoreEntry::Kind::Float: out += " float " + ExactText(e.floatValue); break;
            case engine::StoreEntry::Kind::Text: out += " text " + e.textValue; break;
        }
        out += "\n";
    }
}

}  // namespace

std::string DescribeState(engine::Engine& engine) {
    std::string out;
    const engine::Scene& scene = engine.scene();
    if (const GameCore* core = scene.FindObjectOfType<GameCore>()) DescribeCore(*core, out);
    DescribeTrack(scene, out);
    if (const User* dot = scene.FindObjectOfType<User>()) {
        const engine::Vector3 at = dot->GetPosUser();
        out += "dot " + ExactText(at.x) + " " + ExactText(at.y) + "\n";
    }
    DescribeStore(engine, out);
    return out;
}

std::uint64_t StateHash(engine::Engine& engine) {
    return Fnv1a(DescribeState(engine));
}

std::string StateHashText(std::uint64_t hash) {
    // Sixteen digits and the terminating zero; the padding keeps leading zeros, so 255 gives
    // 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace driver
