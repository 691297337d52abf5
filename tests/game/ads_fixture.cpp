/*
 * Gives the ads tests a client that does nothing but write each call down as text, and managers
 * built from JSON templates. The AdsTest constructor hands the router a factory for such clients
 * before the test body runs; clients built by it share the fixture's record, which also supplies
 * their answers. That record is held by reference and must outlive them. StartManager builds a
 * manager, initialises it, reports the advertising id and then clears the calls, so a test sees
 * only what it causes itself. One table of id suffixes feeds both the templates and the expected
 * argument texts.
 */
#include "ads_fixture.h"
#include "recorded_log.h"

#include "engine/scene/ObjectLoader.h"
#include "engine/scene/Registry.h"
#include "engine/scene/GameObject.h"
#include "game/ads/platforms/AdUnitData.h"
#include "game/ads/platforms/android/AdUnitsAndroid.h"

#include <fmt/format.h>

#include <array>
#include <cctype>
#include <memory>

namespace ads_test {
using namespace Pelnar::Ads;
using namespace Pelnar::Ads::Platforms;

// Makes the type name known to the object loader, which MakeManager relies on. The type registers
// no fields of its own, so the settings in a template have to be fields known through Manager.
ENGINE_REGISTER(ManagerUnderTest, "ManagerUnderTest") { t.base<Manager>(); }

namespace {
// Goes with kIdSuffixes index by index: for the prefix "x", m_bannerLow gets "x-banner-low". Both
// tables must keep the same length and order. An array given fewer entries than its size still
// compiles and is filled up with empty names.
constexpr std::array<std::string_view, 10> kIdFields = {
    "m_AppId",           "m_bannerLow",          "m_bannerMedium",     "m_bannerHigh",
    "m_interstitialLow", "m_interstitialMedium", "m_interstitialHigh", "m_rewardLow",
    "m_rewardMedium",    "m_rewardHigh"};
// The order is also that of the ten arguments in the network calls, as NetworkIdsArguments lists
// them. Moving an entry changes what the tests expect of AddNetworkAdmob and AddNetworkFacebook.
constexpr std::array<std::string_view, 10> kIdSuffixes = {"app",
                                                          "banner-low",
                                                          "banner-medium",
                                                          "banner-high",
                                                          "interstitial-low",
                                                          "interstitial-medium",
                                                          "interstitial-high",
                                                          "reward-low",
                                                          "reward-medium",
                                                          "reward-high"};

// Every override writes its own name and arguments in the form of a call, so tests can compare
// whole sequences as plain text. Booleans come out as true and false.
class RecordingClient : public IPlatformClient {
public:
    explicit RecordingClient(ClientRecord& record) : record_(record) {}

    void OnGetGaid() override { Record("OnGetGaid()"); }
    void ScenarioInit(bool a, bool b, bool c) override { Record(fmt::format("ScenarioInit({}, {}, {})", a, b, c)); }
    void SetNetworksParams(bool a, bool b, bool c, bool d, bool e, bool f) override {
        Record(fmt::format("SetNetworksParams({}, {}, {}, {}, {}, {})", a, b, c, d, e, f));
    }
    void Start() override { Record("Start()"); }
    void ApplicationPause(bool p) override { Record(fmt::format("ApplicationPause({})", p)); }
    void BannerShow() override { Record("BannerShow()"); }
    void BannerHide() override { Record("BannerHide()"); }
    void BannerSetGravity(BannerGravity g) override {
        // The enum is written as its number, so expected texts hold that number and not the
        // enumerator's name.
        Record(fmt::format("BannerSetGravity({})", static_cast<int>(g)));
    }
    void BannerSetBackground(bool s) override { Record(fmt::format("BannerSetBackground({})", s)); }
    float BannerGetHeight() override {
        Record("BannerGetHeight()");
        // Answers are read from the record at the time of the call, so a test can change them
        // after the client has been built.
        return record_.bannerHeight;
    }
    void InterstitialSetPeriodShow(std::int32_t p) override { Record(fmt::format("InterstitialSetPeriodShow({})", p)); }
    bool InterstitialShow() override {
        Record("InterstitialShow()");
        return record_.interstitialShown;
    }
    std::int32_t RewardGetTimeToShowing() override {
        Record("RewardGetTimeToShowing()");
        return record_.timeToShowing;
    }
    void AppQuit() override { Record("AppQuit()"); }

