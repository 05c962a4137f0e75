// What an OK of the options dialog changes in the running program at once:
// the lists and filters rate the very next spot from the node, and a new
// terminal 1 interface restarts terminal 1's link (here the AGW engine's,
// on a local socket) without a restart of the program.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <filesystem>

#include "app/program_wiring.h"
#include "platform/clock.h"
#include "platform/date_time_format.h"
#include "platform/file_dialogs.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "support/qt/local_cluster_node.h"
#include "support/qt/named_control.h"
#include "support/qt/qt_test_application.h"
#include "support/test_paths.h"

namespace brilox {
namespace {

using testing::LocalClusterNode;
using testing::ScratchFolder;
using testing::WaitUntil;

using testing::Control;

void SetCell(QWidget& window, const char* grid, int row, const char* text) {
  Control<QTableWidget>(window, grid)->item(row, 0)->setText(QString::fromLatin1(text));
}

// The newest DX window row that names `call`, -1 when none does.
int DxRowOf(const LineStore& dx, const std::string& call) {
  for (int i = dx.row_count() - 1; i >= 0; --i) {
    if (dx.row(i).find(call) != std::string::npos) return i;
  }
  return -1;
}

class OptionsEffectsTest : public ::testing::Test {
 protected:
  OptionsEffectsTest() {
    testing::TestGuiApplication();
    setenv("PULSE_SERVER", ("unix:" + scratch.File("no-such-server")).c_str(), 1);
    std::filesystem::create_directories(scratch.File("data"));
  }

  ScratchFolder scratch;
  FakeClock clock{44201.57};  // 2021-01-05 13:40 UTC, the day of the spots below
  RecordingMessageBox messages;
  ScriptedFileDialogs dialogs;
  FixedDateTimeFormat format;
};

TEST_F(OptionsEffectsTest, OkActsOnTheNextSpotAndRestartsTerminalOnesLink) {
  LocalClusterNode node;
  LocalClusterNode agw_engine;  // takes the AGW link's connection
  ASSERT_TRUE(node.listening() && agw_engine.listening());
  ProgramWiring wiring({PosixFileSystem(), clock, messages, dialogs, format, [](int) {}},
                       {BRILOX_PROGRAM_DATA_DIR, scratch.File("data"), scratch.File("BRILOX.reg"), "", {}});
  wiring.Start();
  ASSERT_TRUE(WaitUntil([&] { return wiring.started(); }));
  wiring.links().TraiteCommandeWinSock(1, std::string(1, 27) + "C 127.0.0.1:" + node.port() + "\r");
  ASSERT_TRUE(WaitUntil([&] { return node.has_client() && wiring.links().IsConnected(1); }));

  const LineStore& dx = wiring.windows().Get(WindowId::kDx);
  node.Send("DX de SQ5AM:      7170.5  E79Q                                        1117Z\a\a\r\n");
  ASSERT_TRUE(WaitUntil([&] { return DxRowOf(dx, "E79Q") >= 0; }));
  EXPECT_NE(dx.tag(DxRowOf(dx, "E79Q")), 5) << "not sought yet";

  // A sought call and a bad word, then OK.
  wiring.OpenOptions(OptionsPage::kExtras2);
  OptionsWindow* options = wiring.options_window();
  ASSERT_NE(options, nullptr);
  SetCell(*options, "StringGridSeekCall", 0, "E79Q");
  options->ShowPage(OptionsPage::kFilters2);
  SetCell(*options, "StringGridBadWord", 0, "BEACON");
  QTest::mouseClick(options->okButton(), Qt::LeftButton);
  ASSERT_TRUE(WaitUntil([&] { return wiring.options_window() == nullptr; }));

  node.Send(
      "DX de EA8/DF4UE-#:21149.0  IT9ATQ/B    CW  9 dB 10 WPM BEACON         1118Z\a\a\r\n"
      "DX de SQ5AM:      7171.5  E79Q                                        1119Z\a\a\r\n");
  ASSERT_TRUE(WaitUntil([&] { return DxRowOf(dx, "E79Q") > 0; }));
  EXPECT_EQ(dx.tag(DxRowOf(dx, "E79Q")), 5) << "the sought call is seen on the next spot";
  EXPECT_EQ(DxRowOf(dx, "IT9ATQ/B"), -1) << "the bad word rejects the beacon";

  // Terminal 1 from telnet to the AGW engine: its link starts on OK.
  ASSERT_FALSE(agw_engine.has_client());
  wiring.OpenOptions(OptionsPage::kTerminals);
  options = wiring.options_window();
  ASSERT_NE(options, nullptr);
  Control<QComboBox>(*options, "RadioGroupInterface")->setCurrentIndex(1);
  QLineEdit* host = Control<QLineEdit>(*options, "EditAGWHost");
  host->clear();
  QTest::keyClicks(host, QStringLiteral("127.0.0.1"));
  QSpinBox* port = Control<QSpinBox>(*options, "SpinAGWPort");
  port->selectAll();
  QTest::keyClicks(port, QString::fromStdString(agw_engine.port()));
  QTest::mouseClick(options->okButton(), Qt::LeftButton);
  EXPECT_EQ(wiring.settings().Interface, 1);
  EXPECT_TRUE(WaitUntil([&] { return agw_engine.has_client(); })) << "the AGW link is opened at once";

  wiring.EndWithoutQuestion();
}

}  // namespace
}  // namespace brilox
