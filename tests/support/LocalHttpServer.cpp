/*
 * Answers HTTP requests over plain sockets with replies chosen by path. One thread polls the
 * listener and starts a thread per connection, which reads the request head, records it, replies
 * and closes. The mutex guards the recorded requests and the list of threads, and it also pairs
 * with the condition variable that lets the destructor cut a slow reply short.
 */
#include "tests/support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>

namespace testing_support {
namespace {

// Port 0 lets the system choose a free port, which PortOf() then reads back. The socket is bound
// but not yet listening.
int BindLoopback(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) std::abort();
  const int yes = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) std::abort();
  return fd;
}

int PortOf(int fd) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  return ntohs(address.sin_port);
}

std::string ReadRequestHead(int connection) {
  std::string head;
  char buffer[1024];
  // The size is checked before each read, so a head can reach 16383 + 1024 bytes at most. A closed
  // or failed connection returns whatever has arrived, perhaps nothing.
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < 16384) {
    const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    head.append(buffer, static_cast<size_t>(got));
  }
  return head;
}

void SendAll(int connection, const std::string& text) {
  size_t sent = 0;
  while (sent < text.size()) {
    // send() may take only part of the text, hence the loop. MSG_NOSIGNAL turns a client that has
    // hung up into an error return instead of a SIGPIPE that would end the test process.
    const ssize_t wrote = send(connection, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (wrote <= 0) return;
    sent += static_cast<size_t>(wrote);
  }
}

// Each extra header must bring its own line ending, because the blank line that ends the head
// follows directly.
std::string Reply(const std::string& status, const std::string& extraHeaders = "") {
  return "HTTP/1.1 " + status + "\r\nContent-Length: 0\r\nConnection: close\r\n" + extraHeaders + "\r\n";
}

}  // namespace

LocalHttpServer::LocalHttpServer() {
  listener_ = BindLoopback(0);
  port_ = PortOf(listener_);
  listen(listener_, 16);
  acceptThread_ = std::thread([this] { AcceptLoop(); });
}

LocalHttpServer::~LocalHttpServer() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex so that a slow reply cannot test the flag, miss the notification and
    // then sleep its full time.
    stopping_ = true;
  }
  stopped_.notify_all();
  // Once the accept thread has ended, connections_ can no longer grow, so it is walked without the
  // mutex, which the connection threads may still need to finish.
  acceptThread_.join();
  for (auto& connection : connections_) connection.join();
  close(listener_);
}

std::string LocalHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<RecordedRequest> LocalHttpServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::vector<std::string> LocalHttpServer::paths() const {
  std::vector<std::string> result;
  // requests() takes the mutex itself and returns a copy; locking here as well would deadlock.
  for (const auto& request : requests()) result.push_back(request.path);
  return result;
}

void LocalHttpServer::AcceptLoop() {
  while (!stopping_) {
    pollfd waiting{listener_, POLLIN, 0};
    // The 20 ms timeout brings the loop back to check stopping_ even when nobody connects.
    if (poll(&waiting, 1, 20) <= 0) continue;
    const int connection = accept(listener_, nullptr, nullptr);
    if (connection < 0) continue;
    std::lock_guard lock(mutex_);
    connections_.emplace_back([this, connection] { Answer(connection); });
  }
}

void LocalHttpServer::Answer(int connection) {
  std::istringstream requestLine(ReadRequestHead(connection));
  RecordedRequest request;
  requestLine >> request.method >> request.path;
  {
    std::lock_guard lock(mutex_);
    // Recorded before any reply is sent, so a client that has its answer will find its request in
    // the list.
    requests_.push_back(request);
  }
  const std::string& path = request.path;
  if (path == "/204" || path == "/200" || path == "/404" || path == "/500") {
    const std::string code = path.substr(1);
    const std::string reason = code == "204"   ? "No Content"
                               : code == "200" ? "OK"
                               : code == "404" ? "Not Found"
                                               : "Server Error";
    SendAll(connection, Reply(code + " " + reason));
  } else if (path == "/redirect") {
    SendAll(connection, Reply("302 Found", "Location: /204\r\n"));
  } else if (path == "/redirect-loop") {
    SendAll(connection, Reply("302 Found", "Location: /redirect-loop\r\n"));
  } else if (path == "/slow") {
    std::unique_lock lock(mutex_);
    const auto wait = std::chrono::duration<float>(slowReplySeconds);
    // Waiting releases the mutex, so other connections carry on. When the server stops first, the
    // connection closes without an answer.
    if (!stopped_.wait_for(lock, wait, [this] { return stopping_.load(); })) {
      lock.unlock();
      SendAll(connection, Reply("204 No Content"));
    }
  } else if (path == "/reset") {
    const linger abort{1, 0};  // closing with no linger sends a reset
    setsockopt(connection, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
  } else if (path == "/garbage") {
    SendAll(connection, "this is not an answer\r\n\r\n");
  } else {
    SendAll(connection, Reply("404 Not Found"));
  }
  close(connection);
}

int ClosedLocalPort() {
  const int fd = BindLoopback(0);
  const int port = PortOf(fd);
  close(fd);
  return port;
}

}  // namespace testing_support
