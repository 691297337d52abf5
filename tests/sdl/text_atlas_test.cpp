// Lines of text drawn from the glyph atlas: placed in their boxes as the font library's picture of the
// whole line would be, for every alignment, with and without wrapping; set with the font's own
// fractional advances and kerning; kept in their colours.
#include "tests/sdl/SdlFixture.h"

#include "engine/platform/sdl/DrawCalls.h"
#include "engine/platform/sdl/TextDrawer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using sdltest::SdlFixture;

namespace {
// The window, the area read back and the row length in Differences' input all come from these two,
// and the boxes below are chosen to lie within them.
constexpr int kWidth = 540, kHeight = 200;

// What the renderer's target holds now, as 0xAARRGGBB values.
std::vector<Uint32> ReadBack(SDL_Renderer* renderer) {
    // Rows are packed without padding, 540 × 4 = 2160 bytes each, so pixel (x, y) is at y * kWidth
    // + x.
    std::vector<Uint32> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    const SDL_Rect area{0, 0, kWidth, kHeight};
    EXPECT_EQ(SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kWidth * 4), 0) << SDL_GetError();
    return pixels;
}

// Both ways of drawing must start from the same opaque black, because the soft edges of glyphs are
// blended with what lies beneath.
void ClearToBlack(SDL_Renderer* renderer) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
}

struct Box {
    float x, y, width, height;
};

// The line rendered whole by the font library and copied where a label's picture goes in its box.
void DrawWholeLine(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, const engine::TextLayout& layout,
                   SDL_Color color, const Box& box) {
    // The library wraps at whole pixels, so a box 500.7 wide wraps at 500. Zero stands for no
    // wrapping and picks the plain call below.
    const int wrap = layout.wrap ? static_cast<int>(std::floor(box.width)) : 0;
    // The font keeps this setting from call to call, so it is set for every line. The values 0,
    // 0.5 and 1 used here fall clearly into left, centre and right.
    TTF_SetFontWrappedAlign(font, layout.alignX < 0.25f ? TTF_WRAPPED_ALIGN_LEFT
                                  : layout.alignX > 0.75f ? TTF_WRAPPED_ALIGN_RIGHT
                                                          : TTF_WRAPPED_ALIGN_CENTER);
    // White ink lets the colour modulation below give the wanted colour exactly, as 255 times c
    // over 255 is c.
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrap))
                                    : TTF_RenderUTF8_Blended(font, text.c_str(), white);
    ASSERT_NE(surface, nullptr) << TTF_GetError();
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // The space left over in the box is shared out by the alignment: ink 100 wide in a box 300
    // wide at x 100, aligned at 0.5, starts at 100 + 200 × 0.5 = 200. The result keeps its
    // fraction, and so does the copy.
    const SDL_FRect rect{box.x + (box.width - static_cast<float>(surface->w)) * layout.alignX,
                         box.y + (box.height - static_cast<float>(surface->h)) * layout.alignY,
                         static_cast<float>(surface->w), static_cast<float>(surface->h)};
    SDL_RenderCopyF(renderer, texture, nullptr, &rect);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(surface);
}

int Differences(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += (a[i] & 0xFFFFFF) != (b[i] & 0xFFFFFF);
    return n;
}

// The rows and columns holding any lit pixel; x1 and y1 are one past the last.
struct Ink {
    int x0 = kWidth, y0 = kHeight, x1 = 0, y1 = 0;
};
Ink InkOf(const std::vector<Uint32>& pixels) {
    Ink ink;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if ((pixels[y * kWidth + x] & 0xFFFFFF) == 0) continue;
            ink.x0 = std::min(ink.x0, x), ink.x1 = std::max(ink.x1, x + 1);
            ink.y0 = std::min(ink.y0, y), ink.y1 = std::max(ink.y1, y + 1);
        }
    return ink;
}

// The first column where two pictures differ, or -1.
int FirstChangedColumn(const std::vector<Uint32>& before, const std::vector<Uint32>& after) {
    for (int x = 0; x < kWidth; ++x)
        for (int y = 0; y < kHeight; ++y)
            if ((before[y * kWidth + x] & 0xFFFFFF) != (after[y * kWidth + x] & 0xFFFFFF)) return x;
    return -1;
}
}  // namespace

