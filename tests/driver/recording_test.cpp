// Recordings: what is written reads back to the bit, and every kind of unusable file is refused
// with a message that names the file and what is wrong with it.
#include "driver/Recording.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

namespace {
using driver::RecordedFrame;
using driver::Recording;
using driver::RecordingError;

// Gathers values that a text format could easily lose: the largest 32-bit seed, an empty key, a
// key with spaces and a percent sign, a third as a float, a negative and a tiny coordinate, and
// frames with and without touches. The damage cases below search its written form for fixed pieces
// of text, so changing a value here can break them.
Recording Sample() {
    Recording r;
    r.seed = 4294967295u;
    r.build = "0123456789abcdef";
    r.store.emplace();
    r.store->push_back({"", engine::StoreEntry::Kind::Int, -7, 0, ""});
    r.store->push_back({"AudioVolume", engine::StoreEntry::Kind::Float, 0, 1.0f / 3, ""});
    // The explicit length of 6 takes in the newline and the NUL; built from the literal alone, the
    // string would stop before the NUL.
    r.store->push_back({"key with spaces %", engine::StoreEntry::Kind::Text, 0, 0, std::string("1,0,\n\0x", 6)});
    RecordedFrame first{1.0f / 60, {true, false}, {}};
    first.touches.push_back({0, engine::TouchPhase::Began, {540.25f, 0.1f}});
    first.touches.push_back({1, engine::TouchPhase::Canceled, {-3, 1e-7f}});
    r.frames.push_back(first);
    r.frames.push_back({0.3333f, {}, {{0, engine::TouchPhase::Moved, {1, 2}}, {0, engine::TouchPhase::Ended, {3, 4}}}});
    // This zero duration is what the "cut between frames" case looks for as "f 0x0p+0", so that
    // its cut falls right before the third frame.
    r.frames.push_back({0, {}, {}});
    return r;
}

std::string Written(const Recording& r) {
    std::ostringstream out;
    driver::WriteRecording(r, out);
    return out.str();
}

// Gives the refusal's message, or an empty text when the recording is accepted. An exception of
// another type is not caught and fails the calling test.
std::string ErrorOf(const std::string& text) {
    std::istringstream in(text);
    try {
        driver::ReadRecording(in, "session.rec");
    } catch (const RecordingError& e) {
        return e.what();
    }
    return "";
}

TEST(Recording, ReadsBackExactly) {
    // The default recording covers the other extreme from the sample, with no frames to write.
    for (const Recording& r : {Sample(), Recording{}}) {
        std::istringstream in(Written(r));
        EXPECT_EQ(driver::ReadRecording(in, "session.rec"), r);
    }
}

TEST(Recording, UnusableFilesAreRefusedWithWhatIsWrong) {
    // The damaged texts made from this one are cut short or changed without altering their length,
    // so each differs from a readable recording in one way.
    const std::string good = Written(Sample());
    std::string otherVersion = good;
    otherVersion.replace(otherVersion.find(" 1\n"), 3, " 2\n");
    std::string flipped = good;
    flipped[flipped.find("p 1")] = 'q';  // an unknown line where a frame's items are
    std::string changed = good;
    // Both texts are 15 characters long and the line stays well formed, so the checksum is what
    // has to give the change away.
    changed.replace(changed.find("seed 4294967295"), 15, "seed 4294967294");
    // With no frames there is no last frame for a message to name, so losing the checksum is tried
    // here apart from the same cut in the sample.
    std::string fresh = Written(Recording{});
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    } cases[] = {
        {"empty file", "", "is truncated: it ends before its first line"},
        {"another program's file", "PK\x03\x04 zip\n", "is not a recording of this game"},
        {"another version", otherVersion, "is in format version 2; this program reads version 1"},
        {"cut in the header", good.substr(0, good.find("frames")), "is truncated: it ends before the frame count"},
        {"cut between frames", good.substr(0, good.find("f 0x0p+0")), "is truncated: it ends before frame 3 of 3"},
        {"cut before the checksum", good.substr(0, good.find("check")), "is truncated: it ends before the checksum after the last frame"},
        {"no frames, no checksum", fresh.substr(0, fresh.find("check")), "is truncated: it ends before the checksum"},
        {"cut in a line", good.substr(0, good.find("p 0") + 1), "is truncated: it ends in the middle of line 11"},
        {"a line damaged", flipped, "is damaged at line"},
        {"a value changed", changed, "is damaged: its checksum does not match its contents"},
    };
    // The messages are matched in parts, which leaves open details such as the number after "is
    // damaged at line". A file wrongly accepted gives an empty text and fails both checks.
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.text);
        EXPECT_NE(error.find("recording session.rec "), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    }
}

TEST(Recording, AMissingFileIsNamed) {
    try {
        driver::LoadRecording("/nonexistent/folder/x.rec");
        FAIL() << "a missing file was read";
    } catch (const RecordingError& e) {
        EXPECT_STREQ(e.what(), "cannot read recording /nonexistent/folder/x.rec (No such file or directory)");
    }
}

}  // namespace

namespace {

// A session longer than a replay reads is refused as it is saved, not written to be refused later;
// one at the limit is written and reads back.
TEST(Recording, ASessionLongerThanAReplayReadsIsNotSaved) {
    const std::string file = ::testing::TempDir() + "long.rec";
    Recording r;
    r.frames.assign(static_cast<std::size_t>(Recording::kMaxFrames), RecordedFrame{1.0f / 64, {}, {}});
    driver::SaveRecording(r, file);
    EXPECT_EQ(driver::LoadRecording(file).frames.size(), r.frames.size());
    r.frames.emplace_back();
    try {
        driver::SaveRecording(r, file);
        FAIL() << "a recording over the frame limit was saved";
    } catch (const RecordingError& e) {
        EXPECT_STREQ(e.what(), ("recording " + file + " would hold 1048577 frames, over the limit of 1048576 a replay "
                                "reads").c_str());
    }
    std::remove(file.c_str());
}

}  // namespace
