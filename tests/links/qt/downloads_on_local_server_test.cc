// Downloads over the real Qt Network client from a server started by the
// test on 127.0.0.1, over HTTP and over HTTPS with a certificate made for the
// test and trusted by it alone.  After every reply the live file is either
// the old one or the complete new one.
#include <gtest/gtest.h>
#include <utime.h>

#include <QUrlQuery>
#include <atomic>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "core/settings.h"
#include "links/download_checks.h"
#include "links/download_requests.h"
#include "links/download_transfer.h"
#include "links/download_worker.h"
#include "platform/file_system.h"
#include "platform/qt/qt_http_client.h"
#include "support/qt/local_cluster_node.h"
#include "support/qt/local_download_server.h"
#include "support/test_paths.h"

namespace brilox {
namespace {

using testing::LocalDownloadServer;
using testing::ScratchFolder;

// Every test starts with the live file holding this one line, and any reply that must not replace
// the file leaves exactly this text behind.
const std::string kOldList = "OLD1AA,2020-01-01,00:00:00\n";
// The served users.csv holds this two-line list, so a live file equal to it shows that the whole
// new file arrived and nothing less.
const std::string kNewList = "K1ABC,2024-01-01,12:00:00\nW1AW,2024-02-02,13:00:00\n";

// A failed read yields `missing` instead of an error. The default "(missing)" matches neither
// list, so a live file that vanished fails the comparisons; callers that want an absent file to
// read as empty pass "".
std::string Slurp(const std::string& path, const std::string& missing = "(missing)") {
  Result<std::string> text = PosixFileSystem().ReadFile(path);
  return text.ok() ? *text : missing;
}

// Access and modification times are set to the same second, so the live file's age compared with
// the served file's decides what the download does.
void SetFileTime(const std::string& path, std::int64_t seconds) {
  utimbuf times{static_cast<time_t>(seconds), static_cast<time_t>(seconds)};
  ASSERT_EQ(::utime(path.c_str(), &times), 0);
}

// Each test gets fresh scratch folders: `served` is the server's root and `data` holds the live
// file under the LoTW users file name.
class DownloadsOnLocalServer : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::TestApplication();
    FileSystem& fs = PosixFileSystem();
    ASSERT_TRUE(fs.WriteFile(served.File("users.csv"), kNewList).ok());
    ASSERT_TRUE(
        fs.WriteFile(served.File("upper.html"), "<HTML><BODY>Service unavailable</BODY></HTML>").ok());
    // The page opens with CRLF and spaces before a lower-case doctype, so an HTML check must skip
    // leading blanks and ignore case to give kHtmlPage here.
    ASSERT_TRUE(
        fs.WriteFile(served.File("lower.html"), "\r\n  <!DOCTYPE html>\n<html><body>sorry</body></html>")
            .ok());
    ASSERT_TRUE(fs.WriteFile(live, kOldList).ok());
  }
  std::string LiveFile() { return Slurp(live); }
  // The LoTW users checks are used with only the timeout replaced: 20 s by default, while
  // HttpReplies passes 1.5 s so the silent and cut-off replies end quickly.
  DownloadOutcome Fetch(HttpClient& http, const std::string& url, int timeout_ms = 20000) {
    DownloadChecks checks = DownloadChecksFor(DownloadKind::kLotwUsers);
    checks.timeout_ms = timeout_ms;
    return DownloadFile(http, PosixFileSystem(), {DownloadKind::kLotwUsers, url, live}, checks, "", {});
  }

  ScratchFolder served;
  ScratchFolder data;
  // `live` is built from `data`, which works only because `data` is declared before it and members
  // are initialised in declaration order.
  std::string live = data.File(kLotwUsersFileName);
};

struct ReplyCase {
  const char* name;
  const char* path;
  bool old_local_time;  // the live file's time lies before the served file's
  DownloadResult result;
  // True when the live file must end as kNewList, false when it must still be kOldList.
  bool replaced;
};

enum class Scheme { kHttp, kHttps };