TEST(TextAtlas, ALineSitsInItsBoxAsTheFontLibrarysPictureOfItWould) {
    SdlFixture f(kWidth, kHeight);
    SDL_Renderer* renderer = SDL_GetRenderer(f.platform().window());
    const std::string fontPath = SdlFixture::DefaultSettings().fontPath;
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), 16);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    engine::DrawCalls draw(renderer);
    engine::TextDrawer text(draw, fontPath);

    // Numbers that count, words with overhanging and kerned pairs, letters beyond ASCII.
    const char* const lines[] = {"0 m", "1234 m", "98765 m", "x 12", "Best: 10 m", "jfj", "To Tea", "Ünïcödé ø"};
    const struct Layout {
        float pixelSize, alignX, alignY;
        bool wrap;
        Box box;
    } layouts[] = {
        {24, 0.5f, 0.5f, true, {10.5f, 20.25f, 500.7f, 160}},
        {61, 0.0f, 0.0f, true, {3, 7, 530, 180}},
        {61, 1.0f, 1.0f, true, {0.5f, 0, 539, 199.5f}},
        {40, 0.5f, 0.5f, false, {100, 50, 300, 100}},
        {40, 1.0f, 0.5f, false, {20.75f, 50, 480, 100}},
    };
    for (const Layout& l : layouts) {
        TTF_SetFontSize(font, static_cast<int>(l.pixelSize));
        const engine::TextLayout layout{l.pixelSize, l.alignX, l.alignY, l.wrap};
        for (const char* line : lines) {
            const std::string what = fmt::format("\"{}\" at {} px, align {} {}{}", line, l.pixelSize, l.alignX, l.alignY,
                                                 l.wrap ? ", wrapped" : "");
            ClearToBlack(renderer);
            text.Draw(line, layout, {1, 0.8f, 0.2f, 1}, 1, l.box.x, l.box.y, l.box.width, l.box.height);
            const Ink atlas = InkOf(ReadBack(renderer));
            ClearToBlack(renderer);
            DrawWholeLine(renderer, font, line, layout, {255, 204, 51, 255}, l.box);
            const Ink whole = InkOf(ReadBack(renderer));
            EXPECT_NEAR(atlas.y0, whole.y0, 1) << what;
            EXPECT_NEAR(atlas.y1, whole.y1, 1) << what;
            // Kerning may make the line narrower: the edge the alignment holds stays in place.
            const float atlasEdge = static_cast<float>(atlas.x0) + static_cast<float>(atlas.x1 - atlas.x0) * l.alignX;
            const float wholeEdge = static_cast<float>(whole.x0) + static_cast<float>(whole.x1 - whole.x0) * l.alignX;
            EXPECT_NEAR(atlasEdge, wholeEdge, 1.5f) << what;
            text.EndFrame();
        }
    }
    TTF_CloseFont(font);
}

