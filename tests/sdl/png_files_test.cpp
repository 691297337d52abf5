// PNG files in and out: a picture written comes back with every pixel, with or without alpha; a
// missing or foreign file gives no surface and an error that names it.
#include "engine/platform/sdl/PngFiles.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

namespace {
namespace fs = std::filesystem;
using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

fs::path Scratch(const char* name) {
    return fs::temp_directory_path() / ("driftline-png-" + std::to_string(getpid()) + "-" + name);
}

// The pixel at x, y as 0xAARRGGBB.
Uint32 Argb(SDL_Surface& surface, int x, int y) {
    Uint32 value = 0;
    SDL_Surface* one = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    const SDL_Rect from{x, y, 1, 1};
    SDL_SetSurfaceBlendMode(&surface, SDL_BLENDMODE_NONE);
    if (one && SDL_BlitSurface(&surface, &from, one, nullptr) == 0) value = *static_cast<Uint32*>(one->pixels);
    SDL_FreeSurface(one);
    return value;
}
}  // namespace

TEST(PngFiles, APictureWrittenReadsBackPixelForPixel) {
    struct Case {
        const char* what;
        Uint32 format;
        bool keepsAlpha;
    } cases[] = {{"RGB24, as screenshots are", SDL_PIXELFORMAT_RGB24, false},
                 {"RGBA32", SDL_PIXELFORMAT_RGBA32, true},
                 {"ARGB8888, converted on the way", SDL_PIXELFORMAT_ARGB8888, true}};
    constexpr int kWidth = 7, kHeight = 5;  // rows whose bytes are not a multiple of four
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Surface written(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                static_cast<Uint32*>(written->pixels)[y * written->pitch / 4 + x] =
                    (static_cast<Uint32>(40 * y + 10) << 24) | (static_cast<Uint32>(x * 36) << 16) | (static_cast<Uint32>(y * 50) << 8) | 7u;
        const Surface converted(SDL_ConvertSurfaceFormat(written.get(), c.format, 0), &SDL_FreeSurface);
        ASSERT_NE(converted, nullptr);
        const fs::path file = Scratch("round-trip.png");
        ASSERT_TRUE(engine::SavePng(*converted, file.c_str())) << SDL_GetError();
        const Surface read(engine::LoadPng(file.c_str()), &SDL_FreeSurface);
        fs::remove(file);
        ASSERT_NE(read, nullptr) << SDL_GetError();
        ASSERT_EQ(read->w, kWidth);
        ASSERT_EQ(read->h, kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Uint32 want = Argb(*written, x, y) | (c.keepsAlpha ? 0 : 0xFF000000u);
                ASSERT_EQ(Argb(*read, x, y), want) << x << ", " << y;
            }
    }
}

TEST(PngFiles, AMissingOrForeignFileGivesNoPictureAndSaysWhich) {
    const fs::path missing = Scratch("missing.png");
    const fs::path foreign = Scratch("foreign.png");
    std::ofstream(foreign) << "<svg xmlns='http://www.w3.org/2000/svg'/>";
    for (const fs::path& file : {missing, foreign}) {
        SDL_ClearError();
        EXPECT_EQ(engine::LoadPng(file.c_str()), nullptr) << file;
        EXPECT_NE(std::string(SDL_GetError()).find(file.string()), std::string::npos) << SDL_GetError();
    }
    fs::remove(foreign);
    const Surface picture(SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 24, SDL_PIXELFORMAT_RGB24), &SDL_FreeSurface);
    EXPECT_FALSE(engine::SavePng(*picture, (missing / "nowhere" / "shot.png").c_str())) << "a folder that does not exist";
}
