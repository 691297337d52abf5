// The Android ads client and notifier proxies through the real bridge, against the recording SDK.
#include "ads_fixture.h"

#include "engine/scene/Registry.h"
#include "engine/java/JavaCall.h"
#include "engine/scene/GameObject.h"
#include "game/ads/platforms/android/ClientAndroid.h"
#include "game/ads/platforms/android/ClientNotifier.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <sstream>
#include <thread>

namespace {
namespace java = engine::java;
using namespace Pelnar::Ads;
using Platforms::Android::ClientAndroid;
using Platforms::Android::ClientNotifier;
using ::testing::ElementsAre;
using ::testing::Each;
using ::testing::HasSubstr;

constexpr std::string_view kRecord = "com.driftline.tests.SdkRecord";
constexpr std::string_view kSdk = "com.pelnarads.pelnarplugin.PelnarSDK";
constexpr std::string_view kRegistry = "com.pelnarads.pelnarplugin.NotifierAdUnitType";
constexpr std::string_view kReporter = "com.pelnarads.pelnarplugin.NotifierReports";

// Empty text gives no lines at all, which is why an empty ElementsAre() can stand for no calls. A
// closing line break adds no empty line either.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The ten ids of a network record as Java String arguments.
std::string JavaIds(std::string_view prefix) {
    // The loop below puts the type after separators, so the first id gets its own here.
    std::string ids = "String " + ads_test::NetworkIdsArguments(prefix);
    // The search resumes two characters on, behind the separator just written, so it is not found
    // again. "a, b" becomes "String a, String b".
    for (std::size_t at = ids.find(", "); at != std::string::npos; at = ids.find(", ", at + 2))
        ids.replace(at, 2, ", String ");
    return ids;
}

// A notifier that keeps every event with the thread it ran on.
class RecordingNotifier : public Notifier {
public:
    // The enumerations may hold numbers that name none of their values, since the tests cast them
    // back to int and compare them with what Java sent.
    struct Event {
        std::string text;
        Enums::EAdNetworkType network;
        Enums::EAdUnitPrice price;
        std::thread::id thread;
    };
    void OnLoaded(Enums::EAdNetworkType n, Enums::EAdUnitPrice p) override { Add("OnLoaded", n, p); }
    // The message is joined to the event name, so one text comparison covers both, as in
    // "OnFailedToLoad no fill".
    void OnFailedToLoad(Enums::EAdNetworkType n, Enums::EAdUnitPrice p, const std::string& message) override {
        Add("OnFailedToLoad " + message, n, p);
    }
    void OnShowing(Enums::EAdNetworkType n, Enums::EAdUnitPrice p) override { Add("OnShowing", n, p); }
    void OnClicked(Enums::EAdNetworkType n, Enums::EAdUnitPrice p) override { Add("OnClicked", n, p); }
    void OnClosed(Enums::EAdNetworkType n, Enums::EAdUnitPrice p) override { Add("OnClosed", n, p); }
    void OnRewarded(Enums::EAdNetworkType n, Enums::EAdUnitPrice p, bool complete, const std::string& key,
                    const std::string& value) override {
        // The flag is written as true or false, giving for example "OnRewarded true keyTest
        // valueTest".
        Add(fmt::format("OnRewarded {} {} {}", complete, key, value), n, p);
    }
    // Filled without a lock, which relies on the callbacks running on the main thread. The thread
    // kept with each event lets the tests check that.
    std::vector<Event> events;

private:
    void Add(std::string text, Enums::EAdNetworkType n, Enums::EAdUnitPrice p) {
        // The thread is read inside the callback, so it is the one that delivers the event and not
        // the Java thread that reported it.
        events.push_back({std::move(text), n, p, std::this_thread::get_id()});
    }
};
ENGINE_REGISTER(RecordingNotifier, "RecordingNotifier") { t.base<Notifier>(); }

// Settings left out here reach the SDK as false, such as the second flag of ScenarioInit. The
// values given are converted on the way, as the start-up test shows.
constexpr std::string_view kStartSettings =
    R"("m_pelnarAdsAccountId": "acct-7", "m_contentRating": "Teen", "m_isAdmob": true, "m_isExchange": true,
       "m_bannerIsUse": true, "m_rewardIsUse": true, "m_bannerGravity": "TopRight", "m_bannerIsBackgraund": true,
       "m_bannerBackgraungColor": [1, 0.5, 0, 1], "m_interstitialPeriodShow": 45)";

