#include "game/core/LevelBlock.h"

#include "engine/loop/Random.h"
#include "engine/scene/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/GeneratorLevel.h"

ENGINE_REGISTER(LevelBlock, "LevelBlock") {
    t.field("isStartBlock", &LevelBlock::isStartBlock);
    t.field("id_block", &LevelBlock::id_block);
    t.field("listSpawnsCristals", &LevelBlock::listSpawnsCristals);
    t.field("listCristals", &LevelBlock::listCristals);
    t.method("SetPosBlock", &LevelBlock::SetPosBlock);
    t.method("GetPosBlock", &LevelBlock::GetPosBlock);
    t.method("RespawnCristals", &LevelBlock::RespawnCristals);
}

void LevelBlock::Awake() { tr = &transform(); }

void LevelBlock::SetPosBlock(float _yPos) {
    tr->SetPosition({0, _yPos, 0});
    RespawnCristals();
}

float LevelBlock::GetPosBlock() const { return tr->position().y; }

void LevelBlock::RespawnCristals() {
    engine::Scene& scene = gameObject().scene();
    for (const engine::ObjectRef& cristal : listCristals)
        if (cristal) scene.Destroy(*cristal);
    listCristals.clear();

    const int index = engine::Random::Range(0, static_cast<int>(listSpawnsCristals.size()));
    if (listSpawnsCristals.empty()) return;
    engine::Transform* point = listSpawnsCristals[static_cast<std::size_t>(index)].get();
    GeneratorLevel* generator = engine::FindSingle<GeneratorLevel>();
    if (!point || !generator || generator->CristalInstantiate.empty()) return;

    const engine::Vector3 at = point->position();
    point->SetPosition({at.x, at.y, -1});
    engine::GameObject& cristal = scene.Instantiate(generator->CristalInstantiate, {0, 0, 0}, {0, 0, 0});
    cristal.SetParent(&point->gameObject());
    cristal.transform().localPosition = {0, 0, 0};
    listCristals.emplace_back(&cristal);
}
