// Rasterised SVGs kept on disk: a hit gives the pixels a fresh rasterising gives, and a stale or
// damaged entry is never drawn from but rasterised again and written over.
#include "engine/core/Log.h"
#include "engine/platform/sdl/RasterCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;
using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
// Four bytes a pixel: SamePixels and CentrePixel both count on that when they turn widths and
// pitches into offsets.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;
// The two discs differ only in their fill and are equally long in bytes, so swapping one for the
// other leaves the file size as it was.
constexpr const char* kRedDisc =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"><ellipse cx="20" cy="10" rx="18" ry="8" fill="#f00"/></svg>)";
constexpr const char* kBlueDisc =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"><ellipse cx="20" cy="10" rx="18" ry="8" fill="#00f"/></svg>)";

// The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
// closed before the caller reads it or hands it to a cache.
void Write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RasterCacheTest : public ::testing::Test {
protected:
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folders. What an earlier process with the same id left behind is removed first. The "cache"
    // folder itself is not made here, because one test puts a plain file under that name.
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() / ("driftline-raster-cache-" + std::to_string(getpid()) + "-" + test->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
        svg_ = root_ / "disc.svg";
        Write(svg_, kRedDisc);
    }
    // Runs after a failed ASSERT too, since that only leaves the test's body.
    void TearDown() override { fs::remove_all(root_); }

    // Takes ownership of the raw surface; a null result stays null and is never passed to
    // SDL_FreeSurface. The default width of 80 is twice the SVG's own.
    Surface Rasterise(engine::RasterCache& cache, int width = 80) {
        return Surface(cache.Rasterise(svg_, width, kFormat), &SDL_FreeSurface);
    }
    // The one entry the cache folder holds.
    fs::path Entry() const {
        // Stays empty when the folder holds nothing, while a second file fails the test. Calling
        // this without using the result is therefore a check in itself.
        fs::path found;
        for (const auto& e : fs::directory_iterator(root_ / "cache")) {
            EXPECT_TRUE(found.empty()) << "more than one entry: " << e.path();
            found = e.path();
        }
        return found;
    }

    fs::path root_, svg_;
};

// Sizes and formats are compared first so that the rows line up. Rows go one at a time because
// each surface may pad its pitch differently, and padding bytes mean nothing.
bool SamePixels(const SDL_Surface& a, const SDL_Surface& b) {
    if (a.w != b.w || a.h != b.h || a.format->format != b.format->format) return false;
    for (int y = 0; y < a.h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(a.pixels) + y * a.pitch, static_cast<const Uint8*>(b.pixels) + y * b.pitch,
                        static_cast<std::size_t>(a.w) * 4) != 0)
            return false;
    return true;
}
// The pitch is in bytes, hence the division by 4. At 80 by 40 this is row 20, column 40, the
// middle of the ellipse.
Uint32 CentrePixel(const SDL_Surface& s) {
    return static_cast<const Uint32*>(s.pixels)[(s.h / 2) * (s.pitch / 4) + s.w / 2];
}

TEST_F(RasterCacheTest, ASecondRasterisingReadsTheSamePixelsFromTheFolder) {
    // Built without a folder, so its picture is the reference for what the folder gives back.
    engine::RasterCache uncached;
    const Surface fresh = Rasterise(uncached);
    ASSERT_TRUE(fresh);
    // The 40 by 20 picture scaled to a width of 80 keeps its proportions, which makes it 40 high.
    EXPECT_EQ(fresh->w, 80);
    EXPECT_EQ(fresh->h, 40);
    EXPECT_EQ(fresh->format->format, kFormat);

    engine::RasterCache writer(root_ / "cache");
    ASSERT_TRUE(Rasterise(writer));
    EXPECT_EQ(writer.misses(), 1);
    engine::RasterCache reader(root_ / "cache");  // the next launch
    const Surface cached = Rasterise(reader);
    ASSERT_TRUE(cached);
    EXPECT_EQ(reader.hits(), 1);
    EXPECT_EQ(reader.misses(), 0);
    EXPECT_TRUE(SamePixels(*fresh, *cached));
    // Another width is another entry.
    ASSERT_TRUE(Rasterise(reader, 40));
    // The count was 0 after the hit at width 80, so this one miss belongs to width 40.
    EXPECT_EQ(reader.misses(), 1);
}

