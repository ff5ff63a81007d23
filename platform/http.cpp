// HTTP with libcurl: HttpOpenUrl performs the whole GET at once (the bodies
// the game reads are a few bytes) and HttpRead hands the body out in chunks.
#include "platform/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// A server that cannot be reached, or one that stalls, costs at most this.
constexpr long kConnectTimeoutMs = 3000;
constexpr long kTotalTimeoutMs = 5000;
// A larger body is not a version file; the transfer is abandoned.
constexpr size_t kMaxBodyBytes = size_t{1} << 20;

struct CurlGlobal {
  CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
  ~CurlGlobal() { curl_global_cleanup(); }
};

void InitCurl() {
  static CurlGlobal global;
}

struct EasyDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListDeleter {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

struct Session {
  std::string agent;
};
struct Request {
  std::vector<char> body;
  size_t read = 0;
};
struct Handle {
  std::unique_ptr<Session> session;
  std::unique_ptr<Request> request;
};

std::mutex gLock;
std::map<HttpHandle, Handle> gHandles;
HttpHandle gNextHandle = 1;

size_t AppendBody(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<std::vector<char>*>(user);
  size_t n = size * count;
  if (body->size() + n > kMaxBodyBytes) return 0;  // curl then fails the transfer
  body->insert(body->end(), data, data + n);
  return n;
}

// The whole GET; false when no complete answer came in time.
bool Fetch(const std::string& agent, const char* url, std::vector<char>* body) {
  InitCurl();
  std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
  if (!curl) return false;
  // Always from the server, never from a cache on the way.
  curl_slist* headers = curl_slist_append(nullptr, "Cache-Control: no-cache");
  headers = curl_slist_append(headers, "Pragma: no-cache");
  std::unique_ptr<curl_slist, ListDeleter> headerList(headers);
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url);
  // Only web addresses: the address comes from the command line, and must
  // not be able to read local files or reach other protocols.
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(c, CURLOPT_USERAGENT, agent.c_str());
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headerList.get());
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, kTotalTimeoutMs);
  // Time-outs without signals: the game thread is not the only thread.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, AppendBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, body);
  // The proxy comes from the environment (http_proxy, https_proxy,
  // no_proxy), which curl reads by itself.
  return curl_easy_perform(c) == CURLE_OK;
}

HttpHandle AddHandle(Handle handle) {
  std::lock_guard guard(gLock);
  HttpHandle id = gNextHandle++;
  gHandles.emplace(id, std::move(handle));
  return id;
}

}  // namespace

HttpHandle HttpOpen(const char* agent) {
  Handle h;
  h.session = std::make_unique<Session>();
  h.session->agent = agent ? agent : "";
  return AddHandle(std::move(h));
}

HttpHandle HttpOpenUrl(HttpHandle session, const char* url) {
  if (!url || !*url) return 0;
  std::string agent;
  {
    std::lock_guard guard(gLock);
    auto it = gHandles.find(session);
    if (it == gHandles.end() || !it->second.session) return 0;
    agent = it->second.session->agent;
  }
  // An answer with an error status still has a body; the caller reads it as
  // it reads any other.
  auto request = std::make_unique<Request>();
  if (!Fetch(agent, url, &request->body)) return 0;
  Handle h;
  h.request = std::move(request);
  return AddHandle(std::move(h));
}

int HttpRead(HttpHandle request, void* buffer, int size, int* bytesRead) {
  if (bytesRead) *bytesRead = 0;
  if (!buffer || size < 0 || !bytesRead) return 0;
  std::lock_guard guard(gLock);
  auto it = gHandles.find(request);
  if (it == gHandles.end() || !it->second.request) return 0;
  Request& r = *it->second.request;
  size_t n = std::min(size_t(size), r.body.size() - r.read);
  if (n > 0) std::memcpy(buffer, r.body.data() + r.read, n);
  r.read += n;
  *bytesRead = int(n);
  return 1;
}

int HttpClose(HttpHandle handle) {
  std::lock_guard guard(gLock);
  return gHandles.erase(handle) ? 1 : 0;
}

namespace {
std::string gUpdateUrl = LANTERNS_UPDATE_URL;
}

const char* SysGetUpdateUrl() { return gUpdateUrl.c_str(); }
void SysSetUpdateUrl(const char* url) { gUpdateUrl = url ? url : ""; }
