#pragma once
// A Java call that failed: a Java exception, a class or member that does not exist, or a wrong
// signature. It names the class, the member and the signature, and carries the exception's text.
#include <stdexcept>
#include <string>

namespace engine::java {

class JavaError : public std::runtime_error {
public:
    JavaError(std::string className, std::string member, std::string signature, std::string exception);

    const std::string& className() const { return className_; }  // e.g. "com.example.Sdk"
    const std::string& member() const { return member_; }        // method, field, or "<init>"
    const std::string& signature() const { return signature_; }  // JNI form, e.g. "(ZI)V"
    const std::string& exception() const { return exception_; }  // "java.lang.Foo: message"

private:
    std::string className_;
    std::string member_;
    std::string signature_;
    std::string exception_;
};

}  // namespace engine::java
