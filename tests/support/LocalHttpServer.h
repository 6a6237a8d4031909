#pragma once
// A small HTTP server on 127.0.0.1 for the network tests: it listens on a free port, answers each
// connection on a thread of its own and records every request's method and path.
//
// Paths: "/204", "/200", "/404", "/500" answer with that status; "/redirect" sends to "/204";
// "/redirect-loop" sends to itself; "/slow" answers 204 after `slowReplySeconds`; "/reset" resets
// the connection; "/garbage" answers with bytes that are not HTTP. Anything else gets 404.

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

struct RecordedRequest {
  std::string method;
  std::string path;
};

class LocalHttpServer {
 public:
  LocalHttpServer();
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  std::string Url(const std::string& path) const;
  int port() const { return port_; }
  std::vector<RecordedRequest> requests() const;
  std::vector<std::string> paths() const;
  float slowReplySeconds = 3.0f;

 private:
  void AcceptLoop();
  void Answer(int connection);

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread acceptThread_;
  mutable std::mutex mutex_;
  std::condition_variable stopped_;
  std::vector<std::thread> connections_;
  std::vector<RecordedRequest> requests_;
};

// A port on 127.0.0.1 that nothing listens on (bound for a moment, then closed).
int ClosedLocalPort();

}  // namespace testing_support
