// Compactly kept pictures drawn through the back end's draw calls onto an SDL surface.
#include "engine/platform/sdl/DrawCalls.h"
#include "engine/platform/sdl/SdlPixelSpan.h"
#include "engine/raster/CompactPixels.h"
#include "engine/raster/DirectPixels.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {
// The pitch is in bytes and a pixel takes four, so y * pitch / 4 is the index of the row's first
// pixel, even where rows are padded. The surface must be a 32-bit one and (x, y) inside it. The
// returned reference serves for writing and reading alike.
Uint32& At(SDL_Surface* s, int x, int y) { return static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x]; }
}  // namespace

// Tinting on the way from compact pixels must draw exactly what tinting from the full pixels
// draws, for each form, each way of drawing, a part of the picture and a picture half off the target.
TEST(CompactPixels, TintedOnTheWayDrawsAsTheFullPixelsDo) {
    constexpr int kWidth = 11, kHeight = 6;
    const std::function<SDL_Color(int, int)> forms[] = {
        [](int x, int y) { const Uint8 v = static_cast<Uint8>(x * 23 + y * 5); return SDL_Color{v, v, v, 255}; },
        [](int x, int y) { return SDL_Color{200, 120, 40, static_cast<Uint8>(x * 25 + y * 7)}; },
        [](int x, int y) { const Uint8 v = static_cast<Uint8>(x * 13); return SDL_Color{v, v, v, static_cast<Uint8>(y * 50)}; },
        [](int x, int y) { return SDL_Color{static_cast<Uint8>(x * 20), 70, static_cast<Uint8>(y * 40), static_cast<Uint8>(x * 25)}; },
    };
    const engine::TintedAs ways[] = {engine::TintedAs::Added, engine::TintedAs::Blended, engine::TintedAs::Over};
    const engine::Tint tint{230, 140, 255, 200}, under{20, 40, 60, 255};
    const SDL_Rect part{3, 1, 7, 4};
    for (int form = 0; form < 4; ++form) {
        SDL_Surface* full = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(full, nullptr);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const SDL_Color p = forms[form](x, y);
                At(full, x, y) = SDL_MapRGBA(full->format, p.r, p.g, p.b, p.a);
            }
        const engine::CompactPixels kept(engine::SpanOf(*full), kWidth, kHeight);
        for (const engine::TintedAs how : ways) {
            SCOPED_TRACE(::testing::Message() << "form " << form << ", way " << static_cast<int>(how));
            SDL_Surface* mine = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_RGB888);
            SDL_Surface* theirs = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_RGB888);
            ASSERT_TRUE(mine && theirs);
            for (SDL_Surface* s : {mine, theirs})
                for (int y = 0; y < s->h; ++y)
                    for (int x = 0; x < s->w; ++x) At(s, x, y) = SDL_MapRGB(s->format, static_cast<Uint8>(x * 12), 90, static_cast<Uint8>(y * 25));
            SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(mine);
            ASSERT_NE(renderer, nullptr);
            engine::DrawCalls draw(renderer);
            ASSERT_TRUE(draw.DrawTinted(*mine, kept, part, SDL_Rect{1, 2, part.w, part.h}, tint, how, under));
            ASSERT_TRUE(draw.DrawTinted(*mine, kept, SDL_FRect{15, 6, kWidth, kHeight}, tint, how, under));
            draw.RunHeld();
            std::vector<Uint32> row(kWidth);
            engine::DrawTinted(engine::SpanOf(*full), engine::ToPixelRect(part), engine::SpanOf(*theirs), 1, 2, tint, how, under,
                               row.data());
            engine::DrawTinted(engine::SpanOf(*full), {0, 0, 5, 4}, engine::SpanOf(*theirs), 15, 6, tint, how, under, row.data());
            for (int y = 0; y < mine->h; ++y)
                for (int x = 0; x < mine->w; ++x) ASSERT_EQ(At(mine, x, y) & 0xFFFFFF, At(theirs, x, y) & 0xFFFFFF) << "at " << x << ", " << y;
            SDL_DestroyRenderer(renderer);
            SDL_FreeSurface(mine);
            SDL_FreeSurface(theirs);
        }
        SDL_FreeSurface(full);
    }
}
