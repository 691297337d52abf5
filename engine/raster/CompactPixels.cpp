#include "engine/raster/CompactPixels.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {
constexpr std::size_t kRunPixels = 32;  // the shortest average run kept as runs
const std::uint32_t* RowOf(const PixelSpan& s, int y) { return s.Row(y); }
}  // namespace

CompactPixels::CompactPixels(const PixelSpan& from, int width, int height)
    : shifts_(from.shifts), width_(width), height_(height), rShift_(from.shifts.r), gShift_(from.shifts.g),
      bShift_(from.shifts.b), aShift_(from.shifts.a) {
    const std::uint32_t aMask = 0xFFu << aShift_;
    const std::uint32_t first = width_ > 0 && height_ > 0 ? *RowOf(from, 0) & ~aMask : 0;
    bool grey = true, oneColour = true;
    opaque_ = true;
    for (int y = 0; y < height_; ++y) {
        const std::uint32_t* row = RowOf(from, y);
        for (int x = 0; x < width_; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t r = (p >> rShift_) & 0xFF;
            grey = grey && r == ((p >> gShift_) & 0xFF) && r == ((p >> bShift_) & 0xFF);
            oneColour = oneColour && (p & ~aMask) == first;
            opaque_ = opaque_ && (p & aMask) == aMask;
        }
    }
    const std::size_t pixels = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    form_ = grey && opaque_ ? Form::Grey : oneColour ? Form::Alpha : grey ? Form::GreyAlpha : Form::Full;
    colour_ = first;
    bytes_.resize(pixels * (form_ == Form::Full ? 4 : form_ == Form::GreyAlpha ? 2 : 1));
    std::uint8_t* out = bytes_.data();
    for (int y = 0; y < height_; ++y) {
        const std::uint32_t* row = RowOf(from, y);
        switch (form_) {
            case Form::Grey:
                for (int x = 0; x < width_; ++x) *out++ = static_cast<std::uint8_t>(row[x] >> rShift_);
                break;
            case Form::Alpha:
                for (int x = 0; x < width_; ++x) *out++ = static_cast<std::uint8_t>(row[x] >> aShift_);
                break;
            case Form::GreyAlpha:
                for (int x = 0; x < width_; ++x) {
                    *out++ = static_cast<std::uint8_t>(row[x] >> rShift_);
                    *out++ = static_cast<std::uint8_t>(row[x] >> aShift_);
                }
                break;
            case Form::Full:
                std::memcpy(out, row, static_cast<std::size_t>(width_) * 4);
                out += static_cast<std::size_t>(width_) * 4;
                break;
        }
    }
    if (form_ != Form::Full) KeepAsRunsIfLong();
}

// Calls fill(value, n) for each run of the `count` pixels of row `y` from column `x`, in order.
template <class Fill>
void CompactPixels::WalkRuns(int y, int x, int count, Fill fill) const {
    const Run* run = runs_.data() + rowRuns_[static_cast<std::size_t>(y)];
    int start = 0;
    while (start + run->length <= x) start += run->length, ++run;
    for (int skip = x - start; count > 0; skip = 0, ++run) {
        const int n = std::min(run->length - skip, count);
        fill(run->value, n);
        count -= n;
    }
}

std::uint32_t CompactPixels::ValueAt(std::size_t at) const {
    return form_ == Form::GreyAlpha ? bytes_[2 * at] | (std::uint32_t{bytes_[2 * at + 1]} << 8) : bytes_[at];
}

// Runs are kept where they are long, 32 pixels on average: a flat picture's rows. A gradient's
// short runs would be fewer bytes too, but cost more to walk than the values cost to read.
void CompactPixels::KeepAsRunsIfLong() {
    const std::size_t pixels = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    if (pixels == 0) return;
    const std::size_t budget = pixels / kRunPixels;
    std::size_t count = 0;
    for (int y = 0; y < height_ && count <= budget; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
        std::uint32_t length = 0;
        for (int x = 0; x < width_; ++x) {
            if (x == 0 || ValueAt(row + x) != ValueAt(row + x - 1) || length == 0xFFFF) ++count, length = 0;
            ++length;
        }
    }
    if (count > budget) return;
    runs_.reserve(count);
    rowRuns_.reserve(static_cast<std::size_t>(height_) + 1);
    for (int y = 0; y < height_; ++y) {
        rowRuns_.push_back(static_cast<std::uint32_t>(runs_.size()));
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
        for (int x = 0; x < width_; ++x) {
            const auto value = static_cast<std::uint16_t>(ValueAt(row + x));
            if (x > 0 && runs_.back().value == value && runs_.back().length < 0xFFFF) ++runs_.back().length;
            else runs_.push_back({value, 1});
        }
    }
    rowRuns_.push_back(static_cast<std::uint32_t>(runs_.size()));
    std::vector<std::uint8_t>().swap(bytes_);
}

