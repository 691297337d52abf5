#pragma once
// A Java object held by C++: owns one global reference, freed when the holder goes. Movable, not
// copyable. Built by the bridge's calls; holds nothing when default-constructed or Java gave null.
namespace engine::java {

class Object {
public:
    Object() = default;
    // Takes ownership of a JNI global reference (the bridge's calls make them).
    explicit Object(void* globalRef) : ref_(globalRef) {}
    Object(Object&& other) noexcept : ref_(other.ref_) { other.ref_ = nullptr; }
    Object& operator=(Object&& other) noexcept;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object() { reset(); }

    explicit operator bool() const { return ref_ != nullptr; }
    void* get() const { return ref_; }  // the global reference, as a jobject
    void reset();

private:
    void* ref_ = nullptr;
};

}  // namespace engine::java
