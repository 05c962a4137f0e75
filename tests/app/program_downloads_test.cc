// The wired program's downloads, as the operator runs them from the Tools
// menu against a local server: the byte count in the status bar while a
// file arrives; the node directory and the LoTW user count replaced by
// fresh lists; the LoTW report fetched, imported on the window thread, the
// since-date moved to today, the report deleted, and the password in no file
// the program wrote, the settings exported in both formats included.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/program_wiring.h"
#include "awards/ui/log_import_window.h"
#include "core/language_text_ids.h"
#include "platform/clock.h"
#include "platform/date_time_format.h"
#include "platform/file_dialogs.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "shell/lotw_call_field.h"
#include "shell/ui/options/options_window.h"
#include "support/qt/local_cluster_node.h"
#include "support/qt/local_download_server.h"
#include "support/qt/qt_test_application.h"
#include "support/test_paths.h"

namespace brilox {
namespace {

using testing::ScratchFolder;
using testing::WaitUntil;

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

QAction* MenuItem(MainWindow& window, const QString& caption) {
  for (QAction* action : window.menuBar()->findChildren<QAction*>()) {
    if (action->text() == caption) return action;
  }
  ADD_FAILURE() << "no menu item " << caption.toStdString();
  return nullptr;
}

// The Tools menu's update of one reference file ("COUNTRY", "IOTA", "LoTW"
// or "TELNET").
QString UpdateItemCaption(ProgramWiring& wiring, const char* name) {
  QString caption = QString::fromStdString(wiring.texts().Text(kTextUpdateLotwFromInternet));
  caption.replace(QStringLiteral("LoTW"), QString::fromLatin1(name));
  return caption;
}

class ProgramDownloads : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::TestGuiApplication();
    setenv("PULSE_SERVER", ("unix:" + scratch.File("no-such-server")).c_str(), 1);
    std::filesystem::create_directories(scratch.File("data"));
  }
  // One run of the program: started, operated, ended.
  void Run(const std::function<void(ProgramWiring&)>& operate) {
    ProgramWiring wiring(
        {PosixFileSystem(), clock, messages, dialogs, format, [&](int code) { exits.push_back(code); }},
        {BRILOX_PROGRAM_DATA_DIR, scratch.File("data"), scratch.File("BRILOX.reg"), "", {}});
    wiring.Start();
    ASSERT_TRUE(WaitUntil([&] { return wiring.started() || !exits.empty(); }));
    ASSERT_TRUE(wiring.started());
    operate(wiring);
    wiring.EndWithoutQuestion();
  }
  void Serve(const std::string& name) {
    std::filesystem::copy_file(std::string(BRILOX_TEST_DATA_DIR) + "/downloads/" + name, served.File(name));
  }

  ScratchFolder scratch;
  ScratchFolder served;
  FakeClock clock{44201.57};  // 2021-01-05 13:40
  RecordingMessageBox messages;
  ScriptedFileDialogs dialogs;
  FixedDateTimeFormat format;
  std::vector<int> exits;
};

// The fourth status panel counts the bytes as they arrive, not only at the end.
TEST_F(ProgramDownloads, TheStatusBarCountsTheBytesWhileAFileArrives) {
  Serve("cty.csv");
  const auto total = std::filesystem::file_size(served.File("cty.csv"));
  testing::LocalDownloadServer server(served.path());
  ASSERT_TRUE(server.running());
  Run([&](ProgramWiring& wiring) {
    wiring.settings().InetCountryURL = server.Url("/trickle/cty.csv");
    const QString received = QString::fromStdString(wiring.texts().Text(kTextBytesReceived) + " ");
    QLabel* panel = wiring.window().statusPanel(4);
    QAction* item = MenuItem(wiring.window(), UpdateItemCaption(wiring, "COUNTRY"));
    ASSERT_NE(item, nullptr);
    item->trigger();

    const auto count = [&] {
      const QString text = panel->text();
      return text.startsWith(received) ? text.mid(received.size()).toULongLong() : 0ull;
    };
    std::vector<unsigned long long> seen;
    ASSERT_TRUE(WaitUntil(
        [&] {
          if (const auto now = count(); now > 0 && (seen.empty() || seen.back() != now)) seen.push_back(now);
          return !messages.shown().empty();
        },
        20000));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, wiring.texts().Text(kTextFileDownloaded));
    ASSERT_TRUE(WaitUntil([&] { return count() == total; })) << panel->text().toStdString();
    ASSERT_GE(seen.size(), 2u) << "only the final count was shown";
    EXPECT_LT(seen.front(), total);
  });
}