class AndroidClient : public ads_test::AdsTest {
protected:
    AndroidClient() {
        // The recorder is reached through static Java calls and is not rebuilt with the fixture,
        // so it is reset before the test uses it.
        java::CallStatic(kRecord, "reset");
        // Both functions capture the fixture, so the router must not call them after the fixture
        // is gone.
        router().SetPlatformClients(
            {[this](const std::string& account, const std::string& token, const std::string& package,
                    std::int32_t rating, bool testing) {
                 auto made = std::make_unique<ClientAndroid>(engine, account, token, package, rating, testing);
                 // The plain pointer is taken before ownership moves to the caller; read after the
                 // move it would be null.
                 client = made.get();
                 return std::unique_ptr<Platforms::IPlatformClient>(std::move(made));
             },
             [this](Notifier& notifier, Enums::EAdUnitType type) { ClientNotifier::Register(engine, notifier, type); }});
    }

    static std::vector<std::string> TakeCalls() { return Lines(java::CallStatic<std::string>(kRecord, "takeCalls")); }
    static std::vector<std::string> TakeThreads() {
        return Lines(java::CallStatic<std::string>(kRecord, "takeThreads"));
    }
    static std::string JavaThreadName() { return java::CallStatic<std::string>(kRecord, "currentThreadName"); }
    // The SDK reports the advertising id from a thread of its own; the next frame hands it over.
    void ReportGaidFromJava() {
        java::CallStatic(kSdk, "reportGaid");
        engine.Frame();
    }
    RecordingNotifier& MakeNotifier(Enums::EAdUnitType type) {
        auto* notifier = engine.scene().CreateObject("probe").AddComponent<RecordingNotifier>();
        ClientNotifier::Register(engine, *notifier, type);
        return *notifier;
    }
    void Report(std::string_view type, std::string_view event, int network, int price, bool complete = false,
                std::string_view key = "", std::string_view value = "") {
        java::CallStatic(kReporter, "report", type, event, network, price, complete, key, value);
    }

    // Makes the manager, runs both start-up stages through Java and forgets the calls.
    ads_test::ManagerUnderTest& StartThroughJava(delegate_OnBannerHeight onBannerHeight = nullptr) {
        ads_test::ManagerUnderTest& manager = MakeManager(kStartSettings);
        // The first stage creates the client, which must exist before Java can report the
        // advertising id to it.
        manager.InitLocal(std::move(onBannerHeight));
        // The report sets off the second stage, in which the networks are added.
        ReportGaidFromJava();
        // Takes the start-up lines away, so that a test sees just the calls it makes itself.
        TakeCalls();
        TakeThreads();
        return manager;
    }

    // Borrowed from the router and null until the router has made a client, so tests that use it
    // start the manager first.
    ClientAndroid* client = nullptr;
};

