#pragma once
// A side file that hears every store write, one line as it starts and one once it is committed, so
// that a check after a hard kill can tell which values must have survived. Each line reaches the
// operating system before the store goes on, so a killed process loses at most the line it was in.
//
//   pending int gold 120
//   committed int gold 120
//   committed float volume 0.5
//   committed text skins 1,0,0%20x      (bytes up to space, '%' and from 0x7f are %XX-escaped)
//   committed deleted gold
#include "engine/store/Store.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace engine {

class StoreWriteLog {
public:
    // Opens `file` for appending; throws std::runtime_error naming the file when it cannot.
    explicit StoreWriteLog(const std::filesystem::path& file);
    ~StoreWriteLog();
    StoreWriteLog(const StoreWriteLog&) = delete;
    StoreWriteLog& operator=(const StoreWriteLog&) = delete;

    // Hands the store a listener that writes here; this log must outlive the store's writes.
    void Attach(Store& store);

    // The line for one write at one stage, without its newline.
    static std::string Line(StoreWriteStage stage, const StoreWrite& write);
    // The same line without its stage: "int gold 120", "deleted gold".
    static std::string WriteText(const StoreWrite& write);

private:
    void Append(StoreWriteStage stage, const StoreWrite& write);

    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
};

}  // namespace engine