    // As the Android client does: the AdUnitsAndroid component of the object.
    const AdUnitData* GetAdUnitData(engine::GameObject& object) override {
        // The object's name is noted before the lookup, which shows which object was asked even
        // when it has no such component.
        Record("GetAdUnitData(" + object.name + ")");
        return object.GetComponent<Android::AdUnitsAndroid>();
    }
    void OnBannerHeight(float h) override { Record(fmt::format("OnBannerHeight({})", h)); }
    void OnInterstitialClosed() override { Record("OnInterstitialClosed()"); }
    void AddNetworkAdmob(const std::string& a0, const std::string& a1, const std::string& a2, const std::string& a3,
                         const std::string& a4, const std::string& a5, const std::string& a6, const std::string& a7,
                         const std::string& a8, const std::string& a9) override {
        // The ten ids are joined by a comma and a blank, exactly as NetworkIdsArguments joins
        // them, so its result can stand between the brackets of an expected line.
        Record(fmt::format("AddNetworkAdmob({}, {}, {}, {}, {}, {}, {}, {}, {}, {})", a0, a1, a2, a3, a4, a5, a6, a7,
                           a8, a9));
    }
    void AddNetworkFacebook(const std::string& a0, const std::string& a1, const std::string& a2, const std::string& a3,
                            const std::string& a4, const std::string& a5, const std::string& a6, const std::string& a7,
                            const std::string& a8, const std::string& a9) override {
        Record(fmt::format("AddNetworkFacebook({}, {}, {}, {}, {}, {}, {}, {}, {}, {})", a0, a1, a2, a3, a4, a5, a6, a7,
                           a8, a9));
    }
    void AddNetworkVantorAds(const std::string& id) override { Record("AddNetworkVantorAds(" + id + ")"); }
    void CreateBannerXml(bool awake, std::int32_t gravity, bool background, const std::string& color) override {
        Record(fmt::format("CreateBannerXml({}, {}, {}, {})", awake, gravity, background, color));
    }
    void BannerSetBackgroundColor(const std::string& color) override {
        Record("BannerSetBackgroundColor(" + color + ")");
    }
    void RewardShow(bool ignore, const std::string& key, const std::string& value) override {
        Record(fmt::format("RewardShow({}, {}, {})", ignore, key, value));
    }

private:
    // Calls of all clients of one factory go into the same list, together with the AddNotifier
    // lines, so the order between them can be checked too.
    void Record(std::string call) { record_.calls.push_back(std::move(call)); }
    ClientRecord& record_;
};

// Replaces every "@prefix" by the JSON record of that prefix.
std::string ExpandIds(std::string_view text) {
    // Scans the text once and copies everything else unchanged. An "@" is replaced wherever it
    // stands, even inside a quoted string.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '@') {
            out += text[i];
            continue;
        }
        // A prefix runs over letters, digits and hyphens: in "@admob}" it ends before the brace.
        // The cast to unsigned char is needed because isalnum is undefined for negative values.
        std::size_t end = i + 1;
        while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '-')) ++end;
        out += NetworkIdsJson(text.substr(i + 1, end - i - 1));
        // Steps back by one because the loop adds one again; otherwise the character after the
        // prefix, such as the closing brace, would be lost.
        i = end - 1;
    }
    return out;
}
}  // namespace

// Both functions capture the record by reference, so it must live as long as the router may call
// them.
PlatformClients RecordingClients(ClientRecord& record) {
    return {[&record](const std::string& account, const std::string& token, const std::string& package,
                      std::int32_t rating, bool testing) {
                // Kept apart from the calls, so clearing the calls does not lose how many clients
                // were built or with what arguments.
                record.created.push_back(fmt::format("{}, {}, {}, {}, {}", account, token, package, rating, testing));
                return std::unique_ptr<IPlatformClient>(std::make_unique<RecordingClient>(record));
            },
            [&record](Notifier& notifier, Enums::EAdUnitType type) {
                // Stores the notifier's address, not a copy, so a test can check that the very
                // object was registered.
                record.registered.emplace_back(&notifier, type);
                record.calls.push_back(fmt::format("AddNotifier({})", static_cast<int>(type)));
            }};
}

// Builds one JSON object of ten strings; for "x" it begins {"m_AppId": "x-app", "m_bannerLow":
// "x-banner-low". The prefix is inserted without escaping, so it must hold no quotes or
// backslashes.
std::string NetworkIdsJson(std::string_view prefix) {
    std::string json = "{";
    for (std::size_t i = 0; i < kIdFields.size(); ++i)
        json += fmt::format("{}\"{}\": \"{}-{}\"", i ? ", " : "", kIdFields[i], prefix, kIdSuffixes[i]);
    return json + "}";
}

// The same ids as values only: "x-app, x-banner-low" and so on up to "x-reward-high".
std::string NetworkIdsArguments(std::string_view prefix) {
    std::string args;
    for (std::size_t i = 0; i < kIdSuffixes.size(); ++i)
        args += fmt::format("{}{}-{}", i ? ", " : "", prefix, kIdSuffixes[i]);
    return args;
}

// The log is shared by the whole process, so lines recorded by an earlier test are cleared before
// the body runs.
AdsTest::AdsTest() {
    router().SetPlatformClients(RecordingClients(record));
    engine::Log::StartRecording();
    engine::Log::ClearRecorded();
}

AdsTest::~AdsTest() { engine::Log::StopRecording(); }

// Both arguments are JSON fragments without a leading comma: settings are fields of the manager's
// own component, components are further entries of the list. Left empty, they add nothing, and the
// object has the manager alone. Only components may use the "@prefix" form, as settings are
// inserted as they are.
ManagerUnderTest& AdsTest::MakeManager(std::string_view settings, std::string_view components) {
    std::string text = R"({"name": "_PelnarManager", "components": [{"type": "ManagerUnderTest")";
    if (!settings.empty()) text += fmt::format(", {}", settings);
    text += "}";
    if (!components.empty()) text += fmt::format(", {}", ExpandIds(components));
    text += "]}";
    engine::GameObject& object = engine::LoadTemplateText(engine.scene(), text, "manager-under-test.json");
    return *object.GetComponent<ManagerUnderTest>();
}

// The advertising id is reported after InitLocal, since that report is what carries the start-up
// through. Tests that want to see the start-up calls use MakeManager and take these steps
// themselves; the created and registered lists are not cleared here.
ManagerUnderTest& AdsTest::StartManager(std::string_view settings, std::string_view components) {
    ManagerUnderTest& manager = MakeManager(settings, components);
    manager.InitLocal(nullptr);
    ReportGaid();
    record.calls.clear();
    return manager;
}

std::vector<std::string> AdsTest::LogLines(engine::LogLevel level) const {
    return game_test::RecordedLines(level);
}

}  // namespace ads_test
