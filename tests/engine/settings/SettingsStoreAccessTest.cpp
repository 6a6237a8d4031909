// A store the file system will not let us read or write is a problem of access, not damage: it is
// left exactly as it is, and the run keeps its settings in memory.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/settings/SettingsStore.h"
#include "tests/engine/settings/StoreTestFiles.h"
#include "tests/support/Harness.h"

using engine::LogLevel;
using engine::SettingsStore;
using engine::SettingsStoreState;
using namespace testing_support;

namespace {

struct Access {
  const char* what;
  mode_t file;
  mode_t folder;
  SettingsStoreState state;  // what the store becomes
  const char* cause;         // what it says
};

// Restores the modes on the way out, so the temporary folder can be removed whatever happened.
class ModesRestored {
 public:
  explicit ModesRestored(const std::filesystem::path& file) : file_(file) {}
  ~ModesRestored() {
    ::chmod(file_.parent_path().c_str(), 0700);
    ::chmod(file_.c_str(), 0600);
  }

 private:
  std::filesystem::path file_;
};

}  // namespace

TEST(SettingsStoreAccess, a_store_out_of_reach_is_left_as_it_is_and_the_run_keeps_its_settings_in_memory) {
  if (RunningAsRoot()) GTEST_SKIP() << "running as root: file permissions do not stop root, run as a user to test them";
  const Access cases[] = {
      {"a file no one may read", 0000, 0700, SettingsStoreState::MemoryOnly, "it cannot be read: Permission denied"},
      {"a read-only file", 0400, 0700, SettingsStoreState::ReadOnly, "it cannot be written: Permission denied"},
      {"a read-only folder", 0600, 0500, SettingsStoreState::ReadOnly,
       "its folder cannot be written: Permission denied"},
  };
  for (const Access& access : cases) {
    SCOPED_TRACE(access.what);
    Harness harness;
    TempFolder folder;
    {
      SettingsStore first(StoreIn(folder));
      first.SetInt("TotalIncome", 700);
      first.SetString("Scanning", "Done");
      ASSERT_TRUE(first.Save());
    }
    const std::string bytes = ReadBytes(StoreIn(folder));
    const std::vector<std::string> names = NamesIn(StoreIn(folder).parent_path());
    ModesRestored restore(StoreIn(folder));
    ::chmod(StoreIn(folder).c_str(), access.file);
    ::chmod(StoreIn(folder).parent_path().c_str(), access.folder);
    engine::LogCapture::Clear();

    {
      SettingsStore store(StoreIn(folder));
      EXPECT_EQ(store.state(), access.state);
      EXPECT_NE(store.problem().find(access.cause), std::string::npos) << store.problem();
      EXPECT_TRUE(store.setAsidePath().empty());
      // What could be read is used; what could not starts from defaults.
      EXPECT_EQ(store.GetInt("TotalIncome"), access.state == SettingsStoreState::ReadOnly ? 700 : 0);
      const engine::LogLine& said = engine::LogCapture::Lines().back();
      EXPECT_NE(said.text.find(access.cause), std::string::npos) << said.text;

      // The run goes on in memory; saving says why it cannot write and keeps the change.
      store.SetInt("TotalIncome", 900);
      EXPECT_FALSE(store.Save());
      EXPECT_EQ(store.GetInt("TotalIncome"), 900);
      EXPECT_TRUE(store.hasUnsavedChanges());
      EXPECT_NE(engine::LogCapture::Lines().back().text.find(access.cause), std::string::npos);
    }

    // Nothing was moved, added or overwritten, and the next run with access reads the player's progress.
    ::chmod(StoreIn(folder).parent_path().c_str(), 0700);
    ::chmod(StoreIn(folder).c_str(), 0600);
    EXPECT_EQ(NamesIn(StoreIn(folder).parent_path()), names);
    EXPECT_EQ(ReadBytes(StoreIn(folder)), bytes);
    SettingsStore later(StoreIn(folder));
    EXPECT_EQ(later.GetInt("TotalIncome"), 700);
    EXPECT_TRUE(later.HasKey("Scanning"));
  }
}

TEST(SettingsStoreAccess, a_folder_that_cannot_be_created_leaves_the_run_in_memory) {
  if (RunningAsRoot()) GTEST_SKIP() << "running as root: file permissions do not stop root, run as a user to test them";
  Harness harness;
  TempFolder folder;
  const std::filesystem::path locked = folder.path() / "locked";
  std::filesystem::create_directories(locked);
  ::chmod(locked.c_str(), 0500);
  {
    SettingsStore store(locked / "edgewatch" / "settings.db");
    EXPECT_EQ(store.state(), SettingsStoreState::MemoryOnly);
    EXPECT_NE(store.problem().find("its folder cannot be created"), std::string::npos) << store.problem();
    store.SetInt("XP", 4);
    EXPECT_EQ(store.GetInt("XP"), 4);
    EXPECT_FALSE(store.Save());
  }
  ::chmod(locked.c_str(), 0700);
  EXPECT_TRUE(NamesIn(locked).empty());
}

TEST(SettingsStoreAccess, a_path_that_is_a_folder_is_not_taken_for_a_damaged_store) {
  Harness harness;
  TempFolder folder;
  std::filesystem::create_directories(StoreIn(folder));
  SettingsStore store(StoreIn(folder));
  EXPECT_EQ(store.state(), SettingsStoreState::MemoryOnly);
  EXPECT_EQ(store.problem(), "it is not a regular file");
  EXPECT_TRUE(std::filesystem::is_directory(StoreIn(folder)));
  EXPECT_EQ(NamesIn(StoreIn(folder).parent_path()), std::vector<std::string>{"settings.db"});
}
