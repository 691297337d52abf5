// The engine's Java bridge against a real VM: typed calls, errors, threads and proxies.
#include "engine/core/Log.h"
#include "engine/java/JavaCall.h"
#include "engine/java/JavaProxy.h"
#include "engine/java/JavaVibration.h"
#include "engine/java/JavaVm.h"
#include "engine/loop/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {
namespace java = engine::java;
constexpr std::string_view kProbe = "com.driftline.tests.Probe";
constexpr std::string_view kListener = "com.driftline.tests.Listener";

// Returns the recorded warnings in the order they were logged. Other levels are skipped, so a test
// that compares the whole list also proves that no further warning came.
std::vector<std::string> Warnings() {
    std::vector<std::string> lines;
    for (const auto& line : engine::Log::Recorded())
        if (line.level == engine::LogLevel::Warning) lines.push_back(line.text);
    return lines;
}

// Gives each test a log of its own. As the base class it is built before a derived fixture's
// members and destroyed after them, so warnings logged while a proxy is made or torn down are
// recorded too.
class JavaBridge : public testing::Test {
protected:
    JavaBridge() {
        engine::Log::StartRecording();
        engine::Log::ClearRecorded();
    }
    ~JavaBridge() override { engine::Log::StopRecording(); }
};

TEST_F(JavaBridge, CallsCarryEachTypeBothWays) {
    // The template argument gives Java's return type and the C++ arguments give the parameter
    // types; together they form the signature by which JNI finds the method.
    EXPECT_EQ(java::CallStatic<std::int32_t>(kProbe, "add", 2, -7), -5);
    // 2^40 does not fit in 32 bits: a value cut to an int on either way would come back as 0.
    EXPECT_EQ(java::CallStatic<std::int64_t>(kProbe, "twice", std::int64_t{1} << 40), std::int64_t{1} << 41);
    EXPECT_FALSE(java::CallStatic<bool>(kProbe, "not", true));
    EXPECT_FLOAT_EQ(java::CallStatic<float>(kProbe, "half", 3.0f), 1.5f);
    // The literal is split before the "e" because a hex escape takes in every hex digit that
    // follows it, and "e" is one.
    const std::string text = "gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x8E\xAF";
    EXPECT_EQ(java::CallStatic<std::string>(kProbe, "echo", text), text);
    EXPECT_EQ(java::CallStatic<std::int32_t>(kProbe, "length", "\xF0\x9F\x8E\xAF"), 2);  // one surrogate pair

    const java::Object probe = java::New(kProbe, "made", 3);
    EXPECT_EQ(java::Call<std::string>(probe, "name"), "made#3");
    // The third argument names the class the method returns, which its signature needs; Java's own
    // arguments come after it.
    const java::Object returned = java::CallStaticObject(kProbe, "make", kProbe, "returned");
    EXPECT_EQ(java::Call<std::string>(returned, "name"), "returned#1");
    EXPECT_FALSE(java::CallStaticObject(kProbe, "none", kProbe)) << "Java's null holds nothing";
}

TEST_F(JavaBridge, StaticFieldsAreReadByType) {
    EXPECT_EQ(java::GetStaticField<std::int32_t>(kProbe, "number"), 42);
    EXPECT_TRUE(java::GetStaticField<bool>(kProbe, "flag"));
    EXPECT_FLOAT_EQ(java::GetStaticField<float>(kProbe, "ratio"), 0.5f);
    EXPECT_EQ(java::GetStaticField<std::int64_t>(kProbe, "big"), std::int64_t{1} << 40);
    EXPECT_EQ(java::GetStaticField<std::string>(kProbe, "text"), "gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x8E\xAF");
    EXPECT_EQ(java::GetStaticField<std::string>(kProbe, "nothing"), "");
}

TEST_F(JavaBridge, AVibrationReachesTheJavaSideWithItsLength) {
    java::Vibrate(std::int64_t{45});
    EXPECT_EQ(java::GetStaticField<std::int64_t>(java::kVibrationClass, "lastMilliseconds"), 45);
}

