// The options dialog on the screen, offscreen: Cancel stores nothing; an
// out-of-range value shows as its bound; ports take typed numbers; a bad
// entry keeps the dialog open on its page; grid cells take only what their
// column takes.  The page-by-page table is options_pages_test.cc.
#include <gtest/gtest.h>

#include "shell/ui/options/options_window_fixture.h"

namespace brilox {
namespace {

using namespace testing_options;

class OptionsWindowTest : public OptionsWindowFixture<> {};

TEST_F(OptionsWindowTest, CancelStoresNothingAndTheNextShowingStartsFromTheRecord) {
  const Settings before = settings;
  store.ClearWrittenNames();
  {
    std::unique_ptr<OptionsWindow> window = Open();
    Type(Control<QLineEdit>(*window, "EditMyCall"), "X");
    Control<QCheckBox>(*window, "CheckBoxEcho")->click();
    window->pick_colour = [](Colour) { return std::optional<Colour>(0x010203); };
    QTest::mouseClick(Control<QPushButton>(*window, "ButtonTextColour"), Qt::LeftButton);
    QTest::mouseClick(window->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
  }
  EXPECT_TRUE(store.WrittenNames().empty());
  EXPECT_EQ(settings.Col, before.Col);
  EXPECT_EQ(settings.MyCall, before.MyCall);
  model.Open();
  std::unique_ptr<OptionsWindow> again = Open();
  EXPECT_EQ(Control<QLineEdit>(*again, "EditMyCall")->text(), "NOCALL");
  EXPECT_TRUE(Control<QCheckBox>(*again, "CheckBoxEcho")->isChecked());
}

TEST_F(OptionsWindowTest, OutOfRangeValuesShowTheirBoundAndSwitchedOffNumbersShowFifteen) {
  settings.MaxLineLength = 2000;
  settings.IOTALast[0] = 500;
  settings.DeltaTime = 0;
  model.Open();
  std::unique_ptr<OptionsWindow> window = Open();
  EXPECT_EQ(Control<QSpinBox>(*window, "SpinMaxLineLength")->value(), 160);
  EXPECT_EQ(Control<QSpinBox>(*window, "SpinIotaEU")->value(), 220);
  EXPECT_EQ(Control<QSpinBox>(*window, "SpinIotaAS")->value(), 205);
  EXPECT_FALSE(Control<QCheckBox>(*window, "CheckBoxDeltaTime")->isChecked());
  EXPECT_EQ(Control<QSpinBox>(*window, "SpinDeltaTime")->value(), 15);
  EXPECT_TRUE(Control<QSpinBox>(*window, "SpinMaxLineLength")->findChild<QLineEdit*>()->isReadOnly());
}

TEST_F(OptionsWindowTest, PortsAndAddressesTakeTypedNumbersWithinTheirRange) {
  model.Open();
  std::unique_ptr<OptionsWindow> window = Open();
  Control<QComboBox>(*window, "RadioGroupInterface")->setCurrentIndex(1);  // enables the AGW port
  struct {
    OptionsPage page;
    const char* spin;
    const char* typed;
    int value;
  } cases[] = {{OptionsPage::kTerminals, "SpinAGWPort", "7300", 7300},
               {OptionsPage::kCat, "SpinCATrigctldPort2", "99999", 9999},  // the fifth 9 would pass 65535
               {OptionsPage::kCat, "SpinCATciv", "5e", 0x5E},
               {OptionsPage::kInternet, "SpinSpotFeedPort", "12060", 12060}};
  for (const auto& c : cases) {
    window->ShowPage(c.page);
    QSpinBox* spin = Control<QSpinBox>(*window, c.spin);
    spin->selectAll();
    Type(spin, c.typed);
    EXPECT_EQ(spin->value(), c.value) << c.spin;
  }
  QTest::mouseClick(window->okButton(), Qt::LeftButton);
  EXPECT_EQ(settings.AGWPort, 7300);
  EXPECT_EQ(settings.Cat2.rigctld_port, 9999);
  EXPECT_EQ(settings.Cat1.civ, 0x5E);
  EXPECT_EQ(settings.SpotFeedPort, 12060);
}

TEST_F(OptionsWindowTest, ABadEntryKeepsTheDialogOpenOnItsPage) {
  model.Open();
  std::unique_ptr<OptionsWindow> window = Open();
  window->ShowPage(OptionsPage::kColors);
  QLineEdit* latitude = Control<QLineEdit>(*window, "EditMyLat");
  latitude->clear();
  Type(latitude, "95");
  QTest::mouseClick(window->okButton(), Qt::LeftButton);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->CurrentPage(), OptionsPage::kLocal);
  EXPECT_EQ(latitude->text(), "46.2000") << "the stored value comes back";
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, "T285: T124");

