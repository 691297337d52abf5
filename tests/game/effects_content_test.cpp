// What the effects' scene files, pictures, trails and sounds must provide to the game.
#include "engine/anim/ParticleSystem.h"
#include "engine/scene/ObjectLoader.h"
#include "engine/data/Resources.h"
#include "engine/scene/Template.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/ContentCounts.h"
#include "game/effects/BackgoundColorChange.h"
#include "game/effects/BackgroundEffect.h"
#include "game/effects/SoundController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
using namespace engine;

// The effects' two root objects, built as the game's scene builds them, beside its camera.
struct EffectsScene : ::testing::Test {
    // The order of these members matters: the engine is built on the platform and the scope on the
    // engine, and they are destroyed in reverse.
    HeadlessPlatform platform;
    Engine engine{platform};
    engine::EngineScope scope{engine};
    void SetUp() override {
        // The camera is loaded along with the effects because one of the tests moves it and checks
        // the background against it.
        LoadSceneText(engine.scene(), R"({"objects": [{"include": "scenes/game/camera"},
            {"include": "scenes/game/effects"}, {"include": "scenes/game/sound"}]})", "effects_content.json");
    }
};

TEST_F(EffectsScene, EverySoundEventHasAClipThatExists) {
    SoundController* sound = engine::FindSingle<SoundController>();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->source);
    const AudioClip* clips[] = {&sound->explosion_clip,   &sound->menu_show_clip, &sound->gameover_clip,
                                &sound->menu_click_clip,  &sound->cristal_up_clip, &sound->user_clip,
                                &sound->skin_select_clip, &sound->open_block_clip};
    // The set drops repeated paths, so two events sharing one file would leave seven entries
    // against eight clips and fail the count below.
    std::set<std::string> distinct;
    for (const AudioClip* clip : clips) {
        EXPECT_FALSE(clip->empty());
        EXPECT_TRUE(Resources::Exists(clip->path, "")) << clip->path;
        distinct.insert(clip->path);
    }
    EXPECT_EQ(distinct.size(), std::size(clips));  // eight different sounds
    // The event numbers 0 to 7 are cast to the enum, and together they must give eight played
    // sounds. A new event needs a place in the clip list above and a higher limit here.
    for (int type = 0; type < 8; ++type) sound->PlaySingle(static_cast<SoundController::SingleType>(type));
    EXPECT_EQ(platform.playedSounds.size(), 8u);
}

TEST_F(EffectsScene, TheBackgroundHasColoursTilesAndPictures) {
    auto* cycle = engine.scene().FindObjectOfType<BackgoundColorChange>();
    ASSERT_NE(cycle, nullptr);
    EXPECT_FALSE(cycle->ListColors.empty());
    EXPECT_TRUE(cycle->Bg_1 && cycle->Bg_2 && cycle->Light_Bg);
    EXPECT_GT(cycle->ChangeColorTimer, 0);
    ASSERT_NE(engine::FindSingle<BackgroundEffect>(), nullptr);
    EXPECT_TRUE(engine::FindSingle<BackgroundEffect>()->bg_sprite_1 && engine::FindSingle<BackgroundEffect>()->bg_sprite_2);
    // This covers each sprite renderer found in the loaded scene, not just the tiles, and a
    // failure names the object's path.
    for (auto* sprite : engine.scene().FindObjectsOfType<SpriteRenderer>())
        EXPECT_TRUE(Resources::Exists(sprite->sprite.path, "")) << sprite->gameObject().path();
}

// Whatever the tiles' scroll, together they cover the camera's view: 16 units of height at 9:16,
// 21 on the tallest screen, where the strip grows with the view.
TEST_F(EffectsScene, TheBackgroundStaysOnScreenAsTheCameraClimbs) {
    GameObject* camera = engine.scene().Find("Main Camera");
    ASSERT_NE(camera, nullptr);
    engine::FindSingle<BackgroundEffect>()->ActiveMoveBg_Continue();
    for (const Vector2 screen : {Vector2{1080, 1920}, Vector2{1080, 2520}}) {
        platform.SetScreenSize(screen);
        const float halfView = camera->GetComponent<Camera>()->viewHalfHeight();
        for (int i = 0; i < 600; ++i) {
            camera->transform().localPosition.y += 0.1f;
            engine.Frame();
            if (i % 25 != 0) continue;
            const float cameraY = camera->transform().position().y;
            for (float y = cameraY - halfView; y <= cameraY + halfView; y += 0.5f) {
                bool covered = false;
                for (const char* name : {"Backgrounds/Tile_1", "Backgrounds/Tile_2"}) {
                    GameObject* tile = engine.scene().Find(name);
                    const float half = tile->GetComponent<SpriteRenderer>()->size.y / 2 * tile->parent()->transform().localScale.y;
                    covered |= std::abs(tile->transform().position().y - y) <= half;
                }
                ASSERT_TRUE(covered) << "height " << y - cameraY << " above the camera on a " << screen.y << " px screen";
            }
        }
    }
}

