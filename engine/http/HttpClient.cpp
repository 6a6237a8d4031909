/*
 * Runs HEAD requests on one curl multi handle that advances only inside Poll. Head checks the URL,
 * sets up an easy handle and puts a Transfer in active_, sharing it with the HttpRequest it
 * returns. Poll drops released transfers, lets curl work, and passes each finished one to Finish,
 * which stores the outcome and frees the handle. The curl handles belong to the client; a request
 * merely reads the shared record or flags it as abandoned.
 */
#include "engine/http/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/http/HttpUrl.h"
#include "engine/http/NetworkReachability.h"

namespace engine::http {

namespace detail {
// Shared by the request that reads it and, while it runs, by the client's active_ list, so either
// may go first. An entry in active_ has a live easy handle.
struct Transfer {
  CURL* easy = nullptr;  // null once finished, cancelled or refused
  HttpResult result = HttpResult::InProgress;
  long statusCode = 0;
  int curlCode = CURLE_OK;
  bool refused = false;
  bool abandoned = false;  // its request was released while it ran
};
}  // namespace detail

namespace {

CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

// curl_global_init must come before the other curl calls; the flag keeps a second client from
// repeating it.
void InitialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    const curl_version_info_data* version = curl_version_info(CURLVERSION_NOW);
    if (!(version->features & CURL_VERSION_ASYNCHDNS)) {
      Log::Warning("This libcurl resolves host names synchronously: a slow name lookup can stall a frame");
    }
  });
}

// An HTTP error status still arrives as CURLE_OK, because curl is not told to fail on one: OK with
// 404 gives ProtocolError, OK with 204 gives Success. For other codes the status is ignored.
HttpResult Classify(CURLcode code, long statusCode) {
  switch (code) {
    case CURLE_OK:
      return statusCode >= 400 ? HttpResult::ProtocolError : HttpResult::Success;
    case CURLE_TOO_MANY_REDIRECTS:
      return HttpResult::ProtocolError;
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_INTERFACE_FAILED:
    case CURLE_PROXY:
    // A peer we cannot trust was not reached: a captive portal's certificate does not make us online.
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_CERTPROBLEM:
      return HttpResult::ConnectionError;
    default:
      return HttpResult::DataProcessingError;
  }
}

void ConfigureHead(CURL* easy, const std::string& url, int timeoutSeconds, detail::Transfer* transfer) {
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  // Zero would mean no limit to curl, so 0 and negative values become 1 second.
  curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(std::max(1, timeoutSeconds)));
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, HttpClient::kMaxRedirects);
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  // Poll gets the Transfer back from the handle through this raw pointer; it stays valid because
  // active_ keeps the Transfer until the handle is removed.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer);
}

}  // namespace

const char* HttpResultName(HttpResult result) {
  switch (result) {
    case HttpResult::InProgress:
      return "in progress";
    case HttpResult::Success:
      return "success";
    case HttpResult::ConnectionError:
      return "connection error";
    case HttpResult::ProtocolError:
      return "protocol error";
    case HttpResult::DataProcessingError:
      return "data-processing error";
  }
  return "unknown";
}

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
  if (this != &other) {
    // Cancels the transfer held so far; merely overwriting the pointer would let it run on in
    // active_.
    Release();
    transfer_ = std::move(other.transfer_);
  }
  return *this;
}

bool HttpRequest::IsDone() const { return !transfer_ || transfer_->result != HttpResult::InProgress; }
HttpResult HttpRequest::result() const { return transfer_ ? transfer_->result : HttpResult::ConnectionError; }
long HttpRequest::statusCode() const { return transfer_ ? transfer_->statusCode : 0; }
bool HttpRequest::refused() const { return transfer_ && transfer_->refused; }

