#pragma once
// Stored settings: integers and texts by key in a SQLite file.
//
// Writes stay in memory until Save, which writes them in one transaction; a crash before it loses
// them and nothing else. A file that is not a readable settings store is moved aside under a new name
// with a warning, and the game starts from defaults.

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

struct sqlite3;

namespace engine {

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
  // and the error is logged.
  bool Save();
  bool hasUnsavedChanges() const { return !changed_.empty() || !deleted_.empty(); }
  const std::filesystem::path& path() const { return path_; }
  // The name the damaged file was moved to when this store opened, or empty.
  const std::filesystem::path& setAsidePath() const { return setAsidePath_; }

 private:
  struct Value {
    bool isText = false;
    int64_t integer = 0;
    std::string text;
  };

  bool Open();
  bool LoadAll();
  void SetAside(std::string_view reason);
  void Close();
  void MarkChanged(std::string_view key);

  std::filesystem::path path_;
  std::filesystem::path setAsidePath_;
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