TEST_F(JavaBridge, FailuresNameClassMemberAndSignatureAndClearTheException) {
    const java::Object probe = java::New(kProbe, "p", 0);
    // Each case holds a call to run later, inside the try, and what the JavaError must report. In
    // "wrong signature" the method exists but returns a boolean: asking for an int looks up (Z)I,
    // and JNI counts the return type as part of the signature.
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string className, member, signature, exception;
    } cases[] = {
        {"missing class", [] { java::CallStatic("com.driftline.tests.Missing", "Run", 1); },
         "com.driftline.tests.Missing", "Run", "(I)V", "java.lang.NoClassDefFoundError"},
        {"missing method", [] { java::CallStatic(kProbe, "Absent"); }, std::string(kProbe), "Absent", "()V",
         "java.lang.NoSuchMethodError"},
        {"wrong signature", [] { java::CallStatic<std::int32_t>(kProbe, "not", true); }, std::string(kProbe), "not",
         "(Z)I", "java.lang.NoSuchMethodError"},
        {"missing instance method", [&] { java::Call(probe, "Absent", "x"); }, std::string(kProbe), "Absent",
         "(Ljava/lang/String;)V", "java.lang.NoSuchMethodError"},
        {"Java exception", [] { java::CallStatic(kProbe, "fail", "bad input"); }, std::string(kProbe), "fail",
         "(Ljava/lang/String;)V", "java.lang.IllegalArgumentException: bad input"},
        {"missing field", [] { java::GetStaticField<std::int32_t>(kProbe, "absent"); }, std::string(kProbe), "absent",
         "I", "java.lang.NoSuchFieldError"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const java::JavaError& e) {
            EXPECT_EQ(e.className(), c.className) << c.what;
            EXPECT_EQ(e.member(), c.member) << c.what;
            EXPECT_EQ(e.signature(), c.signature) << c.what;
            // rfind from position 0 is a starts-with test, so the VM may add its own message after
            // the exception's class name.
            EXPECT_EQ(e.exception().rfind(c.exception, 0), 0u) << c.what << ": " << e.exception();
            EXPECT_NE(std::string(e.what()).find(c.className + "." + c.member), std::string::npos) << e.what();
        }
        // JNI allows hardly any call while an exception is pending, so a plain addition after each
        // failure shows that it was cleared.
        EXPECT_EQ(java::CallStatic<std::int32_t>(kProbe, "add", 1, 1), 2) << c.what << ": the VM is left usable";
    }
}

// Every call frees its local references: -Xcheck:jni warns once a frame holds more than it asked for.
TEST_F(JavaBridge, ManyCallsHoldNoLocalReferences) {
    // Each turn passes a string in and takes one back, so a single reference left behind per call
    // would add up to thousands. ASSERT stops at the first wrong answer.
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(java::CallStatic<std::string>(kProbe, "echo", "again"), "again");
}

TEST_F(JavaBridge, AThreadIsAttachedOnItsFirstCallAndDetachedAtItsEnd) {
    std::string name;
    int whileAlive = 0;
    // The worker makes two calls, and the count taken inside it is 1: both run on the same
    // attachment. Its results are read only after join, which also makes sure the thread has ended
    // before the last count expects 0.
    std::thread worker([&] {
        name = java::CallStatic<std::string>(kProbe, "currentThreadName");
        whileAlive = java::CallStatic<std::int32_t>(kProbe, "threadsNamed", "driftline-native");
    });
    worker.join();
    EXPECT_EQ(name, "driftline-native");
    EXPECT_EQ(whileAlive, 1);
    EXPECT_EQ(java::CallStatic<std::int32_t>(kProbe, "threadsNamed", "driftline-native"), 0);
}

TEST_F(JavaBridge, AVmIsTakenOverOnlyWhenNoneRunsYet) {
    EXPECT_THROW(java::AdoptVm(nullptr), std::invalid_argument);
    // The test environment has already started the VM, so a second start is refused, and the
    // refusal must leave the first one running.
    EXPECT_THROW(java::StartDesktopVm({"", {}}), std::logic_error);
    EXPECT_TRUE(java::VmRunning());
}

// Adds a live proxy whose receiver stores what it is given. Members are built in the order they
// are declared, so the queue exists before the proxy that takes it and outlives it at the end.
class JavaProxy : public JavaBridge {
protected:
    void Receive(const java::ProxyCall& call) {
        // Stores a copy, so a test can still read the arguments after Drain has returned.
        calls.push_back(call);
        threads.push_back(std::this_thread::get_id());
    }

    engine::MainThreadQueue queue;
    std::vector<java::ProxyCall> calls;
    std::vector<std::thread::id> threads;
    // Held in an optional so that a test can destroy the receiver early with reset() while Java
    // still holds its side.
    std::optional<java::Proxy> proxy{std::in_place, queue, kListener,
                                     [this](const java::ProxyCall& call) { Receive(call); }};
};