const char* HttpRequest::failureReason() const {
  if (!transfer_) return "no request";
  // Tested before curlCode, which is still CURLE_OK for a refused URL and would give the wrong
  // reason.
  if (transfer_->refused) return "the URL is not an absolute http or https URL";
  if (transfer_->result == HttpResult::InProgress || transfer_->result == HttpResult::Success) return "";
  // CURLE_OK on a failed request has two sources: a status of 400 or above, or the client's
  // destructor, which leaves the code and the status of 0 untouched.
  if (transfer_->curlCode == CURLE_OK) {
    return transfer_->statusCode >= 400 ? "the server answered with an HTTP error status"
                                        : "the client closed before an answer";
  }
  return curl_easy_strerror(static_cast<CURLcode>(transfer_->curlCode));
}

// Only sets a flag, since the request holds no pointer to the client; this also works after the
// client is gone.
void HttpRequest::Release() {
  if (!transfer_) return;
  transfer_->abandoned = true;  // the client cancels it at its next poll
  transfer_.reset();
}

HttpClient::HttpClient() {
  InitialiseCurlOnce();
  multi_ = curl_multi_init();
  active_.reserve(8);
}

// Requests may outlive the client, so running transfers are marked as failed; otherwise IsDone
// would stay false for ever. Each easy handle leaves the multi handle before either is cleaned up,
// the order curl requires.
HttpClient::~HttpClient() {
  for (const auto& transfer : active_) {
    curl_multi_remove_handle(Multi(multi_), transfer->easy);
    curl_easy_cleanup(transfer->easy);
    transfer->easy = nullptr;
    transfer->result = HttpResult::ConnectionError;
  }
  curl_multi_cleanup(Multi(multi_));
}

HttpRequest HttpClient::Head(std::string_view url, int timeoutSeconds) {
  auto transfer = std::make_shared<detail::Transfer>();
  if (!IsAbsoluteHttpUrl(url)) {
    Log::Warning("HTTP request refused: '{}' is not an absolute http or https URL", UrlForLog(url));
    transfer->refused = true;
    // Finished from the start and not in active_, so IsDone is true without a poll.
    transfer->result = HttpResult::ConnectionError;
    return HttpRequest(std::move(transfer));
  }
  CURL* easy = curl_easy_init();
  if (easy == nullptr || multi_ == nullptr) {
    Log::Error("HTTP request to '{}' could not be set up", UrlForLog(url));
    if (easy != nullptr) curl_easy_cleanup(easy);
    transfer->curlCode = CURLE_FAILED_INIT;
    transfer->result = HttpResult::ConnectionError;
    return HttpRequest(std::move(transfer));
  }
  ConfigureHead(easy, std::string(url), timeoutSeconds, transfer.get());
  transfer->easy = easy;
  curl_multi_add_handle(Multi(multi_), easy);
  active_.push_back(transfer);
  return HttpRequest(std::move(transfer));
}

void HttpClient::Poll() {
  // Goes first so that a released transfer gets no more work.
  DropAbandoned();
  if (active_.empty()) return;
  int running = 0;
  curl_multi_perform(Multi(multi_), &running);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    detail::Transfer* transfer = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    // The result is passed by value, because removing the handle in Finish invalidates the
    // message.
    if (transfer != nullptr) Finish(*transfer, message->data.result);
  }
}

void HttpClient::Finish(detail::Transfer& transfer, int curlCode) {
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &transfer.statusCode);
  transfer.curlCode = curlCode;
  transfer.result = Classify(static_cast<CURLcode>(curlCode), transfer.statusCode);
  curl_multi_remove_handle(Multi(multi_), transfer.easy);
  curl_easy_cleanup(transfer.easy);
  transfer.easy = nullptr;
  // Comes last: this gives up the client's reference, so transfer must not be used after it.
  std::erase_if(active_, [&transfer](const auto& entry) { return entry.get() == &transfer; });
}

void HttpClient::DropAbandoned() {
  std::erase_if(active_, [this](const auto& transfer) {
    if (!transfer->abandoned) return false;
    curl_multi_remove_handle(Multi(multi_), transfer->easy);
    curl_easy_cleanup(transfer->easy);
    transfer->easy = nullptr;
    return true;
  });
}

bool HttpClient::IsNetworkReachable() const {
  if (reachabilityOverride_) return *reachabilityOverride_;
  return SystemNetworkReachable();
}

}  // namespace engine::http
