#include "engine/settings/SqliteStatement.h"

#include <fmt/format.h>

#include <cstring>

namespace engine::sqlite {

std::string DescribeError(sqlite3* db, int code) {
  const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  // The connection's message may belong to an earlier call when the failure did not set it.
  if (db && sqlite3_errcode(db) == SQLITE_OK) message = sqlite3_errstr(code);
  std::string text = fmt::format("{} (code {}", message, code);
  const int systemError = db ? sqlite3_system_errno(db) : 0;
  if (systemError != 0) text += fmt::format(", {}", std::strerror(systemError));
  return text + ")";
}

}  // namespace engine::sqlite
