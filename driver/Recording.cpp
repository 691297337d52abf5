#include "driver/Recording.h"

#include "driver/Fingerprint.h"
#include "driver/StateHash.h"
#include "engine/data/BoundedRead.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>

namespace driver {
namespace {
constexpr const char* kMagic = "driftline recording";

// A text as one word: ':' then the bytes, with '%', spaces and anything unprintable as %XX.
std::string Word(std::string_view text) {
    // The leading ':' makes even an empty text a word that Split will find. "a b" becomes ":a%20b"
    // and "%" becomes ":%25".
    std::string out = ":";
    // Taken as unsigned, so that bytes from 0x80 up print as two hexadecimal digits and not as a
    // sign-extended number.
    for (const unsigned char c : text) {
        if (c > 0x20 && c < 0x7f && c != '%') {
            out += static_cast<char>(c);
        } else {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", c);
            out += code;
        }
    }
    return out;
}

char PhaseLetter(engine::TouchPhase phase) {
    switch (phase) {
        case engine::TouchPhase::Began: return 'B';
        case engine::TouchPhase::Moved: return 'M';
        case engine::TouchPhase::Stationary: return 'S';
        case engine::TouchPhase::Ended: return 'E';
        case engine::TouchPhase::Canceled: return 'C';
    }
    // Reached only by a value outside the enumerators; Touch refuses the letter.
    return '?';
}

// Reads the lines of one recording and says where it went wrong.
class Reader {
public:
    Reader(std::istream& in, const std::string& name)
        : lines_(in, Recording::kMaxLineBytes, Recording::kMaxBytes), name_(name) {}

    Recording Read() {
        std::string line = Next("its first line");
        if (line.rfind(kMagic, 0) != 0) Fail("is not a recording of this game (it does not start with \"" + std::string(kMagic) + "\")");
        const std::string version = line.substr(std::string(kMagic).size());
        if (version != " " + std::to_string(Recording::kVersion))
            Fail("is in format version" + version + "; this program reads version " + std::to_string(Recording::kVersion));
        Recording r;
        r.seed = static_cast<std::uint32_t>(Integer(Field(Next("the seed"), "seed"), 0, 0xffffffffll));
        r.build = Field(Next("the build identity"), "build");
        const std::string store = Field(Next("the store"), "store");
        if (store != "fresh") {
            const long long count = Integer(store, 0, 1 << 24);
            r.store.emplace();
            for (long long i = 0; i < count; ++i) r.store->push_back(Entry(Next("a store entry")));
        }
        const long long frames = Integer(Field(Next("the frame count"), "frames"), 0, Recording::kMaxFrames);
        r.frames.reserve(static_cast<std::size_t>(std::min<long long>(frames, 1 << 20)));
        std::string item = Next(frames > 0 ? "frame 1 of " + std::to_string(frames) : "the checksum");
        for (long long f = 0; f < frames; ++f) {
            auto words = Split(item);
            if (words.size() != 2 || words[0] != "f") Damaged("a frame, found \"" + item + "\"");
            RecordedFrame& frame = r.frames.emplace_back();
            frame.duration = Float(words[1]);
            if (!(frame.duration >= 0 && frame.duration <= 1)) Damaged("a frame duration from 0 to 1 s, found " + words[1]);
            for (;;) {
                item = Next(f + 1 < frames ? "frame " + std::to_string(f + 2) + " of " + std::to_string(frames)
                                           : "the checksum after the last frame");
                if (item.rfind("p ", 0) == 0) {
                    frame.pauses.push_back(Integer(item.substr(2), 0, 1) == 1);
                } else if (item.rfind("t ", 0) == 0) {
                    frame.touches.push_back(Touch(item));
                } else {
                    break;
                }
            }
        }
        const std::string check = Field(item, "check");
        if (check != StateHashText(hashBefore_))
            Fail("is damaged: its checksum does not match its contents");
        return r;
    }

private:
    [[noreturn]] void Fail(const std::string& what) const { throw RecordingError("recording " + name_ + " " + what); }
    [[noreturn]] void Damaged(const std::string& expected) const {
        // line_ is the number of the line read last, so a line must be examined before the next
        // one is fetched for this message to point at it.
        Fail("is damaged at line " + std::to_string(line_) + ": expected " + expected);
    }

