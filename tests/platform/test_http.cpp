// The update fetch against a tiny server on 127.0.0.1 run by the test.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "platform/http.h"

namespace {

// Serves one request per connection, chosen by path; "/stall" reads the
// request and never answers.
class TinyServer {
 public:
  TinyServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // sin_port is left zero, so bind takes any free loopback port; getsockname then reads back the
    // port the kernel chose, and Url puts that port in every address.
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    listen(listener_, 8);
    // The thread starts only after listen, so a connection made as soon as the constructor returns
    // waits in the queue instead of being refused.
    thread_ = std::thread([this] { Run(); });
  }
  ~TinyServer() {
    // Run checks stop_ at least every 50 ms, both while waiting for a connection and while holding
    // a stalled one, so join returns soon; the listener is closed only after the thread that polls
    // it has ended.
    stop_ = true;
    thread_.join();
    close(listener_);
  }
  std::string Url(const char* path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Run writes lastRequest_ on its own thread, so this read takes the same lock; it returns the
  // request of the most recently accepted connection.
  std::string LastRequest() {
    std::lock_guard guard(lock_);
    return lastRequest_;
  }

 private:
  // This is true only when poll reports the descriptor readable within ms milliseconds; a timeout
  // and a poll error both give false.
  bool WaitReadable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, ms) > 0;
  }
  void Run() {
    while (!stop_) {
      if (!WaitReadable(listener_, 50)) continue;
      int client = accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      std::string request;
      char buffer[4096];
      // It reads until the blank line that ends the headers, and gives up after 2 s of silence or
      // when the client closes; any request body is left unread.
      while (request.find("\r\n\r\n") == std::string::npos && WaitReadable(client, 2000)) {
        ssize_t n = recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, size_t(n));
      }
      {
        std::lock_guard guard(lock_);
        lastRequest_ = request;
      }
      // The path is taken as the text between offset 4 and the next space: for "GET /crlf
      // HTTP/1.1" the search starts at 4, finds the space at 9, and takes the 5 characters
      // "/crlf".
      std::string path = request.substr(4, request.find(' ', 4) - 4);
      if (path == "/stall") {
        // The connection is held open without an answer until the client closes it (a peeked recv
        // returns 0) or the server stops, so the client meets a silent server rather than a
        // refusal.
        while (!stop_ && !(WaitReadable(client, 50) && recv(client, buffer, 1, MSG_PEEK) == 0)) {
        }
      } else {
        // Any path not named below, such as "/empty", gets 200 with an empty body; Content-Length
        // always matches the body.
        std::string status = "200 OK", body;
        if (path == "/version2.txt") body = "1141";
        if (path == "/crlf") body = "1200\r\n";
        if (path == "/missing") status = "404 Not Found", body = "<html>Not Found</html>";
        if (path == "/long") body = std::string(2500, 'x');
        std::string answer = "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
                             "\r\nConnection: close\r\n\r\n" + body;
        // MSG_NOSIGNAL stops a client that has already hung up from raising SIGPIPE, which would
        // end the whole test program.
        send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
      }
      close(client);
    }
  }

  int listener_;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex lock_;
  std::string lastRequest_;
};

struct HttpTest : ::testing::Test {
  void SetUp() override {
    // A proxy set for the machine must not take requests to the test server.
    setenv("no_proxy", "127.0.0.1", 1);
    // The tests below expect this agent name to appear in the User-Agent header of each request.
    session = HttpOpen("WININET Sample Program");
    ASSERT_NE(session, 0);
  }
  void TearDown() override { HttpClose(session); }

  // The whole body as chunks of `chunk` bytes; "<none>" when the open failed.
  std::string Fetch(const std::string& url, int chunk, int* chunks = nullptr) {
    HttpHandle request = HttpOpenUrl(session, url.c_str());
    if (!request) return "<none>";
    std::string body;
    char buffer[1001];
    int n = 0, count = 0;
    // The loop stops when HttpRead fails or returns zero bytes; chunk must not exceed the
    // 1001-byte buffer.
    while (HttpRead(request, buffer, chunk, &n) == 1 && n > 0) {
      body.append(buffer, size_t(n));
      ++count;
    }
    // Closing the request must report 1 even after the body has been read to its end.
    EXPECT_EQ(HttpClose(request), 1);
    if (chunks) *chunks = count;
    return body;
  }

