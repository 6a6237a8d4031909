#pragma once
// One connectivity check: asks the probe URLs in order, one HEAD request at a time, until one
// answers. An answer counts as online unless it is a connection error or an HTTP error status; a
// probe that times out is a connection error, and the next probe is asked.

#include <string>
#include <vector>

#include "engine/http/HttpClient.h"

namespace game {

class ConnectionProbe {
 public:
  // Starts a check. With no network reachability it ends at once, offline, and sends nothing.
  // `urls` must outlive the check.
  void Begin(engine::http::HttpClient& client, const std::vector<std::string>& urls, int timeoutSeconds);
  // Moves the check on; call once a frame. True while it is still asking.
  bool Advance();
  // Ends a running check; its request is released.
  void Cancel();

  bool running() const { return running_; }
  bool online() const { return online_; }
  int requestsSent() const { return requestsSent_; }
  // Why the last probe failed, for a log line.
  const char* lastFailure() const { return lastFailure_; }

 private:
  void AskNextProbe();

  engine::http::HttpClient* client_ = nullptr;
  const std::vector<std::string>* urls_ = nullptr;
  int timeoutSeconds_ = 5;
  size_t nextProbe_ = 0;
  engine::http::HttpRequest request_;
  bool running_ = false;
  bool online_ = false;
  int requestsSent_ = 0;
  const char* lastFailure_ = "";
};

}  // namespace game