TEST_F(AndroidClient, StartUpIsOneConversationInOrderAllOnTheMainThread) {
    ads_test::ManagerUnderTest& manager = MakeManager(kStartSettings);
    // Has to come before InitLocal, because the token is an argument of the SDK constructor.
    manager.SetAccountToken("tok-3");
    manager.InitLocal(nullptr);
    std::vector<std::string> calls = TakeCalls();
    // Reports without the fixture's helper, which would run the frame at once and hide the wait
    // checked next.
    java::CallStatic(kSdk, "reportGaid");
    EXPECT_THAT(TakeCalls(), ElementsAre()) << "nothing runs before the main thread takes the report over";
    engine.Frame();
    // Appends the second stage to the first, so the order is checked across both.
    for (const std::string& call : TakeCalls()) calls.push_back(call);

    // Several settings arrive converted: "Teen" as 1, "TopRight" as 3 and the colour [1, 0.5, 0,
    // 1] as #FF7F00. Half of 255 is 127.5, which is cut to 127, or 7F, and the alpha is not sent.
    EXPECT_THAT(calls,
                ElementsAre("PelnarSDK(Activity DesktopActivity, IVantorSDK proxy, String acct-7, String tok-3, "
                            "String com.driftline.game, int 1, boolean false)",
                            "getInstance()", "AddNotifier_BANNER(INotifier proxy)",  //
                            "getInstance()", "AddNotifier_INTERSTITIAL(INotifier proxy)",  //
                            "getInstance()", "AddNotifier_REWARD(INotifier proxy)",
                            "ScenarioInit(boolean true, boolean false, boolean true)",
                            "SetNetworksParams(boolean true, boolean false, boolean false, boolean false, "
                            "boolean true, boolean false)",
                            "AddNetworkAdmob(" + JavaIds("android-admob") + ")",
                            "AddNetworkFacebook(" + JavaIds("android-facebook") + ")",
                            "AddNetworkVantorAds(String android-vantor)",
                            "CreateBannerXml(boolean false, int 3, boolean true, String #FF7F00)",
                            "InterstitialSetPeriodShow(int 45)", "Start()"));
    // One name is recorded per call, so a single call from another thread fails this.
    EXPECT_THAT(TakeThreads(), Each(JavaThreadName()));
}

TEST_F(AndroidClient, TheTestingFlagIsTheLastConstructorArgument) {
    // Both values are tried, so a flag fixed to either one would fail. The client is made
    // directly, without the router, and its constructor accounts for exactly one recorded call.
    for (const bool testing : {false, true}) {
        ClientAndroid made(engine, "acct", "tok", "pkg", 2, testing);
        EXPECT_THAT(TakeCalls(), ElementsAre(fmt::format("PelnarSDK(Activity DesktopActivity, IVantorSDK proxy, "
                                                         "String acct, String tok, String pkg, int 2, boolean {})",
                                                         testing)));
    }
}

