// The links' windows offscreen over their logic: the directory grid and its
// pie chart from the shipped TELNET.RAW, editing through the grid, the
// close question; the shortcuts window sending the chosen line; the scripts
// manager's list, new names in order and deletion; the new-script dialog's
// name field; the editor's layout, its discard question and a failed save.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QChart>
#include <QChartView>
#include <QLineEdit>
#include <QListWidget>
#include <QPieSeries>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <fstream>
#include <sstream>

#include "links/link_fixture.h"
#include "links/script_engine.h"
#include "links/script_folder.h"
#include "links/ui/new_script_dialog.h"
#include "links/ui/scripts_window.h"
#include "links/ui/shortcuts_window.h"
#include "links/ui/telnet_directory_model.h"
#include "links/ui/telnet_directory_window.h"
#include "platform/memory_file_system.h"
#include "support/qt/qt_test_application.h"

namespace brilox {
namespace {

std::string ShippedDirectory() {
  std::ifstream in(std::string(BRILOX_PROGRAM_DATA_DIR) + "/TELNET.RAW", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class LinkWindowsTest : public testing::LinksFixture {
 protected:
  void SetUp() override {
    testing::TestGuiApplication();
    testing::LinksFixture::SetUp();
    fs.files()["data/TELNET.DAT"] = ShippedDirectory();
    table.Load(fs, "data");
    connector = std::make_unique<DirectoryConnector>(
        DirectoryConnectServices{*links, timers, settings, scripts, fs, "data", texts, messages});
    engine = std::make_unique<ScriptEngine>(
        ScriptEngineServices{fs, "data", settings, *links, timers, presenter, texts, messages});
  }

  MemoryFileSystem fs;
  RecordingMessageBox messages;
  TelnetDirectory table;
  std::unique_ptr<DirectoryConnector> connector;
  std::unique_ptr<ScriptEngine> engine;
};

TEST_F(LinkWindowsTest, TheDirectoryShowsEveryNodeAndAPieWithTheFilesCounts) {
  TelnetDirectoryWindowHooks hooks;
  hooks.current_terminal = [] { return 2; };
  hooks.save = [this] { return table.Save(fs, "data"); };
  TelnetDirectoryWindow window(table, *connector, texts, messages, hooks);
  QAbstractItemModelTester tester(&window.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  EXPECT_EQ(window.model().rowCount(), 675);
  EXPECT_EQ(window.model().index(1, 0).data().toString(), QStringLiteral("6L0NJ"));
  EXPECT_EQ(window.model().index(1, 1).data().toString(), QStringLiteral("A"));

  auto* series = qobject_cast<QPieSeries*>(window.chart().chart()->series().at(0));
  ASSERT_NE(series, nullptr);
  std::map<std::string, int> counts;
  for (QPieSlice* slice : series->slices()) {
    counts[slice->label().section(' ', 0, -2).toStdString()] = static_cast<int>(slice->value());
  }
  EXPECT_EQ(counts, (std::map<std::string, int>{{"AR-Cluster", 129},
                                                 {"CC Cluster", 67},
                                                 {"DXSpider", 438},
                                                 {"DxNet", 26},
                                                 {"Unknown", 7},
                                                 {"clx", 8}}));

  // A lower-case type typed into the grid is stored upper-cased, and the
  // row and the chart follow.
  ASSERT_TRUE(window.model().setData(window.model().index(0, 1), QStringLiteral("x"), Qt::EditRole));
  EXPECT_EQ(table.row(0).type, 'X');
  EXPECT_EQ(window.model().index(0, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(0xA6, 0xDD, 0xE4));
  series = qobject_cast<QPieSeries*>(window.chart().chart()->series().at(0));
  int clx = 0;
  for (QPieSlice* slice : series->slices()) {
    if (slice->label().startsWith(QStringLiteral("clx"))) clx = static_cast<int>(slice->value());
  }
  EXPECT_EQ(clx, 9);

  window.model().Sort();
  window.model().DeleteRow(0);
  EXPECT_EQ(window.model().rowCount(), 674);

  // Closing with changes asks; No reads the file again (no reload hook here).
  messages.QueueAnswer(MessageAnswer::kYes);
  window.show();
  window.close();
  EXPECT_EQ(messages.shown().back().text, "[160]");
  EXPECT_FALSE(table.modified()) << "Yes saved";
  EXPECT_EQ(fs.files()["data/TELNET.DAT"].size(), 674u * kTelnetRecordSize);
}

TEST_F(LinkWindowsTest, TheShortcutsWindowSendsTheChosenLine) {
  std::vector<int> sent;
  ShortcutsWindow window([&](int shortcut) { sent.push_back(shortcut); });
  window.Fill(settings.Shortcut);
  EXPECT_EQ(window.list().item(1, 1)->text(), QStringLiteral("SH/WWV"));
  window.list().selectRow(1);
  window.SendSelected();
  EXPECT_EQ(sent, std::vector<int>{2});
}

TEST_F(LinkWindowsTest, TheScriptsManagerListsCreatesInOrderAndDeletes) {
  fs.files()["data/scripts/beta"] = "TX b\r\n";
  fs.files()["data/scripts/Zulu"] = "TX z\r\n";
  ScriptsWindow window(ScriptsWindowServices{fs, "data", *engine, texts, messages, [] { return 1; }});
  window.Fill();
  EXPECT_EQ(window.names(), (std::vector<std::string>{"Zulu", "beta"}));
  window.NewClick(false, "alpha");
  window.NewClick(false, "Alpha");
  EXPECT_EQ(window.names(), (std::vector<std::string>{"Alpha", "Zulu", "alpha", "beta"}));
  EXPECT_EQ(window.list().currentItem()->text(), QStringLiteral("Alpha"));
  EXPECT_EQ(fs.files()["data/scripts/Alpha"], "");
  window.NewClick(false, "beta");
  EXPECT_EQ(messages.shown().back().text, "[140]");

  // Copy takes the selected script's lines.
  window.list().setCurrentRow(3);
  window.NewClick(true, "beta2");
  EXPECT_EQ(fs.files()["data/scripts/beta2"], "TX b\r\n");

  window.list().setCurrentRow(0);
  window.DeleteClick();
  EXPECT_EQ(fs.files().count("data/scripts/Alpha"), 0u);
  EXPECT_EQ(window.names().front(), "Zulu");
  EXPECT_EQ(window.list().count(), 4);
}

// New opens the dialog; a taken name keeps it open with its message, a
// fresh one is created and closes it.
TEST_F(LinkWindowsTest, TheNewScriptDialogStaysOpenOnATakenName) {
  fs.files()["data/scripts/node"] = "TX a\r\n";
  ScriptsWindow window(ScriptsWindowServices{fs, "data", *engine, texts, messages, [] { return 1; }});
  window.Fill();
  window.show();
  window.NewClick(false);
  NewScriptDialog* dialog = window.new_script_dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(dialog->ok_button().isEnabled());
  dialog->name_field().setText(QStringLiteral("node"));
  dialog->ok_button().click();
  EXPECT_EQ(messages.shown().back().text, "[140]");
  EXPECT_TRUE(dialog->isVisible());
  dialog->name_field().setText(QStringLiteral("node2"));
  dialog->ok_button().click();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(window.names(), (std::vector<std::string>{"node", "node2"}));
  EXPECT_EQ(fs.files().count("data/scripts/node2"), 1u);
}

TEST(NewScriptName, ARefusedKeySoundsTheRefusalToneAndIsDropped) {
  testing::TestGuiApplication();
  int refusals = 0;
  NewScriptDialog dialog(QStringLiteral("New"), QStringLiteral("Cancel"), {}, nullptr, [&] { ++refusals; });
  dialog.show();
  QTest::keyClicks(&dialog.name_field(), QStringLiteral("dx.node 2_A-z"));
  EXPECT_EQ(dialog.name_field().text(), QStringLiteral("dxnode2_A-z"));
  EXPECT_EQ(refusals, 2) << "the dot and the blank";
  QTest::keyClick(&dialog.name_field(), Qt::Key_Backspace);
  QTest::keyClick(&dialog.name_field(), Qt::Key_Enter);
  EXPECT_EQ(dialog.name_field().text(), QStringLiteral("dxnode2_A-"));
  EXPECT_EQ(refusals, 2) << "Backspace and Enter are no refusals";
}

// The editor asks before dropping changes; a save that cannot write says
// so and then asks the same question, so the changes are not lost unasked.
TEST_F(LinkWindowsTest, TheEditorAsksBeforeDroppingChangesAndAfterAFailedSave) {
  const std::string original = "TX a\r\nRX b\r\n";
  fs.files()["data/scripts/node"] = original;
  FaultInjectingFileSystem disk(fs);
  ScriptsWindow window(ScriptsWindowServices{disk, "data", *engine, texts, messages, [] { return 1; }});
  window.Fill();
  window.show();
  window.EditClick();
  ScriptEditor* editor = window.editor();
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(editor->isVisible());
  editor->grid().item(2, 1)->setText(QStringLiteral("N0CALL"));

  messages.QueueAnswer(MessageAnswer::kCancel);
  editor->close();
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, "[148]");
  EXPECT_TRUE(editor->isVisible()) << "Cancel keeps the editor and its changes";

  disk.FailFromMutation(1);
  messages.QueueAnswer(MessageAnswer::kOk);
  messages.QueueAnswer(MessageAnswer::kCancel);
  editor->accept();
  ASSERT_EQ(messages.shown().size(), 3u);
  EXPECT_EQ(messages.shown()[1].text, "[350]");
  EXPECT_EQ(messages.shown()[2].text, "[148]");
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(fs.files()["data/scripts/node"], original);

  disk.FailFromMutation(0);
  editor->accept();
  EXPECT_EQ(messages.shown().size(), 3u) << "a save that writes asks nothing";
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(fs.files()["data/scripts/node"], original + "TX N0CALL\r\n");

  // OK on the question closes without saving.
  window.EditClick();
  ASSERT_NE(window.editor(), nullptr);
  window.editor()->grid().item(0, 1)->setText(QStringLiteral("changed"));
  messages.QueueAnswer(MessageAnswer::kOk);
  window.editor()->reject();
  EXPECT_EQ(messages.shown().back().text, "[148]");
  EXPECT_FALSE(window.editor() != nullptr && window.editor()->isVisible());
  EXPECT_EQ(fs.files()["data/scripts/node"], original + "TX N0CALL\r\n");
}

TEST(ScriptEditorLayout, ReadsAndWritesTheTwelveRows) {
  const EditorScript script = ScriptForEditor("TERM 3\r\nTX ESC C node.org:7300\r\nRX login:\r\nTX N0CALL\r\n");
  EXPECT_TRUE(script.fits);
  EXPECT_TRUE(script.term_checked);
  EXPECT_EQ(script.term, 3);
  EXPECT_EQ(script.texts[0], "ESC C node.org:7300");
  EXPECT_EQ(script.texts[2], "N0CALL");
  EXPECT_EQ(ScriptFromEditor(script), "TERM 3\r\nTX ESC C node.org:7300\r\nRX login:\r\nTX N0CALL\r\n");

  EXPECT_FALSE(ScriptForEditor("TX a\r\nTX b\r\n").fits) << "two TX lines in a row";
  EXPECT_FALSE(ScriptForEditor("TX a\r\n# note\r\nRX b\r\n").fits) << "a comment between rows would be lost";
  const EditorScript commented = ScriptForEditor("# note\r\nTX a\r\n");
  EXPECT_TRUE(commented.fits);
  EXPECT_EQ(ScriptFromEditor(commented), "# note\r\nTX a\r\n") << "comments at the top are kept";
  std::string long_script;
  for (int i = 0; i < 7; ++i) long_script += "TX a\r\nRX b\r\n";
  EXPECT_FALSE(ScriptForEditor(long_script).fits);
}

}  // namespace
}  // namespace brilox
