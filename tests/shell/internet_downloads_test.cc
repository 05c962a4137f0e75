// The Tools menu's downloads as the window thread sees them: the requests
// they queue, the message of every result, the reload after an update, and
// the LoTW report's follow-up (the since-date moved to today, the import, the
// file kept or deleted), with the password in no file, message or status text.
#include "shell/internet_downloads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "awards/iota_file.h"
#include "core/language_text_ids.h"
#include "links/download_checks.h"
#include "links/download_requests.h"
#include "platform/file_settings_store.h"
#include "platform/http_client.h"
#include "platform/memory_file_system.h"
#include "shell/settings/save_settings.h"
#include "shell/settings/settings_encoding.h"
#include "support/test_paths.h"

namespace brilox {
namespace {

constexpr char kData[] = "/data";
const std::string kPassword = "p&ss=w#rd+ 2";

struct Rig {
  Rig() {
    (void)store.Create();
    settings.InetLotwReportURL = "https://lotw.example/lotwuser/lotwreport.adi";
    downloads = std::make_unique<InternetDownloads>(
        InternetDownloadServices{settings,
                                 store,
                                 fs,
                                 kData,
                                 messages,
                                 texts,
                                 clock,
                                 queue,
                                 [this] {
                                   ++country_reloads;
                                   return Status::Ok();
                                 },
                                 [this] {
                                   ++iota_reloads;
                                   return Status::Ok();
                                 },
                                 [this] {
                                   ++lotw_reloads;
                                   return Status::Ok();
                                 },
                                 [this] { ++telnet_reloads; },
                                 {},
                                 [this](const std::string& path) {
                                   imported.push_back(path);
                                   return import_begins;
                                 },
                                 [this](const std::string& text) { status_texts.push_back(text); }});
  }
  // One update of `kind` as the worker runs it, answered with `body`, then
  // its follow-up.
  DownloadOutcome Update(DownloadKind kind, std::string body) {
    const DownloadRecord record = InternetUpdateRequest(kind, settings, kData);
    FakeHttpClient http;
    HttpReply reply;
    reply.status = 200;
    http.Answer(record.url, reply, std::move(body));
    const DownloadOutcome outcome = DownloadFile(http, fs, record, DownloadChecksFor(kind), "", {});
    downloads->DownloadFinished(record, outcome);
    return outcome;
  }
  const RecordingMessageBox::Shown& OnlyMessage() {
    EXPECT_EQ(messages.shown().size(), 1u);
    return messages.shown().back();
  }