  // The server is built before SetUp and destroyed after TearDown, so it listens for the whole
  // test.
  TinyServer server;
  HttpHandle session = 0;
};

TEST_F(HttpTest, ReadsBodiesOfEveryKind) {
  struct Case {
    const char* path;
    std::string body;
  };
  for (const Case& c : {Case{"/version2.txt", "1141"}, Case{"/crlf", "1200\r\n"},
                        Case{"/missing", "<html>Not Found</html>"}, Case{"/empty", ""},
                        Case{"/long", std::string(2500, 'x')}}) {
    EXPECT_EQ(Fetch(server.Url(c.path), 1000), c.body) << c.path;
  }
  int chunks = 0;
  Fetch(server.Url("/long"), 1000, &chunks);
  // The 2500-byte body read 1000 at a time is expected to come as 1000, 1000 and 500.
  EXPECT_EQ(chunks, 3);
}

TEST_F(HttpTest, AsksForAFreshCopyWithTheAgentName) {
  Fetch(server.Url("/version2.txt"), 1000);
  std::string request = server.LastRequest();
  EXPECT_NE(request.find("GET /version2.txt HTTP/1.1\r\n"), std::string::npos) << request;
  EXPECT_NE(request.find("User-Agent: WININET Sample Program\r\n"), std::string::npos) << request;
  EXPECT_NE(request.find("Cache-Control: no-cache\r\n"), std::string::npos) << request;
  EXPECT_NE(request.find("Pragma: no-cache\r\n"), std::string::npos) << request;
}

TEST_F(HttpTest, FailuresGiveNoHandle) {
  // Nothing listens on the port of a closed socket.
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  close(s);
  std::string closed = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/version2.txt";

  // A refused connection, a non-HTTP scheme, malformed text and empty text must each give no
  // handle.
  for (const std::string& url : {closed, std::string("file:///etc/hostname"), std::string("not a url"),
                                 std::string("")}) {
    EXPECT_EQ(HttpOpenUrl(session, url.c_str()), 0) << url;
  }
  EXPECT_EQ(HttpOpenUrl(session, nullptr), 0);
  // 12345 was never returned by HttpOpen, so the open, the read and the close each refuse it;
  // HttpRead also resets n from 7 to 0.
  EXPECT_EQ(HttpOpenUrl(12345, server.Url("/version2.txt").c_str()), 0);
  int n = 7;
  char buffer[4];
  EXPECT_EQ(HttpRead(12345, buffer, 4, &n), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(HttpClose(12345), 0);
}

TEST_F(HttpTest, StalledServerCostsAtMostTheTimeOut) {
  auto start = std::chrono::steady_clock::now();
  // The /stall path never answers, so the open returns only when its time-out ends; the bounds
  // require that to take between 4.5 and 6 seconds.
  EXPECT_EQ(HttpOpenUrl(session, server.Url("/stall").c_str()), 0);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 6.0);
  EXPECT_GE(seconds, 4.5);
}

TEST(UpdateUrl, SetterOverridesTheBuildSetting) {
  // The built URL is copied first and restored at the end, so later tests see the build setting; a
  // null URL reads back as an empty string.
  std::string built = SysGetUpdateUrl();
  SysSetUpdateUrl("http://127.0.0.1:1/version2.txt");
  EXPECT_STREQ(SysGetUpdateUrl(), "http://127.0.0.1:1/version2.txt");
  SysSetUpdateUrl(nullptr);
  EXPECT_STREQ(SysGetUpdateUrl(), "");
  SysSetUpdateUrl(built.c_str());
}

}  // namespace
