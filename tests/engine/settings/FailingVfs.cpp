/*
 * Puts a layer between SQLite and its default file system. The constructor registers a table of
 * functions that find their FailingVfs through pAppData and hand each call on to the real system.
 * Opening a file ties it to that owner, and SQLite then reaches it through kMethods. Writing,
 * truncating and syncing first ask the owner for its failure code, so a test can switch failures
 * on and off while a connection is open; reads and locks go straight through. The owner has to
 * outlive the connections that use it.
 */
#include "tests/engine/settings/FailingVfs.h"

#include <cstdlib>

namespace testing_support {
namespace {

// Our file: the wrapped file of the default system follows it in the same block of memory.
struct ShimFile {
  // Must stay the first member: SQLite knows only this part, and Shim casts its address back to
  // the whole ShimFile.
  sqlite3_file base;
  FailingVfs* owner;
  // The address just past this struct. It is valid because szOsFile asks SQLite for room for both
  // files.
  sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

ShimFile& Shim(sqlite3_file* file) { return *reinterpret_cast<ShimFile*>(file); }
sqlite3_file* Real(sqlite3_file* file) { return Shim(file).real(); }

// SQLITE_OK is 0, so callers go on to the real method when nothing is to fail. Otherwise they
// return the code before the disk is touched. After FailWritesWith(SQLITE_FULL), one write and one
// sync both return SQLITE_FULL and add 2 to the refusals.
int Refused(sqlite3_file* file) {
  FailingVfs& owner = *Shim(file).owner;
  if (owner.failure() == SQLITE_OK) return SQLITE_OK;
  owner.CountRefusal();
  return owner.failure();
}

// Only the real file is closed; the memory holding both belongs to SQLite, so nothing is freed
// here.
int Close(sqlite3_file* file) { return Real(file)->pMethods->xClose(Real(file)); }
int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
  return Real(file)->pMethods->xRead(Real(file), buffer, amount, offset);
}
int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
  if (const int refused = Refused(file)) return refused;
  return Real(file)->pMethods->xWrite(Real(file), buffer, amount, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
  if (const int refused = Refused(file)) return refused;
  return Real(file)->pMethods->xTruncate(Real(file), size);
}
int Sync(sqlite3_file* file, int flags) {
  if (const int refused = Refused(file)) return refused;
  return Real(file)->pMethods->xSync(Real(file), flags);
}
int FileSize(sqlite3_file* file, sqlite3_int64* size) { return Real(file)->pMethods->xFileSize(Real(file), size); }
int Lock(sqlite3_file* file, int level) { return Real(file)->pMethods->xLock(Real(file), level); }
int Unlock(sqlite3_file* file, int level) { return Real(file)->pMethods->xUnlock(Real(file), level); }
int CheckReservedLock(sqlite3_file* file, int* result) {
  return Real(file)->pMethods->xCheckReservedLock(Real(file), result);
}
int FileControl(sqlite3_file* file, int op, void* argument) {
  return Real(file)->pMethods->xFileControl(Real(file), op, argument);
}
int SectorSize(sqlite3_file* file) { return Real(file)->pMethods->xSectorSize(Real(file)); }
int DeviceCharacteristics(sqlite3_file* file) { return Real(file)->pMethods->xDeviceCharacteristics(Real(file)); }
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory) {
  return Real(file)->pMethods->xShmMap(Real(file), region, size, extend, memory);
}
int ShmLock(sqlite3_file* file, int offset, int count, int flags) {
  return Real(file)->pMethods->xShmLock(Real(file), offset, count, flags);
}
void ShmBarrier(sqlite3_file* file) { Real(file)->pMethods->xShmBarrier(Real(file)); }
int ShmUnmap(sqlite3_file* file, int deleteFlag) { return Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag); }
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** pointer) {
  return Real(file)->pMethods->xFetch(Real(file), offset, amount, pointer);
}
int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* pointer) {
  return Real(file)->pMethods->xUnfetch(Real(file), offset, pointer);
}

