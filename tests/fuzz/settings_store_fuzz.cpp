// Opens the stored settings on a file of arbitrary bytes: whatever the file holds, opening must not
// crash, and the store it gives must take a save and read it back.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/settings/SettingsStore.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

// The one path shared by the set-up, the exit handler and each run; it is empty until
// LLVMFuzzerInitialize fills it.
std::filesystem::path& Folder() {
  static std::filesystem::path folder;
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::QuietLog();
  // The process id keeps fuzzers running side by side out of each other's folder.
  Folder() = std::filesystem::temp_directory_path() / ("edgewatch-fuzz-store-" + std::to_string(::getpid()));
  // Registered after the first call of Folder(), so at exit it runs before that static path is
  // destroyed.
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::error_code ignored;
  // Each input starts from an empty folder, so nothing a previous run left beside the file can
  // change the result.
  std::filesystem::remove_all(Folder(), ignored);
  std::filesystem::create_directories(Folder());
  const std::filesystem::path file = Folder() / "settings.db";
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // the store opens it.
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  {
    // The block destroys this store before the same file is opened again below.
    engine::SettingsStore store(file);
    (void)store.GetInt("TotalIncome");
    (void)store.GetString("TutorialDone");
    store.SetInt("XP", 1234);
    store.SetString("Scanning", "Done");
    // The input may itself hold this key, so the deletion has to reach the file too.
    store.DeleteKey("RankIndex");
    const bool saved = store.Save();
    fuzzing::Check(saved == (store.state() == engine::SettingsStoreState::OnDisk), "settings_store",
                   "a save on disk failed, or one off disk claimed success");
    // Off disk there is nothing to read back.
    if (!saved) return 0;
  }
  engine::SettingsStore reopened(file);
  fuzzing::Check(reopened.setAsidePath().empty(), "settings_store", "a store it had just saved was called damaged");
  fuzzing::Check(reopened.GetInt("XP") == 1234 && reopened.GetString("Scanning") == "Done", "settings_store",
                 "a saved value did not read back");
  fuzzing::Check(!reopened.HasKey("RankIndex"), "settings_store", "a deleted key came back");
  return 0;
}