// Every reply over HTTP and over HTTPS, with one certificate for the suite.
class HttpReplies : public DownloadsOnLocalServer,
                    public ::testing::WithParamInterface<std::tuple<ReplyCase, Scheme>> {
 protected:
  // The suite makes one certificate for all 22 runs (11 replies, each over both schemes). If
  // making it fails, `authority` stays empty, so each HTTPS run stops at its first assertion while
  // the HTTP runs go ahead.
  static void SetUpTestSuite() {
    keys = new ScratchFolder;
    if (testing::MakeTestCertificate(keys->path())) authority = Slurp(keys->File("cert.pem"), "");
  }
  static void TearDownTestSuite() {
    delete keys;
    keys = nullptr;
  }
  // These are static because the suite hooks are static; `keys` lives on the heap from suite setup
  // to suite teardown.
  static inline ScratchFolder* keys = nullptr;
  static inline std::string authority;
};

TEST_P(HttpReplies, LeaveTheOldFileOrTheWholeNewOne) {
  const auto& [c, scheme] = GetParam();
  const bool tls = scheme == Scheme::kHttps;
  if (tls) {
    ASSERT_FALSE(authority.empty()) << "no test certificate";
  }
  LocalDownloadServer server(served.path(), tls ? keys->File("cert.pem") : "",
                             tls ? keys->File("key.pem") : "");
  ASSERT_TRUE(server.running());
  // 946684800 is the start of 2000 and 4102444800 the start of 2100, so the live file is older or
  // newer than the served one. With the newer local time "/lm" counts as up to date, while "/nolm"
  // sends no Last-Modified and transfers anyway.
  SetFileTime(live, c.old_local_time ? 946684800 : 4102444800);  // 2000 or 2100
  // Over HTTPS the client is given the test certificate's PEM as its authority; an empty string
  // leaves the HTTP client without one.
  QtHttpClient http(tls ? authority : std::string());
  const DownloadOutcome outcome = Fetch(http, server.Url(c.path, tls), 1500);
  EXPECT_EQ(outcome.result, c.result) << outcome.reason;
  EXPECT_EQ(LiveFile(), c.replaced ? kNewList : kOldList);
  // Whatever the result, no live + ".tmp" file may be left next to the live file.
  EXPECT_FALSE(PosixFileSystem().Exists(live + ".tmp"));
}

INSTANTIATE_TEST_SUITE_P(
    Replies, HttpReplies,
    ::testing::Combine(
        ::testing::Values(
            ReplyCase{"NewerWithLastModified", "/lm/users.csv", true, DownloadResult::kTransferred, true},
            ReplyCase{"NotModified", "/lm/users.csv", false, DownloadResult::kUpToDate, false},
            ReplyCase{"WithoutLastModified", "/nolm/users.csv", false, DownloadResult::kTransferred, true},
            ReplyCase{"NotFound", "/status/404", true, DownloadResult::kBadStatus, false},
            ReplyCase{"ServerError", "/status/500", true, DownloadResult::kBadStatus, false},
            ReplyCase{"HtmlPageInCapitals", "/page/upper.html", true, DownloadResult::kHtmlPage, false},
            ReplyCase{"HtmlPageInSmallLetters", "/page/lower.html", true, DownloadResult::kHtmlPage, false},
            ReplyCase{"CutOffMidTransfer", "/cut/users.csv", true, DownloadResult::kRefused, false},
            ReplyCase{"SilentPastTheTimeOut", "/slow", true, DownloadResult::kRefused, false},
            ReplyCase{"Redirected", "/redirect/users.csv", true, DownloadResult::kTransferred, true},
            ReplyCase{"TwoHundredMegabytesOfJunk", "/junk/200", true, DownloadResult::kRefused, false}),
        ::testing::Values(Scheme::kHttp, Scheme::kHttps)),
    [](const ::testing::TestParamInfo<std::tuple<ReplyCase, Scheme>>& info) {
      // For example, "NotFound" over HTTPS becomes "NotFoundOverHttps", which keeps each of the 22
      // test names unique.
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) == Scheme::kHttps ? "OverHttps" : "OverHttp");
    });

TEST_F(DownloadsOnLocalServer, NoServerListeningIsAnAddressThatDoesNotOpen) {
  QtHttpClient http;
  // Port 1 on the loopback address has no listener, so the connection fails before any reply and
  // the old file stays.
  const DownloadOutcome outcome = Fetch(http, "http://127.0.0.1:1/lm/users.csv");
  EXPECT_EQ(outcome.result, DownloadResult::kOpenFailed);
  EXPECT_EQ(LiveFile(), kOldList);
}