TEST_F(AndroidClient, EachOperationIsOneJavaCallWithItsTypesAndResult) {
    StartThroughJava();
    // The euro sign in the RewardShow case is three bytes in UTF-8, and it has to come through the
    // bridge to Java and back unchanged.
    struct Case {
        // Operations without a result end in a comma and an empty text, so that all cases share
        // one function type.
        std::function<std::string(ClientAndroid&)> operation;  // what the game got back, as text
        std::string javaCall;
        // The height of 0.078125 is a fraction: 150 / 1920.
        std::string result;
    } cases[] = {
        {[](ClientAndroid& c) { return c.ScenarioInit(true, false, false), ""; },
         "ScenarioInit(boolean true, boolean false, boolean false)", ""},
        {[](ClientAndroid& c) { return c.SetNetworksParams(true, false, true, false, true, false), ""; },
         "SetNetworksParams(boolean true, boolean false, boolean true, boolean false, boolean true, boolean false)",
         ""},
        {[](ClientAndroid& c) { return c.AddNetworkAdmob("a", "b", "c", "d", "e", "f", "g", "h", "i", "j"), ""; },
         "AddNetworkAdmob(String a, String b, String c, String d, String e, String f, String g, String h, String i, "
         "String j)",
         ""},
        {[](ClientAndroid& c) { return c.AddNetworkFacebook("", "1", "2", "3", "4", "5", "6", "7", "8", "9"), ""; },
         "AddNetworkFacebook(String , String 1, String 2, String 3, String 4, String 5, String 6, String 7, String 8, "
         "String 9)",
         ""},
        {[](ClientAndroid& c) { return c.AddNetworkVantorAds("g-1"), ""; }, "AddNetworkVantorAds(String g-1)", ""},
        {[](ClientAndroid& c) { return c.CreateBannerXml(true, 4, false, "#0A0B0C"), ""; },
         "CreateBannerXml(boolean true, int 4, boolean false, String #0A0B0C)", ""},
        {[](ClientAndroid& c) { return c.Start(), ""; }, "Start()", ""},
        {[](ClientAndroid& c) { return c.ApplicationPause(true), ""; }, "ApplicationPause(boolean true)", ""},
        {[](ClientAndroid& c) { return c.BannerShow(), ""; }, "BannerShow()", ""},
        {[](ClientAndroid& c) { return c.BannerHide(), ""; }, "BannerHide()", ""},
        {[](ClientAndroid& c) { return c.BannerSetGravity(BannerGravity::BottomRight), ""; },
         "BannerSetGravity(int 5)", ""},
        {[](ClientAndroid& c) { return c.BannerSetBackground(false), ""; }, "BannerSetBackground(boolean false)", ""},
        {[](ClientAndroid& c) { return c.BannerSetBackgroundColor("#FFFFFF"), ""; },
         "BannerSetBackgroundColor(String #FFFFFF)", ""},
        {[](ClientAndroid& c) { return fmt::format("{}", c.BannerGetHeight()); }, "BannerGetHeight()", "0.078125"},
        {[](ClientAndroid& c) { return c.InterstitialSetPeriodShow(-3), ""; }, "InterstitialSetPeriodShow(int -3)",
         ""},
        {[](ClientAndroid& c) { return fmt::format("{}", c.InterstitialShow()); }, "InterstitialShow()", "true"},
        {[](ClientAndroid& c) { return fmt::format("{}", c.RewardGetTimeToShowing()); }, "RewardGetTimeToShowing()",
         "7"},
        {[](ClientAndroid& c) { return c.RewardShow(true, "k", "v \xE2\x82\xAC"), ""; },
         "RewardShow(boolean true, String k, String v \xE2\x82\xAC)", ""},
        {[](ClientAndroid& c) { return c.AppQuit(), ""; }, "AppQuit()", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.operation(*client), c.result) << c.javaCall;
        // Taking the calls inside the loop ties one line to one operation; a second call made by
        // the same operation would fail here.
        EXPECT_THAT(TakeCalls(), ElementsAre(c.javaCall));
    }
    EXPECT_THAT(TakeThreads(), Each(JavaThreadName()));
}

TEST_F(AndroidClient, ResultsAreTakenAsTheSdkGivesThem) {
    StartThroughJava();
    // Nothing is clamped or corrected. Heights are divided by 1920, so 3840 gives 2 and -192 gives
    // -0.1, and a negative time comes back as it is.
    struct Case {
        float height;
        bool shown;
        int time;
        float fraction;
    } cases[] = {{0, false, -5, 0}, {3840, true, 0, 2}, {-192, false, 100000, -0.1f}};
    for (const Case& c : cases) {
        // Sets what the SDK returns for the three requests that follow.
        java::CallStatic(kRecord, "answer", c.height, c.shown, c.time);
        // Compared with a float tolerance, because -0.1 has no exact binary form.
        EXPECT_FLOAT_EQ(client->BannerGetHeight(), c.fraction) << c.height;
        EXPECT_EQ(client->InterstitialShow(), c.shown);
        EXPECT_EQ(client->RewardGetTimeToShowing(), c.time);
    }
}

