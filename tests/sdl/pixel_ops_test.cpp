// The software renderer's own pixel loops drawing onto SDL surfaces against SDL's blits, and the
// area still owed the background fill.
#include "engine/platform/sdl/FreshArea.h"
#include "engine/platform/sdl/SdlPixelSpan.h"
#include "engine/raster/DirectPixels.h"
#include "engine/raster/TintBake.h"

#include <SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// Cover takes a drawn rectangle out of the fresh area when what remains is a single rectangle or
// nothing. Otherwise it returns false and leaves the area as it was, as with a hole in the middle
// or a band that would leave two strips.
TEST(FreshArea, ShrinksWhileWhatStaysFreshIsOneRectangle) {
    struct Case {
        const char* what;
        SDL_Rect drawn;
        // Also true when the drawing misses the area altogether: nothing has to be cut and the
        // area stays whole.
        bool covered;
        SDL_Rect left;  // the fresh area afterwards
    } cases[] = {
        {"across the bottom", {-10, 60, 120, 80}, true, {0, 0, 100, 60}},
        {"across the top", {0, -5, 100, 25}, true, {0, 20, 100, 80}},
        {"down the left side", {-3, -3, 30, 200}, true, {27, 0, 73, 100}},
        {"all of it", {-1, -1, 102, 102}, true, {0, 0, 0, 0}},
        {"outside it", {200, 0, 10, 10}, true, {0, 0, 100, 100}},
        {"in the middle", {40, 40, 10, 10}, false, {0, 0, 100, 100}},
        {"a band across the middle", {-10, 40, 120, 10}, false, {0, 0, 100, 100}},
    };
    for (const Case& c : cases) {
        engine::FreshArea fresh;
        // Each case starts again from the full 100 × 100. Down the left side, for example, a
        // drawing from x = -3 and 30 wide ends at 27, which leaves 27 to 99, 73 columns.
        fresh.Reset({0, 0, 100, 100});
        // Asked before Cover, because Cover changes the area that the question is about.
        EXPECT_EQ(fresh.CanCover(c.drawn), c.covered) << c.what;
        EXPECT_EQ(fresh.Cover(c.drawn), c.covered) << c.what;
        // An empty area is compared as all zeros instead of asking it for a rectangle.
        const SDL_Rect r = fresh.empty() ? SDL_Rect{0, 0, 0, 0} : fresh.rect();
        EXPECT_TRUE(r.x == c.left.x && r.y == c.left.y && r.w == c.left.w && r.h == c.left.h)
            << c.what << ": " << r.x << "," << r.y << " " << r.w << "x" << r.h;
    }
}

TEST(FreshArea, SubtractLeavesDisjointPiecesOfTheRightArea) {
    // Covers 50 × 40 = 2000 pixels. The holes in turn miss it, lie inside it, cross it as a band,
    // take its right side and cover it whole, which leaves 2000, 1900, 1750, 800 and 0.
    const SDL_Rect from{10, 20, 50, 40};
    const SDL_Rect holes[] = {{0, 0, 5, 5}, {20, 30, 10, 10}, {0, 30, 100, 5}, {30, 0, 100, 100}, {0, 0, 100, 100}};
    for (const SDL_Rect& hole : holes) {
        // Four is the most that cutting one rectangle from another needs: a piece above, below,
        // left and right of the hole. The caller provides the room.
        SDL_Rect pieces[4];
        const int n = engine::Subtract(from, hole, pieces);
        SDL_Rect cut;
        // When the two do not meet, the cut counts as zero and its rectangle is not read.
        const int cutArea = SDL_IntersectRect(&from, &hole, &cut) ? cut.w * cut.h : 0;
        int area = 0;
        for (int i = 0; i < n; ++i) {
            area += pieces[i].w * pieces[i].h;
            EXPECT_FALSE(SDL_HasIntersection(&pieces[i], &hole)) << "piece " << i;
            // Without this, two overlapping pieces could make up for a gap elsewhere and the sum
            // of areas would still be right.
            for (int j = 0; j < i; ++j) EXPECT_FALSE(SDL_HasIntersection(&pieces[i], &pieces[j])) << i << " and " << j;
        }
        EXPECT_EQ(area, from.w * from.h - cutArea) << hole.x << "," << hole.y;
    }
}

