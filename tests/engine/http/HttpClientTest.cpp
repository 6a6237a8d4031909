#include "engine/http/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/core/Log.h"
#include "tests/support/LocalHttpServer.h"

namespace {

using engine::http::HttpClient;
using engine::http::HttpRequest;
using engine::http::HttpResult;
using testing_support::LocalHttpServer;

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The loopback server must be reached directly even where the machine sets a proxy.
    setenv("no_proxy", "127.0.0.1,localhost", 1);
    engine::Log::Configure(spdlog::level::info, false);
    engine::LogCapture::SetEnabled(true);
    engine::LogCapture::Clear();
  }
  void TearDown() override { engine::LogCapture::SetEnabled(false); }

  // Polls as the frame loop would, a millisecond apart, until the request is done.
  HttpResult Finish(HttpRequest& request, float giveUpSeconds = 10.0f) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<float>(giveUpSeconds);
    while (!request.IsDone() && std::chrono::steady_clock::now() < giveUp) {
      client.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return request.result();
  }

  LocalHttpServer server;
  HttpClient client;
};

TEST_F(HttpClientTest, each_kind_of_answer_gives_its_result_and_every_request_is_a_head) {
  struct Case {
    std::string path;
    HttpResult expected;
    long status;
  };
  const std::vector<Case> cases = {
      {"/204", HttpResult::Success, 204},
      {"/200", HttpResult::Success, 200},
      {"/redirect", HttpResult::Success, 204},  // followed to /204
      {"/404", HttpResult::ProtocolError, 404},
      {"/500", HttpResult::ProtocolError, 500},
      {"/redirect-loop", HttpResult::ProtocolError, 302},
      {"/reset", HttpResult::ConnectionError, 0},
      {"/garbage", HttpResult::DataProcessingError, 0},
  };
  for (const Case& c : cases) {
    HttpRequest request = client.Head(server.Url(c.path), 5);
    EXPECT_EQ(Finish(request), c.expected) << c.path << ": " << HttpResultName(request.result());
    EXPECT_EQ(request.statusCode(), c.status) << c.path;
  }
  const auto requests = server.requests();
  ASSERT_FALSE(requests.empty());
  for (const auto& request : requests) EXPECT_EQ(request.method, "HEAD") << request.path;
  // The redirects are capped: the loop was asked once plus at most kMaxRedirects times more.
  const auto loops = std::count_if(requests.begin(), requests.end(),
                                   [](const auto& request) { return request.path == "/redirect-loop"; });
  EXPECT_EQ(loops, HttpClient::kMaxRedirects + 1);
  EXPECT_EQ(client.activeRequestCount(), 0u);
}

TEST_F(HttpClientTest, a_reply_slower_than_the_time_out_and_a_closed_port_are_connection_errors) {
  HttpRequest slow = client.Head(server.Url("/slow"), 1);
  HttpRequest closed = client.Head("http://127.0.0.1:" + std::to_string(testing_support::ClosedLocalPort()) + "/", 1);
  EXPECT_EQ(Finish(closed), HttpResult::ConnectionError);
  EXPECT_EQ(Finish(slow), HttpResult::ConnectionError);
  EXPECT_EQ(slow.statusCode(), 0);
}

TEST_F(HttpClientTest, requests_run_side_by_side_and_each_poll_returns_at_once) {
  HttpRequest slow = client.Head(server.Url("/slow"), 2);
  HttpRequest quick = client.Head(server.Url("/204"), 2);
  EXPECT_EQ(Finish(quick), HttpResult::Success);
  EXPECT_FALSE(slow.IsDone()) << "the slow reply is still on its way while the quick one is done";
}

TEST_F(HttpClientTest, urls_other_than_absolute_http_and_https_are_refused_with_a_warning) {
  for (const char* url : {"ftp://127.0.0.1/file", "file:///etc/passwd", "/204", "127.0.0.1/204", "", "http://",
                          "gopher://user:secret@127.0.0.1/"}) {
    HttpRequest request = client.Head(url, 1);
    EXPECT_TRUE(request.refused()) << url;
    EXPECT_TRUE(request.IsDone()) << url;
    EXPECT_EQ(request.result(), HttpResult::ConnectionError) << url;
  }
  EXPECT_EQ(client.activeRequestCount(), 0u);
  EXPECT_TRUE(server.requests().empty());
  EXPECT_TRUE(engine::LogCapture::Contains(
      engine::LogLevel::Warning, "HTTP request refused: 'ftp://127.0.0.1/file' is not an absolute http or https URL"));
  // A password in a refused URL stays out of the log.
  EXPECT_TRUE(engine::LogCapture::Contains(
      engine::LogLevel::Warning,
      "HTTP request refused: 'gopher://***@127.0.0.1/' is not an absolute http or https URL"));
}

TEST_F(HttpClientTest, an_https_url_opens_with_a_tls_handshake_never_with_plain_http) {
  HttpRequest request = client.Head("https://127.0.0.1:" + std::to_string(server.port()) + "/204", 1);
  EXPECT_FALSE(request.refused());
  EXPECT_EQ(Finish(request), HttpResult::ConnectionError);
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (server.requests().empty() && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_NE(server.requests()[0].method, "HEAD") << "the server heard a handshake, not a request";
}

TEST_F(HttpClientTest, releasing_a_running_request_cancels_it) {
  HttpRequest request = client.Head(server.Url("/slow"), 5);
  client.Poll();
  EXPECT_EQ(client.activeRequestCount(), 1u);
  request.Release();
  client.Poll();
  EXPECT_EQ(client.activeRequestCount(), 0u);
  EXPECT_TRUE(request.IsEmpty());
}

TEST(HttpClientLifetime, a_request_outliving_its_client_reads_as_a_connection_error) {
  LocalHttpServer server;
  HttpRequest request;
  {
    HttpClient client;
    request = client.Head(server.Url("/slow"), 5);
    client.Poll();
  }
  EXPECT_TRUE(request.IsDone());
  EXPECT_EQ(request.result(), HttpResult::ConnectionError);
}

}  // namespace