TEST_F(AndroidClient, ABannerHeightReportFiresTheRoutersCallbackOnceAsAFractionOfTheScreen) {
    std::vector<float> heard;
    // Kept in a variable because it is handed over twice: at the start and again when a case arms
    // the router.
    const delegate_OnBannerHeight listen = [&](float height) { heard.push_back(height); };
    StartThroughJava(listen);
    // The report of 150 fires the callback with 150 / 1920 = 0.078125 and uses it up, so 300 adds
    // nothing. The third case arms it again, and a height of 0 is passed on like any other.
    struct Case {
        bool arm;  // hand the router a new callback first
        float reported;
        std::vector<float> heard;
    } cases[] = {{false, 150, {0.078125f}}, {false, 300, {0.078125f}}, {true, 0, {0.078125f, 0}}};
    for (const Case& c : cases) {
        // A second InitPlatform replaces the height callback but makes no new SDK object, or its
        // constructor would show up in the calls checked at the end.
        if (c.arm) router().InitPlatform(nullptr, listen, "", "", "", 0, false);
        java::CallStatic(kSdk, "reportBannerHeight", c.reported);
        engine.Frame();
        EXPECT_EQ(heard, c.heard) << c.reported;
    }
    EXPECT_THAT(TakeCalls(), ElementsAre()) << "a report sends nothing back";
}

TEST_F(AndroidClient, ReportsWithoutACallbackDoNothingElse) {
    // Started without a height callback, and no interstitial was shown, so neither report has
    // anyone to tell.
    StartThroughJava();
    java::CallStatic(kSdk, "reportBannerHeight", 150.0f);
    java::CallStatic(kSdk, "reportInterstitialClosed");
    engine.Frame();
    EXPECT_THAT(TakeCalls(), ElementsAre());
    // A missing callback is a normal state and leaves no trace in the log.
    EXPECT_THAT(LogLines(engine::LogLevel::Warning), ElementsAre());
    EXPECT_THAT(LogLines(engine::LogLevel::Error), ElementsAre());
}

TEST_F(AndroidClient, TwoInterstitialClosedReportsAfterOneShowFireTheCallbackOnce) {
    ads_test::ManagerUnderTest& manager = StartThroughJava();
    int closed = 0;
    EXPECT_TRUE(manager.InterstitialShow([&] { ++closed; }));
    EXPECT_THAT(TakeCalls(), ElementsAre("InterstitialShow()"));
    // Both reports are waiting when the frame runs. The first uses up the callback given to
    // InterstitialShow and the second finds none.
    java::CallStatic(kSdk, "reportInterstitialClosed");
    java::CallStatic(kSdk, "reportInterstitialClosed");
    EXPECT_EQ(closed, 0) << "not before the main thread takes the reports over";
    engine.Frame();
    EXPECT_EQ(closed, 1);
}

TEST_F(AndroidClient, NotifierReportsReachTheirNotifierWithNetworkAndPriceAsGiven) {
    RecordingNotifier& banner = MakeNotifier(Enums::EAdUnitType::_BANNER);
    RecordingNotifier& reward = MakeNotifier(Enums::EAdUnitType::_REWARD);
    // Takes away the two registration calls, so that the final check covers the reports alone.
    TakeCalls();
    // One case per event. The last two go to the other notifier, which shows that the unit type
    // picks the receiver, and 77 and -4 must arrive as sent.
    struct Case {
        const char* type;
        const char* event;
        int network, price;
        bool complete;
        const char* key;
        const char* value;
        RecordingNotifier* notifier;
        std::string heard;
    } cases[] = {
        {"BANNER", "OnLoaded", 3, 2, false, "", "", &banner, "OnLoaded"},
        {"BANNER", "OnFailedToLoad", 4, 0, false, "no fill", "", &banner, "OnFailedToLoad no fill"},
        {"BANNER", "OnShowing", 0, 1, false, "", "", &banner, "OnShowing"},
        {"BANNER", "OnClicked", 5, 2, false, "", "", &banner, "OnClicked"},
        {"REWARD", "OnClosed", 77, -4, false, "", "", &reward, "OnClosed"},  // outside the enumerations
        {"REWARD", "OnRewarded", 1, 2, true, "keyTest", "valueTest", &reward, "OnRewarded true keyTest valueTest"},
    };
    for (const Case& c : cases) {
        // Several cases share a notifier, so the events of earlier ones are dropped before the
        // count.
        c.notifier->events.clear();
        Report(c.type, c.event, c.network, c.price, c.complete, c.key, c.value);
        engine.Frame();
        // Stops the test on a wrong count, because the next line reads the first event.
        ASSERT_EQ(c.notifier->events.size(), 1u) << c.event;
        const RecordingNotifier::Event& event = c.notifier->events[0];
        EXPECT_EQ(event.text, c.heard);
        EXPECT_EQ(static_cast<int>(event.network), c.network) << c.event;
        EXPECT_EQ(static_cast<int>(event.price), c.price) << c.event;
        // The report came in through Java, yet the callback has to run on the thread that calls
        // Frame().
        EXPECT_EQ(event.thread, std::this_thread::get_id()) << c.event;
    }
    EXPECT_THAT(TakeCalls(), ElementsAre());
}

