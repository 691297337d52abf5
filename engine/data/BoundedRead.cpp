#include "engine/data/BoundedRead.h"

#include <fstream>
#include <istream>
#include <system_error>

namespace engine {

std::string ByteCount(std::size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

namespace {
std::string Named(const std::string& what, const std::filesystem::path& file) {
    return what.empty() ? file.string() : what + " " + file.string();
}
}  // namespace

std::size_t CheckInputFile(const std::filesystem::path& file, std::size_t maxBytes, const std::string& what) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (ec) throw ReadLimitError("cannot read " + Named(what, file) + " (" + ec.message() + ")");
    if (status.type() != std::filesystem::file_type::regular)
        throw ReadLimitError(Named(what, file) + " is not a regular file; only files are read");
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) throw ReadLimitError("cannot read " + Named(what, file) + " (" + ec.message() + ")");
    if (size > maxBytes)
        throw ReadLimitError(Named(what, file) + " is " + std::to_string(size) + " bytes, over the limit of " +
                             ByteCount(maxBytes));
    return static_cast<std::size_t>(size);
}

std::string ReadInputFile(const std::filesystem::path& file, std::size_t maxBytes, const std::string& what) {
    const std::size_t size = CheckInputFile(file, maxBytes, what);
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ReadLimitError("cannot read " + Named(what, file));
    // One byte more than it held when checked, to see it grow.
    std::string text(size + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > size)
        throw ReadLimitError(Named(what, file) + " grew while it was read");
    return text;
}

LineReader::Result LineReader::Next(std::string& line) {
    line.clear();
    newline_ = false;
    std::streambuf* buffer = in_.rdbuf();
    for (;;) {
        const int c = buffer ? buffer->sbumpc() : std::char_traits<char>::eof();
        if (c == std::char_traits<char>::eof()) {
            in_.setstate(std::ios::eofbit);
            return line.empty() ? Result::End : Result::Line;
        }
        if (++total_ > maxTotal_) return Result::TooMuch;
        if (c == '\n') {
            newline_ = true;
            return Result::Line;
        }
        if (line.size() == maxLine_) return Result::TooLong;
        line += static_cast<char>(c);
    }
}

}  // namespace engine
