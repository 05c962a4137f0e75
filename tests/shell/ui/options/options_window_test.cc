// The options dialog on the screen, offscreen: each page's controls changed
// as an operator changes them, OK, and the settings file holds what the
// writers store for those values; Cancel stores nothing; an out-of-range
// value shows as its bound; a bad entry keeps the dialog open on its page.
#include "shell/ui/options/options_window.h"

#include <gtest/gtest.h>

#include <QAbstractItemDelegate>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>

#include "platform/memory_file_system.h"
#include "shell/settings/load_settings.h"
#include "shell/settings/save_settings.h"
#include "shell/settings/settings_lists.h"
#include "support/qt/qt_test_application.h"

namespace brilox {
namespace {

class NumberedTexts final : public LanguageTexts {
 public:
  std::string Text(int number) const override { return "T" + std::to_string(number); }
};

template <typename T>
T* Control(QWidget& window, const char* name) {
  T* control = window.findChild<T*>(QString::fromLatin1(name));
  if (control == nullptr) ADD_FAILURE() << "no control " << name;
  return control;
}

std::string TrimRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}
std::vector<std::string> Rows(const std::vector<CallEntry>& entries) {
  std::vector<std::string> rows;
  for (const CallEntry& e : entries) rows.push_back(TrimRight(e.call));
  return rows;
}
std::vector<PairRow> PairRows(const std::vector<CallPairEntry>& entries) {
  std::vector<PairRow> rows;
  for (const CallPairEntry& e : entries) rows.push_back({TrimRight(e.call), TrimRight(e.second)});
  return rows;
}

std::string Shown(const SettingsValue& v) {
  return v.name + "=" +
         (v.kind == SettingsKind::kInteger ? std::to_string(v.integer) : "\"" + v.bytes + "\"");
}

// The values that differ, one a line; empty when both stores hold the same.
std::string Differences(const std::vector<SettingsValue>& actual,
                        const std::vector<SettingsValue>& expected) {
  std::string text;
  for (std::size_t i = 0; i < std::max(actual.size(), expected.size()); ++i) {
    const std::string a = i < actual.size() ? Shown(actual[i]) : "(none)";
    const std::string e = i < expected.size() ? Shown(expected[i]) : "(none)";
    if (a != e) text += "stored " + a + ", expected " + e + "\n";
  }
  return text;
}

// What the page writers store for `s`, in their order, on top of `store`.
void StoreThroughWriters(Settings s, SettingsStore& store) {
  std::array<std::string, kChatGroupCapacity> chat;
  for (std::size_t i = 0; i < s.ChatGroups.size() && i < chat.size(); ++i) chat[i] = s.ChatGroups[i];
  (void)SaveOptStn(s, store);
  (void)SaveOptSerial(s, store);
  (void)SaveOptTNC(s, store);
  (void)SaveOptDX(s, store);
  (void)SaveOptSound(s, store);
  (void)SaveOptDX2(s, store);
  (void)SaveOptFilters2(s, Rows(s.BadSpotter), Rows(s.BadWord), store);
  (void)SaveOptDX3(s, {Rows(s.SeekCall), Rows(s.CallNoAlarms), PairRows(s.DXCClink), PairRows(s.IOTAlink)},
                   store);
  (void)SaveOptChat(s, chat, store);
  (void)SaveOptIOTA(s, store);
  (void)SaveOptShortcuts(s, store);
  (void)SaveOptScripts(s, store);
  (void)SaveOptGeneral(s, store);
  (void)SaveOptColors(s, store);
  (void)SaveOptFonts(s, store);
  (void)SaveOptLotw(s, Rows(s.MoreLotw), store);
  (void)SaveOptLotw2(s, Rows(s.MyLOTWCalls), store);
  (void)SaveOptCAT(s, store);
  (void)SaveOptInternet(s, store);
}

void Type(QWidget* field, const char* text) { QTest::keyClicks(field, QString::fromLatin1(text)); }

void SetCell(QWidget& window, const char* grid, int row, int column, const char* text) {
  Control<QTableWidget>(window, grid)->item(row, column)->setText(QString::fromLatin1(text));
}

struct PageCase {
  const char* name;
  OptionsPage page;
  std::function<void(Settings&)> stored;  // what the settings file holds before the dialog opens
  std::function<void(OptionsWindow&)> operate;
  std::function<void(Settings&)> expect;
};

class OptionsWindowTest : public ::testing::TestWithParam<PageCase> {
 protected:
  OptionsWindowTest() {
    testing::TestGuiApplication();
    (void)LoadSettings(settings, store, nullptr, SettingsEnvironment{fs, "/program", {}});
    LoadListSettings(settings, store);
  }
  std::unique_ptr<OptionsWindow> Open() {
    OptionsWindowInputs inputs;
    inputs.ports = {{"/dev/ttyS0", "16550A"}, {"/dev/ttyUSB0", "FT232R"}};
    inputs.languages.entries = {"DEU (german)", "ENU (english)"};
    inputs.voices.entries = {"DEUF", "ENUM"};
    inputs.recorded_morse_available = inputs.speech_available = true;
    auto window = std::make_unique<OptionsWindow>(model, texts, inputs);
    window->show();
    return window;
  }

