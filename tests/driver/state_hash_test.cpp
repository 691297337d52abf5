// The state hash: the same for two sessions that end alike, different when any of the things a
// run changes differs.
#include "driver/StateHash.h"
#include "engine/platform/headless/HeadlessSession.h"
#include "engine/store/StoreService.h"
#include "game/core/LevelBlock.h"
#include "game/core/User.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The seed is set before the scene loads, so that random draws during loading and the 1.5 s of
// frames after it start from the same point in each call.
std::unique_ptr<engine::HeadlessSession> Launched() {
    auto session = std::make_unique<engine::HeadlessSession>();
    session->engine.random().Seed(3);
    session->LoadScene("scenes/game");
    session->Seconds(1.5);
    return session;
}

TEST(StateHash, TwoLikeSessionsAgree) {
    const auto first = Launched();
    // Both results are taken before the second session launches, so running that session cannot
    // change what it is compared with.
    const std::uint64_t hash = driver::StateHash(first->engine);
    const std::string described = driver::DescribeState(first->engine);
    const auto second = Launched();
    EXPECT_EQ(driver::StateHash(second->engine), hash);
    EXPECT_EQ(driver::DescribeState(second->engine), described);
    // Positions are described as hexadecimal floats, which are exact: 0x0p+0 is 0 and -0x1p+0 is
    // -1, so the dot starts at (0, -1).
    EXPECT_NE(described.find("block 0 at 0x0p+0\n"), std::string::npos) << described;
    EXPECT_NE(described.find("dot 0x0p+0 -0x1p+0\n"), std::string::npos) << described;
}

TEST(StateHash, EachThingARunChangesCounts) {
    struct Case {
        const char* name;
        std::function<void(engine::HeadlessSession&)> change;
    } cases[] = {
        {"score", [](engine::HeadlessSession& s) { s.Run("set GameCore.user_score 1"); }},
        {"crystals", [](engine::HeadlessSession& s) { s.Run("set GameCore.user_cristals 1"); }},
        {"a block of the track", [](engine::HeadlessSession& s) { s.scene().FindObjectsOfType<LevelBlock>().back()->SetPosBlock(30); }},
        {"the dot", [](engine::HeadlessSession& s) { s.scene().FindObjectOfType<User>()->SetPosUser({0.5f, -1, 0}); }},
        {"a stored value", [](engine::HeadlessSession& s) { s.engine.Get<engine::StoreService>().store().SetFloat("AudioVolume", 0.5f); }},
    };
    for (const Case& c : cases) {
        // A new session for each case keeps an earlier change from hiding or causing a difference.
        const auto session = Launched();
        const std::uint64_t before = driver::StateHash(session->engine);
        // No frame runs between the two hashes, so only this change can make them differ.
        c.change(*session);
        EXPECT_NE(driver::StateHash(session->engine), before) << c.name;
    }
}

}  // namespace