TEST_F(RasterCacheTest, AChangedSvgIsRasterisedAgainAndReplacesItsEntry) {
    engine::RasterCache first(root_ / "cache");
    const Surface red = Rasterise(first);
    ASSERT_TRUE(red);
    // Same path and same length in bytes: neither tells the cache that the picture changed.
    Write(svg_, kBlueDisc);
    engine::RasterCache second(root_ / "cache");
    const Surface blue = Rasterise(second);
    ASSERT_TRUE(blue);
    EXPECT_EQ(second.misses(), 1);
    EXPECT_EQ(CentrePixel(*red), 0xFFFF0000u);
    EXPECT_EQ(CentrePixel(*blue), 0xFF0000FFu);
    Entry();  // still one entry for the picture at this width
    // A hit that matches the blue pixels shows that the second cache stored its new picture over
    // the red one.
    engine::RasterCache third(root_ / "cache");
    const Surface again = Rasterise(third);
    EXPECT_EQ(third.hits(), 1);
    EXPECT_TRUE(SamePixels(*blue, *again));
}

TEST_F(RasterCacheTest, ADamagedEntryIsSaidRasterisedAgainAndWrittenOver) {
    // Each function alters the entry's bytes in place. In the last case the height 40 is 0x28 in
    // byte 20, so 0x3F in byte 21 makes it 0x3F28, which is 16168.
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
    } cases[] = {
        {"cut short", [](std::string& b) { b.resize(b.size() / 2); }},
        {"header only half there", [](std::string& b) { b.resize(10); }},
        {"a pixel altered", [](std::string& b) { b[b.size() / 2] ^= 0x01; }},
        {"foreign bytes", [](std::string& b) { b.replace(0, 8, "PNGPNGPN"); }},
        {"bytes added", [](std::string& b) { b += "more"; }},
        {"empty", [](std::string& b) { b.clear(); }},
        {"a height beyond the file", [](std::string& b) { b[21] = '\x3f'; }},  // the header's height: 16168 rows
    };
    engine::RasterCache uncached;
    const Surface fresh = Rasterise(uncached);
    for (const Case& c : cases) {
        // Without this the writer would find the entry left by the case before and store nothing
        // new.
        fs::remove_all(root_ / "cache");
        engine::RasterCache writer(root_ / "cache");
        ASSERT_TRUE(Rasterise(writer)) << c.what;
        std::string bytes = Read(Entry());
        c.damage(bytes);
        Write(Entry(), bytes);

        // Recording covers the reader alone, and clearing drops the lines of the case before, so
        // the single warning expected below must come from this damaged entry.
        engine::Log::StartRecording();
        engine::Log::ClearRecorded();
        engine::RasterCache reader(root_ / "cache");
        const Surface redrawn = Rasterise(reader);
        engine::Log::StopRecording();
        ASSERT_TRUE(redrawn) << c.what;
        EXPECT_EQ(reader.misses(), 1) << c.what;
        EXPECT_TRUE(SamePixels(*fresh, *redrawn)) << c.what;
        ASSERT_EQ(engine::Log::Recorded().size(), 1u) << c.what;
        EXPECT_EQ(engine::Log::Recorded()[0].level, engine::LogLevel::Warning) << c.what;
        EXPECT_NE(engine::Log::Recorded()[0].text.find("damaged"), std::string::npos) << c.what;

        engine::RasterCache next(root_ / "cache");
        ASSERT_TRUE(Rasterise(next)) << c.what;
        EXPECT_EQ(next.hits(), 1) << c.what << ": the entry was not written over";
    }
}

TEST_F(RasterCacheTest, AFolderThatCannotBeWrittenIsSaidOnceAndPicturesStillDraw) {
    // A plain file at this path stops the folder from being made even for a user whom permission
    // bits would not hold back.
    Write(root_ / "cache", "a file where the folder would be");
    engine::Log::StartRecording();
    engine::Log::ClearRecorded();
    engine::RasterCache cache(root_ / "cache");
    // Two widths need two entries, so storing fails for both pictures, yet only one line may be
    // logged.
    const Surface a = Rasterise(cache, 80);
    const Surface b = Rasterise(cache, 40);
    engine::Log::StopRecording();
    EXPECT_TRUE(a && b);
    ASSERT_EQ(engine::Log::Recorded().size(), 1u);
    EXPECT_NE(engine::Log::Recorded()[0].text.find("cannot be written"), std::string::npos);
}