// The four updates are there to use; the node list and the LoTW user list
// arrive from the server and replace what the program shows.
TEST_F(ProgramDownloads, TheUpdateItemsFetchAndReloadTheNodeDirectoryAndTheLotwUsers) {
  Serve("cluster_nodes.csv");
  std::ofstream(served.File("users.csv")) << "K1ABC,2024-01-01,12:00:00\nW1AW,2024-02-02,13:00:00\n";
  testing::LocalDownloadServer server(served.path());
  ASSERT_TRUE(server.running());
  Run([&](ProgramWiring& wiring) {
    for (const char* name : {"COUNTRY", "IOTA", "LoTW", "TELNET"}) {
      QAction* item = MenuItem(wiring.window(), UpdateItemCaption(wiring, name));
      ASSERT_NE(item, nullptr);
      EXPECT_TRUE(item->isEnabled()) << name;
    }
    wiring.settings().InetTelnetURL = server.Url("/nolm/cluster_nodes.csv");
    wiring.settings().InetLotwUsersURL = server.Url("/nolm/users.csv");
    const TelnetDirectory& directory = wiring.link_tools().directory();
    ASSERT_EQ(directory.entry_count(), 675u) << "the shipped directory";

    MenuItem(wiring.window(), UpdateItemCaption(wiring, "TELNET"))->trigger();
    ASSERT_TRUE(WaitUntil([&] { return !messages.shown().empty(); }, 20000));
    EXPECT_EQ(messages.shown().back().text, wiring.texts().Text(kTextFileDownloaded));
    EXPECT_EQ(directory.entry_count(), 673u) << "the nodes a connect can reach";

    MenuItem(wiring.window(), UpdateItemCaption(wiring, "LoTW"))->trigger();
    ASSERT_TRUE(WaitUntil([&] { return messages.shown().size() == 2; }, 20000));
    EXPECT_EQ(messages.shown().back().text, wiring.texts().Text(kTextFileDownloaded));
    EXPECT_EQ(wiring.window().lotwCountLabel()->text().toStdString(),
              KnownCallsignsText(wiring.texts().Text(kTextKnownCallsignsFormat), 2));
  });
}

TEST_F(ProgramDownloads, TheLotwReportIsFetchedImportedAndItsPasswordKeptOutOfEveryFile) {
  testing::LocalDownloadServer server(served.path());
  ASSERT_TRUE(server.running());
  const std::string exports[] = {scratch.File("exported5.reg"), scratch.File("exported4.reg")};
  Run([&](ProgramWiring& wiring) {
    Settings& settings = wiring.settings();
    settings.InetLotwReportURL = server.Url("/report");
    // The account as the operator enters it, stored with the options.
    wiring.OpenOptions(OptionsPage::kLotw2);
    OptionsWindow* options = wiring.options_window();
    ASSERT_NE(options, nullptr);
    QTest::keyClicks(options->findChild<QLineEdit*>(QStringLiteral("EditLOTWUsername")),
                     QStringLiteral("DL1AB"));
    QTest::keyClicks(options->findChild<QLineEdit*>(QStringLiteral("EditLOTWPwd")),
                     QStringLiteral("Sec&ret=#1+ x"));
    QTest::mouseClick(options->okButton(), Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return wiring.options_window() == nullptr; }));
    ASSERT_EQ(settings.LOTWPwd, "Sec&ret=#1+ x");

    QAction* item = MenuItem(wiring.window(), QStringLiteral("Import LoTW report from ARRL"));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();

    LogImportWindow* window = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
          window = wiring.window().findChild<LogImportWindow*>();
          return window != nullptr || !messages.shown().empty();
        },
        20000));
    ASSERT_NE(window, nullptr) << messages.shown().back().text;
    ASSERT_TRUE(WaitUntil([&] { return window->finished(); }));
    EXPECT_TRUE(window->outcome().ok()) << window->outcome().ToString();
    EXPECT_EQ(settings.LOTWDnLast, 44201);
    EXPECT_FALSE(PosixFileSystem().Exists(scratch.File("data/lotwreport-20210105_134048.adi")));

    // The settings exported in both formats.
    for (int format = 0; format < 2; ++format) {
      dialogs.QueueAnswer(exports[format]);
      dialogs.QueueFilterAnswer(format);
      MenuItem(wiring.window(), QString::fromStdString(wiring.texts().Text(kTextExportSettings)))->trigger();
    }
  });
  const std::string stored = ReadWhole(scratch.File("BRILOX.reg"));
  EXPECT_NE(stored.find("\"LOTWDnLast\"=dword:0000aca9"), std::string::npos) << stored;
  EXPECT_NE(stored.find("\"LOTWPwd\"=\""), std::string::npos) << "kept scrambled";
  for (const std::string& exported : exports) {
    std::string text = ReadWhole(exported);
    std::erase(text, '\0');  // the newer format's UTF-16
    EXPECT_NE(text.find("\"LOTWUsername\"=\"DL1AB\""), std::string::npos) << exported << ":\n" << text;
  }
  for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch.path())) {
    if (!entry.is_regular_file()) continue;
    std::string bytes = ReadWhole(entry.path().string());
    std::erase(bytes, '\0');
    EXPECT_EQ(bytes.find("Sec&ret"), std::string::npos) << entry.path();
    EXPECT_EQ(bytes.find("Sec%26ret"), std::string::npos) << entry.path();
  }
  EXPECT_NE(ReadWhole(served.File("queries.log")).find("password=Sec%26ret%3D%231%2B%20x"),
            std::string::npos);
}

TEST_F(ProgramDownloads, AReportWithoutAnAccountOpensTheOptionsOnTheLotwAccountPage) {
  Run([&](ProgramWiring& wiring) {
    wiring.settings().LOTWUsername = "DL1AB";
    wiring.settings().LOTWPwd.clear();

    QAction* item = nullptr;
    for (QAction* action : wiring.window().menuBar()->findChildren<QAction*>()) {
      if (action->text() == QStringLiteral("Import LoTW report from ARRL")) item = action;
    }
    ASSERT_NE(item, nullptr);
    item->trigger();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].kind, MessageKind::kWarning);
    OptionsWindow* options = wiring.options_window();
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->isVisible());
    EXPECT_EQ(options->CurrentPage(), OptionsPage::kLotw2);
    EXPECT_EQ(wiring.window().findChild<LogImportWindow*>(), nullptr) << "nothing is fetched without a password";
    QTest::mouseClick(options->cancelButton(), Qt::LeftButton);
  });
}

}  // namespace
}  // namespace brilox
