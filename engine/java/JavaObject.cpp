#include "engine/java/JavaObject.h"

#include "engine/java/Jni.h"
#include "engine/java/JavaVm.h"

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
    if (VmRunning()) detail::Env().DeleteGlobalRef(static_cast<jobject>(ref_));
    ref_ = nullptr;
}

}  // namespace engine::java