void CompactPixels::TableRow(int y, int x, int count, const std::uint32_t* table, std::uint32_t* out) const {
    if (runs()) {
        WalkRuns(y, x, count, [&](unsigned value, int n) { out = std::fill_n(out, n, table[value]); });
        return;
    }
    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    if (form_ == Form::GreyAlpha) {
        const std::uint8_t* in = bytes_.data() + 2 * at;
        for (int i = 0; i < count; ++i) out[i] = table[in[2 * i] | (unsigned{in[2 * i + 1]} << 8)];
    } else {
        const std::uint8_t* in = bytes_.data() + at;
        for (int i = 0; i < count; ++i) out[i] = table[in[i]];
    }
}

std::uint32_t CompactPixels::PixelOfValue(unsigned value) const {
    const std::uint32_t first = value & 0xFF, second = (value >> 8) & 0xFF;
    switch (form_) {
        case Form::Alpha: return colour_ | (first << aShift_);
        case Form::Grey: return (first << rShift_) | (first << gShift_) | (first << bShift_) | (0xFFu << aShift_);
        case Form::GreyAlpha: return (first << rShift_) | (first << gShift_) | (first << bShift_) | (second << aShift_);
        case Form::Full: break;
    }
    return 0;
}

void CompactPixels::Expand(int y, int x, int count, std::uint32_t* out) const {
    if (runs()) {
        WalkRuns(y, x, count, [&](unsigned value, int n) { out = std::fill_n(out, n, PixelOfValue(value)); });
        return;
    }
    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    const std::uint32_t solid = 0xFFu << aShift_;
    switch (form_) {
        case Form::Grey: {
            const std::uint8_t* in = bytes_.data() + at;
            for (int i = 0; i < count; ++i) {
                const std::uint32_t v = in[i];
                out[i] = (v << rShift_) | (v << gShift_) | (v << bShift_) | solid;
            }
            break;
        }
        case Form::Alpha: {
            const std::uint8_t* in = bytes_.data() + at;
            for (int i = 0; i < count; ++i) out[i] = colour_ | (std::uint32_t{in[i]} << aShift_);
            break;
        }
        case Form::GreyAlpha: {
            const std::uint8_t* in = bytes_.data() + 2 * at;
            for (int i = 0; i < count; ++i) {
                const std::uint32_t v = in[2 * i];
                out[i] = (v << rShift_) | (v << gShift_) | (v << bShift_) | (std::uint32_t{in[2 * i + 1]} << aShift_);
            }
            break;
        }
        case Form::Full: std::memcpy(out, bytes_.data() + 4 * at, static_cast<std::size_t>(count) * 4); break;
    }
}

}  // namespace engine