// Our loops that draw onto the window's pixels must give what SDL's own blits give, byte for byte.
TEST(DirectPixels, BlendAddAndCopyMatchSdlsOwnBlits) {
    constexpr int kWidth = 11, kHeight = 4;  // groups of four, a remainder, and rows
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* opaque = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_TRUE(picture && opaque);
    std::uint32_t seed = 777;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            seed = seed * 1664525u + 1013904223u;
            // Rows of all opaque and all clear pixels take the loops' shortcuts.
            const Uint8 alpha = y == 0 ? 255 : y == 1 ? 0 : x % 3 == 0 ? 255 : static_cast<Uint8>(seed >> 24);
            static_cast<Uint32*>(picture->pixels)[y * picture->pitch / 4 + x] =
                SDL_MapRGBA(picture->format, static_cast<Uint8>(seed >> 4), static_cast<Uint8>(seed >> 12), static_cast<Uint8>(seed >> 20), alpha);
            static_cast<Uint32*>(opaque->pixels)[y * opaque->pitch / 4 + x] =
                SDL_MapRGB(opaque->format, static_cast<Uint8>(seed >> 3), static_cast<Uint8>(seed >> 11), static_cast<Uint8>(seed >> 19));
        }
    const auto background = [&](SDL_Surface* s) {
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = SDL_MapRGB(s->format, static_cast<Uint8>(x * 20), static_cast<Uint8>(200 - y * 30), 140);
    };
    struct Case {
        const char* what;
        SDL_Surface* from;
        SDL_BlendMode mode;
        void (*ours)(const engine::PixelSpan&, const engine::PixelRect&, const engine::PixelSpan&, int, int);
    } cases[] = {
        {"blend", picture, SDL_BLENDMODE_BLEND, engine::BlendPixels},
        {"add", opaque, SDL_BLENDMODE_ADD, engine::AddPixels},
        {"copy", opaque, SDL_BLENDMODE_NONE, engine::CopyPixels},
    };
    const engine::PixelRect source{0, 0, kWidth, kHeight};
    for (const Case& c : cases) {
        SDL_Surface* theirs = SDL_CreateRGBSurfaceWithFormat(0, kWidth + 3, kHeight + 2, 32, SDL_PIXELFORMAT_RGB888);
        SDL_Surface* mine = SDL_CreateRGBSurfaceWithFormat(0, kWidth + 3, kHeight + 2, 32, SDL_PIXELFORMAT_RGB888);
        ASSERT_TRUE(theirs && mine);
        background(theirs);
        background(mine);
        SDL_SetSurfaceBlendMode(c.from, c.mode);
        SDL_Rect at{2, 1, kWidth, kHeight};
        ASSERT_EQ(SDL_BlitSurface(c.from, nullptr, theirs, &at), 0) << SDL_GetError();
        c.ours(engine::SpanOf(*c.from), source, engine::SpanOf(*mine), 2, 1);
        for (int y = 0; y < mine->h; ++y)
            for (int x = 0; x < mine->w; ++x) {
                const Uint32 a = static_cast<Uint32*>(theirs->pixels)[y * theirs->pitch / 4 + x] & 0xFFFFFF;
                const Uint32 b = static_cast<Uint32*>(mine->pixels)[y * mine->pitch / 4 + x] & 0xFFFFFF;
                ASSERT_EQ(b, a) << c.what << " at " << x << "," << y;
            }
        SDL_FreeSurface(theirs);
        SDL_FreeSurface(mine);
    }
    SDL_FreeSurface(picture);
    SDL_FreeSurface(opaque);
}

// An opaque picture under one opacity, as the game's fading shades and panels are drawn: every
// opacity, every pair of byte values, a remainder after the groups of four, onto targets with
// and without alpha.
TEST(DirectPixels, FadedCopyMatchesSdlsBlitUnderAnAlphaModulation) {
    constexpr int kWidth = 259, kHeight = 6;
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_TRUE(picture);
    const auto fill = [](SDL_Surface* s, int salt) {
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                    SDL_MapRGBA(s->format, static_cast<Uint8>(x + salt * y), static_cast<Uint8>(255 - x + 7 * y),
                                static_cast<Uint8>(x * 3 + salt), static_cast<Uint8>(x * 5));
    };
    fill(picture, 1);
    for (const Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888}) {
        SDL_Surface* theirs = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, format);
        SDL_Surface* mine = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, format);
        ASSERT_TRUE(theirs && mine);
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
        for (int opacity = 1; opacity < 255; ++opacity) {
            fill(theirs, 40);
            fill(mine, 40);
            SDL_SetSurfaceAlphaMod(picture, static_cast<Uint8>(opacity));
            ASSERT_EQ(SDL_BlitSurface(picture, nullptr, theirs, nullptr), 0) << SDL_GetError();
            engine::FadePixels(engine::SpanOf(*picture), {0, 0, kWidth, kHeight}, engine::SpanOf(*mine), 0, 0,
                               static_cast<std::uint8_t>(opacity), mine->format->Amask);
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    const Uint32 a = static_cast<Uint32*>(theirs->pixels)[y * theirs->pitch / 4 + x];
                    const Uint32 b = static_cast<Uint32*>(mine->pixels)[y * mine->pitch / 4 + x];
                    ASSERT_EQ(b, a) << SDL_GetPixelFormatName(format) << ", opacity " << opacity << " at " << x << "," << y;
                }
        }
        SDL_FreeSurface(theirs);
        SDL_FreeSurface(mine);
    }
    SDL_FreeSurface(picture);
}

