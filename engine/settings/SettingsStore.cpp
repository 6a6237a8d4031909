#include "engine/settings/SettingsStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <ctime>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " is_text INTEGER NOT NULL,"
    " int_value INTEGER NOT NULL DEFAULT 0,"
    " text_value TEXT NOT NULL DEFAULT '')";

// Runs one statement with its parameters bound, never spliced into the SQL.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { ok_ = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) == SQLITE_OK; }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return ok_; }
  void Bind(int index, std::string_view text) {
    ok_ = ok_ && sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) ==
                     SQLITE_OK;
  }
  void Bind(int index, int64_t value) { ok_ = ok_ && sqlite3_bind_int64(statement_, index, value) == SQLITE_OK; }
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step() { return ok_ ? sqlite3_step(statement_) : SQLITE_ERROR; }
  sqlite3_stmt* raw() const { return statement_; }

 private:
  sqlite3_stmt* statement_ = nullptr;
  bool ok_ = false;
};

bool Execute(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

std::filesystem::path FreeSetAsideName(const std::filesystem::path& file) {
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::filesystem::path candidate = file;
  candidate += std::string(".damaged-") + stamp;
  for (int n = 2; std::filesystem::exists(candidate); ++n) {
    candidate = file;
    candidate += std::string(".damaged-") + stamp + "-" + std::to_string(n);
  }
  return candidate;
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : path_(std::move(file)) {
  if (path_.empty()) return;
  if (Open() && LoadAll()) return;
  // The message belongs to the connection that SetAside closes, so it is copied first.
  const std::string reason = db_ ? sqlite3_errmsg(db_) : "it could not be opened";
  SetAside(reason);
  if (!Open() || !LoadAll()) {
    Log::Error("Stored settings at '{}' cannot be opened; this run keeps its settings in memory only", path_.string());
    Close();
  }
}

SettingsStore::~SettingsStore() { Close(); }

bool SettingsStore::Open() {
  std::error_code error;
  const std::filesystem::path folder = path_.parent_path();
  if (!folder.empty() && !std::filesystem::exists(folder, error)) {
    std::filesystem::create_directories(folder, error);
    if (!error) ::chmod(folder.c_str(), 0700);
  }
  const bool existed = std::filesystem::exists(path_, error);
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    return false;
  }
  if (!existed) ::chmod(path_.c_str(), 0600);
  sqlite3_busy_timeout(db_, 1000);
  return Execute(db_, kSchema);
}

bool SettingsStore::LoadAll() {
  if (!db_) return false;
  Statement check(db_, "PRAGMA quick_check");
  if (check.Step() != SQLITE_ROW) return false;
  const unsigned char* verdict = sqlite3_column_text(check.raw(), 0);
  if (!verdict || std::string_view(reinterpret_cast<const char*>(verdict)) != "ok") return false;

  Statement select(db_, "SELECT key, is_text, int_value, text_value FROM settings");
  values_.clear();
  int status = select.Step();
  for (; status == SQLITE_ROW; status = select.Step()) {
    const unsigned char* key = sqlite3_column_text(select.raw(), 0);
    if (!key) continue;
    Value value;
    value.isText = sqlite3_column_int(select.raw(), 1) != 0;
    value.integer = sqlite3_column_int64(select.raw(), 2);
    const unsigned char* text = sqlite3_column_text(select.raw(), 3);
    value.text = text ? reinterpret_cast<const char*>(text) : "";
    values_[reinterpret_cast<const char*>(key)] = std::move(value);
  }
  return status == SQLITE_DONE;
}

void SettingsStore::SetAside(std::string_view reason) {
  Close();
  std::error_code error;
  if (!std::filesystem::exists(path_, error)) return;
  const std::filesystem::path target = FreeSetAsideName(path_);
  std::filesystem::rename(path_, target, error);
  if (error) {
    Log::Error("Stored settings at '{}' are damaged ({}) and could not be moved aside: {}", path_.string(), reason,
               error.message());
    return;
  }
  // A rollback journal left beside the damaged file belongs to it, not to the fresh store.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    std::filesystem::path sidecar = path_;
    sidecar += suffix;
    if (std::filesystem::exists(sidecar, error)) {
      std::filesystem::path sidecarTarget = target;
      sidecarTarget += suffix;
      std::filesystem::rename(sidecar, sidecarTarget, error);
    }
  }
  setAsidePath_ = target;
  values_.clear();
  Log::Warning("Stored settings at '{}' are not readable ({}); moved them to '{}' and starting from defaults",
               path_.string(), reason, target.filename().string());
}

