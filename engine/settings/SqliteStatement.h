#pragma once
// A prepared SQLite statement with its parameters bound, never spliced into the SQL.

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::sqlite {

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : code_(sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr)) {}
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  void Bind(int index, std::string_view text) {
    if (code_ == SQLITE_OK) {
      code_ = sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
  }
  void Bind(int index, int64_t value) {
    if (code_ == SQLITE_OK) code_ = sqlite3_bind_int64(statement_, index, value);
  }
  // SQLITE_ROW, SQLITE_DONE, or the error that preparing, binding or stepping met.
  int Step() { return code_ == SQLITE_OK ? sqlite3_step(statement_) : code_; }
  // Column `index` of the current row as text; empty for NULL.
  std::string_view Text(int index) const {
    const unsigned char* text = sqlite3_column_text(statement_, index);
    if (!text) return {};
    return {reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(statement_, index))};
  }
  bool IsNull(int index) const { return sqlite3_column_type(statement_, index) == SQLITE_NULL; }
  int64_t Integer(int index) const { return sqlite3_column_int64(statement_, index); }

 private:
  sqlite3_stmt* statement_ = nullptr;
  int code_;
};

// Runs SQL with no parameters and no rows wanted; SQLITE_OK or the error.
inline int Execute(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// "disk I/O error (code 778, No space left on device)": the message, the exact code and,
// when the system gave one, its reason, so a log line says what really went wrong.
std::string DescribeError(sqlite3* db, int code);

}  // namespace engine::sqlite
