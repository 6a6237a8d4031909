#include "engine/settings/SettingsStore.h"

#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <system_error>

#include "engine/core/Log.h"
#include "engine/settings/SqliteStatement.h"
#include "engine/settings/StoreFiles.h"

namespace engine {
namespace {

using sqlite::DescribeError;
using sqlite::Execute;
using sqlite::Statement;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " is_text INTEGER NOT NULL,"
    " int_value INTEGER NOT NULL DEFAULT 0,"
    " text_value TEXT NOT NULL DEFAULT '')";

constexpr const char* kUpsert =
    "INSERT INTO settings (key, is_text, int_value, text_value) VALUES (?1, ?2, ?3, ?4) "
    "ON CONFLICT(key) DO UPDATE SET is_text = excluded.is_text, int_value = excluded.int_value, "
    "text_value = excluded.text_value";

// Errors that mean the file's contents are not a settings store, as opposed to the file being out of
// reach (permissions, I/O, locks, memory), which no move aside would mend.
bool MeansDamaged(int code) {
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_ERROR:  // a database, but its table is missing or of another shape
    case SQLITE_MISMATCH:
    case SQLITE_SCHEMA:
      return true;
    default:
      return false;
  }
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : path_(std::move(file)) {
  if (path_.empty()) return;
  OpenResult opened = Open();
  if (opened.outcome == OpenOutcome::Damaged && SetAside(opened.reason)) opened = Open();
  if (opened.outcome != OpenOutcome::Opened) KeepInMemory(opened.reason);
}

SettingsStore::~SettingsStore() { Close(); }

SettingsStore::OpenResult SettingsStore::Open() {
  std::string problem;
  if (!store_files::EnsureFolder(path_.parent_path(), problem)) return {OpenOutcome::Unusable, problem};
  const store_files::FileAccess access = store_files::Probe(path_);
  if (!access.readable) return {OpenOutcome::Unusable, access.problem};

  // Reading a store kept in write-ahead-log mode needs a shared-memory file beside it, which reading
  // would leave behind and a read-only folder cannot take. With no log of saves waiting to be merged,
  // the file alone holds every saved value, and it is read as an unchanging snapshot instead.
  Connection connection = Connection::ReadWrite;
  if (!access.writable) connection = store_files::HasPendingLog(path_) ? Connection::ReadOnly : Connection::Snapshot;
  OpenResult opened = OpenAndLoad(connection, !access.exists);
  if (opened.outcome != OpenOutcome::Opened) {
    // A file that cannot be written cannot be moved aside either: it stays as it is.
    if (!access.writable) opened = {OpenOutcome::Unusable, opened.reason + ", and " + access.problem, opened.code};
    return opened;
  }
  if (!access.exists) store_files::SyncFolder(path_.parent_path().empty() ? "." : path_.parent_path());
  if (access.writable) {
    state_ = SettingsStoreState::OnDisk;
    return opened;
  }
  state_ = SettingsStoreState::ReadOnly;
  problem_ = access.problem;
  Log::Warning(
      "Stored settings at '{}' cannot be saved ({}); this run uses them as they are and keeps its changes "
      "in memory",
      path_.string(), problem_);
  return opened;
}

SettingsStore::OpenResult SettingsStore::OpenAndLoad(Connection connection, bool creating) {
  OpenResult opened = OpenConnection(connection, creating);
  if (opened.outcome == OpenOutcome::Opened) opened = LoadAll();
  // SQLite takes a file whose header asks for a newer format than it writes as read-only, whatever
  // the file system allows; this game never writes one, so the header is damaged.
  if (opened.outcome == OpenOutcome::Opened && connection == Connection::ReadWrite &&
      sqlite3_db_readonly(db_, "main") == 1) {
    opened = {OpenOutcome::Damaged, "its header asks for a newer file format, which SQLite will only read"};
  }
  if (opened.outcome != OpenOutcome::Opened) {
    Close();
    values_.clear();
  }
  return opened;
}

SettingsStore::OpenResult SettingsStore::OpenConnection(Connection connection, bool creating) {
  int code = SQLITE_OK;
  if (connection == Connection::Snapshot) {
    code = sqlite3_open_v2(store_files::ImmutableUri(path_).c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                           nullptr);
  } else {
    const bool writable = connection == Connection::ReadWrite;
    code = sqlite3_open_v2(path_.c_str(), &db_,
                           writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY, nullptr);
  }
  if (code != SQLITE_OK) return Failure(code);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 1000);
  if (connection != Connection::ReadWrite) return {OpenOutcome::Opened, {}};
  // The file is created (empty) on open, and only the first write makes it a database: a new file is
  // readable by its user only from before that write on.
  if (creating) ::chmod(path_.c_str(), 0600);
  // Each commit goes to the write-ahead log and is synced to the disk before Save returns, so a kill at
  // any moment leaves the last saved state, never half of a save.
  for (const char* setup : {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL", kSchema}) {
    if (const int failed = Execute(db_, setup); failed != SQLITE_OK) return Failure(failed);
  }
  return {OpenOutcome::Opened, {}};
}

SettingsStore::OpenResult SettingsStore::LoadAll() {
  // The full check: the quick one does not compare the key index with the rows, and a row missing
  // from the index would defeat every later update and deletion of its key.
  Statement check(db_, "PRAGMA integrity_check");
  if (const int code = check.Step(); code != SQLITE_ROW) return Failure(code);
  if (check.Text(0) != "ok") return {OpenOutcome::Damaged, "the integrity check found: " + std::string(check.Text(0))};

  Statement select(db_, "SELECT key, is_text, int_value, text_value FROM settings");
  values_.clear();
  int code = select.Step();
  for (; code == SQLITE_ROW; code = select.Step()) {
    if (select.IsNull(0)) continue;
    Value value;
    value.isText = select.Integer(1) != 0;
    value.integer = select.Integer(2);
    value.text = std::string(select.Text(3));
    values_[std::string(select.Text(0))] = std::move(value);
  }
  if (code != SQLITE_DONE) return Failure(code);
  return {OpenOutcome::Opened, {}};
}

SettingsStore::OpenResult SettingsStore::Failure(int code) {
  return {MeansDamaged(code) ? OpenOutcome::Damaged : OpenOutcome::Unusable, DescribeError(db_, code), code};
}

bool SettingsStore::SetAside(std::string_view reason) {
  const std::filesystem::path target = store_files::FreeSetAsideName(path_);
  std::error_code error;
  std::filesystem::rename(path_, target, error);
  if (error) {
    Log::Error("Stored settings at '{}' are damaged ({}) and could not be moved aside: {}", path_.string(), reason,
               error.message());
    return false;
  }
  // A journal or write-ahead log beside the damaged file belongs to it, not to the fresh store.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    std::filesystem::path sidecar = path_;
    sidecar += suffix;
    if (!std::filesystem::exists(sidecar, error)) continue;
    std::filesystem::path sidecarTarget = target;
    sidecarTarget += suffix;
    std::filesystem::rename(sidecar, sidecarTarget, error);
  }
  setAsidePath_ = target;
  Log::Warning("Stored settings at '{}' are damaged ({}); moved them to '{}' and starting from defaults",
               path_.string(), reason, target.filename().string());
  return true;
}

void SettingsStore::KeepInMemory(std::string_view reason) {
  Close();
  values_.clear();
  state_ = SettingsStoreState::MemoryOnly;
  problem_ = std::string(reason);
  Log::Error(
      "Stored settings at '{}' cannot be used ({}); the file is left as it is and this run keeps its "
      "settings in memory",
      path_.string(), problem_);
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
  if (state_ != SettingsStoreState::OnDisk) {
    if (path_.empty()) return true;  // a memory-only store by choice has nowhere to write
    Log::Warning("Stored settings were not saved to '{}' ({}); the changes are kept for this run", path_.string(),
                 problem_);
    return false;
  }
  if (!WritePending()) return false;
  changed_.clear();
  deleted_.clear();
  return true;
}

std::string SettingsStore::DescribePending() const {
  std::string text;
  for (const std::string& key : changed_) {
    const Value& value = values_.at(key);
    text += value.isText ? fmt::format(" {}=\"{}\"", key, value.text) : fmt::format(" {}={}", key, value.integer);
  }
  for (const std::string& key : deleted_) text += " -" + key;
  return text;
}

bool SettingsStore::WritePending() {
  // Said before the write, so a run killed at any moment has announced every state its store can hold.
  Log::Info("Saving stored settings:{}", DescribePending());
  int code = Execute(db_, "BEGIN IMMEDIATE");
  for (auto key = deleted_.begin(); code == SQLITE_OK && key != deleted_.end(); ++key) {
    Statement remove(db_, "DELETE FROM settings WHERE key = ?1");
    remove.Bind(1, *key);
    if (const int step = remove.Step(); step != SQLITE_DONE) code = step;
  }
  for (auto key = changed_.begin(); code == SQLITE_OK && key != changed_.end(); ++key) {
    const Value& value = values_.at(*key);
    Statement upsert(db_, kUpsert);
    upsert.Bind(1, *key);
    upsert.Bind(2, int64_t{value.isText ? 1 : 0});
    upsert.Bind(3, value.integer);
    upsert.Bind(4, value.text);
    if (const int step = upsert.Step(); step != SQLITE_DONE) code = step;
  }
  if (code == SQLITE_OK) code = Execute(db_, "COMMIT");
  if (code == SQLITE_OK) return true;
  // The message belongs to the failed call, so it is read before the rollback replaces it.
  const std::string reason = DescribeError(db_, code);
  Execute(db_, "ROLLBACK");
  Log::Error("Stored settings could not be saved to '{}': {}; the changes are kept and written at the next save",
             path_.string(), reason);
  return false;
}

}  // namespace engine
