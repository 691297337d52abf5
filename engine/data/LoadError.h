#pragma once
// A broken scene or template file: the message names the file and the JSON path.
#include <stdexcept>
#include <string>

namespace engine {

class LoadError : public std::runtime_error {
public:
    LoadError(const std::string& file, const std::string& jsonPath, const std::string& what)
        : std::runtime_error(file + ": " + (jsonPath.empty() ? "/" : jsonPath) + ": " + what),
          file_(file), jsonPath_(jsonPath) {}
    const std::string& file() const { return file_; }
    const std::string& jsonPath() const { return jsonPath_; }

private:
    std::string file_;
    std::string jsonPath_;
};

}  // namespace engine