TEST_F(RasterCacheTest, AMissingOrBrokenSvgGivesNoSurfaceAndNoEntry) {
    engine::RasterCache cache(root_ / "cache");
    EXPECT_EQ(cache.Rasterise(root_ / "nowhere.svg", 80, kFormat), nullptr);
    Write(svg_, "<svg");
    EXPECT_EQ(Rasterise(cache), nullptr);
    // Both no folder and an empty one will do. The existence test comes first because is_empty
    // throws for a missing path.
    EXPECT_FALSE(fs::exists(root_ / "cache") && !fs::is_empty(root_ / "cache"));
}

// A drawn size kept on disk: read back into a larger surface (its own row pitch) as it was written, with
// the opacity of its source; another size, raster width or a changed SVG finds nothing, a damaged one is said.
TEST_F(RasterCacheTest, AScaledSizeReadsBackAsWrittenAndOnlyForItsOwnSvgAndSizes) {
    const Surface drawn(SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, kFormat), &SDL_FreeSurface);
    auto* px = static_cast<Uint32*>(drawn->pixels);
    for (int i = 0; i < 30 * 20; ++i) px[i] = 0x80000000u | static_cast<Uint32>(i * 2654435761u >> 8);
    const Surface into(SDL_CreateRGBSurfaceWithFormat(0, 50, 30, 32, kFormat), &SDL_FreeSurface);
    const auto same = [&] {
        for (int y = 0; y < 20; ++y)
            if (std::memcmp(static_cast<Uint8*>(into->pixels) + y * into->pitch, static_cast<Uint8*>(drawn->pixels) + y * drawn->pitch, 30 * 4) != 0)
                return false;
        return true;
    };
    for (const bool opaque : {true, false}) {
        fs::remove_all(root_ / "cache");
        Write(svg_, kRedDisc);
        engine::RasterCache writer(root_ / "cache");
        writer.WriteScaled(svg_, 64, *drawn, 30, 20, opaque);
        engine::RasterCache reader(root_ / "cache");  // the next launch
        bool readOpaque = !opaque;
        ASSERT_TRUE(reader.ReadScaled(svg_, 64, *into, 30, 20, readOpaque)) << opaque;
        EXPECT_TRUE(same());
        EXPECT_EQ(readOpaque, opaque);
        struct Miss {
            const char* what;
            int rasterWidth, width, height;
        } misses[] = {{"another raster width", 80, 30, 20}, {"another width", 64, 31, 20}, {"another height", 64, 30, 19}};
        engine::Log::StartRecording();
        engine::Log::ClearRecorded();
        for (const Miss& m : misses) EXPECT_FALSE(reader.ReadScaled(svg_, m.rasterWidth, *into, m.width, m.height, readOpaque)) << m.what;
        Write(svg_, kBlueDisc);
        EXPECT_FALSE(reader.ReadScaled(svg_, 64, *into, 30, 20, readOpaque)) << "the SVG changed";
        engine::Log::StopRecording();
        EXPECT_TRUE(engine::Log::Recorded().empty()) << "a miss or a stale entry is no damage";
    }
    Write(svg_, kRedDisc);
    engine::RasterCache writer(root_ / "cache");
    writer.WriteScaled(svg_, 64, *drawn, 30, 20, true);
    std::string bytes = Read(Entry());
    bytes[bytes.size() / 2] ^= 0x01;
    Write(Entry(), bytes);
    engine::Log::StartRecording();
    engine::Log::ClearRecorded();
    bool opaque = false;
    EXPECT_FALSE(writer.ReadScaled(svg_, 64, *into, 30, 20, opaque)) << "a pixel altered";
    engine::Log::StopRecording();
    ASSERT_EQ(engine::Log::Recorded().size(), 1u);
    EXPECT_NE(engine::Log::Recorded()[0].text.find("damaged"), std::string::npos);
}

// A trailing slash makes no difference to the result. An empty path and the root have no last name
// to add "-cache" to, so both give an empty path.
TEST(RasterCacheFolder, SitsBesideTheDataFolder) {
    struct Case {
        const char* data;
        const char* cache;
    } cases[] = {
        {"/home/a/.local/share/driftline", "/home/a/.local/share/driftline-cache"},
        {"/home/a/.local/share/driftline/", "/home/a/.local/share/driftline-cache"},
        {"saves", "saves-cache"},
        {"", ""},
        {"/", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::RasterCacheFolderFor(c.data), fs::path(c.cache)) << c.data;
}

}  // namespace
