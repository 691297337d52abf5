// Turned pictures kept at their angle must land exactly as the renderer's own turned copy would.
#include "engine/platform/sdl/SdlPixelSpan.h"
#include "engine/platform/sdl/TurnedPictures.h"
#include "engine/raster/DirectPixels.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The pitch is in bytes and a pixel is four of them, so this suits 32-bit surfaces only. Nothing
// checks x and y; callers stay within the surface.
Uint32& PixelAt(SDL_Surface* s, int x, int y) { return static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x]; }

// The colour changes with every step across and down, so pixels blended one place off give another
// result. Values wrap at a byte: at x = 95 red is 285 - 256 = 29.
void PaintBackground(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) PixelAt(s, x, y) = SDL_MapRGB(s->format, static_cast<Uint8>(x * 3), static_cast<Uint8>(y * 5), 90);
}

// A software renderer drawing onto a window-like RGB888 surface, and a picture with every kind of alpha.
struct TurnFixture {
    // Declared before the renderer because members are initialised in this order and the renderer
    // is made from it.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 96, 80, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    // Stays null when there is no renderer, which is why the tests check it before anything else.
    SDL_Texture* picture = nullptr;

    TurnFixture(int width, int height) {
        if (!renderer) return;
        SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        // A fixed start gives the same pixels in every run; the unsigned arithmetic simply wraps
        // around.
        std::uint32_t seed = 99;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                seed = seed * 1664525u + 1013904223u;
                // The column is tested first: (2, 4) is fully transparent, (3, 4) is opaque and
                // (3, 5) takes its alpha from the seed.
                const Uint8 alpha = x < 3 ? 0 : y % 4 == 0 ? 255 : static_cast<Uint8>(seed >> 24);
                PixelAt(pixels, x, y) = SDL_MapRGBA(pixels->format, static_cast<Uint8>(seed >> 4), static_cast<Uint8>(seed >> 12),
                                                    static_cast<Uint8>(seed >> 20), alpha);
            }
        picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        // The texture gets its own copy of the pixels, so the surface can be freed below.
        SDL_UpdateTexture(picture, nullptr, pixels->pixels, pixels->pitch);
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(pixels);
    }
    // The texture goes before the renderer it belongs to, and the renderer before the surface it
    // draws into.
    ~TurnFixture() {
        if (picture) SDL_DestroyTexture(picture);
        if (renderer) SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }
};

TEST(TurnedPictures, BlendedTurnedPixelsMatchTheRenderersTurnedCopy) {
    struct Case {
        SDL_FRect rect;
        double angle;
        SDL_RendererFlip flip;
    } cases[] = {
        {{20.4f, 17.8f, 31.0f, 13.0f}, 30.0, SDL_FLIP_NONE},
        {{40.0f, 30.0f, 31.7f, 13.2f}, -71.5, SDL_FLIP_HORIZONTAL},  // a fractional size turns about its own centre
        {{-9.6f, 60.3f, 31.0f, 13.0f}, 90.0, SDL_FLIP_VERTICAL},     // partly off the left and bottom edges
        {{70.0f, 5.0f, 31.0f, 13.0f}, 180.0, SDL_FLIP_NONE},
    };
    for (const Case& c : cases) {
        TurnFixture f(static_cast<int>(c.rect.w), static_cast<int>(c.rect.h));
        ASSERT_TRUE(f.picture) << SDL_GetError();
        PaintBackground(f.target);
        ASSERT_EQ(SDL_RenderCopyExF(f.renderer, f.picture, nullptr, &c.rect, c.angle, nullptr, c.flip), 0) << SDL_GetError();
        SDL_RenderFlush(f.renderer);
        SDL_Surface* theirs = SDL_DuplicateSurface(f.target);

        engine::TurnedPictures turned(f.renderer);
        turned.BeginFrame();
        const engine::TurnedPictures::Turned t = turned.Get(f.picture, "bar.svg", {}, c.rect, c.angle, c.flip);
        ASSERT_NE(t.pixels, nullptr) << SDL_GetError();
        // Asked again, the kept pixels come back without turning the picture again.
        EXPECT_EQ(turned.Get(f.picture, "bar.svg", {}, c.rect, c.angle, c.flip).pixels, t.pixels);
        PaintBackground(f.target);
        SDL_Rect inside{t.x, t.y, t.pixels->w, t.pixels->h};
        const SDL_Rect bounds{0, 0, f.target->w, f.target->h};
        ASSERT_TRUE(SDL_IntersectRect(&inside, &bounds, &inside));
        const SDL_Rect source{inside.x - t.x, inside.y - t.y, inside.w, inside.h};
        engine::BlendPixels(engine::SpanOf(*t.pixels), engine::ToPixelRect(source), engine::SpanOf(*f.target), inside.x, inside.y);

        int differing = 0;
        for (int y = 0; y < f.target->h; ++y)
            for (int x = 0; x < f.target->w; ++x)
                differing += (PixelAt(f.target, x, y) & 0xFFFFFF) != (PixelAt(theirs, x, y) & 0xFFFFFF);
        EXPECT_EQ(differing, 0) << "angle " << c.angle << " at " << c.rect.x << "," << c.rect.y;
        SDL_FreeSurface(theirs);
    }
}

// A copy with an opacity or colour of its own is not the turned pixels blended as they are.
TEST(TurnedPictures, ModulatedOrUnblendedCopiesAreLeftToTheRenderer) {
    TurnFixture f(20, 10);
    ASSERT_TRUE(f.picture) << SDL_GetError();
    engine::TurnedPictures turned(f.renderer);
    const SDL_FRect rect{10, 10, 20, 10};
    // The picture, rectangle and angle are the same for every call, so only the texture's own
    // settings can change the answer.
    const auto get = [&] { return turned.Get(f.picture, "bar.svg", {}, rect, 45.0, SDL_FLIP_NONE).pixels; };
    SDL_SetTextureAlphaMod(f.picture, 128);
    EXPECT_EQ(get(), nullptr);
    // Each setting is put back before the next is tried, so every null has a single cause.
    SDL_SetTextureAlphaMod(f.picture, 255);
    SDL_SetTextureColorMod(f.picture, 255, 0, 255);
    EXPECT_EQ(get(), nullptr);
    SDL_SetTextureColorMod(f.picture, 255, 255, 255);
    SDL_SetTextureBlendMode(f.picture, SDL_BLENDMODE_ADD);
    EXPECT_EQ(get(), nullptr);
    SDL_SetTextureBlendMode(f.picture, SDL_BLENDMODE_BLEND);
    // With all settings back to normal the same request gives pixels, which shows that the nulls
    // above did not come from a request that fails anyway.
    EXPECT_NE(get(), nullptr);
}

}  // namespace
