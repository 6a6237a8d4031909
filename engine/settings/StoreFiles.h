#pragma once
// The file-system side of the stored settings: what this process may do with the file, the folder it
// lives in, and where a damaged file is moved.

#include <filesystem>
#include <string>

namespace engine::store_files {

struct FileAccess {
  bool exists = false;
  bool readable = false;  // false: `problem` says why it cannot be read
  bool writable = false;  // false: `problem` says why it cannot be written (nor its journal created)
  std::string problem;
};
// Asks the file system, not SQLite, so that a permission problem is never taken for damage.
FileAccess Probe(const std::filesystem::path& file);

// Creates the folder (readable by the user only) and makes its entry durable; false with the reason.
bool EnsureFolder(const std::filesystem::path& folder, std::string& problem);
// Makes the folder's entries (a file just created or renamed) survive a power cut.
void SyncFolder(const std::filesystem::path& folder);

// Whether a write-ahead log with saves not yet merged into the file lies beside it.
bool HasPendingLog(const std::filesystem::path& file);
// A SQLite URI that opens the file as unchanging ("immutable"), needing nothing written beside it.
std::string ImmutableUri(const std::filesystem::path& file);

// "<file>.damaged-<local time>", with a number added while that name is taken.
std::filesystem::path FreeSetAsideName(const std::filesystem::path& file);

}  // namespace engine::store_files
