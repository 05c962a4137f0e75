// The first start of the windowed program from an empty home: once the
// splash has gone and the start-up has run, a settings file without an own
// call opens the options dialog on its Local page.  The operator sets the
// program up there alone (own call, a node for the quick connect, a filter,
// a colour); after a restart those settings are in effect, and nothing asks
// again.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/program_wiring.h"
#include "core/language_text_ids.h"
#include "platform/clock.h"
#include "platform/date_time_format.h"
#include "platform/file_dialogs.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "shell/ui/line_grid_view.h"
#include "support/qt/local_cluster_node.h"  // WaitUntil
#include "support/qt/named_control.h"
#include "support/qt/qt_test_application.h"
#include "support/test_paths.h"

namespace brilox {
namespace {

using testing::ScratchFolder;
using testing::WaitUntil;

using testing::Control;

class FirstStartTest : public ::testing::Test {
 protected:
  FirstStartTest() {
    testing::TestGuiApplication();
    std::filesystem::create_directories(scratch.File("data"));
  }
  ProgramPlaces Places() const {
    return {BRILOX_PROGRAM_DATA_DIR, scratch.File("data"), scratch.File("BRILOX.reg"), "", {}};
  }
  std::string StoredSettings() const {
    std::ifstream in(scratch.File("BRILOX.reg"), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // One run of the program: start, the splash's end (before or after the
  // start-up has run), what the operator does, then the close.
  void Run(bool splash_ends_first, const std::function<void(ProgramWiring&)>& operate) {
    ProgramWiring wiring(
        {PosixFileSystem(), clock, messages, dialogs, format, [this](int code) { exits.push_back(code); }},
        Places());
    wiring.Start();
    if (splash_ends_first) {
      wiring.AfterSplash();
      EXPECT_EQ(wiring.options_window(), nullptr) << "nothing is asked before the settings are read";
    }
    ASSERT_TRUE(WaitUntil([&] { return wiring.started() || !exits.empty(); }));
    ASSERT_TRUE(wiring.started());
    if (!splash_ends_first) wiring.AfterSplash();
    wiring.AfterSplash();  // once only
    operate(wiring);
    wiring.settings().WarningOnExit = false;
    EXPECT_TRUE(wiring.window().close());
  }

  ScratchFolder scratch;
  FakeClock clock{44201.57};
  RecordingMessageBox messages;
  ScriptedFileDialogs dialogs;
  FixedDateTimeFormat format;
  std::vector<int> exits;
};

void SetUpThroughTheDialog(ProgramWiring& wiring) {
  OptionsWindow* options = wiring.options_window();
  ASSERT_NE(options, nullptr) << "a first start opens the options";
  EXPECT_TRUE(options->isVisible());
  EXPECT_EQ(options->CurrentPage(), OptionsPage::kLocal);
  QLineEdit* call = Control<QLineEdit>(*options, "EditMyCall");
  call->clear();
  QTest::keyClicks(call, QStringLiteral("f5xyz"));
  options->ShowPage(OptionsPage::kCommands);
  QTest::keyClicks(Control<QLineEdit>(*options, "EditQuickConnect"), QStringLiteral("127.0.0.1:7300"));
  options->ShowPage(OptionsPage::kFilters);
  Control<QCheckBox>(*options, "CheckBoxRejectSelfSpots")->click();
  options->ShowPage(OptionsPage::kGeneral);
  Control<QCheckBox>(*options, "CheckBoxAlwaysOnTop")->click();
  options->ShowPage(OptionsPage::kSound);
  Control<QCheckBox>(*options, "CheckBoxSound")->click();
  options->ShowPage(OptionsPage::kColors);
  options->pick_colour = [](Colour) { return std::optional<Colour>(0x00AA00); };
  Control<QListWidget>(*options, "ListBoxColors")->setCurrentRow(4);
  QTest::mouseClick(Control<QPushButton>(*options, "ButtonBackgroundColour"), Qt::LeftButton);
  QTest::mouseClick(options->okButton(), Qt::LeftButton);
  EXPECT_TRUE(WaitUntil([&] { return wiring.options_window() == nullptr; })) << "OK closes the dialog";
  EXPECT_EQ(wiring.settings().MyCall, "F5XYZ") << "in effect at once";
  EXPECT_FALSE(wiring.window().soundButton()->isChecked());
  EXPECT_TRUE(wiring.window().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(wiring.window().isVisible());
  EXPECT_EQ(wiring.window().grid(WindowId::kDx)->palette().color(QPalette::Base), QColor(0, 0xAA, 0));
}

TEST_F(FirstStartTest, TheProgramIsSetUpThroughTheOptionsAlone) {
  for (const bool splash_ends_first : {true, false}) {
    std::filesystem::remove(scratch.File("BRILOX.reg"));
    Run(splash_ends_first, SetUpThroughTheDialog);
    const std::string stored = StoredSettings();
    EXPECT_NE(stored.find("\"MyCall\"=\"F5XYZ\""), std::string::npos) << stored;
    EXPECT_NE(stored.find("\"QuickConnect\"=\"127.0.0.1:7300\""), std::string::npos);

    Run(splash_ends_first, [](ProgramWiring& wiring) {
      EXPECT_EQ(wiring.options_window(), nullptr) << "the call is known now";
      const Settings& s = wiring.settings();
      EXPECT_EQ(s.MyCall, "F5XYZ");
      EXPECT_EQ(s.QuickConnect, "127.0.0.1:7300");
      EXPECT_EQ(s.RejectSelfSpots, 1);
      EXPECT_EQ(s.Sound, 0);
      EXPECT_TRUE(wiring.window().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
      EXPECT_EQ(s.Col.ColBkDX, 0x00AA00u);
      EXPECT_EQ(wiring.window().grid(WindowId::kDx)->palette().color(QPalette::Base), QColor(0, 0xAA, 0));
    });
  }
  EXPECT_TRUE(exits.empty());
}

TEST_F(FirstStartTest, CancelledOptionsAskAgainNextTime) {
  Run(true, [](ProgramWiring& wiring) {
    ASSERT_NE(wiring.options_window(), nullptr);
    QTest::mouseClick(wiring.options_window()->cancelButton(), Qt::LeftButton);
  });
  Run(true, [](ProgramWiring& wiring) { EXPECT_NE(wiring.options_window(), nullptr); });
}

QAction* MenuItem(MainWindow& window, const QString& caption) {
  for (QAction* action : window.menuBar()->findChildren<QAction*>()) {
    if (action->text() == caption) return action;
  }
  for (QMenu* menu : window.menuBar()->findChildren<QMenu*>()) {
    for (QAction* action : menu->actions()) {
      if (action->text() == caption) return action;
    }
  }
  ADD_FAILURE() << "no menu item " << caption.toStdString();
  return nullptr;
}

// Settings carried over from another machine: exported there, imported
// here through the File menu, in effect at once and after a restart.
TEST_F(FirstStartTest, ExportedSettingsImportedThroughTheMenusActAtOnce) {
  const std::string exported = scratch.File("exported.reg");
  Run(true, [&](ProgramWiring& wiring) {
    QTest::mouseClick(wiring.options_window()->cancelButton(), Qt::LeftButton);
    dialogs.QueueAnswer(exported);
    QAction* export_item = MenuItem(wiring.window(), wiring.texts().Text(kTextExportSettings).c_str());
    ASSERT_NE(export_item, nullptr);
    EXPECT_TRUE(export_item->isEnabled());
    export_item->trigger();
  });
  std::ifstream in(exported, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GE(text.size(), 2u);
  EXPECT_EQ(text.substr(0, 2), "\xFF\xFE");

  // The other machine's file, with its call and colour.
  std::ofstream(exported, std::ios::binary)
      << "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\MORVEL\\BRILOX\\CurrentVersion]\r\n"
      << "\"MyCall\"=\"DL1ABC\"\r\n\"ColBkDX\"=dword:00cc0000\r\n\"Password\"=\"not taken\"\r\n";
  Run(true, [&](ProgramWiring& wiring) {
    QTest::mouseClick(wiring.options_window()->cancelButton(), Qt::LeftButton);
    dialogs.QueueAnswer(exported);
    messages.Clear();
    MenuItem(wiring.window(), QStringLiteral("Import user settings"))->trigger();
    ASSERT_GE(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[0].kind, MessageKind::kQuestion);
    EXPECT_NE(messages.shown()[0].text.find("passwords are not taken"), std::string::npos);
    EXPECT_EQ(wiring.settings().MyCall, "DL1ABC");
    EXPECT_EQ(wiring.settings().Password, "SECRETTEXT");
    EXPECT_EQ(wiring.window().grid(WindowId::kDx)->palette().color(QPalette::Base), QColor(0, 0, 0xCC));
  });
  Run(true, [](ProgramWiring& wiring) {
    EXPECT_EQ(wiring.options_window(), nullptr) << "the imported call counts";
    EXPECT_EQ(wiring.settings().Col.ColBkDX, 0xCC0000u);
    // The Options menu opens the dialog on the page shown last.
    MenuItem(wiring.window(), wiring.texts().Text(kTextOptionsMenu).c_str())->trigger();
    ASSERT_NE(wiring.options_window(), nullptr);
    EXPECT_EQ(wiring.options_window()->CurrentPage(), OptionsPage::kGeneral);
    wiring.options_window()->ShowPage(OptionsPage::kColors);
    QTest::mouseClick(wiring.options_window()->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return wiring.options_window() == nullptr; }));
    MenuItem(wiring.window(), wiring.texts().Text(kTextOptionsMenu).c_str())->trigger();
    ASSERT_NE(wiring.options_window(), nullptr);
    EXPECT_EQ(wiring.options_window()->CurrentPage(), OptionsPage::kColors);
  });
}

}  // namespace
}  // namespace brilox
