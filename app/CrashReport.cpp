#include "app/CrashReport.h"

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <ctime>

#include "engine/core/Log.h"

// Everything the signal handler touches is prepared when the handlers go in: it only reads fixed
// buffers and calls functions that are safe in a signal handler (open, write, close, time, raise,
// backtrace_symbols_fd; backtrace, once loaded).

namespace app {
namespace {

struct FatalSignal {
  int number;
  const char* name;   // as the report writes it
  const char* alias;  // as the test-only flag takes it
};
constexpr FatalSignal kFatalSignals[] = {
    {SIGSEGV, "SIGSEGV", "segv"}, {SIGABRT, "SIGABRT", "abort"}, {SIGFPE, "SIGFPE", "fpe"},
    {SIGILL, "SIGILL", "ill"},    {SIGBUS, "SIGBUS", "bus"},
};

struct CrashState {
  char folder[4096] = {};
  char version[64] = {};
  char recording[4096] = {};  // the run's recording, when one is being made
  std::atomic<uint32_t> seed{0};
  long utcOffsetSeconds = 0;  // the local zone's, when the handlers went in
  std::atomic<bool> reporting{false};
};
CrashState gCrash;
// The handler runs here, so a crash from a stack overflow can still report.
alignas(16) char gSignalStack[64 * 1024];

// Text built on the stack: nothing allocates, and what does not fit is cut off.
class Text {
 public:
  Text& Add(const char* text) {
    while (*text != '\0' && size_ < kCapacity) buffer_[size_++] = *text++;
    return *this;
  }
  Text& Add(unsigned long value, int width = 1) {
    char digits[24];
    int count = 0;
    do {
      digits[count++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0 && count < 24);
    while (count < width && count < 24) digits[count++] = '0';
    while (count > 0 && size_ < kCapacity) buffer_[size_++] = digits[--count];
    return *this;
  }
  const char* c_str() {
    buffer_[size_] = '\0';
    return buffer_;
  }
  void WriteTo(int fd) const {
    size_t done = 0;
    while (done < size_) {
      const ssize_t wrote = write(fd, buffer_ + done, size_ - done);
      if (wrote <= 0) return;
      done += static_cast<size_t>(wrote);
    }
  }

 private:
  static constexpr size_t kCapacity = sizeof(CrashState::folder) + 256;
  char buffer_[kCapacity + 1];
  size_t size_ = 0;
};

struct CivilTime {
  unsigned long year, month, day, hour, minute, second;
};

// Seconds since 1970 (already moved to the local zone) as a calendar date and time; the standard
// library's conversions may lock, so the days are counted here (days-from-civil, inverted).
CivilTime ToCivil(long long seconds) {
  long long days = seconds / 86400;
  long long rest = seconds % 86400;
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  days += 719468;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const long long dayOfEra = days - era * 146097;
  const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long long monthIndex = (5 * dayOfYear + 2) / 153;
  const long long day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
  const long long month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
  const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  return {static_cast<unsigned long>(year),
          static_cast<unsigned long>(month),
          static_cast<unsigned long>(day),
          static_cast<unsigned long>(rest / 3600),
          static_cast<unsigned long>(rest / 60 % 60),
          static_cast<unsigned long>(rest % 60)};
}

const char* SignalName(int number) {
  for (const FatalSignal& signal : kFatalSignals) {
    if (signal.number == number) return signal.name;
  }
  return "a fatal signal";
}

void WriteReport(int fd, int signal, const CivilTime& when) {
  Text head;
  head.Add("Edgewatch crashed: ").Add(SignalName(signal)).Add(" (signal ").Add(static_cast<unsigned long>(signal));
  head.Add(")\nversion: ").Add(gCrash.version).Add("\nseed: ").Add(gCrash.seed.load());
  head.Add("\ntime: ").Add(when.year, 4).Add("-").Add(when.month, 2).Add("-").Add(when.day, 2).Add(" ");
  head.Add(when.hour, 2).Add(":").Add(when.minute, 2).Add(":").Add(when.second, 2).Add(" (local)\n");
  head.WriteTo(fd);
  if (gCrash.recording[0] != '\0') {
    Text recording;
    recording.Add("recording: ").Add(gCrash.recording).Add("\n").WriteTo(fd);
  }
  Text logHead;
  logHead.Add("\nLast log lines:\n").WriteTo(fd);
  engine::Log::WriteRecentLines(fd);

  Text backtraceHead;
  backtraceHead.Add("\nBacktrace:\n").WriteTo(fd);
  void* frames[64];
  const int count = backtrace(frames, 64);
  backtrace_symbols_fd(frames, count, fd);
}

void OnFatalSignal(int signal) {
  // A fault inside the report itself ends the process without a second try.
  if (!gCrash.reporting.exchange(true)) {
    const CivilTime when = ToCivil(static_cast<long long>(time(nullptr)) + gCrash.utcOffsetSeconds);
    Text path;
    path.Add(gCrash.folder).Add("/crash-").Add(when.year, 4).Add(when.month, 2).Add(when.day, 2).Add("-");
    path.Add(when.hour, 2).Add(when.minute, 2).Add(when.second, 2).Add(".txt");
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    Text note;
    if (fd >= 0) {
      WriteReport(fd, signal, when);
      close(fd);
      note.Add("edgewatch crashed (").Add(SignalName(signal)).Add("); the crash report is ").Add(path.c_str());
    } else {
      note.Add("edgewatch crashed (").Add(SignalName(signal)).Add("); no crash report could be written to ");
      note.Add(path.c_str());
    }
    note.Add("\n").WriteTo(STDERR_FILENO);
  }
  // The handler went back to the default as it was called; the signal now ends the process as usual.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void CopyInto(char* target, size_t capacity, std::string_view text) {
  const size_t length = text.size() < capacity - 1 ? text.size() : capacity - 1;
  text.copy(target, length);
  target[length] = '\0';
}

long LocalUtcOffset() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_gmtoff;
}

}  // namespace

void InstallCrashReport(const std::filesystem::path& folder, std::string_view version) {
  CopyInto(gCrash.folder, sizeof(gCrash.folder), folder.string());
  CopyInto(gCrash.version, sizeof(gCrash.version), version);
  gCrash.utcOffsetSeconds = LocalUtcOffset();
  // The first backtrace loads the unwinder, which allocates: do it now, not in the handler.
  void* warmUp[4];
  backtrace(warmUp, 4);

  stack_t stack{};
  stack.ss_sp = gSignalStack;
  stack.ss_size = sizeof(gSignalStack);
  sigaltstack(&stack, nullptr);
  struct sigaction action {};
  action.sa_handler = OnFatalSignal;
  action.sa_flags = SA_RESETHAND | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (const FatalSignal& signal : kFatalSignals) sigaction(signal.number, &action, nullptr);
}

void SetCrashReportSeed(uint32_t seed) { gCrash.seed.store(seed); }

void SetCrashReportRecording(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::path whole = std::filesystem::absolute(file, error);
  CopyInto(gCrash.recording, sizeof(gCrash.recording), (error ? file : whole).string());
}

int FatalSignalNamed(std::string_view name) {
  for (const FatalSignal& signal : kFatalSignals) {
    if (name == signal.alias) return signal.number;
  }
  return 0;
}

}  // namespace app