TEST_F(AndroidClient, ARewardedVideoThroughTheSdkGivesTheCallerOneOutcome) {
    ads_test::ManagerUnderTest& manager = StartThroughJava();
    std::vector<std::string> outcomes;
    manager.RewardShow([&](bool done, const std::string& key,
                           const std::string& value) { outcomes.push_back(fmt::format("{} {} {}", done, key, value)); },
                       "keyTest", "valueTest");
    EXPECT_THAT(TakeCalls(), ElementsAre("RewardShow(boolean false, String keyTest, String valueTest)"));
    // No notifier is made in this test: the report reaches the one the manager registered during
    // start-up.
    Report("REWARD", "OnRewarded", 3, 2, true, "keyTest", "valueTest");
    // Closing follows the reward within the same frame and must not produce a second outcome.
    Report("REWARD", "OnClosed", 3, 2);
    engine.Frame();
    EXPECT_THAT(outcomes, ElementsAre("true keyTest valueTest"));
}

TEST_F(AndroidClient, AJavaExceptionStopsTheStartUpAtThatStep) {
    MakeManager(kStartSettings).InitLocal(nullptr);
    // Takes away the calls of the first stage, so what is left later belongs to the stage that
    // fails.
    TakeCalls();
    // Makes the named SDK method throw an IllegalStateException with this message.
    java::CallStatic(kRecord, "failOn", "AddNetworkAdmob", "no network");
    // The exception does not leave the frame that runs the second stage; it ends up as an error in
    // the log.
    ReportGaidFromJava();
    const std::vector<std::string> calls = TakeCalls();
    // Guards the call to back() below, which needs at least one line.
    ASSERT_FALSE(calls.empty());
    // The failing call is still recorded, and being the last one shows that the later steps, from
    // AddNetworkFacebook to Start, did not run.
    EXPECT_THAT(calls.back(), ::testing::StartsWith("AddNetworkAdmob("));
    const std::vector<std::string> errors = LogLines(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("com.pelnarads.pelnarplugin.PelnarSDK.AddNetworkAdmob("));
    EXPECT_THAT(errors[0], HasSubstr("java.lang.IllegalStateException: no network"));
}

// Here the game makes the request itself, so the error is thrown to the caller instead of being
// logged as it is during a frame.
TEST_F(AndroidClient, FailedRequestsReachTheCallerAsErrorsNamingClassAndMethod) {
    StartThroughJava();
    // Added without registering it, because registering is the request that has to fail in the
    // second case.
    RecordingNotifier& notifier = *engine.scene().CreateObject("n").AddComponent<RecordingNotifier>();
    struct Case {
        std::function<void()> request;
        // Signatures are in JNI form: "()Z" takes nothing and returns a boolean, while the other
        // takes an INotifier and returns nothing.
        std::string className, member, signature, exception;
    } cases[] = {
        {[&] {
             java::CallStatic(kRecord, "failOn", "InterstitialShow", "busy");
             client->InterstitialShow();
         },
         std::string(kSdk), "InterstitialShow", "()Z", "java.lang.IllegalStateException: busy"},
        {[&] { ClientNotifier::Register(engine, notifier, Enums::EAdUnitType::_ERROR); }, std::string(kRegistry),
         "AddNotifier_ERROR", "(Lcom/pelnarads/pelnarplugin/INotifier;)V", "java.lang.NoSuchMethodError"},
    };
    for (const Case& c : cases) {
        try {
            c.request();
            // Reached when the request returns normally, which would otherwise let the case pass
            // unnoticed.
            ADD_FAILURE() << c.member << ": no error";
        } catch (const java::JavaError& e) {
            EXPECT_EQ(e.className(), c.className);
            EXPECT_EQ(e.member(), c.member);
            // The signature tells which form of the method was looked up, which matters most when
            // the method does not exist, as with AddNotifier_ERROR.
            EXPECT_EQ(e.signature(), c.signature);
            // Compared by its beginning, since Java may add a message of its own after the
            // exception's name.
            EXPECT_THAT(e.exception(), ::testing::StartsWith(c.exception));
        }
    }
}

