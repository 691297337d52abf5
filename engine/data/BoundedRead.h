#pragma once
// Limits on what a reader takes from outside: a file must be a regular file of bounded size, and a
// line of bounded length, so that /dev/zero, a FIFO or one huge line is refused in bounded memory.
#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <stdexcept>
#include <string>

namespace engine {

// A file over a limit, or no regular file; the message names the file and the limit.
class ReadLimitError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "1 MiB", "64 KiB", "300 bytes": a limit as messages give it.
std::string ByteCount(std::size_t bytes);

// Throws ReadLimitError unless `file` is a regular file of at most `maxBytes`; `what` names it in
// the message ("script", "recording"). Gives the file's size.
std::size_t CheckInputFile(const std::filesystem::path& file, std::size_t maxBytes, const std::string& what);

// Reads a whole file checked as above; one that grows while it is read is refused.
std::string ReadInputFile(const std::filesystem::path& file, std::size_t maxBytes, const std::string& what);

// Reads lines of at most a given length, and at most a given total, from a stream.
class LineReader {
public:
    enum class Result { Line, End, TooLong, TooMuch };
    LineReader(std::istream& in, std::size_t maxLineBytes, std::size_t maxTotalBytes)
        : in_(in), maxLine_(maxLineBytes), maxTotal_(maxTotalBytes) {}

    // The next line without its '\n'. A last line without a newline is still a Line, with
    // endedWithNewline() false.
    Result Next(std::string& line);
    bool endedWithNewline() const { return newline_; }
    std::size_t maxLineBytes() const { return maxLine_; }
    std::size_t maxTotalBytes() const { return maxTotal_; }

private:
    std::istream& in_;
    std::size_t maxLine_;
    std::size_t maxTotal_;
    std::size_t total_ = 0;
    bool newline_ = false;
};

}  // namespace engine