    std::string Next(const std::string& what) {
        std::string line;
        const auto result = lines_.Next(line);
        ++line_;
        if (result == engine::LineReader::Result::End) Fail("is truncated: it ends before " + what);
        if (result == engine::LineReader::Result::TooLong)
            Fail("has a line longer than the limit of " + engine::ByteCount(lines_.maxLineBytes()) + " (line " +
                 std::to_string(line_) + ")");
        if (result == engine::LineReader::Result::TooMuch)
            Fail("is longer than the limit of " + engine::ByteCount(lines_.maxTotalBytes()));
        // Every line is written whole with its newline: one without it was cut off.
        if (!lines_.endedWithNewline()) Fail("is truncated: it ends in the middle of line " + std::to_string(line_));
        // The checksum covers every line before the last, which holds it.
        hashBefore_ = hash_;
        hash_ = Fnv1a(line, hash_);
        hash_ = Fnv1a("\n", hash_);
        return line;
    }

    // Splits at any run of blanks; the texts written by Word contain none, so a key or value stays
    // one word.
    static std::vector<std::string> Split(const std::string& line) {
        std::vector<std::string> words;
        std::istringstream in(line);
        for (std::string w; in >> w;) words.push_back(w);
        return words;
    }

    // Returns the rest of the line untouched, so a build identity may contain spaces.
    std::string Field(const std::string& line, const std::string& key) const {
        if (line.rfind(key + " ", 0) != 0) Damaged("\"" + key + " ...\", found \"" + line + "\"");
        return line.substr(key.size() + 1);
    }

    long long Integer(const std::string& text, long long low, long long high) const {
        long long value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must be used up: "12x", an empty text, a leading space and a number too
        // large for long long are refused, as is a value outside the range.
        if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
            Damaged("a whole number from " + std::to_string(low) + " to " + std::to_string(high) + ", found \"" + text + "\"");
        return value;
    }

    float Float(const std::string& text) const {
        char* end = nullptr;
        // strtod also reads the hexadecimal form that ExactText writes. Such a value began as a
        // float, so narrowing it back loses nothing.
        const double value = std::strtod(text.c_str(), &end);
        if (text.empty() || *end != '\0') Damaged("a number, found \"" + text + "\"");
        return static_cast<float>(value);
    }

    // Undoes Word: in ":a%20b" the '%' at index 2 yields the byte 0x20, and the index skips both
    // digits to go on at 'b'.
    std::string Text(const std::string& word) const {
        if (word.empty() || word[0] != ':') Damaged("a text starting with ':', found \"" + word + "\"");
        std::string out;
        for (std::size_t i = 1; i < word.size(); ++i) {
            if (word[i] != '%') {
                out += word[i];
                continue;
            }
            unsigned value = 0;
            const char* from = word.data() + i + 1;
            // The end is limited to two digits and to the word itself, so "%4" at the end of a
            // word is refused and not read past.
            const auto [end, ec] = std::from_chars(from, word.data() + std::min(word.size(), i + 3), value, 16);
            if (ec != std::errc() || end != from + 2) Damaged("two hexadecimal digits after '%' in \"" + word + "\"");
            out += static_cast<char>(value);
            i += 2;
        }
        return out;
    }

    engine::StoreEntry Entry(const std::string& line) const {
        const auto words = Split(line);
        // An empty text value still counts as the third word, since Word writes it as ":".
        if (words.size() != 3) Damaged("a store entry \"KIND :KEY VALUE\", found \"" + line + "\"");
        engine::StoreEntry e;
        e.key = Text(words[1]);
        if (words[0] == "int") {
            e.kind = engine::StoreEntry::Kind::Int;
            e.intValue = static_cast<int>(Integer(words[2], -2147483648ll, 2147483647ll));
        } else if (words[0] == "float") {
            e.kind = engine::StoreEntry::Kind::Float;
            e.floatValue = Float(words[2]);
        } else if (words[0] == "text") {
            e.kind = engine::StoreEntry::Kind::Text;
            e.textValue = Text(words[2]);
        } else {
            Damaged("a store entry of kind int, float or text, found \"" + words[0] + "\"");
        }
        return e;
    }

