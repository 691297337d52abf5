// The software renderer's own pixel loops: tint baking four pixels at a time against the same
// arithmetic one pixel at a time, drawing onto the window against SDL's blits, and the area still
// owed the background fill.
#include "engine/platform/sdl/DirectPixels.h"
#include "engine/platform/sdl/FreshArea.h"
#include "engine/platform/sdl/TintBake.h"

#include <SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {
// Scales one channel by another, rounding down: 128 by 100 gives 12800 / 255 = 50. A factor of 255
// changes nothing and 0 clears the channel.
Uint32 Times(Uint32 v, Uint32 t) { return v * t / 255; }

// One pixel as SDL would tint it, written plainly from the rule rather than from the bake's code.
Uint32 Reference(Uint32 p, const SDL_PixelFormat& f, bool keepAlpha, engine::Tint t, bool premultiply, const engine::Tint* under) {
    // The tinted alpha comes first because both premultiplying and laying over work with it, not
    // with the picture's own alpha.
    const Uint32 a = Times((p >> f.Ashift) & 0xFF, t.a);
    Uint32 c[3] = {Times((p >> f.Rshift) & 0xFF, t.r), Times((p >> f.Gshift) & 0xFF, t.g), Times((p >> f.Bshift) & 0xFF, t.b)};
    // Without a colour underneath these zeros are never used; they only keep the null pointer from
    // being read.
    const Uint32 u[3] = {under ? under->r : 0u, under ? under->g : 0u, under ? under->b : 0u};
    for (int i = 0; i < 3; ++i) {
        if (premultiply) c[i] = Times(c[i], a);
        // The shift divides by 256, not 255, so full alpha needs its own branch: 200 * 255 >> 8
        // would give 199 instead of 200. In between, the two products are rounded down separately:
        // 200 over 40 at alpha 128 gives 100 + 19 = 119.
        if (under) c[i] = a == 0 ? u[i] : a == 255 ? c[i] : (c[i] * a >> 8) + (u[i] * (255 - a) >> 8);
    }
    // When alpha is not kept its byte is zero, and the bake must write the same zero, as whole
    // words are compared.
    return (c[0] << f.Rshift) | (c[1] << f.Gshift) | (c[2] << f.Bshift) | (keepAlpha ? a << f.Ashift : 0);
}
}  // namespace

