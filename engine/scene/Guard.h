#pragma once
// Runs one piece of a component's work; an error thrown out of it is logged with the object's
// path, the component's type and the operation, and the frame goes on.
#include "engine/scene/Component.h"

#include <exception>
#include <string_view>

namespace engine {

void ReportFailure(const Component& component, std::string_view operation, std::exception_ptr error);

template <class F>
bool Guarded(const Component& component, std::string_view operation, F&& work) {
    try {
        work();
        return true;
    } catch (...) {
        ReportFailure(component, operation, std::current_exception());
        return false;
    }
}

}  // namespace engine