  Settings settings;
  MemoryFileSystem fs;
  FileSettingsStore store{fs, "/config/brilox.ini", StoreAccess::kReadWrite};
  RecordingMessageBox messages;
  LanguageTextTable texts;
  FakeClock clock{EncodeDateTime(2025, 1, 2, 14, 7, 9)};
  DownloadQueue queue;
  std::unique_ptr<InternetDownloads> downloads;
  int country_reloads = 0;
  int iota_reloads = 0;
  int lotw_reloads = 0;
  int telnet_reloads = 0;
  bool import_begins = true;
  std::vector<std::string> imported;
  std::vector<std::string> status_texts;
};

struct MessageCase {
  const char* name;
  DownloadResult result;
  MessageKind kind;
  LanguageTextId text;
};

class ResultMessages : public ::testing::TestWithParam<MessageCase> {};

TEST_P(ResultMessages, ShowTheirText) {
  Rig rig;
  const MessageCase& c = GetParam();
  rig.downloads->DownloadFinished({DownloadKind::kCountry, "u", "/data/COUNTRY2.DAT"}, {c.result, "", "", 0});
  const auto& shown = rig.OnlyMessage();
  EXPECT_EQ(shown.kind, c.kind);
  EXPECT_EQ(shown.text.rfind(rig.texts.Get(c.text), 0), 0u) << shown.text;
  EXPECT_EQ(rig.country_reloads, c.result == DownloadResult::kTransferred ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    InternetDownloads, ResultMessages,
    ::testing::Values(
        MessageCase{"Transferred", DownloadResult::kTransferred, MessageKind::kInformation,
                    kTextFileDownloaded},
        MessageCase{"UpToDate", DownloadResult::kUpToDate, MessageKind::kInformation, kTextFileUpToDate},
        MessageCase{"OpenFailed", DownloadResult::kOpenFailed, MessageKind::kError, kTextDownloadFailed},
        MessageCase{"BadStatus", DownloadResult::kBadStatus, MessageKind::kError, kTextDownloadFailed},
        MessageCase{"HtmlPage", DownloadResult::kHtmlPage, MessageKind::kError, kTextServerErrorPage},
        MessageCase{"Refused", DownloadResult::kRefused, MessageKind::kError, kTextDownloadFailed}),
    [](const ::testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

TEST(InternetDownloads, UpToDateNamesTheLocalFile) {
  Rig rig;
  rig.downloads->DownloadFinished({DownloadKind::kLotwUsers, "u", "/data/lotw-user-activity.csv"},
                                  {DownloadResult::kUpToDate, "", "", 0});
  EXPECT_EQ(rig.OnlyMessage().text, rig.texts.Get(kTextFileUpToDate) + " (/data/lotw-user-activity.csv)");
  EXPECT_EQ(rig.lotw_reloads, 0);
}

TEST(InternetDownloads, UpdatesQueueTheirRequestAndTheSixthIsDropped) {
  Rig rig;
  for (int i = 0; i < 6; ++i) rig.downloads->InetUpdateClick(DownloadKind::kCountry);
  EXPECT_EQ(rig.queue.count(), 5u);
  EXPECT_EQ(rig.queue.WaitForFirst()->url, rig.settings.InetCountryURL);
  EXPECT_TRUE(rig.messages.shown().empty());
}

TEST(InternetDownloads, AReportWithoutAnAccountAsksForOne) {
  Rig rig;
  rig.settings.LOTWUsername = "DL1AB";
  rig.downloads->ImportLOTWARRLClick();
  EXPECT_EQ(rig.OnlyMessage().kind, MessageKind::kWarning);
  EXPECT_EQ(rig.OnlyMessage().text, rig.texts.Get(kTextLotwCredentialsMissing));
  EXPECT_EQ(rig.queue.count(), 0u);
}

// A download the checks refuse leaves every file as it was, reloads nothing
// and tells the operator why.
TEST(InternetDownloads, ARefusedDownloadKeepsTheOldFilesAndSaysWhy) {
  struct Case {
    const char* name;
    DownloadKind kind;
    std::string body;
    std::string reason;
  };
  const Case cases[] = {
      {"a country file that converts to nothing", DownloadKind::kCountry, "country,name\nno,entities,here\n",
       "the country file gives 0 entities, not the 300 or more of a whole file"},
      {"an IOTA list of the wrong shape", DownloadKind::kIota, "ref;name;prefix\nEU-005;Great Britain;G\n",
       "the IOTA list has no columns refno, name and dxcc_num"},
      {"a node list of too few nodes", DownloadKind::kTelnet,
       "call,host,port,software\nN1XX,dx.example.org,7300,DX Spider\nN2XX,dx.example.net,23,CC Cluster\n"
       "N3XX,192.0.2.7,7373,AR-Cluster\n",
       "the node list gives 3 nodes, not the 50 or more of a whole list"},
  };
  for (const Case& c : cases) {
    Rig rig;
    const std::map<std::string, std::string> before = {{"/data/COUNTRY2.DAT", "old country file"},
                                                       {"/data/IOTA.RAW", "old IOTA reference file"},
                                                       {"/data/IOTA.DAT", "old IOTA database"},
                                                       {"/data/TELNET.DAT", "old node directory"}};
    for (const auto& [path, bytes] : before) ASSERT_TRUE(rig.fs.WriteFile(path, bytes).ok());
    const auto files_before = rig.fs.files().size();

    EXPECT_EQ(rig.Update(c.kind, c.body).result, DownloadResult::kRefused) << c.name;
    ASSERT_EQ(rig.messages.shown().size(), 1u) << c.name;
    EXPECT_EQ(rig.messages.shown()[0].kind, MessageKind::kError) << c.name;
    EXPECT_EQ(rig.messages.shown()[0].text, rig.texts.Get(kTextDownloadFailed) + "\n" + c.reason) << c.name;
    for (const auto& [path, bytes] : before) EXPECT_EQ(rig.fs.files()[path], bytes) << c.name << ": " << path;
    EXPECT_EQ(rig.fs.files().size(), files_before) << c.name << ": a file was added";
    EXPECT_EQ(rig.country_reloads + rig.iota_reloads + rig.telnet_reloads, 0) << c.name;
  }
}

// A new file in place: the table read from it is reloaded and the operator
// told; an IOTA list is first merged into IOTA.DAT, its counts kept.
TEST(InternetDownloads, AnAcceptedUpdateReloadsItsTable) {
  const IotaLastNumbers published_last{192, 119, 21, 207, 250, 300, 101};  // EU AF AN AS NA OC SA
  struct Case {
    const char* name;
    DownloadKind kind;
    std::string fixture;
    std::vector<LanguageTextId> messages;
    int Rig::*reloads;
  };
  const Case cases[] = {
      {"country file",
       DownloadKind::kCountry,
       "downloads/cty.csv",
       {kTextFileDownloaded},
       &Rig::country_reloads},
      {"IOTA list",
       DownloadKind::kIota,
       "downloads/iota_groups.csv",
       {kTextDone, kTextFileDownloaded},
       &Rig::iota_reloads},
      {"LoTW user list", DownloadKind::kLotwUsers, "", {kTextFileDownloaded}, &Rig::lotw_reloads},
      {"node list",
       DownloadKind::kTelnet,
       "downloads/cluster_nodes.csv",
       {kTextFileDownloaded},
       &Rig::telnet_reloads},
  };
  for (const Case& c : cases) {
    Rig rig;
    IotaTable database;
    database.entry(IotaIndexOfReference("EU-005")).status = 'C';
    ASSERT_TRUE(rig.fs.WriteFile("/data/IOTA.DAT", EncodeIotaFile(database)).ok());
    const std::string body =
        c.fixture.empty() ? "K1ABC,2024-01-01,12:00:00\n" : testing::ReadTestData(c.fixture);

    EXPECT_EQ(rig.Update(c.kind, body).result, DownloadResult::kTransferred) << c.name;
    std::vector<std::string> shown;
    for (const auto& message : rig.messages.shown()) shown.push_back(message.text);
    std::vector<std::string> expected;
    for (const LanguageTextId id : c.messages) expected.push_back(rig.texts.Get(id));
    EXPECT_EQ(shown, expected) << c.name;
    EXPECT_EQ(rig.country_reloads + rig.iota_reloads + rig.lotw_reloads + rig.telnet_reloads, 1) << c.name;
    EXPECT_EQ(rig.*c.reloads, 1) << c.name;

    if (c.kind == DownloadKind::kIota) {
      EXPECT_EQ(rig.settings.IOTALast, published_last);
      EXPECT_EQ(*rig.store.ReadString("IOTALast"), FormatIotaLast(published_last));
      Result<IotaTable> merged = DecodeIotaFile(rig.fs.files()["/data/IOTA.DAT"]);
      ASSERT_TRUE(merged.ok());
      EXPECT_EQ(merged->entry(IotaIndexOfReference("EU-005")).status, 'C') << "the operator's status stays";
      EXPECT_EQ(merged->entry(IotaIndexOfReference("EU-005")).name.rfind("Great Britain", 0), 0u);
    }
  }
}

class ReportFollowUp : public ::testing::TestWithParam<int> {};

// A whole report download: queued, fetched from a scripted server, followed up.
TEST_P(ReportFollowUp, MovesTheSinceDateImportsAndKeepsOrDeletesTheFile) {
  Rig rig;
  rig.settings.LOTWUsername = "DL1AB";
  rig.settings.LOTWPwd = kPassword;
  rig.settings.LOTWDn = GetParam();
  rig.downloads->ImportLOTWARRLClick();
  const std::optional<DownloadRecord> record = rig.queue.WaitForFirst();
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->local_path, "/data/lotwreport-20250102_140709.adi");

  FakeHttpClient http;
  HttpReply reply;
  reply.status = 200;
  http.Answer(record->url, reply, "LoTW report\n<EOH>\n<CALL:5>DL1AB<EOR>\n");
  const DownloadOutcome outcome =
      DownloadFile(http, rig.fs, *record, DownloadChecksFor(record->kind), "",
                   [&](std::uint64_t bytes) { rig.downloads->ShowProgress(bytes); });
  ASSERT_EQ(outcome.result, DownloadResult::kTransferred);
  rig.downloads->DownloadFinished(*record, outcome);

  const int today = static_cast<int>(std::floor(rig.clock.LocalNow()));
  EXPECT_EQ(rig.settings.LOTWDnLast, today);
  EXPECT_EQ(*rig.store.ReadInteger("LOTWDnLast"), today);
  EXPECT_EQ(rig.imported, std::vector<std::string>{record->local_path});
  EXPECT_EQ(rig.fs.Exists(record->local_path), (GetParam() & 2) != 0);
  EXPECT_TRUE(rig.messages.shown().empty());

  // The account is in no file the program wrote, settings file included,
  // nor in what it showed.
  ASSERT_TRUE(SaveOptLotw2(rig.settings, {}, rig.store).ok());
  ASSERT_TRUE(rig.store.Flush().ok());
  ASSERT_FALSE(rig.fs.files().empty());
  for (const auto& [path, bytes] : rig.fs.files()) {
    EXPECT_EQ(bytes.find(kPassword), std::string::npos) << path;
    EXPECT_EQ(bytes.find("p%26ss"), std::string::npos) << path;
  }
  for (const std::string& text : rig.status_texts) EXPECT_EQ(text.find("ss=w"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(InternetDownloads, ReportFollowUp, ::testing::Values(0, 1, 2, 3));

TEST(InternetDownloads, AReportTheImportCannotTakeStays) {
  Rig rig;
  rig.import_begins = false;
  const std::string path = "/data/lotwreport-20250102_140709.adi";
  ASSERT_TRUE(rig.fs.WriteFile(path, "<EOH>").ok());
  rig.downloads->DownloadFinished({DownloadKind::kLotwReport, "u", path},
                                  {DownloadResult::kTransferred, "", "", 5});
  EXPECT_TRUE(rig.fs.Exists(path));
}

}  // namespace
}  // namespace brilox