void SettingsStore::Close() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

void SettingsStore::MarkChanged(std::string_view key) {
  deleted_.erase(std::string(key));
  changed_.emplace(key);
}

int SettingsStore::GetInt(std::string_view key, int fallback) const {
  const auto found = values_.find(key);
  if (found == values_.end() || found->second.isText) return fallback;
  return static_cast<int>(found->second.integer);
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
  const auto found = values_.find(key);
  if (found == values_.end() || !found->second.isText) return std::string(fallback);
  return found->second.text;
}

void SettingsStore::SetInt(std::string_view key, int value) {
  Value& stored = values_[std::string(key)];
  stored.isText = false;
  stored.integer = value;
  stored.text.clear();
  MarkChanged(key);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
  Value& stored = values_[std::string(key)];
  stored.isText = true;
  stored.integer = 0;
  stored.text = std::string(value);
  MarkChanged(key);
}

bool SettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::DeleteKey(std::string_view key) {
  const auto found = values_.find(key);
  if (found == values_.end()) return;
  values_.erase(found);
  changed_.erase(std::string(key));
  deleted_.emplace(key);
}

void SettingsStore::DeleteAll() {
  for (const auto& [key, value] : values_) deleted_.insert(key);
  values_.clear();
  changed_.clear();
}

bool SettingsStore::Save() {
  if (!hasUnsavedChanges()) return true;
  if (!db_) return path_.empty();  // a memory-only store has nowhere to write
  bool ok = Execute(db_, "BEGIN IMMEDIATE");
  for (const std::string& key : deleted_) {
    if (!ok) break;
    Statement remove(db_, "DELETE FROM settings WHERE key = ?1");
    remove.Bind(1, key);
    ok = remove.Step() == SQLITE_DONE;
  }
  for (const std::string& key : changed_) {
    if (!ok) break;
    const Value& value = values_.at(key);
    Statement upsert(db_,
                     "INSERT INTO settings (key, is_text, int_value, text_value) VALUES (?1, ?2, ?3, ?4) "
                     "ON CONFLICT(key) DO UPDATE SET is_text = excluded.is_text, int_value = excluded.int_value, "
                     "text_value = excluded.text_value");
    upsert.Bind(1, key);
    upsert.Bind(2, int64_t{value.isText ? 1 : 0});
    upsert.Bind(3, value.integer);
    upsert.Bind(4, value.text);
    ok = upsert.Step() == SQLITE_DONE;
  }
  if (ok) ok = Execute(db_, "COMMIT");
  if (!ok) {
    Log::Error("Stored settings could not be saved to '{}': {}; the changes stay pending", path_.string(),
               sqlite3_errmsg(db_));
    Execute(db_, "ROLLBACK");
    return false;
  }
  changed_.clear();
  deleted_.clear();
  return true;
}

namespace Settings {
int GetInt(std::string_view key, int fallback) { return Engine::Current().settings().GetInt(key, fallback); }
std::string GetString(std::string_view key, std::string_view fallback) {
  return Engine::Current().settings().GetString(key, fallback);
}
void SetInt(std::string_view key, int value) { Engine::Current().settings().SetInt(key, value); }
void SetString(std::string_view key, std::string_view value) { Engine::Current().settings().SetString(key, value); }
bool HasKey(std::string_view key) { return Engine::Current().settings().HasKey(key); }
void DeleteKey(std::string_view key) { Engine::Current().settings().DeleteKey(key); }
bool Save() { return Engine::Current().settings().Save(); }
}  // namespace Settings

}  // namespace engine
