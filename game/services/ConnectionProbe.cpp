/*
 * Walks a list of URLs as a small state machine. Begin resets it and sends the first request; each
 * Advance polls that request and, once it is done, either settles on online or lets AskNextProbe
 * send the next. Running out of URLs ends the check with online_ still false.
 */
#include "game/services/ConnectionProbe.h"

namespace game {

using engine::http::HttpResult;

void ConnectionProbe::Begin(engine::http::HttpClient& client, const std::vector<std::string>& urls,
                            int timeoutSeconds) {
  Cancel();
  client_ = &client;
  urls_ = &urls;
  timeoutSeconds_ = timeoutSeconds;
  nextProbe_ = 0;
  online_ = false;
  lastFailure_ = "";
  if (!client.IsNetworkReachable()) {
    lastFailure_ = "the device reports no network";
    return;
  }
  running_ = true;
  AskNextProbe();
}

bool ConnectionProbe::Advance() {
  if (!running_) return false;
  if (!request_.IsDone()) return true;
  const HttpResult result = request_.result();
  lastFailure_ = request_.failureReason();
  // The result and failure reason are read first, because releasing gives the request up.
  request_.Release();
  if (result != HttpResult::ConnectionError && result != HttpResult::ProtocolError) {
    online_ = true;
    running_ = false;
    return false;
  }
  AskNextProbe();
  return running_;
}

void ConnectionProbe::Cancel() {
  request_.Release();
  running_ = false;
}

void ConnectionProbe::AskNextProbe() {
  if (nextProbe_ >= urls_->size()) {
    if (urls_->empty()) lastFailure_ = "no probe to ask";
    running_ = false;
    return;
  }
  request_ = client_->Head((*urls_)[nextProbe_++], timeoutSeconds_);
  ++requestsSent_;
}

}  // namespace game
