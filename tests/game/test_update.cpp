// The update check against a loopback web server.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <time.h>
#include <string>
#include <thread>

#include "core/game.h"

namespace {

// Serves one answer per connection on 127.0.0.1 until destroyed. A stalled
// server accepts and then says nothing.
class LoopbackServer {
 public:
  // Port 0 in the zeroed address lets the system pick a free port, read back with getsockname; the
  // thread starts last so Url sees the final port.
  LoopbackServer(std::string body, bool stall) : body_(std::move(body)), stall_(stall) {
    listen_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    listen(listen_, 4);
    thread_ = std::thread([this] { Serve(); });
  }
  // done_ is set before the shutdown so that a blocked accept fails and Serve returns, and a
  // stalled connection's 20 ms poll sees it; join then waits for the thread.
  ~LoopbackServer() {
    done_ = true;
    shutdown(listen_, SHUT_RDWR);
    close(listen_);
    thread_.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/version2.txt"; }

 private:
  // One read takes up to 2048 bytes of the request, which is never inspected; a stalled answer
  // holds the connection open without a reply until the server is destroyed.
  void Serve() {
    while (!done_) {
      int client = accept(listen_, nullptr, nullptr);
      if (client < 0) return;
      char request[2048];
      (void)!read(client, request, sizeof request);
      if (stall_) {
        while (!done_) usleep(20000);
      } else {
        // HTTP/1.0 with Content-Length and Connection: close lets the client stop at the body's
        // end or at the close.
        std::string answer = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                             std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_;
        (void)!write(client, answer.data(), answer.size());
      }
      close(client);
    }
  }

  std::string body_;
  bool stall_;
  int listen_ = -1;
  int port_ = 0;
  // Atomic because the test thread writes it while the server thread reads it.
  std::atomic<bool> done_{false};
  std::thread thread_;
};

const char kNotice[] = "新しい修正パッチが出ています";

TEST(UpdateCheck, NoticeOnlyForANewerVersion) {
  struct Case {
    const char* name;
    std::string body;
    bool notice;
  };
  const Case cases[] = {
      {"same version", "1140", false},
      {"newer version", "1141", true},
      {"CR LF line end", "1200\r\n", true},
      {"empty body", "", false},
      {"leading space and text", "  1300 release\n", true},
      {"older", "1139", false},
      {"huge number saturates", "99999999999999999999", true},
      {"last chunk judged", std::string(1000, 'x') + "1500", true},
  };
  // With the build at 1140, "1141" is the smallest newer value and "1139" the nearest older one; a
  // number too large to hold still counts as newer.
  gBuildVersion = 1140;
  for (const Case& c : cases) {
    LoopbackServer server(c.body, false);
    SysSetUpdateUrl(server.Url().c_str());
    GfxDebugClear();
    CheckForUpdate();
    EXPECT_EQ(std::string(GfxDebugText()), c.notice ? kNotice : "") << c.name;
  }
}

TEST(UpdateCheck, AStalledServerEndsTheCheckInBoundedTime) {
  // The server accepts and never answers, so only a limit inside the check ends it within ten
  // seconds without a notice.
  LoopbackServer server("", true);
  SysSetUpdateUrl(server.Url().c_str());
  GfxDebugClear();
  timespec start{}, end{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  CheckForUpdate();
  clock_gettime(CLOCK_MONOTONIC, &end);
  double seconds = double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) / 1e9;
  EXPECT_LT(seconds, 10.0);
  EXPECT_STREQ(GfxDebugText(), "");
}

TEST(UpdateCheck, NothingWhenNoServerOrNoAddress) {
  SysSetUpdateUrl("");
  GfxDebugClear();
  CheckForUpdate();
  // No server from this suite listens on port 1, so the connection cannot get an answer.
  SysSetUpdateUrl("http://127.0.0.1:1/version2.txt");
  CheckForUpdate();
  EXPECT_STREQ(GfxDebugText(), "");
}

}  // namespace