// Splits a text table into rows of words separated by any run of blanks. Only a '#' in the first
// column marks a comment, so one that starts a later word is kept as data. A line holding nothing
// but blanks is not empty and yields a row of no words, which fails the column count in the skin
// test.
std::vector<std::vector<std::string>> TableRows(const std::string& resourcePath) {
    std::ifstream in(*Resources::FileOf(resourcePath, ""));
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::vector<std::string> row;
        for (std::string w; words >> w;) row.push_back(w);
        rows.push_back(row);
    }
    return rows;
}

TEST(EffectsArt, EverySkinHasAPictureAColourAndAnExistingTrail) {
    HeadlessPlatform platform;
    Engine engine{platform};
    engine::EngineScope scope{engine};
    const auto rows = TableRows("Art/skins/colors.txt");
    // The table must have one row per skin, so adding a skin means changing the count and the
    // table together.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(content::kSkinCount));
    std::set<std::string> trails;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // This is an ASSERT because columns 0 to 2 are read by index below.
        ASSERT_EQ(rows[i].size(), 3u) << i;
        // The first column must repeat the row's own index, which keeps the rows in order without
        // gaps or duplicates; the same number then names the skin's picture.
        EXPECT_EQ(rows[i][0], std::to_string(i));
        EXPECT_TRUE(Resources::Exists("Art/skins/skin_" + std::to_string(i), ".svg")) << i;
        // Only the length of the colour is checked, not whether it can be parsed.
        EXPECT_EQ(rows[i][1].size(), 7u) << i;
        // A dash means that the skin has no trail, so the remaining checks do not apply to it.
        if (rows[i][2] == "-") continue;
        trails.insert(rows[i][2]);
        // A trail is a particle effect whose pictures exist.
        GameObject& trail = InstantiateTemplate(engine.scene(), Template{rows[i][2]}, nullptr, nullptr, nullptr);
        auto* particles = trail.GetComponent<ParticleSystem>();
        ASSERT_NE(particles, nullptr) << rows[i][2];
        EXPECT_TRUE(Resources::Exists(particles->sprite.path, "")) << rows[i][2];
    }
    // Skins that share a trail count once, so this asks for five different trails, not five skins
    // with one.
    EXPECT_GE(trails.size(), 5u);
}

// Returns the whole file unchanged. Stream buffer iterators are used because they keep spaces and
// line breaks, which formatted reading would skip.
std::string FileText(const std::string& resourcePath) {
    std::ifstream in(*Resources::FileOf(resourcePath, ""));
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(EffectsArt, EveryInterfacePictureOfTheCanvasIsDrawn) {
    const std::string canvas = FileText("scenes/game/canvas.json");
    // A name may hold only letters, digits and underscores. A picture in a subfolder or with a
    // hyphen in its name would not match and so would go unchecked.
    const std::regex picture(R"re(Art/ui/[A-Za-z0-9_]+\.svg)re");
    std::set<std::string> named;
    for (auto it = std::sregex_iterator(canvas.begin(), canvas.end(), picture); it != std::sregex_iterator(); ++it)
        named.insert(it->str());
    // Guards against a pattern that matches nothing, since the loop below would then pass without
    // checking a single picture.
    EXPECT_GT(named.size(), 10u);
    for (const auto& path : named) EXPECT_TRUE(Resources::Exists(path, "")) << path;
}

// The game's SVG rasteriser reads a gradient's bare numbers as pixels, so a fraction of the box
// ("0.5") draws the gradient flat: the effects' pictures give their gradients in percent.
TEST(EffectsArt, GradientsAreGivenInPercent) {
    // [^>]* keeps the match within one tag, and \b makes the attribute name start at a word
    // boundary. The value must be digits, dots or minus signs right up to the closing quote, so
    // x2="0.5" is caught and x2="50%" is not. A plain "0" is caught too and has to be written
    // "0%".
    const std::regex bareNumber(R"re(<(linear|radial)Gradient[^>]*\b(x1|y1|x2|y2|cx|cy|fx|fy|r)="[-0-9.]+")re");
    int pictures = 0;
    for (const char* folder : {"track", "dot", "skins", "background", "ui"}) {
        // The iterator does not descend into subfolders, so only pictures lying directly in these
        // five are read.
        for (const auto& entry : std::filesystem::directory_iterator(*Resources::FileOf("Art/" + std::string(folder), ""))) {
            if (entry.path().extension() != ".svg") continue;
            std::ifstream in(entry.path());
            const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            EXPECT_FALSE(std::regex_search(text, bareNumber)) << entry.path();
            ++pictures;
        }
    }
    // Without this count, folders with no pictures in them would let the test pass.
    EXPECT_GT(pictures, 60);
}

}  // namespace
