// A save the disk refuses (full, I/O error) loses nothing: the last saved state stays whole on disk,
// the changes stay in memory, and the next save writes them.

#include <gtest/gtest.h>

#include "engine/settings/SettingsStore.h"
#include "tests/engine/settings/FailingVfs.h"
#include "tests/engine/settings/StoreTestFiles.h"
#include "tests/support/Harness.h"

using engine::LogLevel;
using engine::SettingsStore;
using namespace testing_support;

TEST(SettingsStoreFailedSave, a_refused_save_keeps_the_changes_and_the_next_save_writes_them) {
  struct Refusal {
    const char* what;
    int code;
    const char* cause;  // what the log line must say
  };
  const Refusal cases[] = {
      {"a full disk", SQLITE_FULL, "database or disk is full"},
      {"an I/O error", SQLITE_IOERR_WRITE, "disk I/O error"},
      {"a failed sync", SQLITE_IOERR_FSYNC, "disk I/O error"},
  };
  for (const Refusal& refusal : cases) {
    SCOPED_TRACE(refusal.what);
    Harness harness;
    TempFolder folder;
    FailingVfs disk;
    SettingsStore store(StoreIn(folder));
    store.SetInt("TotalIncome", 100);
    store.SetInt("XP", 10);
    ASSERT_TRUE(store.Save());

    disk.FailWritesWith(refusal.code);
    store.SetInt("TotalIncome", 250);
    store.SetInt("XP", 25);
    store.SetString("Scanning", "Done");
    store.DeleteKey("RankIndex");
    EXPECT_FALSE(store.Save());
    EXPECT_GT(disk.refusals(), 0);
    const engine::LogLine& said = engine::LogCapture::Lines().back();
    EXPECT_EQ(said.level, LogLevel::Error);
    EXPECT_NE(said.text.find(refusal.cause), std::string::npos) << said.text;
    EXPECT_EQ(store.GetInt("TotalIncome"), 250);
    EXPECT_TRUE(store.hasUnsavedChanges());
    {
      // The disk holds the last whole save, none of the refused one.
      SettingsStore onDisk(StoreIn(folder));
      EXPECT_EQ(onDisk.GetInt("TotalIncome"), 100);
      EXPECT_EQ(onDisk.GetInt("XP"), 10);
      EXPECT_FALSE(onDisk.HasKey("Scanning"));
    }
    // Still refused: still kept.
    EXPECT_FALSE(store.Save());

    disk.FailWritesWith(SQLITE_OK);
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.hasUnsavedChanges());
    SettingsStore reopened(StoreIn(folder));
    EXPECT_EQ(reopened.GetInt("TotalIncome"), 250);
    EXPECT_EQ(reopened.GetInt("XP"), 25);
    EXPECT_EQ(reopened.GetString("Scanning"), "Done");
  }
}

TEST(SettingsStoreFailedSave, a_store_that_cannot_be_created_for_a_full_disk_keeps_the_run_in_memory) {
  Harness harness;
  TempFolder folder;
  FailingVfs disk;
  disk.FailWritesWith(SQLITE_FULL);
  SettingsStore store(StoreIn(folder));
  EXPECT_EQ(store.state(), engine::SettingsStoreState::MemoryOnly);
  EXPECT_NE(store.problem().find("database or disk is full"), std::string::npos) << store.problem();
  EXPECT_TRUE(store.setAsidePath().empty());
  store.SetInt("XP", 3);
  EXPECT_EQ(store.GetInt("XP"), 3);
}
