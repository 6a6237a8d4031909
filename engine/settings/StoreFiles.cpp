/*
 * Looks at a SQLite file and its surroundings through the file system alone. Depending on the
 * function, a failure comes back as text, as a plain false or not at all. The functions share no
 * state; EnsureFolder builds on SyncFolder, which it calls for the parent of each folder it
 * creates. The answers are snapshots, which another process can outdate at once.
 */
#include "engine/settings/StoreFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>
#include <vector>

namespace engine::store_files {
namespace {

std::string SystemReason(int error) { return std::strerror(error); }

// A bare name such as "game.db" has an empty parent path, which the system calls would reject, so
// "." stands for the working directory.
std::filesystem::path FolderOf(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

}  // namespace

FileAccess Probe(const std::filesystem::path& file) {
  FileAccess access;
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) {
    if (errno == ENOENT) {
      // A new file: writable when its folder is (SQLite says why otherwise).
      access.readable = true;
      access.writable = true;
      return access;
    }
    // Any other failure, such as a folder on the path that may not be searched, leaves existence
    // unknown. It is reported as existing so that the caller does not take the file for a new one.
    access.exists = true;
    access.problem = "it cannot be examined: " + SystemReason(errno);
    return access;
  }
  access.exists = true;
  // Must come before the open below, which would wait for a writer on a FIFO. stat follows links,
  // so a link to a regular file passes.
  if (!S_ISREG(info.st_mode)) {
    access.problem = "it is not a regular file";
    return access;
  }
  // Closing a descriptor drops the POSIX locks this process holds on the file, so the probe
  // belongs before the database is opened.
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    access.problem = "it cannot be read: " + SystemReason(errno);
    return access;
  }
  ::close(descriptor);
  access.readable = true;
  // The journal and the write-ahead log are created beside the file, so the folder must be writable too.
  if (::access(file.c_str(), W_OK) != 0) {
    access.problem = "it cannot be written: " + SystemReason(errno);
  } else if (::access(FolderOf(file).c_str(), W_OK) != 0) {
    access.problem = "its folder cannot be written: " + SystemReason(errno);
  } else {
    access.writable = true;
  }
  return access;
}

bool EnsureFolder(const std::filesystem::path& folder, std::string& problem) {
  if (folder.empty()) return true;
  std::error_code error;
  // A folder already there keeps its permissions; the chmod below is reached only when it was
  // missing.
  if (std::filesystem::is_directory(folder, error)) return true;
  // The folders about to be made, innermost first: each new entry is synced in the folder above it.
  std::vector<std::filesystem::path> created;
  // With only "a" present, "a/b/c" collects "a/b/c" and then "a/b". This must run before
  // create_directories, after which nothing would be missing.
  for (std::filesystem::path missing = folder; !missing.empty() && !std::filesystem::exists(missing, error);
       missing = missing.parent_path()) {
    created.push_back(missing);
  }
  std::filesystem::create_directories(folder, error);
  if (error) {
    problem = "its folder cannot be created: " + error.message();
    return false;
  }
  ::chmod(folder.c_str(), 0700);
  // In that example SyncFolder gets "a" and then "a/b", so a parent's entry is durable before its
  // child's.
  for (auto made = created.rbegin(); made != created.rend(); ++made) SyncFolder(FolderOf(*made));
  return true;
}

void SyncFolder(const std::filesystem::path& folder) {
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Best effort: the caller is not told of a failure.
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

bool HasPendingLog(const std::filesystem::path& file) {
  std::filesystem::path log = file;
  log += "-wal";
  std::error_code error;
  const auto size = std::filesystem::file_size(log, error);
  // A missing log sets the error and an emptied one has size 0; both mean nothing is pending.
  return !error && size > 0;
}

std::string ImmutableUri(const std::filesystem::path& file) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const char c : std::filesystem::absolute(file).string()) {
    // Unsigned, because a negative char is outside isalnum's domain and would index before kHex. A
    // space (0x20) becomes "%20", and an encoded '?' cannot start the query part early.
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      uri += c;
    } else {
      uri += '%';
      uri += kHex[byte >> 4];
      uri += kHex[byte & 0xF];
    }
  }
  return uri + "?immutable=1";
}

std::filesystem::path FreeSetAsideName(const std::filesystem::path& file) {
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::filesystem::path candidate = file;
  candidate += std::string(".damaged-") + stamp;
  std::error_code error;
  // Numbers start at 2, the plain name being the first. An error makes exists return false, which
  // also ends the loop. The name is not reserved, only free when checked.
  for (int n = 2; std::filesystem::exists(candidate, error); ++n) {
    candidate = file;
    candidate += std::string(".damaged-") + stamp + "-" + std::to_string(n);
  }
  return candidate;
}

}  // namespace engine::store_files