TEST_F(JavaProxy, ACallFromAJavaThreadReachesTheReceiverOnlyWhenTheMainThreadDrains) {
    java::CallStatic(kProbe, "sendEvent", *proxy, 7, 2.5f, true, "h\xC3\xA9llo", std::int64_t{-9});
    // The Java call has returned, yet the receiver has not run: the event only waits in the queue
    // until this thread drains it.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(queue.pending(), 1u);
    queue.Drain();
    ASSERT_EQ(calls.size(), 1u);
    const java::ProxyCall& call = calls[0];
    EXPECT_EQ(call.interfaceName, kListener);
    EXPECT_EQ(call.method, "OnEvent");
    EXPECT_EQ(call.Get<std::int32_t>(0), 7);
    EXPECT_FLOAT_EQ(call.Get<float>(1), 2.5f);
    EXPECT_TRUE(call.Get<bool>(2));
    EXPECT_EQ(call.Get<std::string>(3), "h\xC3\xA9llo");
    EXPECT_EQ(call.Get<std::int64_t>(4), -9);
    EXPECT_EQ(threads[0], std::this_thread::get_id());
    try {
        // Get checks the type that came and does not convert: argument 0 is the int 7, so reading
        // it as a String throws, and the message gives the index and the number of arguments.
        call.Get<std::string>(0);
        ADD_FAILURE() << "an int read as a String";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "com.driftline.tests.Listener.OnEvent: argument 0 is not a String (5 arguments came)");
    }
}

TEST_F(JavaProxy, ObjectsOwnMethodsAreAnsweredInJava) {
    const std::string answers =
        java::CallStatic<std::string>(kProbe, "objectMethods", java::As(proxy->object(), "java.lang.Object"));
    // Only the text up to "#" is compared; what follows it is left open.
    EXPECT_EQ(answers.rfind("true false true NativeProxy[com.driftline.tests.Listener #", 0), 0u) << answers;
    EXPECT_EQ(java::CallStatic<std::string>(kProbe, "askAnswer", *proxy),
              "com.driftline.tests.Listener.Answer returns a value; native proxies answer only void methods");
    // Neither the Object methods nor the refused Answer call went through the queue.
    EXPECT_EQ(queue.pending(), 0u);
}

TEST_F(JavaProxy, AnArgumentOfAnotherTypeDropsTheCallWithAWarning) {
    java::CallStatic(kProbe, "sendObject", *proxy);
    // The call is refused on arrival, before anything is queued, so the warning is there without a
    // Drain.
    EXPECT_EQ(queue.pending(), 0u);
    EXPECT_EQ(Warnings(), std::vector<std::string>{"com.driftline.tests.Listener.OnObject: argument 0 is of a type "
                                                   "the bridge does not carry; the call is dropped"});
}

TEST_F(JavaProxy, CallsAfterTheReceiverIsGoneAreDroppedWithOneWarningEach) {
    // Java keeps the proxy, so it can still call it once the C++ side is gone.
    java::CallStatic(kProbe, "keep", *proxy);
    java::CallStatic(kProbe, "sendToKept", 1);  // posted while the receiver lives, delivered after
    proxy.reset();
    java::CallStatic(kProbe, "sendToKept", 2);  // arrives after
    // Only the first event was queued; the second met a missing receiver and was dropped at once
    // with its warning. The first gets its own warning when Drain reaches it, which makes two
    // equal lines.
    EXPECT_EQ(queue.pending(), 1u);
    queue.Drain();
    EXPECT_TRUE(calls.empty());
    const std::string dropped =
        "com.driftline.tests.Listener.OnEvent reached a proxy whose receiver is gone; the call is dropped";
    EXPECT_EQ(Warnings(), (std::vector<std::string>{dropped, dropped}));
}

TEST_F(JavaProxy, AnInterfaceThatDoesNotExistIsAnErrorOfTheConstruction) {
    try {
        java::Proxy missing(queue, "com.driftline.tests.NoSuchListener", [](const java::ProxyCall&) {});
        ADD_FAILURE() << "no error";
    } catch (const java::JavaError& e) {
        // The failure comes from the Java method that builds the proxy, so the error names
        // "create" as its member, and the missing interface appears in the exception's text.
        EXPECT_EQ(e.member(), "create");
        EXPECT_NE(e.exception().find("ClassNotFoundException: com.driftline.tests.NoSuchListener"), std::string::npos)
            << e.exception();
    }
}
}  // namespace
