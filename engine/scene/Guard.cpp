/*
 * Logs a component's failure, rethrowing the stored exception to reach its message; anything not
 * derived from std::exception is logged as "unknown error".
 */
#include "engine/scene/Guard.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

void ReportFailure(const Component& component, std::string_view operation, std::exception_ptr error) {
    std::string what = "unknown error";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Error("{}: {}.{} failed: {}", component.gameObject().path(), component.typeName(), operation, what);
}

}  // namespace engine
