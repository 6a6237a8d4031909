// An https server on 127.0.0.1 with a certificate nobody vouches for: the client must refuse it.
// The server is the openssl command's own test server; without that command the test is skipped.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/http/HttpClient.h"
#include "tests/support/Harness.h"
#include "tests/support/LocalHttpServer.h"

extern char** environ;

namespace {

using engine::http::HttpClient;
using engine::http::HttpRequest;
using engine::http::HttpResult;

bool Accepts(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return connected;
}

class SelfSignedTlsServer {
 public:
  explicit SelfSignedTlsServer(const std::filesystem::path& folder) : port_(testing_support::ClosedLocalPort()) {
    const std::string key = (folder / "key.pem").string();
    const std::string certificate = (folder / "certificate.pem").string();
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost -keyout '" + key +
                             "' -out '" + certificate + "' >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) return;
    const std::string accept = std::to_string(port_);
    const char* argv[] = {"openssl", "s_server",          "-quiet", "-www",      "-accept", accept.c_str(),
                          "-cert",   certificate.c_str(), "-key",   key.c_str(), nullptr};
    if (posix_spawnp(&pid_, "openssl", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = 0;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (pid_ != 0 && !Accepts(port_) && std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  ~SelfSignedTlsServer() {
    if (pid_ == 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  bool running() const { return pid_ != 0 && Accepts(port_); }
  int port() const { return port_; }

 private:
  int port_;
  pid_t pid_ = 0;
};

TEST(HttpsVerification, a_certificate_nobody_vouches_for_is_a_connection_error) {
  if (std::system("command -v openssl >/dev/null 2>&1") != 0) GTEST_SKIP() << "no openssl command here";
  setenv("no_proxy", "127.0.0.1,localhost", 1);
  testing_support::TempFolder folder;
  SelfSignedTlsServer server(folder.path());
  ASSERT_TRUE(server.running()) << "the TLS server did not come up";

  HttpClient client;
  HttpRequest request = client.Head("https://localhost:" + std::to_string(server.port()) + "/", 5);
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!request.IsDone() && std::chrono::steady_clock::now() < giveUp) {
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(request.result(), HttpResult::ConnectionError);
  EXPECT_NE(std::string(request.failureReason()).find("certificate"), std::string::npos) << request.failureReason();
}

}  // namespace
