// Untinted pixels kept compactly must give back every pixel exactly, whatever form they fit.
#include "engine/platform/sdl/CompactPixels.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {
Uint32& At(SDL_Surface* s, int x, int y) { return static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x]; }
}  // namespace

TEST(CompactPixels, GivesBackEveryPixelInTheFewestBytes) {
    constexpr int kWidth = 13, kHeight = 5;
    struct Case {
        const char* what;
        Uint32 format;
        std::function<SDL_Color(int x, int y)> pixel;
        int bytesPerPixel;
    } cases[] = {
        {"grey and opaque", SDL_PIXELFORMAT_ARGB8888,
         [](int x, int y) { const Uint8 v = static_cast<Uint8>(x * 17 + y); return SDL_Color{v, v, v, 255}; }, 1},
        {"one colour under a varying alpha", SDL_PIXELFORMAT_ARGB8888,
         [](int x, int y) { return SDL_Color{255, 255, 255, static_cast<Uint8>(x * 19 + y * 3)}; }, 1},
        {"grey with alpha", SDL_PIXELFORMAT_RGBA8888,
         [](int x, int y) { const Uint8 v = static_cast<Uint8>(x * 7); return SDL_Color{v, v, v, static_cast<Uint8>(y * 60)}; }, 2},
        {"coloured", SDL_PIXELFORMAT_ARGB8888,
         [](int x, int y) { return SDL_Color{static_cast<Uint8>(x * 9), 40, static_cast<Uint8>(y * 30), 255}; }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The source is wider than what is kept, as the shared scratch surface is.
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormat(0, kWidth + 3, kHeight, 32, c.format);
        ASSERT_NE(from, nullptr);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth + 3; ++x) {
                const SDL_Color p = x < kWidth ? c.pixel(x, y) : SDL_Color{1, 2, 3, 4};
                At(from, x, y) = SDL_MapRGBA(from->format, p.r, p.g, p.b, p.a);
            }
        const engine::CompactPixels kept(*from, kWidth, kHeight);
        EXPECT_EQ(kept.bytes(), static_cast<std::size_t>(kWidth * kHeight * c.bytesPerPixel));
        std::vector<Uint32> row(kWidth);
        for (int y = 0; y < kHeight; ++y) {
            kept.Expand(y, 2, kWidth - 2, row.data());
            for (int x = 2; x < kWidth; ++x) ASSERT_EQ(row[x - 2], At(from, x, y)) << "at " << x << ", " << y;
        }
        SDL_FreeSurface(from);
    }
}
