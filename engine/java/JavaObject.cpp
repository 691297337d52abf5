#include "engine/java/JavaObject.h"

#include "engine/java/Jni.h"
#include "engine/java/JavaVm.h"

#include <exception>

namespace engine::java {

Object& Object::operator=(Object&& other) noexcept {
    if (this != &other) {
        reset();
        ref_ = other.ref_;
        other.ref_ = nullptr;
    }
    return *this;
}

void Object::reset() {
    if (!ref_) return;
    try {
        if (VmRunning()) detail::Env().DeleteGlobalRef(static_cast<jobject>(ref_));
    } catch (const std::exception&) {
        // A thread that cannot join the VM leaves the reference to the VM; a destructor may not throw.
    }
    ref_ = nullptr;
}

}  // namespace engine::java
