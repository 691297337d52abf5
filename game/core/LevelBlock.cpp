#include "game/core/LevelBlock.h"

#include "engine/scene/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/DailyTrack.h"
#include "game/core/GeneratorLevel.h"

ENGINE_REGISTER(LevelBlock, "LevelBlock") {
    t.field("isStartBlock", &LevelBlock::isStartBlock);
    t.field("id_block", &LevelBlock::id_block);
    t.field("listSpawnsCristals", &LevelBlock::listSpawnsCristals);
    t.field("listCristals", &LevelBlock::listCristals);
    t.method("SetPosBlock", &LevelBlock::SetPosBlock);
    t.method("GetPosBlock", &LevelBlock::GetPosBlock);
    t.method("RespawnCristals", &LevelBlock::RespawnCristals);
    t.method("PrepareCristal", &LevelBlock::PrepareCristal);
}

void LevelBlock::Awake() { tr = &transform(); }

void LevelBlock::SetPosBlock(float _yPos) {
    tr->SetPosition({0, _yPos, 0});
    RespawnCristals();
}

float LevelBlock::GetPosBlock() const { return tr->position().y; }

void LevelBlock::RespawnCristals() {
    engine::Scene& scene = gameObject().scene();
    // The block's crystal, collected (hidden) or not, is moved to the new point instead of being
    // made again from its template; any others are thrown away.
    engine::GameObject* kept = nullptr;
    for (const engine::ObjectRef& cristal : listCristals) {
        if (!cristal || cristal->destroyPending()) continue;
        if (!kept)
            kept = cristal.get();
        else
            scene.Destroy(*cristal);
    }
    listCristals.clear();

    const int index = TrackRange(0, static_cast<int>(listSpawnsCristals.size()));
    engine::Transform* point = listSpawnsCristals.empty() ? nullptr : listSpawnsCristals[static_cast<std::size_t>(index)].get();
    GeneratorLevel* generator = engine::FindSingle<GeneratorLevel>();
    if (!point || !generator || generator->CristalInstantiate.empty()) {
        if (kept) scene.Destroy(*kept);
        return;
    }

    const engine::Vector3 at = point->position();
    point->SetPosition({at.x, at.y, -1});
    engine::GameObject& cristal = kept ? *kept : scene.Instantiate(generator->CristalInstantiate, {0, 0, 0}, {0, 0, 0});
    if (kept) {
        // Placed as a new one is: a root at the origin, unturned and unscaled, then put on its point.
        cristal.SetParent(nullptr, false);
        cristal.transform().localPosition = {0, 0, 0};
        cristal.transform().localEulerAngles = {0, 0, 0};
        cristal.transform().localScale = {1, 1, 1};
    }
    cristal.SetParent(&point->gameObject());
    cristal.transform().localPosition = {0, 0, 0};
    if (kept) {
        // Joins the queries anew, so it lies above the block's walls as a new crystal would.
        cristal.SetActive(false);
        cristal.SetActive(true);
    }
    listCristals.emplace_back(&cristal);
}

bool LevelBlock::KeepCollected(engine::GameObject& cristal) {
    for (engine::GameObject* above = cristal.parent(); above; above = above->parent()) {
        LevelBlock* block = above->GetComponent<LevelBlock>();
        if (!block) continue;
        for (const engine::ObjectRef& made : block->listCristals)
            if (made.get() == &cristal) {
                cristal.SetActive(false);
                return true;
            }
        return false;
    }
    return false;
}

void LevelBlock::PrepareCristal() {
    // Every point the crystal may be put on has room for it.
    for (const engine::Ref<engine::Transform>& point : listSpawnsCristals)
        if (point) point->gameObject().ReserveChildren(1);
    for (const engine::ObjectRef& cristal : listCristals)
        if (cristal && !cristal->destroyPending()) return;
    GeneratorLevel* generator = engine::FindSingle<GeneratorLevel>();
    if (!generator || generator->CristalInstantiate.empty()) return;
    engine::GameObject& cristal = gameObject().scene().Instantiate(generator->CristalInstantiate, {0, 0, 0}, {0, 0, 0});
    cristal.SetParent(&gameObject());
    listCristals.emplace_back(&cristal);
}