namespace engine {
namespace {
// The stored form's fixed part, in the byte order of the machine that wrote it (entries are read
// only there).
struct StoredHead {
    std::uint32_t form, opaque, colour;
    std::uint32_t r, g, b, a;
    std::int32_t width, height;
    std::uint32_t runs;  // 0 when the values are kept one by one
};
constexpr int kLargestStoredSide = 16384;

template <class T>
void Append(std::string& out, const T* items, std::size_t count) {
    out.append(reinterpret_cast<const char*>(items), count * sizeof(T));
}

bool SoundShifts(const StoredHead& h) {
    const std::uint32_t all[] = {h.r, h.g, h.b, h.a};
    std::uint32_t seen = 0;
    for (std::uint32_t s : all) {
        if (s > 24 || s % 8 != 0 || (seen & (1u << s))) return false;
        seen |= 1u << s;
    }
    return true;
}
}  // namespace

CompactPixels CompactPixels::Flat(std::uint32_t pixel, ChannelShifts shifts, int width, int height) {
    CompactPixels c;
    c.shifts_ = shifts;
    c.rShift_ = shifts.r, c.gShift_ = shifts.g, c.bShift_ = shifts.b, c.aShift_ = shifts.a;
    c.width_ = std::max(width, 0);
    c.height_ = std::max(height, 0);
    const std::uint32_t aMask = 0xFFu << c.aShift_;
    const std::uint32_t r = (pixel >> c.rShift_) & 0xFF;
    const bool grey = r == ((pixel >> c.gShift_) & 0xFF) && r == ((pixel >> c.bShift_) & 0xFF);
    c.opaque_ = (pixel & aMask) == aMask;
    c.form_ = grey && c.opaque_ ? Form::Grey : Form::Alpha;  // one colour throughout
    c.colour_ = c.width_ > 0 && c.height_ > 0 ? pixel & ~aMask : 0;
    const auto value = static_cast<std::uint8_t>(pixel >> (c.form_ == Form::Grey ? c.rShift_ : c.aShift_));
    const std::size_t pixels = static_cast<std::size_t>(c.width_) * static_cast<std::size_t>(c.height_);
    // As KeepAsRunsIfLong would: each row is runs of at most 0xFFFF pixels.
    const std::size_t perRow = (static_cast<std::size_t>(c.width_) + 0xFFFE) / 0xFFFF;
    if (pixels == 0 || perRow * static_cast<std::size_t>(c.height_) > pixels / kRunPixels) {
        c.bytes_.assign(pixels, value);
        return c;
    }
    c.runs_.reserve(perRow * static_cast<std::size_t>(c.height_));
    c.rowRuns_.reserve(static_cast<std::size_t>(c.height_) + 1);
    for (int y = 0; y < c.height_; ++y) {
        c.rowRuns_.push_back(static_cast<std::uint32_t>(c.runs_.size()));
        for (int left = c.width_; left > 0; left -= 0xFFFF)
            c.runs_.push_back({value, static_cast<std::uint16_t>(std::min(left, 0xFFFF))});
    }
    c.rowRuns_.push_back(static_cast<std::uint32_t>(c.runs_.size()));
    return c;
}

void CompactPixels::AppendStored(std::string& out) const {
    const StoredHead head{static_cast<std::uint32_t>(form_), opaque_ ? 1u : 0u, colour_, shifts_.r, shifts_.g, shifts_.b,
                          shifts_.a, width_, height_, static_cast<std::uint32_t>(runs_.size())};
    Append(out, &head, 1);
    if (runs()) {
        Append(out, runs_.data(), runs_.size());
        Append(out, rowRuns_.data(), rowRuns_.size());
    } else {
        Append(out, bytes_.data(), bytes_.size());
    }
}

std::unique_ptr<CompactPixels> CompactPixels::FromStored(std::vector<std::uint8_t> stored, const char*& problem) {
    const std::uint8_t* at = stored.data();
    std::size_t size = stored.size();
    StoredHead head{};
    problem = "short header";
    if (size < sizeof head) return nullptr;
    std::memcpy(&head, at, sizeof head);
    at += sizeof head;
    size -= sizeof head;
    problem = "impossible size or layout";
    if (head.form > static_cast<std::uint32_t>(Form::Full) || head.width <= 0 || head.height <= 0 ||
        head.width > kLargestStoredSide || head.height > kLargestStoredSide || !SoundShifts(head))
        return nullptr;
    std::unique_ptr<CompactPixels> made(new CompactPixels());
    CompactPixels& c = *made;
    c.form_ = static_cast<Form>(head.form);
    c.opaque_ = head.opaque != 0;
    c.colour_ = head.colour;
    c.shifts_ = {head.r, head.g, head.b, head.a};
    c.rShift_ = head.r, c.gShift_ = head.g, c.bShift_ = head.b, c.aShift_ = head.a;
    c.width_ = head.width;
    c.height_ = head.height;
    const std::size_t pixels = static_cast<std::size_t>(head.width) * static_cast<std::size_t>(head.height);
    if (head.runs == 0) {
        const std::size_t bytes = pixels * static_cast<std::size_t>(c.form_ == Form::Full ? 4 : c.valueBytes());
        problem = size < bytes ? "short pixels" : "extra bytes";
        if (size != bytes) return nullptr;
        // The values stay where they were read, moved up over the fixed part.
        stored.erase(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(sizeof head));
        c.bytes_ = std::move(stored);
        problem = nullptr;
        return made;
    }
    // Runs: one-byte values below 256, each row's runs summing to its width, rows in order.
    const std::size_t rows = static_cast<std::size_t>(head.height) + 1;
    const std::size_t bytes = head.runs * sizeof(Run) + rows * sizeof(std::uint32_t);
    problem = size < bytes ? "short pixels" : "extra bytes";
    if (size != bytes) return nullptr;
    problem = "runs that do not fill their rows";
    if (c.form_ == Form::Full) return nullptr;
    c.runs_.resize(head.runs);
    c.rowRuns_.resize(rows);
    std::memcpy(c.runs_.data(), at, head.runs * sizeof(Run));
    std::memcpy(c.rowRuns_.data(), at + head.runs * sizeof(Run), rows * sizeof(std::uint32_t));
    if (c.rowRuns_.front() != 0 || c.rowRuns_.back() != head.runs) return nullptr;
    const unsigned values = c.form_ == Form::GreyAlpha ? 65536 : 256;
    for (std::size_t y = 0; y + 1 < rows; ++y) {
        const std::uint32_t first = c.rowRuns_[y], end = c.rowRuns_[y + 1];
        if (end <= first || end > head.runs) return nullptr;
        std::size_t filled = 0;
        for (std::uint32_t r = first; r < end; ++r) {
            if (c.runs_[r].length == 0 || c.runs_[r].value >= values) return nullptr;
            filled += c.runs_[r].length;
        }
        if (filled != static_cast<std::size_t>(head.width)) return nullptr;
    }
    problem = nullptr;
    return made;
}

}  // namespace engine
