/*
 * Runs the settings store against real files in temporary folders, and through the harness across
 * engine restarts. Most cases write through one store and then open a second one on the same path,
 * because only a fresh store shows what reached the disk. The local helpers look at the files from
 * outside the store or build damaged copies of them.
 */
#include "engine/settings/SettingsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include "tests/engine/settings/StoreTestFiles.h"
#include "tests/support/Harness.h"

using engine::LogLevel;
using engine::SettingsStore;
using engine::SettingsStoreState;
using testing_support::Harness;
using testing_support::ReadBytes;
using testing_support::StoreIn;
using testing_support::TempFolder;
using testing_support::WriteBytes;

namespace {

// The mask drops the file type and keeps the nine permission bits. The struct starts zeroed, so a
// failed stat gives 0, which matches no mode the tests expect.
int PermissionBits(const std::filesystem::path& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return static_cast<int>(info.st_mode & 0777);
}

// Asks through its own read-only connection, so the answer comes from the file and not from the
// store's state. If no row comes back the result stays empty.
std::string JournalModeOf(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr);
  std::string mode;
  // The text belongs to the statement, so it is copied before the finalize below frees it.
  if (sqlite3_step(statement) == SQLITE_ROW) mode = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return mode;
}

// A store of a few keys whose table's page is then overwritten, so the file is still a database but
// its settings cannot be read back.
std::string StoreWithABrokenTablePage(const TempFolder& folder) {
  {
    // The inner block closes the store before the bytes are read: in write-ahead mode new pages
    // can wait in a separate log until a checkpoint.
    SettingsStore store(StoreIn(folder));
    for (int i = 0; i < 50; ++i) store.SetString("key" + std::to_string(i), std::string(40, 'v'));
    store.Save();
  }
  std::string bytes = ReadBytes(StoreIn(folder));
  const size_t pageSize = 4096;
  // Overwrites bytes 4096 to 8191, the second page. The first page with the file header stays
  // intact, so the damage shows only when the contents are checked.
  for (size_t i = pageSize; i < 2 * pageSize && i < bytes.size(); ++i) bytes[i] = '\x5a';
  return bytes;
}

// A whole store whose header asks for a newer file format than the game writes.
std::string StoreOfANewerFormat(const TempFolder& folder) {
  {
    // Uses its own file name because one folder serves both damage helpers.
    SettingsStore store(folder.path() / "newer.db");
    store.SetInt("XP", 5);
    store.Save();
  }
  std::string bytes = ReadBytes(folder.path() / "newer.db");
  // The values in use here are 1 for a rollback journal and 2 for write-ahead logging, so 3 lies
  // above both.
  bytes[18] = '\x03';  // the write version
  return bytes;
}

}  // namespace

TEST(SettingsStore, saved_values_survive_a_reopen_with_their_kinds) {
  Harness harness;
  TempFolder folder;
  {
    SettingsStore store(StoreIn(folder));
    EXPECT_EQ(store.state(), SettingsStoreState::OnDisk);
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
  // Saves go through the write-ahead log, which the file remembers.
  EXPECT_EQ(JournalModeOf(StoreIn(folder)), "wal");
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

  // No Save call follows: the clean restart has to write this change itself, where the crash above
  // had to drop the same one.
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

TEST(SettingsStore, a_damaged_file_is_moved_aside_with_its_true_cause_and_defaults_are_used) {
  struct Damage {
    const char* what;
    std::string bytes;
    const char* cause;  // what the warning must say
  };
  TempFolder source;
  // The header case passes the length 19 because its literal contains zero bytes; without it the
  // string would end after the 15 characters of "SQLite format 3".
  const Damage cases[] = {
      {"garbage", std::string(4096, 'x'), "file is not a database"},
      {"a truncated database header", std::string("SQLite format 3\0\x10\0", 19) + std::string(200, '\0'),
       "file is not a database"},
      {"a broken table page", StoreWithABrokenTablePage(source), "the integrity check found: *** in database main"},
      {"a header asking for a newer format", StoreOfANewerFormat(source), "asks for a newer file format"},
  };
  for (const Damage& damage : cases) {
    SCOPED_TRACE(damage.what);
    Harness harness;
    TempFolder folder;
    WriteBytes(StoreIn(folder), damage.bytes);

    SettingsStore store(StoreIn(folder));
    // The bad file is out of the way and a new one takes its place, so the store still works on
    // disk and not only in memory.
    EXPECT_EQ(store.state(), SettingsStoreState::OnDisk);
    EXPECT_FALSE(store.HasKey("key1"));
    ASSERT_FALSE(store.setAsidePath().empty());
    EXPECT_EQ(ReadBytes(store.setAsidePath()), damage.bytes);
    // Takes the last line logged, so this must come before anything else that may log.
    const engine::LogLine& warning = engine::LogCapture::Lines().back();
    EXPECT_EQ(warning.level, LogLevel::Warning);
    EXPECT_NE(warning.text.find(damage.cause), std::string::npos) << warning.text;
    // "not an error" is SQLite's text for a success code; it would show up if the message were
    // fetched after the real error had been overwritten.
    EXPECT_EQ(warning.text.find("not an error"), std::string::npos) << warning.text;

    store.SetInt("TotalIncome", 5);
    EXPECT_TRUE(store.Save());
    SettingsStore reopened(StoreIn(folder));
    EXPECT_EQ(reopened.GetInt("TotalIncome"), 5);
  }
}