// A picture with alpha of its own at an opacity blends as the same picture with its alpha times
// the opacity over 255, rounded down: every alpha and opacity, with a remainder after the groups
// of four.
TEST(DirectPixels, BlendAtAnOpacityScalesEachAlphaFirst) {
    constexpr int kWidth = 259;
    std::vector<std::uint32_t> picture(kWidth), scaled(kWidth), row(kWidth), mine(kWidth), theirs(kWidth);
    for (int opacity = 0; opacity < 256; opacity += 3) {
        for (int x = 0; x < kWidth; ++x) {
            const std::uint32_t alpha = static_cast<std::uint32_t>(x) & 0xFF, colour = 0x00123456u * static_cast<std::uint32_t>(x + 1) & 0x00FFFFFFu;
            picture[static_cast<std::size_t>(x)] = alpha << 24 | colour;
            scaled[static_cast<std::size_t>(x)] = (alpha * static_cast<std::uint32_t>(opacity) / 255) << 24 | colour;
            mine[static_cast<std::size_t>(x)] = theirs[static_cast<std::size_t>(x)] = 0x00A0B0C0u + static_cast<std::uint32_t>(x);
        }
        const auto span = [](std::vector<std::uint32_t>& v) { return engine::PixelSpan{v.data(), kWidth, 1, kWidth * 4, {}}; };
        engine::BlendPixelsAt(span(picture), {0, 0, kWidth, 1}, span(mine), 0, 0, static_cast<std::uint8_t>(opacity), row.data());
        engine::BlendPixels(span(scaled), {0, 0, kWidth, 1}, span(theirs), 0, 0);
        ASSERT_EQ(mine, theirs) << "opacity " << opacity;
    }
}

// Tinting on the way onto the target must give exactly the tinted copy drawn by the loops above.
TEST(DirectPixels, TintedOnTheWayMatchesATintedCopyDrawn) {
    constexpr int kWidth = 13, kHeight = 5;  // a remainder after the groups of four
    SDL_Surface* untinted = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(untinted);
    std::uint32_t seed = 4242;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const Uint8 alpha = y == 0 ? 255 : y == 1 ? 0 : static_cast<Uint8>(seed >> 24);
            static_cast<Uint32*>(untinted->pixels)[y * untinted->pitch / 4 + x] =
                SDL_MapRGBA(untinted->format, static_cast<Uint8>(seed >> 4), static_cast<Uint8>(seed >> 12), static_cast<Uint8>(seed >> 20), alpha);
        }
    const engine::Tint tint{200, 90, 255, 230}, under{10, 20, 30, 255};
    const SDL_Rect source{2, 1, 10, 4};  // a part, as a clipped picture draws
    struct Case {
        const char* what;
        engine::TintedAs how;
        bool hasAlpha, premultiply;
        const engine::Tint* under;
        void (*draw)(const engine::PixelSpan&, const engine::PixelRect&, const engine::PixelSpan&, int, int);
    } cases[] = {
        {"added", engine::TintedAs::Added, false, true, nullptr, engine::AddPixels},
        {"blended", engine::TintedAs::Blended, true, false, nullptr, engine::BlendPixels},
        {"over", engine::TintedAs::Over, false, false, &under, engine::CopyPixels},
    };
    for (const Case& c : cases) {
        SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, source.w, source.h, 32, c.hasAlpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888);
        SDL_Surface* theirs = SDL_CreateRGBSurfaceWithFormat(0, kWidth + 4, kHeight + 3, 32, SDL_PIXELFORMAT_RGB888);
        SDL_Surface* mine = SDL_CreateRGBSurfaceWithFormat(0, kWidth + 4, kHeight + 3, 32, SDL_PIXELFORMAT_RGB888);
        ASSERT_TRUE(copy && theirs && mine);
        for (SDL_Surface* s : {theirs, mine})
            for (int y = 0; y < s->h; ++y)
                for (int x = 0; x < s->w; ++x)
                    static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = SDL_MapRGB(s->format, static_cast<Uint8>(x * 17), static_cast<Uint8>(250 - y * 20), 100);
        engine::BakeTint(engine::SpanOf(*untinted), engine::ToPixelRect(source), copy->pixels, copy->pitch, tint,
                         {.toHasAlpha = c.hasAlpha, .premultiply = c.premultiply, .under = c.under});
        c.draw(engine::SpanOf(*copy), {0, 0, source.w, source.h}, engine::SpanOf(*theirs), 3, 2);
        Uint32 row[kWidth];
        engine::DrawTinted(engine::SpanOf(*untinted), engine::ToPixelRect(source), engine::SpanOf(*mine), 3, 2, tint, c.how,
                           under, row);
        for (int y = 0; y < mine->h; ++y)
            for (int x = 0; x < mine->w; ++x)
                ASSERT_EQ(static_cast<Uint32*>(mine->pixels)[y * mine->pitch / 4 + x] & 0xFFFFFF,
                          static_cast<Uint32*>(theirs->pixels)[y * theirs->pitch / 4 + x] & 0xFFFFFF)
                    << c.what << " at " << x << "," << y;
        SDL_FreeSurface(copy);
        SDL_FreeSurface(theirs);
        SDL_FreeSurface(mine);
    }
    SDL_FreeSurface(untinted);
}