    engine::TouchEvent Touch(const std::string& line) const {
        const auto words = Split(line);
        // The phase must be a single character, because the switch below looks only at the first.
        if (words.size() != 5 || words[2].size() != 1) Damaged("a touch \"t FINGER PHASE X Y\", found \"" + line + "\"");
        engine::TouchEvent t;
        t.fingerId = static_cast<int>(Integer(words[1], 0, 255));
        switch (words[2][0]) {
            case 'B': t.phase = engine::TouchPhase::Began; break;
            case 'M': t.phase = engine::TouchPhase::Moved; break;
            case 'S': t.phase = engine::TouchPhase::Stationary; break;
            case 'E': t.phase = engine::TouchPhase::Ended; break;
            case 'C': t.phase = engine::TouchPhase::Canceled; break;
            default: Damaged("a touch phase B, M, S, E or C, found \"" + words[2] + "\"");
        }
        t.position = {Float(words[3]), Float(words[4])};
        return t;
    }

    engine::LineReader lines_;
    const std::string& name_;
    std::uint64_t hash_ = kFnvOffset;
    std::uint64_t hashBefore_ = kFnvOffset;
    int line_ = 0;
};

}  // namespace

void WriteRecording(const Recording& r, std::ostream& out) {
    std::string text = std::string(kMagic) + " " + std::to_string(Recording::kVersion) + "\n";
    text += "seed " + std::to_string(r.seed) + "\n";
    text += "build " + r.build + "\n";
    // An absent store and a present but empty one are written differently, "fresh" and "0", and
    // Read restores that difference.
    if (!r.store) {
        text += "store fresh\n";
    } else {
        text += "store " + std::to_string(r.store->size()) + "\n";
        for (const engine::StoreEntry& e : *r.store) {
            switch (e.kind) {
                case engine::StoreEntry::Kind::Int: text += "int " + Word(e.key) + " " + std::to_string(e.intValue); break;
                case engine::StoreEntry::Kind::Float: text += "float " + Word(e.key) + " " + ExactText(e.floatValue); break;
                case engine::StoreEntry::Kind::Text: text += "text " + Word(e.key) + " " + Word(e.textValue); break;
            }
            text += "\n";
        }
    }
    text += "frames " + std::to_string(r.frames.size()) + "\n";
    for (const RecordedFrame& f : r.frames) {
        text += "f " + ExactText(f.duration) + "\n";
        // Pauses and touches go out as two groups: the order within each is kept, but not how they
        // were interleaved.
        for (const bool paused : f.pauses) text += paused ? "p 1\n" : "p 0\n";
        for (const engine::TouchEvent& t : f.touches)
            text += "t " + std::to_string(t.fingerId) + " " + PhaseLetter(t.phase) + " " + ExactText(t.position.x) + " " +
                    ExactText(t.position.y) + "\n";
    }
    // The checksum is computed before its own line is added, matching the body that Read cuts out.
    out << text << "check " << StateHashText(Fnv1a(text)) << "\n";
}

void SaveRecording(const Recording& recording, const std::filesystem::path& file) {
    // Written anyway it could never be replayed.
    if (static_cast<long long>(recording.frames.size()) > Recording::kMaxFrames)
        throw RecordingError("recording " + file.string() + " would hold " + std::to_string(recording.frames.size()) +
                             " frames, over the limit of " + std::to_string(Recording::kMaxFrames) + " a replay reads");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) WriteRecording(recording, out);
    out.flush();
    if (!out) throw RecordingError("recording " + file.string() + " cannot be written");
}

Recording ReadRecording(std::istream& in, const std::string& name) { return Reader(in, name).Read(); }

Recording LoadRecording(const std::filesystem::path& file) {
    try {
        engine::CheckInputFile(file, Recording::kMaxBytes, "recording");
    } catch (const engine::ReadLimitError& e) {
        throw RecordingError(e.what());
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) throw RecordingError("recording " + file.string() + " cannot be opened");
    return ReadRecording(in, file.string());
}

}  // namespace driver