// Bakes a small picture in each mode and layout under three tints and checks each result pixel
// against Reference. The table never combines premultiply with over, nor either of them with
// keepAlpha.
TEST(TintBake, EveryModeAndLayoutMatchesThePerPixelRule) {
    const engine::Tint under{40, 90, 200, 255};
    struct Case {
        const char* what;
        Uint32 format;
        bool keepAlpha, premultiply, over;
    } cases[] = {
        {"tinted with alpha", SDL_PIXELFORMAT_ARGB8888, true, false, false},
        {"opaque", SDL_PIXELFORMAT_ARGB8888, false, false, false},
        {"premultiplied for adding", SDL_PIXELFORMAT_ARGB8888, false, true, false},
        {"laid over a colour", SDL_PIXELFORMAT_ARGB8888, false, false, true},
        {"alpha in the low byte", SDL_PIXELFORMAT_RGBA8888, true, false, false},
        {"alpha in the low byte, laid over", SDL_PIXELFORMAT_RGBA8888, false, false, true},
        {"alpha in the low byte, premultiplied", SDL_PIXELFORMAT_RGBA8888, false, true, false},
    };
    // 13 wide: three groups of four and a pixel left over; alphas include clear, full and between.
    constexpr int kWidth = 13, kHeight = 3;
    for (const Case& c : cases) {
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, c.format);
        ASSERT_NE(from, nullptr);
        // A fixed seed gives the same picture on each run, so a pixel named in a failure can be
        // looked at again.
        std::uint32_t seed = 12345;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // Unsigned arithmetic wraps at 32 bits, which the generator relies on.
                seed = seed * 1664525u + 1013904223u;
                // Columns 0, 5 and 10 are clear and 1, 6 and 11 are full. Since the pattern
                // repeats every five columns, clear and full pixels fall on different places
                // within the groups of four.
                const Uint8 alpha = x % 5 == 0 ? 0 : x % 5 == 1 ? 255 : static_cast<Uint8>(seed >> 24);
                static_cast<Uint32*>(from->pixels)[y * from->pitch / 4 + x] =
                    SDL_MapRGBA(from->format, static_cast<Uint8>(seed >> 8), static_cast<Uint8>(seed >> 16),
                                static_cast<Uint8>(seed >> 4), alpha);
            }
        // White leaves the pixels as they are. The last tint removes red entirely, and its alpha
        // of 1 turns each alpha below 255 into 0 and 255 into 1, which tries the low end of the
        // rounding.
        for (const engine::Tint tint : {engine::Tint{255, 255, 255, 255}, engine::Tint{38, 28, 102, 226}, engine::Tint{0, 200, 7, 1}}) {
            // The filler makes a pixel that the bake skips stand out as a mismatch.
            std::vector<Uint32> out(kWidth * kHeight, 0xDEADBEEF);
            // A null pointer means nothing lies underneath; the bake and the reference get the
            // same pointer.
            const engine::Tint* laid = c.over ? &under : nullptr;
            // The output's row length is given in bytes, 13 * 4 = 52, with no padding, so pixel
            // (x, y) is found at y * 13 + x.
            engine::BakeTint(*from, {0, 0, kWidth, kHeight}, out.data(), kWidth * 4, c.keepAlpha, tint, c.premultiply, laid);
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    const Uint32 p = static_cast<const Uint32*>(from->pixels)[y * from->pitch / 4 + x];
                    ASSERT_EQ(out[y * kWidth + x], Reference(p, *from->format, c.keepAlpha, tint, c.premultiply, laid))
                        << fmt::format("{}, tint {},{},{},{}, pixel {},{}", c.what, tint.r, tint.g, tint.b, tint.a, x, y);
                }
        }
        SDL_FreeSurface(from);
    }
}

