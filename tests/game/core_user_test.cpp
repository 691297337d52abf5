// The player's dot: where a laid-out run puts it, the skin it wears, and its trail between rest
// and motion.
#include "core_fixture.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/effects/SoundController.h"
#include "game/effects/UserEffect.h"
#include "game/screens/StoreGUI.h"

#include <gtest/gtest.h>

namespace {
using core_test::CoreGame;
using Resp = GeneratorLevel::RespawnPosition;

// Launches a fresh game for each test. The dot is looked up through the game on every call, so no
// test holds a stale reference, but dot() must not be called once the dot has been destroyed.
struct Dot : ::testing::Test {
    CoreGame game;
    void SetUp() override { game.Launch(); }
    User& dot() { return *game.dot(); }
    // The first skin of the store with, or without, a trail of its own.
    ItemSkin& SkinWithTrail(bool trail) {
        // The comparison picks skins whose trail state matches the argument: with trail true, a
        // skin with an empty effect gives true != true and is passed over, while one with a named
        // effect is returned.
        for (const auto& skin : game.gui().gui_store->listSkins)
            if (skin->shleif_effect.empty() != trail) return *skin;
        // ADD_FAILURE marks the test as failed but does not stop it, so a reference must still be
        // returned; skin 0 stands in.
        ADD_FAILURE() << "the store has no skin " << (trail ? "with" : "without") << " a trail";
        return game.skin(0);
    }
    // A trail of the dot's own, as a skin's trail template would give it.
    engine::ParticleSystem& GiveTrail() {
        // The trail is parented to the dot so that it sits in the hierarchy where a skin's own
        // trail would be, and the field is set by hand because no skin is applied here.
        engine::GameObject& trail = game.engine.scene().CreateObject("Trail", &dot().gameObject());
        auto* particles = trail.AddComponent<engine::ParticleSystem>();
        dot().effect_shleif = particles;
        return *particles;
    }
};

TEST_F(Dot, RespawnPositionsGiveTheHeight) {
    // NONE shares the height of BOTTOM.
    struct Case {
        Resp resp;
        float y;
    } cases[] = {{Resp::TOP, 4.3f}, {Resp::CENTER, -1}, {Resp::BOTTOM, -5}, {Resp::NONE, -5}};
    // The starting x and y differ from every expected result, so the test shows that InitUser
    // overwrites both. The z of -0.5 has to survive: (2, 7, -0.5) becomes (0, 4.3, -0.5) for TOP.
    dot().transform().SetPosition({2, 7, -0.5f});
    for (const Case& c : cases) {
        dot().InitUser("skin_0", c.resp);
        EXPECT_EQ(dot().GetPosUser(), engine::Vector3(0, c.y, -0.5f)) << static_cast<int>(c.resp);
    }
}

TEST_F(Dot, ASkinDressesBodyGlowAndCircle) {
    const ItemSkin& skin = game.skin(3);
    dot().SetupSkin(skin.id_skin);
    EXPECT_EQ(game.generator().current_user_skin.get(), &skin);
    EXPECT_EQ(dot().spr->sprite, skin.skin_img->sprite);
    for (const auto* glow : {&dot().effect_1_rnd, &dot().effect_2_rnd, &dot().effect_3_rnd})
        EXPECT_EQ((*glow)->color, skin.color_effect);
    const engine::Color& c = skin.color_effect;
    // The circle takes the skin's hue but starts fully transparent, whatever alpha the skin's
    // colour has.
    EXPECT_EQ(dot().effect_user->circleColor, (engine::Color{c.r, c.g, c.b, 0}));
}

TEST_F(Dot, AnUnknownSkinChangesNothing) {
    const engine::Sprite body = dot().spr->sprite;
    ItemSkin* worn = game.generator().current_user_skin.get();
    dot().SetupSkin("skin_99");
    dot().SetupSkin("");
    EXPECT_EQ(dot().spr->sprite, body);
    EXPECT_EQ(game.generator().current_user_skin.get(), worn);
}

TEST_F(Dot, ASkinWithoutATrailRemovesTheOldOne) {
    // An ObjectRef turns false once its object is destroyed, so it can be tested after the frame
    // in which a plain reference would dangle.
    engine::ObjectRef trail = &GiveTrail().gameObject();
    dot().SetupSkin(SkinWithTrail(false).id_skin);
    game.Frames(1);
    EXPECT_FALSE(trail) << "the old trail's object is destroyed";
    EXPECT_FALSE(dot().effect_shleif);
    // Moving and pausing must also work with no trail to brighten or fade, so both are run here
    // after the trail has gone.
    dot().InitMove();
    game.Frames(2);
    dot().InitPause();
    game.Frames(70);
    EXPECT_NE(game.dot(), nullptr);
}

TEST_F(Dot, ASkinsTrailHangsOnTheDotAndGoesWithIt) {
    engine::ObjectRef old = &GiveTrail().gameObject();
    dot().SetupSkin(SkinWithTrail(true).id_skin);
    game.Frames(1);
    EXPECT_FALSE(old);
    ASSERT_TRUE(dot().effect_shleif);
    engine::GameObject& trail = dot().effect_shleif->gameObject();
    // The particle system may sit deeper in the trail's hierarchy, so the walk climbs to the
    // ancestor directly under the dot. If there is none, it ends at an object without a parent and
    // the next check fails.
    engine::GameObject* root = &trail;
    while (root->parent() && root->parent() != &dot().gameObject()) root = root->parent();
    EXPECT_EQ(root->parent(), &dot().gameObject());
    EXPECT_EQ(root->transform().localPosition, engine::Vector3(0, 0, 0));
    engine::ObjectRef kept = &trail;
    game.engine.scene().Destroy(dot().gameObject());
    game.Frames(1);
    EXPECT_FALSE(kept);
}

TEST_F(Dot, TheTrailFadesOutInASecondOfRestAndComesBackOnMove) {
    game.platform.SetFrameDuration(1.0f / 60.0f);
    engine::ParticleSystem& trail = GiveTrail();
    // The starting alpha of 0.3 is neither 0 nor 1, so the check below proves that InitMove sets
    // it to 1 and leaves the hue alone.
    trail.startColor = {0.2f, 0.4f, 0.6f, 0.3f};
    dot().InitMove();
    EXPECT_EQ(trail.startColor, (engine::Color{0.2f, 0.4f, 0.6f, 1}));
    dot().InitPause();
    int frames = 0;
    // The limit of 100 frames keeps the loop from running forever if the fade never reaches zero.
    while (trail.startColor.a > 0 && frames < 100) {
        game.Frames(1);
        ++frames;
    }
    // One second at 1/60 is 60 steps, but rounding in the repeated subtraction can leave a tiny
    // positive alpha that takes a 61st.
    EXPECT_TRUE(frames == 60 || frames == 61) << frames;
    const float rest = trail.startColor.a;
    // The last step may overshoot zero by less than one frame's worth, so the resting alpha can be
    // slightly negative and is compared with itself below, not with 0.
    EXPECT_GT(rest, -1.0f / 60.0f);
    game.Frames(30);
    EXPECT_EQ(trail.startColor.a, rest) << "stays where the fade stopped";
    EXPECT_EQ(trail.startColor.r, 0.2f);
    dot().InitMove();
    EXPECT_EQ(trail.startColor.a, 1);
}

TEST_F(Dot, PressingAndLiftingTheDotDriveTheRun) {
    game.PressDot();
    // A frame is run after each input so that the game handles it before the state is checked or
    // the next input is given.
    game.Frames(1);
    EXPECT_TRUE(game.core().isTake);
    game.MoveTo({3, 0, 0}, 2.0f * core_test::kFrame);
    game.Frames(1);
    game.Release();
    game.Frames(1);
    EXPECT_FALSE(game.core().isTake) << "the end of the press counts wherever the finger is";
    EXPECT_EQ(game.Played(SoundController::USER), 2);
}

}  // namespace