  MemoryFileSystem fs;
  MemorySettingsStore store;
  Settings settings;
  RecordingMessageBox messages;
  NumberedTexts texts;
  std::vector<std::string> country_prefixes;  // none: the DXCC links go unchecked
  OptionsDialogModel model{
      OptionsServices{settings, store, messages, texts, [this] { return country_prefixes; }, {}}};
};

TEST_P(OptionsWindowTest, ChangedControlsAreStoredAsTheWritersStoreThem) {
  const PageCase& c = GetParam();
  if (c.stored) {
    c.stored(settings);
    StoreThroughWriters(settings, store);
  }
  model.Open();
  Settings expected = settings;
  MemorySettingsStore expected_store(store.List());
  std::unique_ptr<OptionsWindow> window = Open();
  window->ShowPage(c.page);
  c.operate(*window);
  QTest::mouseClick(window->okButton(), Qt::LeftButton);
  EXPECT_FALSE(window->isVisible()) << "OK closes";
  EXPECT_TRUE(messages.shown().empty());

  // The first OK after a start raises the IOTA numbers to the dialog's lowest.
  std::copy(kIotaLowest.begin(), kIotaLowest.end(), expected.IOTALast.begin());
  c.expect(expected);
  StoreThroughWriters(expected, expected_store);
  EXPECT_EQ(Differences(store.List(), expected_store.List()), "");
  EXPECT_EQ(model.last_page, c.page) << "the tab shown is shown first next time";
}

const PageCase kPages[] = {
    {"General", OptionsPage::kGeneral, nullptr,
     [](OptionsWindow& w) {
       Control<QSpinBox>(w, "SpinMaxLineLength")->setValue(120);
       Control<QCheckBox>(w, "CheckBoxEcho")->click();
       Control<QComboBox>(w, "ComboStartMode")->setCurrentIndex(4);
       Control<QComboBox>(w, "ComboLanguage")->setCurrentIndex(0);
       Control<QSpinBox>(w, "SpinLinesDX")->setValue(3000);
       Type(Control<QLineEdit>(w, "EditPassword"), "abc");
       Control<QCheckBox>(w, "CheckBoxLocalTime")->click();
     },
     [](Settings& s) {
       s.MaxLineLength = 120;
       s.Echo = false;
       s.StartMode = 1;
       s.Language = "DEU";
       s.MaxLines.dx = 3000;
       s.Password = "SECRETTEXTabc";
       s.DisplayLocalTime = false;
     }},
    {"Local", OptionsPage::kLocal, nullptr,
     [](OptionsWindow& w) {
       Control<QLineEdit>(w, "EditMyCall")->clear();
       Type(Control<QLineEdit>(w, "EditMyCall"), "f5xyz");
       Control<QRadioButton>(w, "RadioButtonLocator")->click();
       Control<QLineEdit>(w, "EditMyLOC")->clear();
       Type(Control<QLineEdit>(w, "EditMyLOC"), "jo22aa");
       EXPECT_EQ(Control<QLineEdit>(w, "EditMyLat")->text(), "52.0208");
     },
     [](Settings& s) {
       SetMyCall(s, "F5XYZ");
       s.MyLat = 52.0208;  // the centre of the square, as the fields show it
       s.MyLong = 4.0417;
     }},
    {"DXCC", OptionsPage::kDxcc, nullptr,
     [](OptionsWindow& w) {
       Control<QCheckBox>(w, "CheckBoxBeepMode")->click();
       Control<QCheckBox>(w, "RejectModesCW")->click();
       Control<QCheckBox>(w, "NoBeepBand20")->click();
       Control<QCheckBox>(w, "RejectBandSAT")->click();
       Control<QCheckBox>(w, "CheckBoxDXCC")->click();
     },
     [](Settings& s) {
       s.Beep = 1;
       s.RejectModes.cw = false;
       s.NoBeepBandsHF.b14 = false;
       s.RejectBandsVHF.satellite = false;
       s.DXCC = 0;
     }},
    {"LoTW", OptionsPage::kLotw, nullptr,
     [](OptionsWindow& w) {
       Control<QCheckBox>(w, "CheckBoxLotwMore")->click();
       Control<QCheckBox>(w, "CheckBoxLotwMaxAge")->click();
       Control<QSpinBox>(w, "SpinLOTWMaxAge")->setValue(36);
       Control<QComboBox>(w, "ComboLOTWAlarmMode")->setCurrentIndex(2);
       SetCell(w, "StringGridMoreLotw", 0, 0, "w1aw");
       SetCell(w, "StringGridMoreLotw", 1, 0, "k1abc");
       QTest::mouseClick(Control<QPushButton>(w, "ButtonSortMoreLotw"), Qt::LeftButton);
     },
     [](Settings& s) {
       s.LOTW |= 8 | 16;
       s.LOTWMaxAge = 36;
       s.LOTWAlarmMode = 2;
       s.MoreLotw = {{"K1ABC"}, {"W1AW"}};
     }},
    {"LoTW2", OptionsPage::kLotw2, nullptr,
     [](OptionsWindow& w) {
       Control<QCheckBox>(w, "CheckBoxLotwSince")->click();
       Control<QCheckBox>(w, "CheckBoxLotwKeep")->click();
       Control<QDateEdit>(w, "DateLOTWDnLast")->setDate(QDate(2024, 1, 2));
       w.pick_folder = [](const std::string&) { return std::optional<std::string>("/home/op/lotw"); };
       QTest::mouseClick(Control<QPushButton>(w, "ButtonLotwFolder"), Qt::LeftButton);
       Type(Control<QLineEdit>(w, "EditLOTWUsername"), "f5xyz");
       Type(Control<QLineEdit>(w, "EditLOTWPwd"), "pw");
       SetCell(w, "StringGridMyLotwCalls", 0, 0, "f5xyz/p");
     },
     [](Settings& s) {
       s.LOTWDn = 3;
       s.LOTWDnLast = 45293;
       s.LOTWDnDir = "/home/op/lotw";
       s.LOTWUsername = "f5xyz";
       s.LOTWPwd = "pw";
       s.MyLOTWCalls = {{"F5XYZ/P"}};
     }},
    {"IOTA", OptionsPage::kIota, nullptr,
     [](OptionsWindow& w) {
       Control<QSpinBox>(w, "SpinIotaEU")->setValue(200);
       Control<QCheckBox>(w, "CheckBoxIOTA")->click();
     },
     [](Settings& s) {
       s.IOTALast = {200, 119, 21, 205, 250, 297, 100};  // the others at their lowest bounds
       s.IOTA = 0;
     }},
    {"Extras", OptionsPage::kExtras, nullptr,
     [](OptionsWindow& w) {
       SetCell(w, "StringGridDXCClink", 0, 0, "xx9xx");
       SetCell(w, "StringGridDXCClink", 0, 1, "k");
       SetCell(w, "StringGridIOTAlink", 2, 0, "W1AW");
       SetCell(w, "StringGridIOTAlink", 2, 1, "NA-001");
     },
     [](Settings& s) {
       s.DXCClink = {{"XX9XX       ", "K   "}};
       s.IOTAlink = {{"W1AW        ", "NA-001"}};
     }},
    {"Extras2", OptionsPage::kExtras2, nullptr,
     [](OptionsWindow& w) {
       SetCell(w, "StringGridSeekCall", 0, 0, "3y0j");
       SetCell(w, "StringGridCallNoAlarms", 4, 0, "dl0abc");
     },
     [](Settings& s) {
       s.SeekCall = {{"3Y0J        "}};
       s.CallNoAlarms = {{"DL0ABC      "}};
     }},
    {"Spots", OptionsPage::kSpots, nullptr,
     [](OptionsWindow& w) {
       Control<QCheckBox>(w, "CheckBoxWantedChat")->click();
       Control<QCheckBox>(w, "CheckBoxDiskTalk")->click();
       Control<QCheckBox>(w, "CheckBoxAlarmWantedWWV")->click();
       Control<QCheckBox>(w, "CheckBoxShowDxReplies")->click();
     },
     [](Settings& s) {
       s.WantedSpots.chat = false;
       s.Disk.talk = false;
       s.WantedSpotsAlarm.wwv = true;
       s.ShowDxReplies = false;
     }},
    {"Filters", OptionsPage::kFilters, nullptr,
     [](OptionsWindow& w) {
       Control<QCheckBox>(w, "CheckBoxDeltaTime")->click();
       Control<QSpinBox>(w, "SpinDeltaTime")->setValue(30);
       Control<QCheckBox>(w, "CheckBoxZone14")->click();
       Control<QCheckBox>(w, "CheckBoxRejectSelfSpots")->click();
       Control<QCheckBox>(w, "CheckBoxRTTYnoQRG")->click();
     },
     [](Settings& s) {
       s.DeltaTime = 30;
       s.RejectFromZone[13] = true;
       s.RejectSelfSpots = 1;
       s.RTTYnoQRG = 0;
     }},
    {"Filters2", OptionsPage::kFilters2, nullptr,
     [](OptionsWindow& w) {
       SetCell(w, "StringGridBadSpotter", 0, 0, "n0call");
       SetCell(w, "StringGridBadWord", 1, 0, "pirate broadcast station");
     },
     [](Settings& s) {
       s.BadSpotter = {{"N0CALL"}};
       s.BadWord = {{"PIRATE BROADCAST STATION"}};
     }},
    {"Chat", OptionsPage::kChat, nullptr,
     [](OptionsWindow& w) {
       Type(Control<QLineEdit>(w, "EditChatGroup1"), "dx");
       Type(Control<QLineEdit>(w, "EditChatGroup3"), "vhf");
     },
     [](Settings& s) {
       s.ChatGroups = {"DX", "VHF"};
     }},
    {"Sound", OptionsPage::kSound, nullptr,
     [](OptionsWindow& w) {
       Control<QCheckBox>(w, "CheckBoxNoNightSound")->click();
       Control<QTimeEdit>(w, "TimeStartSilence")->setTime(QTime(22, 30));
       Control<QTimeEdit>(w, "TimeStopSilence")->setTime(QTime(6, 15));
       Control<QComboBox>(w, "ComboAlarmLevel")->setCurrentIndex(1);
       Control<QCheckBox>(w, "CheckBoxInitialBeep")->click();
       Control<QCheckBox>(w, "CheckBoxDeltaTimeRptAlarms")->click();
       Control<QSpinBox>(w, "SpinDeltaTimeRptAlarms")->setValue(5);
     },
     [](Settings& s) {
       s.NoNightSound = 1;
       s.StartSilence = 1350.0 / 1440;
       s.StopSilence = 375.0 / 1440;
       s.AlarmLevel = 5;
       s.InitialBeep = 0;
       s.DeltaTimeRptAlarms = 5;
     }},
    {"Spelling", OptionsPage::kSpelling, nullptr,
     [](OptionsWindow& w) {
       Control<QSpinBox>(w, "SpinMorseSpeed")->setValue(100);
       Control<QSpinBox>(w, "SpinMorseTone")->setValue(1000);
       Control<QRadioButton>(w, "RadioSpeech")->click();
       Control<QComboBox>(w, "ComboLanguageWAV")->setCurrentIndex(0);
       Control<QCheckBox>(w, "CheckBoxSayFullCall")->click();
     },
     [](Settings& s) {
       s.Keying = {false, 16, 40};
       s.Speech = {true, true, false};
       s.LanguageWAV = "DEUF";
     }},
    {"Terminals", OptionsPage::kTerminals, nullptr,
     [](OptionsWindow& w) {
       Control<QComboBox>(w, "RadioGroupInterface")->setCurrentIndex(0);
       Control<QComboBox>(w, "ComboCOMPort")->setCurrentIndex(1);
       Control<QComboBox>(w, "ComboBaudRate")->setCurrentIndex(7);
       Control<QComboBox>(w, "ComboParity")->setCurrentIndex(2);
       Control<QComboBox>(w, "ComboDataBits")->setCurrentIndex(0);
       Control<QSpinBox>(w, "SpinAGWPort")->setValue(8001);
     },
     [](Settings& s) {
       s.Interface = 0;
       s.COMPortNr = 2;
       s.COMPortDevice = "/dev/ttyUSB0";
       s.COMPortSettings.speed_index = 7;
       s.COMPortSettings.parity_index = 2;
       s.COMPortSettings.eight_data_bits = false;
       s.AGWPort = 8001;
     }},
    {"Scripts", OptionsPage::kScripts, nullptr,
     [](OptionsWindow& w) {
       Control<QCheckBox>(w, "CheckBoxAutoReconnect")->click();
       Control<QSpinBox>(w, "SpinMaxInactivity")->setValue(30);
       Control<QSpinBox>(w, "SpinScriptRXtimer")->setValue(5);
     },
     [](Settings& s) {
       s.AutoReconnect = false;
       s.MaxInactivity = 30;
       s.ScriptRXtimer = 5;
     }},
    {"TNC", OptionsPage::kTnc, nullptr,
     [](OptionsWindow& w) { Control<QPlainTextEdit>(w, "MemoTNCINI")->setPlainText("MYCALL F5XYZ\nK"); },
     [](Settings& s) { s.TNCINI = "MYCALL F5XYZ\r\nK"; }},
    {"Commands", OptionsPage::kCommands, nullptr,
     [](OptionsWindow& w) {
       Type(Control<QLineEdit>(w, "EditShortcut3"), "SH/ANN");
       Type(Control<QLineEdit>(w, "EditQuickConnect"), "dxc.example.org:7300");
       Control<QCheckBox>(w, "CheckBoxAutoConnect")->click();
     },
     [](Settings& s) {
       s.Shortcut[2] = "SH/ANN";
       s.QuickConnect = "dxc.example.org:7300";
       s.AutoConnect = true;
     }},
    {"CommandsWithoutQuickConnectDoNotRunAtStart", OptionsPage::kCommands,
     [](Settings& s) {
       s.QuickConnect = "dxc.example.org:7300";
       s.AutoConnect = true;
     },
     [](OptionsWindow& w) {
       QCheckBox* automatic = Control<QCheckBox>(w, "CheckBoxAutoConnect");
       EXPECT_TRUE(automatic->isChecked() && automatic->isEnabled());
       Control<QLineEdit>(w, "EditQuickConnect")->clear();
       EXPECT_FALSE(automatic->isEnabled());
     },
     [](Settings& s) {
       s.QuickConnect.clear();
       s.AutoConnect = false;
     }},
    {"Colors", OptionsPage::kColors, nullptr,
     [](OptionsWindow& w) {
       w.pick_colour = [](Colour) { return std::optional<Colour>(0x123456); };
       auto* list = Control<QListWidget>(w, "ListBoxColors");
       list->setCurrentRow(4);
       QTest::mouseClick(Control<QPushButton>(w, "ButtonBackgroundColour"), Qt::LeftButton);
       EXPECT_EQ(list->item(4)->background().color(), QColor(0x56, 0x34, 0x12)) << "drawn in its own colours";
       list->setCurrentRow(16);  // WWV: transparent by default
       Control<QCheckBox>(w, "CheckBoxTransparent")->click();
       QTest::mouseClick(Control<QPushButton>(w, "ButtonTextColour"), Qt::LeftButton);
     },
     [](Settings& s) {
       s.Col.ColBkDX = 0x123456;
       s.Col.ColBkTrans &= ~(1u << 9);
       s.Col.ColWWV = 0x123456;
     }},
    {"Fonts", OptionsPage::kFonts, nullptr,
     [](OptionsWindow& w) {
       w.pick_font = [](const FontSettings&, int) {
         return std::optional<FontSettings>(FontSettings{"DejaVu Sans Mono", 12, "B"});
       };
       QTest::mouseClick(Control<QPushButton>(w, "ButtonFontRX"), Qt::LeftButton);
     },
     [](Settings& s) {
       s.FontRX = {"DejaVu Sans Mono", 12, "B"};
     }},
    {"CAT", OptionsPage::kCat, nullptr,
     [](OptionsWindow& w) {
       Control<QComboBox>(w, "ComboCATTxvr")->setCurrentIndex(4);
       Control<QSpinBox>(w, "SpinCATciv")->setValue(0x5E);
       Control<QComboBox>(w, "ComboCATmaxBand2")->setCurrentIndex(12);
       Control<QComboBox>(w, "ComboCATport")->setCurrentIndex(0);
       Control<QComboBox>(w, "ComboCATbaud")->setCurrentIndex(4);
       Control<QCheckBox>(w, "CheckBoxCATdtr")->click();
       Control<QComboBox>(w, "ComboCATmodeRTTY")->setCurrentIndex(2);
     },
     [](Settings& s) {
       s.Cat1.transceiver = 4;
       s.Cat1.civ = 0x5E;
       s.Cat2.max_band = 12;
       s.Cat1.port = 1;
       s.Cat1.device = "/dev/ttyS0";
       s.Cat1.port_settings = (s.Cat1.port_settings & ~7) | 4 | 16;
       s.CATmodeRTTY = 2;
     }},
    {"Internet", OptionsPage::kInternet, nullptr,
     [](OptionsWindow& w) {
       // The field holds the publisher's address: the mirror replaces it.
       Control<QLineEdit>(w, "EditInetCountryURL")->clear();
       Type(Control<QLineEdit>(w, "EditInetCountryURL"), "https://example.org/c.dat");
     },
     [](Settings& s) { s.InetCountryURL = "https://example.org/c.dat"; }},
};

INSTANTIATE_TEST_SUITE_P(Pages, OptionsWindowTest, ::testing::ValuesIn(kPages),
                         [](const ::testing::TestParamInfo<PageCase>& info) { return info.param.name; });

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
