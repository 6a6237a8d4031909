#pragma once
// Stored settings: integers and texts by key in a SQLite file.
//
// Writes stay in memory until Save, which writes them in one transaction (write-ahead log, every
// commit synced to the disk); a crash before it loses them and nothing else. A failed save keeps the
// changes pending, so the next save writes them. What happens when the file cannot be used depends on
// why (docs/engine/settings.md):
// - damaged (not a database, failed integrity check, not a settings store): moved aside under a new
//   name with a warning that says why, and the game starts from defaults in a fresh file;
// - readable but not writable (permissions, a read-only disk): its values are used, left as they are,
//   and every save says why it could not write;
// - not readable (permissions, I/O errors): left where it is, untouched; the run starts from defaults
//   and keeps its settings in memory.

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

struct sqlite3;

namespace engine {

// Where the values of a store live this run.
enum class SettingsStoreState {
  OnDisk,      // read from the file, and saves write to it
  ReadOnly,    // read from the file, which cannot be written this run
  MemoryOnly,  // no file (none asked for, or it could not be read): defaults, kept for this run only
};

class SettingsStore {
 public:
  // An empty path keeps the settings in memory only.
  explicit SettingsStore(std::filesystem::path file);
  // Does not save: only Save (or the engine's clean shutdown) writes.
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // The value of an integer key; `fallback` when the key is absent or holds a text.
  int GetInt(std::string_view key, int fallback = 0) const;
  // The value of a text key; `fallback` when the key is absent or holds an integer.
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes every change since the last save in one transaction. On failure the changes stay pending
  // (the next save writes them) and the cause is logged. A memory-only store with no file succeeds.
  bool Save();
  bool hasUnsavedChanges() const { return !changed_.empty() || !deleted_.empty(); }
  const std::filesystem::path& path() const { return path_; }
  SettingsStoreState state() const { return state_; }
  // Why the file is read-only or not used this run; empty when it is used as it should be.
  const std::string& problem() const { return problem_; }
  // The name the damaged file was moved to when this store opened, or empty.
  const std::filesystem::path& setAsidePath() const { return setAsidePath_; }

 private:
  struct Value {
    bool isText = false;
    int64_t integer = 0;
    std::string text;
  };
  enum class OpenOutcome { Opened, Damaged, Unusable };
  struct OpenResult {
    OpenOutcome outcome;
    std::string reason;  // why, when not opened
    int code = 0;        // SQLite's code, when it said why
  };
  // How a connection reads the file: for saves, for reading only, or as a snapshot that needs nothing
  // written beside it (a read-only folder).
  enum class Connection { ReadWrite, ReadOnly, Snapshot };

  OpenResult Open();
  OpenResult OpenAndLoad(Connection connection, bool creating);
  OpenResult OpenConnection(Connection connection, bool creating);
  OpenResult LoadAll();
  OpenResult Failure(int code);
  bool SetAside(std::string_view reason);
  void KeepInMemory(std::string_view reason);
  void Close();
  void MarkChanged(std::string_view key);
  bool WritePending();
  // " key=value" for each change, " -key" for each deletion.
  std::string DescribePending() const;

  std::filesystem::path path_;
  std::filesystem::path setAsidePath_;
  SettingsStoreState state_ = SettingsStoreState::MemoryOnly;
  std::string problem_;
  sqlite3* db_ = nullptr;
  std::map<std::string, Value, std::less<>> values_;
  std::set<std::string, std::less<>> changed_;
  std::set<std::string, std::less<>> deleted_;
};

// The current engine's stored settings, for game code.
namespace Settings {
int GetInt(std::string_view key, int fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});
void SetInt(std::string_view key, int value);
void SetString(std::string_view key, std::string_view value);
bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
bool Save();
}  // namespace Settings

}  // namespace engine