// BakeTint returns whether the result is opaque throughout. The same six pixels are baked again
// and again with one thing changed at a time, so each call depends on what the lines before it
// left in the picture.
TEST(TintBake, TellsWhetherEveryPixelEndsOpaque) {
    // Six pixels make one group of four and two left over, so the answer has to combine both parts
    // of the loop.
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormat(0, 6, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(from, nullptr);
    auto* pixels = static_cast<Uint32*>(from->pixels);
    for (int x = 0; x < 6; ++x) pixels[x] = 0xFF808080;
    std::vector<Uint32> out(6);
    EXPECT_TRUE(engine::BakeTint(*from, {0, 0, 6, 1}, out.data(), 24, true, {255, 10, 10, 255}, false, nullptr));
    // One step below full is enough to say no: 255 * 254 / 255 = 254.
    EXPECT_FALSE(engine::BakeTint(*from, {0, 0, 6, 1}, out.data(), 24, true, {255, 10, 10, 254}, false, nullptr)) << "the tint's alpha";
    pixels[5] = 0x80808080;  // in the pixel after the groups of four
    EXPECT_FALSE(engine::BakeTint(*from, {0, 0, 6, 1}, out.data(), 24, true, {255, 255, 255, 255}, false, nullptr)) << "the last pixel";
    const engine::Tint under{1, 2, 3, 255};
    // The last pixel is still half clear here, but laid over a colour nothing shows through, so
    // the answer is yes again.
    EXPECT_TRUE(engine::BakeTint(*from, {0, 0, 6, 1}, out.data(), 24, false, {255, 255, 255, 255}, false, &under)) << "laid over";
    SDL_FreeSurface(from);
}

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
    // Paints a gradient so that each target pixel has a known, differing colour underneath. The
    // cast wraps for the last column: 13 * 20 = 260 becomes 4.
    const auto background = [&](SDL_Surface* s) {
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = SDL_MapRGB(s->format, static_cast<Uint8>(x * 20), static_cast<Uint8>(200 - y * 30), 140);
    };
    struct Case {
        const char* what;
        SDL_Surface* from;
        // The mode that makes SDL's blit do the same job as the loop in ours.
        SDL_BlendMode mode;
        void (*ours)(const SDL_Surface&, const SDL_Rect&, SDL_Surface&, int, int);
    } cases[] = {
        {"blend", picture, SDL_BLENDMODE_BLEND, engine::BlendPixels},
        {"add", opaque, SDL_BLENDMODE_ADD, engine::AddPixels},
        {"copy", opaque, SDL_BLENDMODE_NONE, engine::CopyPixels},
    };
    const SDL_Rect source{0, 0, kWidth, kHeight};
    for (const Case& c : cases) {
        // The target is three wider and two taller than the picture. Drawn at (2, 1), the picture
        // leaves a border on each side, where any write shows up as a difference.
        SDL_Surface* theirs = SDL_CreateRGBSurfaceWithFormat(0, kWidth + 3, kHeight + 2, 32, SDL_PIXELFORMAT_RGB888);
        SDL_Surface* mine = SDL_CreateRGBSurfaceWithFormat(0, kWidth + 3, kHeight + 2, 32, SDL_PIXELFORMAT_RGB888);
        ASSERT_TRUE(theirs && mine);
        background(theirs);
        background(mine);
        // A surface keeps its blend mode, and the opaque picture is used for adding and then for
        // copying, so the mode has to be set anew for each case.
        SDL_SetSurfaceBlendMode(c.from, c.mode);
        // Not const, because SDL writes the clipped rectangle back into it. Our loop gets the same
        // position as plain numbers.
        SDL_Rect at{2, 1, kWidth, kHeight};
        ASSERT_EQ(SDL_BlitSurface(c.from, nullptr, theirs, &at), 0) << SDL_GetError();
        c.ours(*c.from, source, *mine, 2, 1);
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
    // Ten columns are two groups of four and two left over. Starting at (2, 1) means the loop must
    // step into the source rows rather than begin at their start.
    const SDL_Rect source{2, 1, 10, 4};  // a part, as a clipped picture draws
    struct Case {
        const char* what;
        engine::TintedAs how;
        // hasAlpha chooses the copy's format and tells the bake to keep alpha; premultiply is
        // needed for adding, as AddPixels gets a copy without alpha to weigh it by.
        bool hasAlpha, premultiply;
        // Only the bake for "over" gets a colour. DrawTinted is given under in all three cases, so
        // for the other two it must have no effect.
        const engine::Tint* under;
        void (*draw)(const SDL_Surface&, const SDL_Rect&, SDL_Surface&, int, int);
    } cases[] = {
        {"added", engine::TintedAs::Added, false, true, nullptr, engine::AddPixels},
        {"blended", engine::TintedAs::Blended, true, false, nullptr, engine::BlendPixels},
        {"over", engine::TintedAs::Over, false, false, &under, engine::CopyPixels},
    };
    for (const Case& c : cases) {
        // As large as the part alone, so the part's top left corner becomes (0, 0) in the copy.
        SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, source.w, source.h, 32, c.hasAlpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888);
        SDL_Surface* theirs = SDL_CreateRGBSurfaceWithFormat(0, kWidth + 4, kHeight + 3, 32, SDL_PIXELFORMAT_RGB888);
        SDL_Surface* mine = SDL_CreateRGBSurfaceWithFormat(0, kWidth + 4, kHeight + 3, 32, SDL_PIXELFORMAT_RGB888);
        ASSERT_TRUE(copy && theirs && mine);
        for (SDL_Surface* s : {theirs, mine})
            for (int y = 0; y < s->h; ++y)
                for (int x = 0; x < s->w; ++x)
                    static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = SDL_MapRGB(s->format, static_cast<Uint8>(x * 17), static_cast<Uint8>(250 - y * 20), 100);
        // The long way round: tint into a separate copy, then draw that copy with the plain loop.
        // The result is what the single pass below has to match.
        engine::BakeTint(*untinted, source, copy->pixels, copy->pitch, c.hasAlpha, tint, c.premultiply, c.under);
        c.draw(*copy, {0, 0, source.w, source.h}, *theirs, 3, 2);
        // Working space for DrawTinted, one row long; 13 pixels are more than the ten a row of the
        // part needs.
        Uint32 row[kWidth];
        engine::DrawTinted(*untinted, source, *mine, 3, 2, tint, c.how, under, row);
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
