#include "engine/store/StoreWriteLog.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Keeps a line one token per field whatever bytes a key or text holds.
std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7f || c == '%')
            out += fmt::format("%{:02X}", byte);
        else
            out += c;
    }
    return out;
}

}  // namespace

std::string StoreWriteLog::WriteText(const StoreWrite& write) {
    if (!write.kind) return fmt::format("deleted {}", Escaped(write.key));
    switch (*write.kind) {
        case StoreEntry::Kind::Int: return fmt::format("int {} {}", Escaped(write.key), write.intValue);
        // As a double, the way SQLite keeps it, in the shortest form that reads back exactly.
        case StoreEntry::Kind::Float:
            return fmt::format("float {} {}", Escaped(write.key), static_cast<double>(write.floatValue));
        case StoreEntry::Kind::Text:
            return fmt::format("text {} {}", Escaped(write.key), Escaped(write.textValue));
    }
    return {};
}

StoreWriteLog::StoreWriteLog(const std::filesystem::path& file) : path_(file) {
    file_ = std::fopen(file.c_str(), "a");
    if (!file_)
        throw std::runtime_error(fmt::format("the crash log {} cannot be opened for appending ({})", file.string(),
                                             std::strerror(errno)));
}

StoreWriteLog::~StoreWriteLog() { std::fclose(file_); }

void StoreWriteLog::Attach(Store& store) {
    store.SetWriteListener([this](StoreWriteStage stage, const StoreWrite& write) { Append(stage, write); });
}

std::string StoreWriteLog::Line(StoreWriteStage stage, const StoreWrite& write) {
    return fmt::format("{} {}", stage == StoreWriteStage::Pending ? "pending" : "committed", WriteText(write));
}

void StoreWriteLog::Append(StoreWriteStage stage, const StoreWrite& write) {
    const std::string line = Line(stage, write) + "\n";
    // Flushed at once: what the kernel holds survives a kill of this process.
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fflush(file_) != 0)
        Log::Error("The crash log {} could not be written ({})", path_.string(), std::strerror(errno));
}

}  // namespace engine
