#pragma once
// Small helpers for tests of the stored settings on real files.

#include <unistd.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/Harness.h"

namespace testing_support {

inline std::filesystem::path StoreIn(const TempFolder& folder) { return folder.path() / "edgewatch" / "settings.db"; }

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// The names in a folder, sorted, so a test can tell that nothing was moved or added.
inline std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Permissions do not stop root, so tests of them skip there.
inline bool RunningAsRoot() { return ::geteuid() == 0; }

}  // namespace testing_support