TEST_F(AndroidClient, ReportsFromEightJavaThreadsReachTheirNotifierOnceEachInOrderOnTheMainThread) {
    constexpr int kThreads = 8;
    constexpr int kReports = 10000;
    RecordingNotifier& notifier = MakeNotifier(Enums::EAdUnitType::_BANNER);
    java::CallStatic(kReporter, "flood", "BANNER", kThreads, kReports);
    EXPECT_TRUE(notifier.events.empty());
    engine.Frame();
    ASSERT_EQ(notifier.events.size(), static_cast<std::size_t>(kThreads * kReports));
    std::vector<int> next(kThreads, 0);
    for (const RecordingNotifier::Event& event : notifier.events) {
        const int thread = static_cast<int>(event.network);
        ASSERT_TRUE(thread >= 0 && thread < kThreads) << thread;
        ASSERT_EQ(static_cast<int>(event.price), next[thread]++) << "thread " << thread;
        ASSERT_EQ(event.thread, std::this_thread::get_id());
    }
    EXPECT_THAT(next, Each(kReports));
}

TEST_F(AndroidClient, AReportAfterItsReceiverIsGoneIsDroppedWithAWarning) {
    // Builds the warning for a proxy whose receiver is gone, from the Java interface and method
    // that were called.
    const auto dropped = [](std::string_view call) {
        return fmt::format("com.pelnarads.pelnarplugin.{} reached a proxy whose receiver is gone; the call is dropped",
                           call);
    };
    { ClientAndroid gone(engine, "a", "t", "p", 0, false); }
    // The client was destroyed at the end of its block, but the Java side still holds its proxy
    // and calls it.
    java::CallStatic(kSdk, "reportGaid");
    {
        // The platform is declared before the engine, so it is destroyed after the engine that
        // uses it.
        engine::HeadlessPlatform otherPlatform;
        engine::Engine other(otherPlatform);
        auto* notifier = other.scene().CreateObject("n").AddComponent<RecordingNotifier>();
        // Registered with the inner engine, so the proxy outlives the engine as well as the
        // notifier when the block ends.
        ClientNotifier::Register(other, *notifier, Enums::EAdUnitType::_REWARD);
    }
    Report("REWARD", "OnClosed", 0, 0);
    engine.Frame();
    EXPECT_THAT(LogLines(engine::LogLevel::Warning),
                ElementsAre(dropped("IVantorSDK.OnGetGaid"), dropped("INotifier.OnClosed")));
}

TEST_F(AndroidClient, AReportForADestroyedNotifierIsDroppedWithAWarning) {
    RecordingNotifier& notifier = MakeNotifier(Enums::EAdUnitType::_BANNER);
    // Just the notifier goes and the engine stays, so the call still gets as far as the proxy,
    // which then finds its notifier missing. That is why the warning differs from the one in the
    // test above.
    engine.scene().Destroy(notifier.gameObject());
    // Runs a frame between the destruction and the report; from here on the reference to the
    // notifier must not be used.
    engine.Frame();
    Report("BANNER", "OnLoaded", 3, 2);
    engine.Frame();
    EXPECT_THAT(LogLines(engine::LogLevel::Warning),
                ElementsAre("OnLoaded reached a notifier proxy whose notifier is gone; dropped"));
}
}  // namespace