// The entries follow the order of SQLite's struct. Version 3 tells SQLite that the shared memory
// methods, which write-ahead logging uses, and the Fetch pair are present; the real file has to
// offer them as well, since calls are forwarded unchecked.
const sqlite3_io_methods kMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  auto* owner = static_cast<FailingVfs*>(vfs->pAppData);
  ShimFile& shim = Shim(file);
  shim.owner = owner;
  const int code = owner->real()->xOpen(owner->real(), name, shim.real(), flags, outFlags);
  // SQLite calls xClose whenever pMethods is set, even after a failed open. Following the real
  // file's pointer means that it is closed if it needs to be, and that Close never runs on one
  // without methods.
  shim.base.pMethods = shim.real()->pMethods ? &kMethods : nullptr;
  return code;
}

sqlite3_vfs* RealOf(sqlite3_vfs* vfs) { return static_cast<FailingVfs*>(vfs->pAppData)->real(); }
int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) { return RealOf(vfs)->xDelete(RealOf(vfs), name, syncDir); }
int Access(sqlite3_vfs* vfs, const char* name, int flags, int* result) {
  return RealOf(vfs)->xAccess(RealOf(vfs), name, flags, result);
}
int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
  return RealOf(vfs)->xFullPathname(RealOf(vfs), name, size, out);
}
int Randomness(sqlite3_vfs* vfs, int size, char* out) { return RealOf(vfs)->xRandomness(RealOf(vfs), size, out); }
int Sleep(sqlite3_vfs* vfs, int microseconds) { return RealOf(vfs)->xSleep(RealOf(vfs), microseconds); }
int CurrentTime(sqlite3_vfs* vfs, double* now) { return RealOf(vfs)->xCurrentTime(RealOf(vfs), now); }
int GetLastError(sqlite3_vfs* vfs, int size, char* out) { return RealOf(vfs)->xGetLastError(RealOf(vfs), size, out); }
int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* now) { return RealOf(vfs)->xCurrentTimeInt64(RealOf(vfs), now); }

}  // namespace

// The default must be looked up before registration; afterwards the search would find this object,
// and each call would be forwarded to itself without end.
FailingVfs::FailingVfs() : real_(sqlite3_vfs_find(nullptr)) {
  // Version 2 covers the table up to xCurrentTimeInt64; the system call functions of version 3 are
  // not filled in.
  vfs_.iVersion = 2;
  // SQLite allocates this many bytes per open file: ours in front, the real one behind it.
  vfs_.szOsFile = static_cast<int>(sizeof(ShimFile)) + real_->szOsFile;
  vfs_.mxPathname = real_->mxPathname;
  vfs_.zName = "edgewatch-failing";
  vfs_.pAppData = this;
  vfs_.xOpen = Open;
  vfs_.xDelete = Delete;
  vfs_.xAccess = Access;
  vfs_.xFullPathname = FullPathname;
  // Lambdas without captures convert to the plain function pointers SQLite expects, so they too
  // find the real system through the vfs argument.
  vfs_.xDlOpen = [](sqlite3_vfs* vfs, const char* name) { return RealOf(vfs)->xDlOpen(RealOf(vfs), name); };
  vfs_.xDlError = [](sqlite3_vfs* vfs, int size, char* out) { RealOf(vfs)->xDlError(RealOf(vfs), size, out); };
  vfs_.xDlSym = [](sqlite3_vfs* vfs, void* handle, const char* symbol) {
    return RealOf(vfs)->xDlSym(RealOf(vfs), handle, symbol);
  };
  vfs_.xDlClose = [](sqlite3_vfs* vfs, void* handle) { RealOf(vfs)->xDlClose(RealOf(vfs), handle); };
  vfs_.xRandomness = Randomness;
  vfs_.xSleep = Sleep;
  vfs_.xCurrentTime = CurrentTime;
  vfs_.xGetLastError = GetLastError;
  vfs_.xCurrentTimeInt64 = CurrentTimeInt64;
  // The 1 makes this the default, so code that opens a store without naming a file system gets it.
  // Going on after a failed registration would run the tests on the real disk with no failures
  // injected.
  if (sqlite3_vfs_register(&vfs_, 1) != SQLITE_OK) std::abort();
}

// Open connections keep a pointer to vfs_, so they must be closed before this runs.
FailingVfs::~FailingVfs() { sqlite3_vfs_unregister(&vfs_); }

}  // namespace testing_support
