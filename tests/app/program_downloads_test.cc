// The wired program's LoTW report download, as the operator runs it: the
// Tools menu item against a local server, the worker's transfer, the import
// window on the window thread, the since-date moved to today, the report
// deleted; and the password in no file the program wrote.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/program_wiring.h"
#include "awards/ui/log_import_window.h"
#include "platform/clock.h"
#include "platform/date_time_format.h"
#include "platform/file_dialogs.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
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

TEST(ProgramDownloads, TheLotwReportIsFetchedImportedAndItsPasswordKeptOutOfEveryFile) {
  testing::TestGuiApplication();
  ScratchFolder scratch;
  ScratchFolder served;
  setenv("PULSE_SERVER", ("unix:" + scratch.File("no-such-server")).c_str(), 1);
  std::filesystem::create_directories(scratch.File("data"));
  testing::LocalDownloadServer server(served.path());
  ASSERT_TRUE(server.running());

  FakeClock clock{44201.57};  // 2021-01-05 13:40
  RecordingMessageBox messages;
  ScriptedFileDialogs dialogs;
  FixedDateTimeFormat format;
  std::vector<int> exits;
  {
    ProgramWiring wiring(
        {PosixFileSystem(), clock, messages, dialogs, format, [&](int code) { exits.push_back(code); }},
        {BRILOX_PROGRAM_DATA_DIR, scratch.File("data"), scratch.File("BRILOX.reg"), "", {}});
    wiring.Start();
    ASSERT_TRUE(WaitUntil([&] { return wiring.started() || !exits.empty(); }));
    ASSERT_TRUE(wiring.started());
    Settings& settings = wiring.settings();
    settings.InetLotwReportURL = server.Url("/report");
    settings.LOTWUsername = "DL1AB";
    settings.LOTWPwd = "Sec&ret=#1+ x";

    QAction* item = nullptr;
    for (QAction* action : wiring.window().menuBar()->findChildren<QAction*>()) {
      if (action->text() == QStringLiteral("Import LoTW report from ARRL")) item = action;
    }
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
    wiring.EndWithoutQuestion();
  }
  const std::string stored = ReadWhole(scratch.File("BRILOX.reg"));
  EXPECT_NE(stored.find("\"LOTWDnLast\"=dword:0000aca9"), std::string::npos) << stored;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch.path())) {
    if (!entry.is_regular_file()) continue;
    const std::string bytes = ReadWhole(entry.path().string());
    EXPECT_EQ(bytes.find("Sec&ret"), std::string::npos) << entry.path();
    EXPECT_EQ(bytes.find("Sec%26ret"), std::string::npos) << entry.path();
  }
  EXPECT_NE(ReadWhole(served.File("queries.log")).find("password=Sec%26ret%3D%231%2B%20x"),
            std::string::npos);
}

TEST(ProgramDownloads, AReportWithoutAnAccountOpensTheOptionsOnTheLotwAccountPage) {
  testing::TestGuiApplication();
  ScratchFolder scratch;
  setenv("PULSE_SERVER", ("unix:" + scratch.File("no-such-server")).c_str(), 1);
  std::filesystem::create_directories(scratch.File("data"));
  FakeClock clock{44201.57};
  RecordingMessageBox messages;
  ScriptedFileDialogs dialogs;
  FixedDateTimeFormat format;
  ProgramWiring wiring({PosixFileSystem(), clock, messages, dialogs, format, [](int) {}},
                       {BRILOX_PROGRAM_DATA_DIR, scratch.File("data"), scratch.File("BRILOX.reg"), "", {}});
  wiring.Start();
  ASSERT_TRUE(WaitUntil([&] { return wiring.started(); }));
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
  EXPECT_EQ(wiring.window().findChild<LogImportWindow*>(), nullptr)
      << "nothing is fetched without a password";
  QTest::mouseClick(options->cancelButton(), Qt::LeftButton);
  wiring.EndWithoutQuestion();
}

}  // namespace
}  // namespace brilox
