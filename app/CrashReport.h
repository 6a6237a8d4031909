#pragma once
// What a crash leaves behind: on a fatal signal (SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS) a short
// report, crash-<local time>.txt in the data folder beside the log, with the version, the seed, the
// last log lines and a backtrace; the terminal names the file. The signal then ends the process as
// it would have without the report (status, core dump).

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace app {

// Installs the handlers; the report goes into `folder` (at most a few thousand characters of path).
void InstallCrashReport(const std::filesystem::path& folder, std::string_view version);
// The seed the report names, once the engine has drawn it.
void SetCrashReportSeed(uint32_t seed);
// The recording the report names (--record), written up to the last whole second before the crash.
void SetCrashReportRecording(const std::filesystem::path& file);

// The fatal signal named "segv", "abort", "fpe", "ill" or "bus"; 0 for anything else.
int FatalSignalNamed(std::string_view name);

}  // namespace app
