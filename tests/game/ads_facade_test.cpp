// The game's ads facade: starting the manager from its template once, the account token, and the
// screens' interstitial request.
#include "ads_fixture.h"

#include "engine/scene/GameObject.h"
#include "game/ads/AccountToken.h"
#include "game/ads/AdsFacade.h"
#include "game/ads/PelnarManager.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace ads_test {
namespace {
using Pelnar::Ads::AdsFacade;
using Pelnar::Ads::PelnarManager;
using ::testing::ElementsAre;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied because the text returned by getenv may change once the variable
        // is set. An empty optional means the variable was not set, which differs from set but
        // empty.
        if (const char* old = std::getenv(name)) old_ = old;
        // A null value removes the variable for the time of the test.
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    // A copy would put the old value back a second time, possibly over a later change.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name has to outlive this object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

// An empty configuration folder, so that no token of the machine's user leaks into a test.
class AdsStart : public AdsTest {
protected:
    // The process id in the folder name keeps test processes running side by side apart. The
    // folder is deleted first in case an earlier process with the same id left one behind.
    AdsStart() : config_(std::filesystem::temp_directory_path() / ("ads-config-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(config_);
        std::filesystem::create_directories(config_ / "driftline");
    }
    ~AdsStart() override { std::filesystem::remove_all(config_); }
    // The temporary stream is closed at the end of the statement, so the text is on file before
    // the next call reads it. Opening it replaces what the file held.
    void WriteTokenFile(const std::string& text) { std::ofstream(config_ / "driftline" / "ads-account-token") << text; }

    // Has to stand before configHome_, whose initialiser reads this path. On the way out the
    // destructor body deletes the folder first, and then the two variables get their old values
    // back.
    std::filesystem::path config_;
    ScopedEnv configHome_{"XDG_CONFIG_HOME", config_.c_str()};
    ScopedEnv token_{"DRIFTLINE_ADS_ACCOUNT_TOKEN", nullptr};
};

// Only root objects are searched, and exactly one may bear the manager's name. It must also be the
// very object behind getInstance, not just one like it.
TEST_F(AdsStart, FirstInitBuildsOneKeptManagerFromTheTemplateAndStartsTheLayer) {
    ASSERT_TRUE(PelnarManager::Init());
    std::vector<engine::GameObject*> managers;
    for (engine::GameObject* root : engine.scene().roots())
        if (root->name == "_PelnarManager") managers.push_back(root);
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_TRUE(managers[0]->keepAlive());
    ASSERT_NE(PelnarManager::getInstance(), nullptr);
    EXPECT_EQ(&PelnarManager::getInstance()->gameObject(), managers[0]);
    EXPECT_EQ(platform.SleepTimeout(), -1);
    EXPECT_EQ(record.created.size(), 1u);
    // Counts lines of all levels, so the warning checked next is the whole log of a successful
    // start.
    EXPECT_THAT(engine::Log::Recorded(), ::testing::SizeIs(1));
    EXPECT_THAT(LogLines(engine::LogLevel::Warning), ElementsAre("Create _PelnarManager ..."));

    // Clearing the scene removes ordinary objects; the manager survives because it is marked to be
    // kept alive.
    engine.scene().Clear();  // a scene load
    EXPECT_NE(PelnarManager::getInstance(), nullptr);
}

// Init alone does not start the ads: Start comes as the last call after the advertising id has
// been reported.
TEST_F(AdsStart, TheTemplatesStartUpReachesStartOnceTheAdvertisingIdIsReported) {
    ASSERT_TRUE(PelnarManager::Init());
    ReportGaid();
    ASSERT_FALSE(record.calls.empty());
    EXPECT_EQ(record.calls.back(), "Start()");
    EXPECT_TRUE(LogLines(engine::LogLevel::Error).empty());
}

TEST_F(AdsStart, ASecondInitReturnsFalseAndChangesNothing) {
    ASSERT_TRUE(PelnarManager::Init());
    PelnarManager* first = PelnarManager::getInstance();
    const std::size_t objects = engine.scene().objectCount();
    // The first Init left the timeout at -1. Setting 30 here, and emptying the log below, makes
    // any repeated start-up work visible.
    platform.SetSleepTimeout(30);
    engine::Log::ClearRecorded();

    EXPECT_FALSE(PelnarManager::Init());
    EXPECT_EQ(engine.scene().objectCount(), objects);
    EXPECT_EQ(PelnarManager::getInstance(), first);
    EXPECT_EQ(platform.SleepTimeout(), 30);
    EXPECT_TRUE(engine::Log::Recorded().empty());
    EXPECT_EQ(record.created.size(), 1u);
}

// Each source is cut into lines, and the first line that is not blank gives the token, trimmed at
// both ends. In "\n  \r\nfile-token\r\nother\n" the first two lines are blank, and the third loses
// its carriage return. A variable without such a line falls through to the file, and if neither
// has one the token is empty.
TEST_F(AdsStart, AccountTokenComesFromTheEnvironmentFirstThenTheConfigFile) {
    struct Case {
        const char* env;
        const char* file;
        const char* token;
    } cases[] = {
        {"env-token", "file-token\n", "env-token"},
        {nullptr, "  file-token \n second line\n", "file-token"},
        {"", "file-token", "file-token"},  // an empty variable counts as not set
        {" \n\t\n", "file-token", "file-token"},  // so does one of blank lines
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
        {nullptr, " \n\n", ""},
        // The token is the first line that holds one: no line break travels with it.
        {nullptr, "\n  \r\nfile-token\r\nother\n", "file-token"},
        {"env-token\nsecond", nullptr, "env-token"},
        {"\n env-token \n", "file-token", "env-token"},
    };
    for (const auto& c : cases) {
        ScopedEnv env("DRIFTLINE_ADS_ACCOUNT_TOKEN", c.env);
        // Removes the file of the case before, because a null file means that none exists, while
        // "" stands for an empty one.
        std::filesystem::remove(config_ / "driftline" / "ads-account-token");
        if (c.file) WriteTokenFile(c.file);
        EXPECT_EQ(Pelnar::Ads::ReadAccountToken(), c.token) << (c.env ? c.env : "(no env)");
    }
}

// Any permission bit for the group or for others brings the warning, reading or writing alike.
// Modes 600 and 400 pass quietly; 740, 404 and 420 do not.
TEST_F(AdsStart, ATokenFileOthersMayUseGetsAWarningWithoutTheToken) {
    struct Case {
        std::filesystem::perms mode;
        bool warned;
    } cases[] = {
        {std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, false},
        {std::filesystem::perms::owner_read, false},
        {std::filesystem::perms::owner_all | std::filesystem::perms::group_read, true},
        {std::filesystem::perms::owner_read | std::filesystem::perms::others_read, true},
        {std::filesystem::perms::owner_read | std::filesystem::perms::group_write, true},
    };
    const auto file = config_ / "driftline" / "ads-account-token";
    for (const auto& c : cases) {
        engine::Log::ClearRecorded();
        WriteTokenFile("file-s3cret\n");
        // Set explicitly on each turn, since a new file takes its mode from the process's umask
        // and an existing one keeps what it had.
        std::filesystem::permissions(file, c.mode);
        EXPECT_EQ(Pelnar::Ads::ReadAccountToken(), "file-s3cret");  // a warning, not a refusal
        bool warned = false;
        for (const auto& line : engine::Log::Recorded()) {
            EXPECT_THAT(line.text, ::testing::Not(::testing::HasSubstr("s3cret")));
            // One and the same line must be a warning, name the file and give the remedy; these
            // parts spread over several lines would not count.
            warned |= line.level == engine::LogLevel::Warning && line.text.find(file.string()) != std::string::npos &&
                      line.text.find("chmod 600") != std::string::npos;
        }
        EXPECT_EQ(warned, c.warned) << std::oct << static_cast<unsigned>(c.mode);
        // Gives the owner write access again, without which the next turn could not rewrite a file
        // left at mode 400.
        std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
}

TEST_F(AdsStart, TheTokenReachesTheClientAndNeverTheLog) {
    ScopedEnv env("DRIFTLINE_ADS_ACCOUNT_TOKEN", "s3cret-token");
    ASSERT_TRUE(PelnarManager::Init());
    ReportGaid();
    ASSERT_EQ(record.created.size(), 1u);
    // The record holds account, token, package, rating and testing flag joined by commas. The
    // separators on both sides show that the token fills the whole second place and is not merely
    // part of another value.
    EXPECT_THAT(record.created[0], ::testing::HasSubstr(", s3cret-token, "));
    for (const auto& line : engine::Log::Recorded())
        EXPECT_THAT(line.text, ::testing::Not(::testing::HasSubstr("s3cret")));
}

// The facade's request passes no callback, and that replaces the one given before. The closing
// report therefore leaves the counter at 0, although the first request had asked to be told.
TEST_F(AdsStart, ShowInterstitialAdMakesOneRequestWithNoClosingCallback) {
    auto* ads = engine.scene().CreateObject("Ads").AddComponent<AdsFacade>();
    EXPECT_EQ(engine::FindSingle<AdsFacade>(), ads);
    ads->ShowInterstitialAd();  // before the manager exists: nobody to ask
    EXPECT_TRUE(record.calls.empty());

    ASSERT_TRUE(PelnarManager::Init());
    int closed = 0;
    PelnarManager::getInstance()->InterstitialShow([&] { ++closed; });
    // Drops the start-up calls and the first request, so that the one call expected below can only
    // come from the facade.
    record.calls.clear();
    ads->ShowInterstitialAd();
    router().OnInterstitialClosed();
    EXPECT_THAT(record.calls, ElementsAre("InterstitialShow()"));
    EXPECT_EQ(closed, 0) << "the earlier callback was replaced by none";
}

// The calls are not cleared after Init, so the empty record covers the start as well: no client
// call is made before the advertising id is reported. The reward messages may hold any text or no
// element at all, and none of them may log an error.
TEST_F(AdsStart, BannerAndRewardEntryPointsSendNothing) {
    ASSERT_TRUE(PelnarManager::Init());
    auto* ads = engine.scene().CreateObject("Ads").AddComponent<AdsFacade>();
    ads->BannerShow();
    ads->BannerHide();
    ads->ShowRewardAds();
    // Boolean words, a non-word, an empty first element and no element at all.
    const std::vector<std::vector<std::string>> messages = {{"false"}, {" TRUE "}, {"maybe", "x"}, {""}, {}};
    for (const auto& message : messages) ads->RewardCallback(message);
    EXPECT_TRUE(record.calls.empty());
    EXPECT_THAT(LogLines(engine::LogLevel::Error), ::testing::IsEmpty());
}

}  // namespace
}  // namespace ads_test
