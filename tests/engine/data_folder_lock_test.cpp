#include "engine/store/DataFolderLock.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

class DataFolderLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir_ / "a");
        fs::create_directories(dir_ / "b");
    }
    test_support::TempFolder folder_{"data_folder_lock"};
    const fs::path dir_ = folder_.path();
};

TEST_F(DataFolderLockTest, ASecondTakerIsRefusedUntilTheFirstLetsGo) {
    std::optional<DataFolderLock> first;
    first.emplace(dir_ / "a" / "driftline.db");
    ASSERT_EQ(first->state(), DataFolderLock::State::Held) << first->message();
    const DataFolderLock second(dir_ / "a" / "driftline.db");
    EXPECT_EQ(second.state(), DataFolderLock::State::Busy);
    EXPECT_NE(second.message().find("already running with the data folder " + (dir_ / "a").string()), std::string::npos)
        << second.message();
    EXPECT_EQ(DataFolderLock(dir_ / "b" / "driftline.db").state(), DataFolderLock::State::Held) << "another folder is free";
    first.reset();
    EXPECT_EQ(DataFolderLock(dir_ / "a" / "driftline.db").state(), DataFolderLock::State::Held);
}

TEST_F(DataFolderLockTest, TwoFoldersLinkingOneStoreShareItsLock) {
    std::ofstream(dir_ / "a" / "driftline.db") << "";
    fs::create_symlink(dir_ / "a" / "driftline.db", dir_ / "b" / "driftline.db");
    const DataFolderLock owner(dir_ / "a" / "driftline.db");
    ASSERT_EQ(owner.state(), DataFolderLock::State::Held) << owner.message();
    const DataFolderLock linked(dir_ / "b" / "driftline.db");
    EXPECT_EQ(linked.state(), DataFolderLock::State::Busy);
    EXPECT_EQ(linked.lockFile(), fs::canonical(dir_ / "a") / "driftline.db.lock");
}

}  // namespace
}  // namespace engine
