#pragma once
// A SQLite file system for tests that wraps the default one and, on demand, fails every write and sync
// with a chosen error (a full disk, an I/O error), as a real disk would.

#include <sqlite3.h>

namespace testing_support {

class FailingVfs {
 public:
  // Becomes the default file system of every connection opened while it lives.
  FailingVfs();
  ~FailingVfs();
  FailingVfs(const FailingVfs&) = delete;
  FailingVfs& operator=(const FailingVfs&) = delete;

  // SQLITE_FULL, SQLITE_IOERR_WRITE...; SQLITE_OK writes again.
  void FailWritesWith(int code) { failure_ = code; }
  int failure() const { return failure_; }
  // Writes and syncs refused since it was made.
  int refusals() const { return refusals_; }
  void CountRefusal() { ++refusals_; }
  sqlite3_vfs* real() const { return real_; }

 private:
  sqlite3_vfs vfs_{};
  sqlite3_vfs* real_ = nullptr;
  int failure_ = SQLITE_OK;
  int refusals_ = 0;
};

}  // namespace testing_support
