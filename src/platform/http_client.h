// An HTTP and HTTPS client for the downloads of reference files: one GET at a
// time, the body handed over block by block as it arrives, the reply's
// status, Last-Modified and ETag reported after it.
//
// Threading: Get blocks until the reply has ended, so it is called from the
// download worker, never from the window thread.  One client serves one
// thread at a time.
//
// Failure: a reply that arrived (any status, 304 included) is `kNone`; an
// address that does not read, a name that does not resolve, a refused
// connection, a redirect from HTTPS down to HTTP or too many redirects is
// `kOpen`; a certificate that does not verify is `kTls` and the request is
// never repeated without verification; no data for longer than the time-out
// is `kTimeout`; a body that ends before its announced length or whose
// connection broke is `kCutOff`; a sink that returned false is
// `kStoppedBySink`.  `error` then says why, in words.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace brilox {

struct HttpRequest {
  std::string url;
  std::string agent = "brilox";
  // Seconds since 1970 (UTC); 0 sends no If-Modified-Since.
  std::int64_t if_modified_since = 0;
  // Sent as If-None-Match when not empty.
  std::string if_none_match;
  // Longest wait for the next bytes of the reply.
  int timeout_ms = 60000;
  // Set by another thread to end the transfer soon (the program is ending);
  // the reply then fails with kStoppedBySink.
  const std::atomic<bool>* cancel = nullptr;
};

enum class HttpFailure { kNone, kOpen, kTls, kTimeout, kCutOff, kStoppedBySink };

struct HttpReply {
  HttpFailure failure = HttpFailure::kNone;
  std::string error;
  int status = 0;
  // Seconds since 1970 (UTC); 0 when the reply had no Last-Modified.
  std::int64_t last_modified = 0;
  std::string etag;
  // The reply's Content-Length, -1 when it gave none.
  std::int64_t content_length = -1;
  // The address that answered, after redirects.
  std::string final_url;
};

// Receives the body in blocks of any size; returning false stops the
// transfer (the reply then fails with kStoppedBySink).
using HttpBodySink = std::function<bool(std::string_view block)>;

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  virtual HttpReply Get(const HttpRequest& request, const HttpBodySink& body) = 0;
};

// A client that answers from a script, for tests: each address gets its
// replies in the order given, the last one again and again, with a body sent
// in blocks of `block_size`; an address without a script fails with kOpen.
// A reply's failure is reported after its body.  Records every request.  Any
// thread, one at a time.
class FakeHttpClient final : public HttpClient {
 public:
  struct Script {
    HttpReply reply;
    std::string body;
  };
  void Answer(const std::string& url, HttpReply reply, std::string body = {}) {
    m_scripts.push_back({url, {std::move(reply), std::move(body)}});
  }
  const std::vector<HttpRequest>& requests() const { return m_requests; }
  std::size_t block_size = 1024;

  HttpReply Get(const HttpRequest& request, const HttpBodySink& body) override;

 private:
  std::vector<std::pair<std::string, Script>> m_scripts;
  std::vector<HttpRequest> m_requests;
};

}  // namespace brilox
