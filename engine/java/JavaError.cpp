/*
 * Puts the four parts of a failed Java call into one what() text and keeps each for callers to
 * read separately.
 */
#include "engine/java/JavaError.h"

#include <fmt/format.h>

#include <utility>

namespace engine::java {

// The base class is initialised first, so the message is formatted before the four strings are
// moved into the members.
JavaError::JavaError(std::string className, std::string member, std::string signature, std::string exception)
    : std::runtime_error(fmt::format("Java call {}.{}{} failed: {}", className, member, signature, exception)),
      className_(std::move(className)),
      member_(std::move(member)),
      signature_(std::move(signature)),
      exception_(std::move(exception)) {}

}  // namespace engine::java
