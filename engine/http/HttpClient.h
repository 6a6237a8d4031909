#pragma once
// HEAD requests over libcurl's multi interface, polled once a frame on the main thread. Name lookup
// runs on curl's resolver thread and sockets never block, so no frame waits on the network.
//
//   HttpRequest request = client.Head("https://example.org/ping", 5);
//   ... each frame: if (request.IsDone()) use request.result();
//
// Only absolute http and https URLs are asked (others are refused with a warning); TLS certificates
// and host names are verified; at most kMaxRedirects redirects are followed, to http or https only.

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine::http {

enum class HttpResult {
  InProgress,
  Success,              // an answer below 400
  ConnectionError,      // no answer: name lookup, connect, TLS, time-out, a reset connection
  ProtocolError,        // an HTTP error status (400 or above), or too many redirects
  DataProcessingError,  // an answer that could not be read as HTTP
};
const char* HttpResultName(HttpResult result);

namespace detail {
struct Transfer;
}

// One request. Destroying or releasing it cancels the transfer if it is still running.
class HttpRequest {
 public:
  HttpRequest() = default;
  HttpRequest(HttpRequest&& other) noexcept = default;
  HttpRequest& operator=(HttpRequest&& other) noexcept;
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;
  ~HttpRequest() { Release(); }

  bool IsEmpty() const { return transfer_ == nullptr; }
  // Finished with a result; an empty request reads as done.
  bool IsDone() const;
  // InProgress while it runs; an empty or refused request reads as a connection error.
  HttpResult result() const;
  long statusCode() const;  // the last answer's HTTP status, 0 when there was none
  bool refused() const;     // the URL was not one the client asks
  // Why it failed, in curl's words, for a log line; empty while it runs or when it succeeded.
  const char* failureReason() const;
  void Release();

 private:
  friend class HttpClient;
  explicit HttpRequest(std::shared_ptr<detail::Transfer> transfer) : transfer_(std::move(transfer)) {}
  std::shared_ptr<detail::Transfer> transfer_;
};

class HttpClient : public EngineSystem {
 public:
  static constexpr long kMaxRedirects = 3;

  HttpClient();
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a HEAD request that gives up after `timeoutSeconds` (at least 1) in all.
  HttpRequest Head(std::string_view url, int timeoutSeconds);

  // Advances every transfer without waiting and hands out the finished ones' results.
  void Poll();
  void OnFrameBegin() override { Poll(); }
  size_t activeRequestCount() const { return active_.size(); }

  // Whether the device can reach a network (see NetworkReachability.h), unless a test has said.
  bool IsNetworkReachable() const;
  void OverrideReachability(std::optional<bool> reachable) { reachabilityOverride_ = reachable; }

 private:
  void Finish(detail::Transfer& transfer, int curlCode);
  void DropAbandoned();

  void* multi_ = nullptr;  // CURLM, kept out of this header
  std::vector<std::shared_ptr<detail::Transfer>> active_;
  std::optional<bool> reachabilityOverride_;
};

}  // namespace engine::http
