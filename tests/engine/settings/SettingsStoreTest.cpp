#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/settings/SettingsStore.h"
#include "tests/support/Harness.h"

using engine::LogLevel;
using engine::SettingsStore;
using testing_support::Harness;
using testing_support::TempFolder;

namespace {
std::filesystem::path StoreIn(const TempFolder& folder) { return folder.path() / "edgewatch" / "settings.db"; }

int PermissionBits(const std::filesystem::path& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return static_cast<int>(info.st_mode & 0777);
}
}  // namespace

TEST(SettingsStore, saved_values_survive_a_reopen_with_their_kinds) {
  Harness harness;
  TempFolder folder;
  {
    SettingsStore store(StoreIn(folder));
    store.SetInt("TotalIncome", -150);
    store.SetString("TutorialDone", "Done");
    store.SetInt("XP", 3);
    store.DeleteKey("XP");
    ASSERT_TRUE(store.Save());
  }
  SettingsStore reopened(StoreIn(folder));
  EXPECT_EQ(reopened.GetInt("TotalIncome"), -150);
  EXPECT_EQ(reopened.GetString("TutorialDone"), "Done");
  EXPECT_FALSE(reopened.HasKey("XP"));
  // A key read as the other kind gives the fallback, as a missing key does.
  EXPECT_EQ(reopened.GetInt("TutorialDone", 9), 9);
  EXPECT_EQ(reopened.GetString("TotalIncome", "none"), "none");
  EXPECT_EQ(reopened.GetInt("RankIndex"), 0);
}

TEST(SettingsStore, writes_not_saved_are_gone_after_a_crash_and_saved_ones_stay) {
  Harness harness;
  harness.engine().settings().SetInt("TotalIncome", 100);
  ASSERT_TRUE(harness.engine().settings().Save());
  harness.engine().settings().SetInt("TotalIncome", 250);
  harness.engine().settings().SetString("Scanning", "Done");
  harness.RestartAfterCrash();
  EXPECT_EQ(harness.engine().settings().GetInt("TotalIncome"), 100);
  EXPECT_FALSE(harness.engine().settings().HasKey("Scanning"));

  harness.engine().settings().SetString("Scanning", "Done");
  harness.RestartCleanly();
  EXPECT_TRUE(harness.engine().settings().HasKey("Scanning"));
}

TEST(SettingsStore, the_folder_and_file_are_readable_by_the_user_only) {
  Harness harness;
  TempFolder folder;
  SettingsStore store(StoreIn(folder));
  store.SetInt("XP", 1);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(PermissionBits(StoreIn(folder).parent_path()), 0700);
  EXPECT_EQ(PermissionBits(StoreIn(folder)), 0600);
}

TEST(SettingsStore, a_damaged_file_is_moved_aside_with_a_warning_and_defaults_are_used) {
  struct Damage {
    const char* what;
    std::string bytes;
  };
  const Damage cases[] = {
      {"garbage", std::string(4096, 'x')},
      {"a truncated database header", std::string("SQLite format 3\0\x10\0", 19) + std::string(200, '\0')},
  };
  for (const Damage& damage : cases) {
    SCOPED_TRACE(damage.what);
    Harness harness;
    TempFolder folder;
    std::filesystem::create_directories(StoreIn(folder).parent_path());
    std::ofstream(StoreIn(folder), std::ios::binary) << damage.bytes;

    SettingsStore store(StoreIn(folder));
    EXPECT_FALSE(store.HasKey("TotalIncome"));
    ASSERT_FALSE(store.setAsidePath().empty());
    EXPECT_TRUE(std::filesystem::exists(store.setAsidePath()));
    std::ifstream kept(store.setAsidePath(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), damage.bytes);
    EXPECT_EQ(engine::LogCapture::Lines().back().level, LogLevel::Warning);

    store.SetInt("TotalIncome", 5);
    EXPECT_TRUE(store.Save());
    SettingsStore reopened(StoreIn(folder));
    EXPECT_EQ(reopened.GetInt("TotalIncome"), 5);
  }
}
