// The headless session that game tests stand on: a scene file, touches by script, fields, logs.
#include "engine/data/Resources.h"
#include "engine/platform/headless/HeadlessSession.h"
#include "engine/store/StoreService.h"

#include <gtest/gtest.h>

namespace {
using namespace engine;

// Fields read back as text, so the size is compared with "8". An unknown field and an unknown
// script command both throw, so a typing error in a script fails its test.
TEST(HeadlessSession, LoadsAScenePressesAndReadsBack) {
    const auto oldRoot = Resources::Root();
    Resources::SetRoot(DRIFTLINE_TEST_DATA);
    {
        // The block ends the session before the resource root is put back.
        HeadlessSession s;
        s.LoadScene("scenes/small");
        GameObject& crate = s.Instantiate("templates/crate");
        EXPECT_EQ(crate.name, "Crate");
        s.Frames(2);
        EXPECT_EQ(s.Read("Camera.orthographicSize"), "8");
        EXPECT_THROW(s.Read("Camera.nothing"), std::runtime_error);
        EXPECT_THROW(s.Run("jump"), std::runtime_error);
        s.Run("press screen 540 960");
        s.Run("release");
        Log::Warning("noted");
        // The whole list is compared, so an extra warning among these lines fails too.
        EXPECT_EQ(s.LogLines(LogLevel::Warning), std::vector<std::string>{"noted"});
    }
    Resources::SetRoot(oldRoot);
}

TEST(HeadlessSession, KeepsTheStoreInTheGivenFolder) {
    const auto folder = std::filesystem::temp_directory_path() / "driftline_session_test";
    // Clears what an interrupted run may have left, so the 12 read below was written by this one.
    std::filesystem::remove_all(folder);
    {
        // The first session must be over before the second starts, so the value can only come back
        // through the folder.
        HeadlessSession s(1.0f / 60.0f, folder);
        Prefs::SetInt("gold", 12);
    }
    {
        HeadlessSession s(1.0f / 60.0f, folder);
        EXPECT_EQ(Prefs::GetInt("gold"), 12);
    }
    EXPECT_TRUE(std::filesystem::exists(folder / StoreService::kFileName));
    std::filesystem::remove_all(folder);
}

}  // namespace