// Each test here makes its own certificate. The live file is dated 2000, so "/lm" always counts as
// newer and transfers.
class TlsDownloads : public DownloadsOnLocalServer {
 protected:
  void SetUp() override {
    DownloadsOnLocalServer::SetUp();
    ASSERT_TRUE(testing::MakeTestCertificate(keys.path()));
    authority = Slurp(keys.File("cert.pem"), "");
    SetFileTime(live, 946684800);
  }
  ScratchFolder keys;
  std::string authority;
};

TEST_F(TlsDownloads, ATrustedCertificateDelivers) {
  LocalDownloadServer server(served.path(), keys.File("cert.pem"), keys.File("key.pem"));
  ASSERT_TRUE(server.running());
  QtHttpClient http(authority);
  const DownloadOutcome outcome = Fetch(http, server.Url("/lm/users.csv", true));
  EXPECT_EQ(outcome.result, DownloadResult::kTransferred) << outcome.reason;
  EXPECT_EQ(LiveFile(), kNewList);
}

TEST_F(TlsDownloads, AnUntrustedCertificateIsAnErrorWithItsReason) {
  LocalDownloadServer server(served.path(), keys.File("cert.pem"), keys.File("key.pem"));
  ASSERT_TRUE(server.running());
  QtHttpClient http;  // the system's authorities only
  const DownloadOutcome outcome = Fetch(http, server.Url("/lm/users.csv", true));
  EXPECT_EQ(outcome.result, DownloadResult::kOpenFailed);
  EXPECT_NE(outcome.reason.find("certificate"), std::string::npos) << outcome.reason;
  EXPECT_EQ(LiveFile(), kOldList);
}

// A redirect may lead from HTTP up to HTTPS, never from HTTPS down to HTTP,
// where the file (or the LoTW password in its address) would travel open.
TEST_F(TlsDownloads, RedirectsGoUpToHttpsButNeverDownToHttp) {
  LocalDownloadServer plain(served.path());
  LocalDownloadServer secure(served.path(), keys.File("cert.pem"), keys.File("key.pem"));
  ASSERT_TRUE(plain.running());
  ASSERT_TRUE(secure.running());
  QtHttpClient http(authority);
  struct Case {
    const char* name;
    std::string from;
    DownloadResult result;
    // This holds a reference to kNewList or kOldList; both are namespace constants that outlive
    // the loop.
    const std::string& left;
  };
  // The target URL travels in the "to" query item: the first case hops from the plain server to
  // the secure one, and the second goes the other way.
  const Case cases[] = {
      {"http to https", plain.Url("/moved?to=" + secure.Url("/lm/users.csv", true)),
       DownloadResult::kTransferred, kNewList},
      {"https to http", secure.Url("/moved?to=" + plain.Url("/lm/users.csv"), true),
       DownloadResult::kOpenFailed, kOldList},
  };
  for (const Case& c : cases) {
    // The live file and its time are reset before each case, because the first case replaces the
    // file with kNewList.
    ASSERT_TRUE(PosixFileSystem().WriteFile(live, kOldList).ok());
    SetFileTime(live, 946684800);
    const DownloadOutcome outcome = Fetch(http, c.from);
    EXPECT_EQ(outcome.result, c.result) << c.name << ": " << outcome.reason;
    EXPECT_EQ(LiveFile(), c.left) << c.name;
    // Only the refused downgrade must name "redirect" in its reason; the upgrade has no failure
    // reason to check.
    if (c.result == DownloadResult::kOpenFailed) {
      EXPECT_NE(outcome.reason.find("redirect"), std::string::npos) << c.name << ": " << outcome.reason;
    }
  }
}

