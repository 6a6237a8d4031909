#pragma once
// Runs the game binary as a separate process, for tests of the command line and whole runs.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testing_support {

struct ProcessRun {
  int status = -1;  // the exit status, -1 when the process did not exit normally
  std::string output;
};

// Runs the game binary with `arguments`, capturing stdout and stderr.
inline ProcessRun RunGame(const std::string& arguments) {
  ProcessRun run;
  const std::string command = std::string(EDGEWATCH_BINARY) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) run.output += buffer.data();
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The whole of a file a run left (its log, a report); empty when there is none.
inline std::string ReadWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace testing_support