TEST(TextAtlas, TheGapsBetweenLettersAreTheFontsOwnAdvancesAndKerning) {
    SdlFixture f(kWidth, kHeight);
    SDL_Renderer* renderer = SDL_GetRenderer(f.platform().window());
    const std::string fontPath = SdlFixture::DefaultSettings().fontPath;
    // The font's own advances and kerning, read at a size where a whole pixel is a tiny fraction.
    constexpr int kDesignSize = 4096;
    TTF_Font* design = TTF_OpenFont(fontPath.c_str(), kDesignSize);
    ASSERT_NE(design, nullptr) << TTF_GetError();
    TTF_SetFontHinting(design, TTF_HINTING_NONE);
    engine::DrawCalls draw(renderer);
    engine::TextDrawer text(draw, fontPath);
    constexpr float kLeft = 10;
    auto firstInk = [&](const std::string& drawn, const engine::TextLayout& layout) {
        ClearToBlack(renderer);
        const auto blank = ReadBack(renderer);
        text.Draw(drawn, layout, {1, 1, 1, 1}, 1, kLeft, 0, 500, kHeight);
        const auto pixels = ReadBack(renderer);
        text.EndFrame();
        return std::pair{FirstChangedColumn(blank, pixels), pixels};
    };

    // The font's own pen advance from one letter to the next, in pixels at a size.
    auto step = [&](Uint32 from, Uint32 to, int pixelSize) {
        int minX, maxX, minY, maxY, advance;
        TTF_GlyphMetrics32(design, from, &minX, &maxX, &minY, &maxY, &advance);
        return static_cast<float>(advance + TTF_GetFontKerningSizeGlyphs32(design, from, to)) *
               static_cast<float>(pixelSize) / kDesignSize;
    };
    // Small sizes where whole-pixel advances drift (narrow letters, the hint at 960x540) and pairs
    // the font kerns. Where a letter's own ink starts is found by drawing it after a space, which
    // reaches left of nothing.
    const struct Case {
        const char* line;
        int pixelSize;
    } cases[] = {{"iiiiiiiiiiiiiiii", 13}, {"Hold the dot and drag it up", 14}, {"illicit little lilt", 11},
                 {"AVAVAVAVA", 25},      {"To Tea, WAVY Yo", 30}};
    for (const Case& c : cases) {
        const engine::TextLayout layout{static_cast<float>(c.pixelSize), 0, 0.5f, false};
        const std::string line = c.line;
        float pen = 0;  // the font's own pen position of glyph k, from the first
        std::vector<Uint32> before = firstInk("", layout).second;
        for (std::size_t k = 0; k < line.size(); ++k) {
            const auto glyph = static_cast<Uint32>(static_cast<unsigned char>(line[k]));
            if (k > 0) pen += step(static_cast<unsigned char>(line[k - 1]), glyph, c.pixelSize);
            // The glyph just added is the ink this prefix has and the one before it had not.
            auto [unused, after] = firstInk(line.substr(0, k + 1), layout);
            const int inLine = FirstChangedColumn(before, after);
            before = after;
            if (line[k] == ' ') continue;
            const float ownInk = static_cast<float>(firstInk(std::string{' ', line[k]}, layout).first) - step(' ', glyph, c.pixelSize);
            ASSERT_GE(inLine, 0) << line << ": glyph " << k << " drew nothing";
            EXPECT_NEAR(static_cast<float>(inLine) - ownInk, pen, 1.0f)
                << "\"" << line << "\" at " << c.pixelSize << " px: '" << line[k] << "' (glyph " << k << ")";
        }
    }
    TTF_CloseFont(design);
}

TEST(TextAtlas, LabelsOfOneSizeInDifferentColoursKeepTheirColoursAndAChangedTextShows) {
    SdlFixture f(kWidth, kHeight);
    SDL_Renderer* renderer = SDL_GetRenderer(f.platform().window());
    engine::DrawCalls draw(renderer);
    engine::TextDrawer text(draw, SdlFixture::DefaultSettings().fontPath);
    const engine::TextLayout layout{48, 0.5f, 0.5f, true};
    // Gives the highest value of one colour channel in columns x0 up to but not including x1. A
    // shift of 16 picks red and 8 picks green.
    auto brightest = [](const std::vector<Uint32>& pixels, int x0, int x1, int shift) {
        int most = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = x0; x < x1; ++x) most = std::max(most, static_cast<int>((pixels[y * kWidth + x] >> shift) & 0xFF));
        return most;
    };
    std::vector<Uint32> previous;
    for (const char* score : {"7 m", "8 m", "9 m"}) {
        ClearToBlack(renderer);
        // Both labels are drawn before anything is read back, with the same text and size in boxes
        // side by side. A colour carried from one to the other would light a channel that must
        // stay at 0.
        text.Draw(score, layout, {1, 0, 0, 1}, 1, 0, 0, 270, kHeight);
        text.Draw(score, layout, {0, 1, 0, 1}, 1, 270, 0, 270, kHeight);
        const auto pixels = ReadBack(renderer);
        text.EndFrame();
        EXPECT_GT(brightest(pixels, 0, 270, 16), 200) << score << ": red on the left";
        EXPECT_EQ(brightest(pixels, 0, 270, 8), 0) << score << ": no green on the left";
        EXPECT_GT(brightest(pixels, 270, 540, 8), 200) << score << ": green on the right";
        EXPECT_EQ(brightest(pixels, 270, 540, 16), 0) << score << ": no red on the right";
        // The first score has nothing to be compared with. After that only the digit changes, so a
        // picture kept from the score before would give no difference at all.
        if (!previous.empty()) {
            EXPECT_GT(Differences(pixels, previous), 50) << score << " looks as the one before";
        }
        previous = pixels;
    }
}