// The account reaches the server as typed, whatever its characters, through
// the worker thread as the program runs it.
TEST_F(DownloadsOnLocalServer, TheLotwAccountReachesTheServerIntact) {
  LocalDownloadServer server(served.path());
  ASSERT_TRUE(server.running());
  Settings settings;
  settings.InetLotwReportURL = server.Url("/report");
  // The login and the password hold &, =, #, + and a space, each of which would split or change a
  // query item unless it is encoded; the server's decoded values must equal these strings.
  settings.LOTWUsername = "DL1AB & co=#1+ x";
  settings.LOTWPwd = "p&ss=w#rd+ 2";
  const std::string report = data.File("lotwreport-20250102_140709.adi");

  QtHttpClient http;
  DownloadQueue queue;
  std::atomic<bool> done{false};
  DownloadOutcome outcome;
  // The completion callback runs on the worker thread. It writes `outcome` before the atomic store
  // to `done`, so once the wait sees `done` set, the test thread reads a complete outcome.
  TThreadDownload worker({queue,
                          http,
                          PosixFileSystem(),
                          [](const DownloadRecord& r) { return DownloadChecksFor(r.kind); },
                          {},
                          [&](const DownloadRecord&, const DownloadOutcome& o) {
                            outcome = o;
                            done = true;
                          }});
  worker.Start();
  ASSERT_TRUE(queue.Append({DownloadKind::kLotwReport, LotwReportAddress(settings), report}));
  ASSERT_TRUE(testing::WaitUntil([&] { return done.load(); }, 20000));
  EXPECT_EQ(outcome.result, DownloadResult::kTransferred) << outcome.reason;
  // "<EOH>" ends an ADIF header, so its presence shows that a report body, not an error page,
  // reached the file.
  EXPECT_NE(Slurp(report, "").find("<EOH>"), std::string::npos);

  const std::string query = Slurp(served.File("queries.log"), "");
  // The server logs the raw query with a trailing newline, which is trimmed away before the query
  // is split into items.
  const QUrlQuery items(QString::fromStdString(query).trimmed());
  EXPECT_EQ(items.queryItemValue("login", QUrl::FullyDecoded).toStdString(), settings.LOTWUsername);
  EXPECT_EQ(items.queryItemValue("password", QUrl::FullyDecoded).toStdString(), settings.LOTWPwd);
  EXPECT_EQ(items.queryItemValue("qso_qsldetail").toStdString(), "yes");
}

// A server that gives an ETag is asked with it next time, and its 304 means
// the file in place is the one it would send.
TEST_F(DownloadsOnLocalServer, TheNextRequestCarriesTheETagAndANotModifiedIsUpToDate) {
  LocalDownloadServer server(served.path());
  ASSERT_TRUE(server.running());
  QtHttpClient http;
  DownloadQueue queue;
  // The callback appends from the worker thread while the wait reads the size from the test
  // thread, so every access takes `lock`.
  std::vector<DownloadOutcome> outcomes;
  std::mutex lock;
  TThreadDownload worker({queue,
                          http,
                          PosixFileSystem(),
                          [](const DownloadRecord& r) { return DownloadChecksFor(r.kind); },
                          {},
                          [&](const DownloadRecord&, const DownloadOutcome& o) {
                            std::lock_guard guard(lock);
                            outcomes.push_back(o);
                          }});
  worker.Start();
  const DownloadRecord request{DownloadKind::kLotwUsers, server.Url("/etag/users.csv"), live};
  // The same request is queued twice. The second can carry the tag only if the worker finishes the
  // first before starting the second, so outcomes[0] is the transfer.
  ASSERT_TRUE(queue.Append(request));
  ASSERT_TRUE(queue.Append(request));
  ASSERT_TRUE(testing::WaitUntil(
      [&] {
        std::lock_guard guard(lock);
        return outcomes.size() == 2;
      },
      20000));
  // After Stop the callback runs no more, so `outcomes` is read here without the lock.
  worker.Stop();
  EXPECT_EQ(outcomes[0].result, DownloadResult::kTransferred) << outcomes[0].reason;
  EXPECT_EQ(outcomes[1].result, DownloadResult::kUpToDate) << outcomes[1].reason;
  EXPECT_EQ(LiveFile(), kNewList);

  // The first request knew no tag; the second sent the one the first reply gave.
  const std::string asked = Slurp(served.File("if-none-match.log"), "");
  ASSERT_FALSE(outcomes[0].etag.empty());
  // The log holds one line per request: an empty line for the first, then the tag for the second,
  // so a tag "abc" gives "\nabc\n".
  EXPECT_EQ(asked, "\n" + outcomes[0].etag + "\n");
}

}  // namespace
}  // namespace brilox