  // Typing refuses what no locator or number can hold.
  Control<QRadioButton>(*window, "RadioButtonLocator")->click();
  QLineEdit* locator = Control<QLineEdit>(*window, "EditMyLOC");
  locator->clear();
  Type(locator, "sjo2x2");
  EXPECT_EQ(locator->text(), "JO22");
}

TEST_F(OptionsWindowTest, AnUnknownLinkPrefixKeepsTheDialogOnExtrasWithTheCellSelected) {
  country_prefixes = {"DL", "K", "VP2E"};
  model.Open();
  std::unique_ptr<OptionsWindow> window = Open();
  window->ShowPage(OptionsPage::kColors);
  SetCell(*window, "StringGridDXCClink", 0, 0, "XX9XX");
  SetCell(*window, "StringGridDXCClink", 0, 1, "K");
  SetCell(*window, "StringGridDXCClink", 3, 0, "YY1YY");
  SetCell(*window, "StringGridDXCClink", 3, 1, "ZZ");
  store.ClearWrittenNames();
  QTest::mouseClick(window->okButton(), Qt::LeftButton);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->CurrentPage(), OptionsPage::kExtras);
  auto* grid = Control<QTableWidget>(*window, "StringGridDXCClink");
  EXPECT_EQ(grid->currentRow(), 3);
  EXPECT_EQ(grid->currentColumn(), 1);
  EXPECT_EQ(grid->item(3, 1)->text(), "ZZ") << "the entry stays for the operator to mend";
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].kind, MessageKind::kWarning);
  EXPECT_EQ(messages.shown()[0].text, "T131: ZZ");
  EXPECT_TRUE(store.WrittenNames().empty());

  SetCell(*window, "StringGridDXCClink", 3, 1, "VP2E");
  QTest::mouseClick(window->okButton(), Qt::LeftButton);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(store.Find("DXCClink")->bytes, "XX9XX\x01K\x02YY1YY\x01VP2E\x02");
}

// What a grid cell's editor takes as it is typed into.
QString TypedInCell(OptionsWindow& window, const char* grid_name, int column, const char* keys) {
  auto* grid = Control<QTableWidget>(window, grid_name);
  grid->setCurrentCell(0, column);
  grid->editItem(grid->item(0, column));
  auto* editor = grid->viewport()->findChild<QLineEdit*>();
  if (editor == nullptr) return QStringLiteral("(no editor)");
  QTest::keyClicks(editor, QString::fromLatin1(keys));
  const QString text = editor->text();
  // The editor hands its text to the cell and goes, as when the operator leaves it.
  emit grid->itemDelegate()->commitData(editor);
  emit grid->itemDelegate()->closeEditor(editor);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return text;
}

TEST_F(OptionsWindowTest, GridCellsTakeOnlyWhatTheirColumnTakes) {
  OptionsWindowInputs inputs;
  inputs.country_prefixes = {"DL", "VP2E", "F"};
  OptionsWindow window(model, texts, inputs);
  window.show();
  window.ShowPage(OptionsPage::kExtras);
  EXPECT_EQ(TypedInCell(window, "StringGridIOTAlink", 1, "eu-23"), "EU-2") << "EU-230 is beyond the slots";
  EXPECT_EQ(Control<QTableWidget>(window, "StringGridIOTAlink")->item(0, 1)->text(), "EU-2");
  EXPECT_EQ(TypedInCell(window, "StringGridDXCClink", 1, "vp2ex"), "VP2E");
  EXPECT_EQ(TypedInCell(window, "StringGridDXCClink", 0, "w1aw/mm"), "W1AW/MM") << "calls are upper case";
}

}  // namespace
}  // namespace brilox
