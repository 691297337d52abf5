// Rasters kept on disk, on plain buffers: an entry gives back exactly the pixels written, rows
// padded or not, and one whose source or pixels changed is not read.
#include "engine/core/Log.h"
#include "engine/raster/RasterEntries.h"
#include "tests/raster/PixelBuffer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {
namespace fs = std::filesystem;
constexpr std::uint32_t kFormat = 0x16362004;  // any format number: the entries only keep it
constexpr int kWidth = 7, kHeight = 4;

// Reads into a padded buffer, as a surface with a wider pitch would be.
class BufferMaker final : public engine::PixelMaker {
public:
    engine::PixelSpan Make(int width, int height) override {
        buffer = std::make_unique<test::PixelBuffer>(width, height, test::kArgb);
        return buffer->span();
    }
    std::unique_ptr<test::PixelBuffer> buffer;
};

class RasterEntriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("driftline-raster-entries-" + std::to_string(getpid()));
        fs::remove_all(folder_);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                picture_.Set(x, y, static_cast<std::uint8_t>(x * 30), static_cast<std::uint8_t>(y * 60), 7,
                             static_cast<std::uint8_t>(x * y * 9));
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
    test::PixelBuffer picture_{kWidth, kHeight, test::kArgb};
};
}  // namespace

TEST_F(RasterEntriesTest, AnEntryGivesBackThePixelsWrittenRowByRow) {
    engine::RasterEntries writer(folder_);
    writer.Name("art/disc.svg", 40, kFormat);
    writer.Write(11, 40, kFormat, picture_.span());

    engine::RasterEntries reader(folder_);  // the next launch
    reader.Name("art/disc.svg", 40, kFormat);
    BufferMaker made;
    ASSERT_TRUE(reader.Read(11, 40, kFormat, made));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) EXPECT_EQ(made.buffer->At(x, y), picture_.At(x, y)) << x << "," << y;
}

TEST_F(RasterEntriesTest, AStaleOrAlteredEntryIsNotRead) {
    engine::RasterEntries entries(folder_);
    entries.Name("art/disc.svg", 40, kFormat);
    entries.Write(11, 40, kFormat, picture_.span());
    BufferMaker made;
    EXPECT_FALSE(entries.Read(12, 40, kFormat, made)) << "the source changed since the entry was written";

    const fs::path file = fs::directory_iterator(folder_)->path();
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bytes[bytes.size() - 3] ^= 0x01;  // a byte of the last row
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    engine::Log::StartRecording();
    engine::Log::ClearRecorded();
    EXPECT_FALSE(entries.Read(11, 40, kFormat, made));
    engine::Log::StopRecording();
    ASSERT_EQ(engine::Log::Recorded().size(), 1u);
    EXPECT_NE(engine::Log::Recorded()[0].text.find("pixels altered"), std::string::npos);
}

// A drawn size kept compactly: read back as written for its own key and size only; one altered on
// disk is said and not read.
TEST_F(RasterEntriesTest, ACompactEntryReadsBackOnlyForItsKeyAndSize) {
    test::PixelBuffer grey(40, 6, test::kArgb);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 40; ++x) grey.Set(x, y, static_cast<std::uint8_t>(x * 5), static_cast<std::uint8_t>(x * 5), static_cast<std::uint8_t>(x * 5), 255);
    const engine::CompactPixels kept(grey.span(), 40, 6);
    ASSERT_TRUE(kept.reduced());
    engine::RasterEntries writer(folder_);
    writer.NameCompact("art/tile.svg", 64, 40, 6, kFormat);
    writer.WriteCompact(21, 64, kFormat, kept, true);

    engine::RasterEntries reader(folder_);
    bool opaque = false;
    reader.NameCompact("art/tile.svg", 64, 40, 6, kFormat);
    const auto back = reader.ReadCompact(21, 64, kFormat, 40, 6, opaque);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(opaque);
    std::vector<std::uint32_t> row(40);
    for (int y = 0; y < 6; ++y) {
        back->Expand(y, 0, 40, row.data());
        for (int x = 0; x < 40; ++x) ASSERT_EQ(row[x], grey.At(x, y)) << x << "," << y;
    }
    engine::Log::StartRecording();
    engine::Log::ClearRecorded();
    EXPECT_EQ(reader.ReadCompact(22, 64, kFormat, 40, 6, opaque), nullptr) << "the source or its scaler changed";
    reader.NameCompact("art/tile.svg", 64, 41, 6, kFormat);
    EXPECT_EQ(reader.ReadCompact(21, 64, kFormat, 41, 6, opaque), nullptr) << "another size is not kept";
    EXPECT_TRUE(engine::Log::Recorded().empty()) << "a miss or a stale entry is no damage";

    const fs::path file = fs::directory_iterator(folder_)->path();
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bytes[bytes.size() - 5] ^= 0x01;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    reader.NameCompact("art/tile.svg", 64, 40, 6, kFormat);
    EXPECT_EQ(reader.ReadCompact(21, 64, kFormat, 40, 6, opaque), nullptr);
    engine::Log::StopRecording();
    ASSERT_EQ(engine::Log::Recorded().size(), 1u);
    EXPECT_NE(engine::Log::Recorded()[0].text.find("pixels altered"), std::string::npos);
}
