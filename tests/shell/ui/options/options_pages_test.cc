// The options dialog's pages, offscreen, as a table: each page opened on
// stored values, its controls changed as an operator changes them, OK, and
// the settings file holds what the page writers store for those values.
#include <gtest/gtest.h>

#include "shell/ui/options/options_window_fixture.h"

namespace brilox {
namespace {

using namespace testing_options;

// Removes only trailing spaces, one at a time from the end, so an all-space or empty text comes
// back empty and leading or inner spaces stay, e.g. "W1AW  " becomes "W1AW".
std::string TrimRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}
// Turns stored call entries into the plain rows the list writers take, trimming each call so both
// sides of the comparison pass the writers the same text.
std::vector<std::string> Rows(const std::vector<CallEntry>& entries) {
  std::vector<std::string> rows;
  for (const CallEntry& e : entries) rows.push_back(TrimRight(e.call));
  return rows;
}
// Like Rows, but for two-column entries; both the call and its second column are trimmed.
std::vector<PairRow> PairRows(const std::vector<CallPairEntry>& entries) {
  std::vector<PairRow> rows;
  for (const CallPairEntry& e : entries) rows.push_back({TrimRight(e.call), TrimRight(e.second)});
  return rows;
}

// Integers print bare and every other kind prints its bytes in quotes, so a value named "X"
// holding 5 shows as X=5 and text shows as X="abc".
std::string Shown(const SettingsValue& v) {
  return v.name + "=" +
         (v.kind == SettingsKind::kInteger ? std::to_string(v.integer) : "\"" + v.bytes + "\"");
}

// The values that differ, one a line; empty when both stores hold the same.
std::string Differences(const std::vector<SettingsValue>& actual,
                        const std::vector<SettingsValue>& expected) {
  // Compares by position up to the longer list, padding the shorter side with "(none)", so one
  // inserted or missing value also reports every value after it as shifted.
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
  // Chat groups go to the writer as a fixed array: groups past kChatGroupCapacity are dropped and
  // unused slots stay empty strings.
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

// Steps an up-down field from the value it shows, as its arrows do.
void Step(QWidget& window, const char* name, int steps) { Control<QSpinBox>(window, name)->stepBy(steps); }

// Picks an entry of a list, after checking the entry it opened on.
void Choose(QWidget& window, const char* name, int shown, int chosen) {
  // Checking the opening index first catches a page that loads the wrong entry, which
  // setCurrentIndex alone would hide.
  auto* list = Control<QComboBox>(window, name);
  EXPECT_EQ(list->currentIndex(), shown) << name;
  list->setCurrentIndex(chosen);
}

// One row of the page table; the test suite names each generated test after `name`, so names must
// be unique.
struct PageCase {
  const char* name;
  OptionsPage page;
  // May be null, as in LocalByLocator, in which case the dialog opens on the values loaded from
  // the empty settings file and nothing is written first.
  std::function<void(Settings&)> stored;  // what the settings file holds before the dialog opens
  // Acts on the open dialog as an operator would, and may also check what a control shows before
  // changing it.
  std::function<void(OptionsWindow&)> operate;
  // Applied to a copy of the settings as they stood when the dialog opened, so it names only the
  // values the page should change.
  std::function<void(Settings&)> expect;
};

class OptionsWindowTest : public OptionsWindowFixture<::testing::TestWithParam<PageCase>> {};

TEST_P(OptionsWindowTest, ChangedControlsAreStoredAsTheWritersStoreThem) {
  // The order matters: stored values go to the store before the model opens, and the expected copy
  // is taken before the dialog writes anything.
  const PageCase& c = GetParam();
  if (c.stored) {
    // Writing the changed settings through the same writers puts them in the store, so the dialog
    // reads them back through its loaders rather than from the settings object alone.
    c.stored(settings);
    StoreThroughWriters(settings, store);
  }
  model.Open();
  // Values the page leaves untouched must come out unchanged, so the expected side starts from the
  // same settings and the same store listing as the dialog.
  Settings expected = settings;
  // Built from the listing taken before OK, so it holds what the store held before the dialog
  // wrote.
  MemorySettingsStore expected_store(store.List());
  std::unique_ptr<OptionsWindow> window = Open();
  window->ShowPage(c.page);
  c.operate(*window);
  QTest::mouseClick(window->okButton(), Qt::LeftButton);
  // OK must both close the dialog and raise no message; a message box here would mean a page
  // rejected its input.
  EXPECT_FALSE(window->isVisible()) << "OK closes";
  EXPECT_TRUE(messages.shown().empty());

  // The first OK after a start raises the IOTA numbers to the dialog's lowest.
  for (std::size_t i = 0; i < expected.IOTALast.size(); ++i)
    expected.IOTALast[i] = std::clamp(expected.IOTALast[i], kIotaLowest[i], kIotaHighest[i]);
  // The writers then run over the expected settings, and the whole store listing is compared, so a
  // write the page makes to a value outside its case also shows as a difference.
  c.expect(expected);
  StoreThroughWriters(expected, expected_store);
  EXPECT_EQ(Differences(store.List(), expected_store.List()), "");
  // The model remembers the page that was open at OK, here the one ShowPage selected.
  EXPECT_EQ(model.last_page, c.page) << "the tab shown is shown first next time";
}

// Each row opens on stored values that differ from the defaults, so that a
// control which shows the wrong value is caught: the checks below toggle,
// step and append to what the control shows.
const PageCase kPages[] = {
    {"General", OptionsPage::kGeneral,
     [](Settings& s) {
       s.Echo = false;
       s.WarningOnExit = false;
       s.AlwaysOnTop = true;
       // Stored at 100 and stepped once, the case expects 101, so a field that opened on its
       // default would be caught by the sum.
       s.MaxLineLength = 100;
       s.PrLen = 60;
       // The list opens at index 5 for stored mode 2, while picking index 6 is expected to store
       // 6; both the loading and the saving side of the mapping are exercised.
       s.StartMode = 2;
       // Language entries carry a code followed by a name; index 0 opens for "DEU", and picking
       // index 1 stores the three-letter "ENU".
       s.Language = "DEU";
       s.Password = "pw1";
       s.Password2 = "pw2";
       // Each lines field steps by 100 in one arrow press: 1000 becomes 1100, 2000 becomes 2100,
       // and so on.
       s.MaxLines = {1000, 2000, 3000, 4000};
       s.DisplayLocalTime = false;
     },
     [](OptionsWindow& w) {
       for (const char* box :
            {"CheckBoxEcho", "CheckBoxWarningOnExit", "CheckBoxAlwaysOnTop", "CheckBoxLocalTime"})
         Control<QCheckBox>(w, box)->click();
       Step(w, "SpinMaxLineLength", 1);
       Step(w, "SpinPrLen", -1);
       for (const char* spin : {"SpinLinesMonitor", "SpinLinesDX", "SpinLinesAlarm", "SpinLinesLOTW"})
         Step(w, spin, 1);
       Choose(w, "ComboStartMode", 5, 6);
       Choose(w, "ComboLanguage", 0, 1);
       // Typing appends to the shown text, so "pw1" becomes "pw1x", which also proves the field
       // opened on the stored password.
       Type(Control<QLineEdit>(w, "EditPassword"), "x");
       Type(Control<QLineEdit>(w, "EditPassword2"), "y");
     },
     [](Settings& s) {
       s.Echo = true;
       s.WarningOnExit = true;
       s.AlwaysOnTop = false;
       s.DisplayLocalTime = true;
       s.MaxLineLength = 101;
       s.PrLen = 59;
       s.MaxLines = {1100, 2100, 3100, 4100};
       s.StartMode = 6;
       s.Language = "ENU";
       s.Password = "pw1x";
       s.Password2 = "pw2y";
     }},
    {"Local", OptionsPage::kLocal,
     [](Settings& s) {
       SetMyCall(s, "DL1ABC");
       // A negative latitude is shown as a positive number with the south entry chosen: -33.5
       // appears as "33.5000" with four decimals and index 1.
       SetMyPosition(s, -33.5, -70.25);
     },
     [](OptionsWindow& w) {
       EXPECT_EQ(Control<QLineEdit>(w, "EditMyLat")->text(), "33.5000");
       EXPECT_EQ(Control<QComboBox>(w, "RadioGroupNS")->currentIndex(), 1) << "south";
       EXPECT_EQ(Control<QComboBox>(w, "RadioGroupEW")->currentIndex(), 1) << "west";
       // The call is stored in upper case: "DL1ABC" plus typed "/p" is expected as "DL1ABC/P".
       Type(Control<QLineEdit>(w, "EditMyCall"), "/p");
     },
     [](Settings& s) { SetMyCall(s, "DL1ABC/P"); }},
    {"LocalByLocator", OptionsPage::kLocal, nullptr,
     [](OptionsWindow& w) {
       // Choosing the locator mode first lets the locator field drive the latitude and longitude
       // fields, which the check below reads back.
       Control<QRadioButton>(w, "RadioButtonLocator")->click();
       Control<QLineEdit>(w, "EditMyLOC")->clear();
       Type(Control<QLineEdit>(w, "EditMyLOC"), "jo22aa");
       EXPECT_EQ(Control<QLineEdit>(w, "EditMyLat")->text(), "52.0208");
     },
     [](Settings& s) {
       s.MyLat = 52.0208;  // the centre of the square, as the fields show it
       s.MyLong = 4.0417;
     }},
    {"DXCC", OptionsPage::kDxcc,
     [](Settings& s) {
       // Stored as 0, a click on the beep box is expected to store 2, not 1.
       s.Beep = 0;
       s.RejectModes.cw = false;
       s.NoBeepBandsHF.b14 = false;
       s.RejectBandsVHF.satellite = false;
     },
     [](OptionsWindow& w) {
       Control<QCheckBox>(w, "CheckBoxBeepMode")->click();
       Control<QCheckBox>(w, "RejectModesCW")->click();
       Control<QCheckBox>(w, "NoBeepBand20")->click();
       Control<QCheckBox>(w, "RejectBandSAT")->click();
       // This box opens checked from the defaults, and clearing it stores 0.
       Control<QCheckBox>(w, "CheckBoxDXCC")->click();
     },
     [](Settings& s) {
       s.Beep = 2;
       s.RejectModes.cw = true;
       s.NoBeepBandsHF.b14 = true;
       s.RejectBandsVHF.satellite = true;
       s.DXCC = 0;
     }},
    {"LoTW", OptionsPage::kLotw,
     [](Settings& s) {
       // The five clicked boxes turn the stored bits 1, 2 and 16 into 4 and 8, so each box flips
       // its own bit.
       s.LOTW = 1 | 2 | 16;
       s.LOTWMaxAge = 12;
       s.LOTWAlarmMode = 1;
       s.MoreLotw = {{"W1AW"}};
     },
     [](OptionsWindow& w) {
       Step(w, "SpinLOTWMaxAge", 1);
       Choose(w, "ComboLOTWAlarmMode", 1, 2);
       // The boxes that hang on the search first, the search last.
       for (const char* box : {"CheckBoxLotwPortable", "CheckBoxLotwAlarms", "CheckBoxLotwMore",
                               "CheckBoxLotwMaxAge", "CheckBoxLotwSearch"})
         Control<QCheckBox>(w, box)->click();
       EXPECT_EQ(Control<QTableWidget>(w, "StringGridMoreLotw")->item(0, 0)->text(), "W1AW");
       // Row 1 is a new row under the stored call; the entry is upper-cased, and after the sort
       // K1ABC comes before W1AW.
       SetCell(w, "StringGridMoreLotw", 1, 0, "k1abc");
       QTest::mouseClick(Control<QPushButton>(w, "ButtonSortMoreLotw"), Qt::LeftButton);
     },
     [](Settings& s) {
       s.LOTW = 4 | 8;
       s.LOTWMaxAge = 13;
       s.LOTWAlarmMode = 2;
       s.MoreLotw = {{"K1ABC"}, {"W1AW"}};
     }},
    {"LoTW2", OptionsPage::kLotw2,
     [](Settings& s) {
       s.LOTWDn = 1;
       s.LOTWDnLast = 45000;
       s.LOTWDnDir = "/home/op/old";
       s.LOTWUsername = "DL1ABC";
       s.LOTWPwd = "pw";
       s.MyLOTWCalls = {{"DL1ABC"}};
     },
     [](OptionsWindow& w) {
       EXPECT_EQ(Control<QDateEdit>(w, "DateLOTWDnLast")->date(), QDate(2023, 3, 15));
       Control<QDateEdit>(w, "DateLOTWDnLast")->setDate(QDate(2024, 1, 2));
       for (const char* box : {"CheckBoxLotwSince", "CheckBoxLotwKeep", "CheckBoxLotwOwnCalls"})
         Control<QCheckBox>(w, box)->click();
       // Stands in for the folder picker so no real dialog opens; it checks that the picker starts
       // from the stored folder and returns the new one.
       w.pick_folder = [](const std::string& current) {
         EXPECT_EQ(current, "/home/op/old");
         return std::optional<std::string>("/home/op/lotw");
       };
       QTest::mouseClick(Control<QPushButton>(w, "ButtonLotwFolder"), Qt::LeftButton);
       // The LoTW user name keeps the case as typed, "DL1ABC/p", unlike the call grid below, whose
       // entry is upper-cased.
       Type(Control<QLineEdit>(w, "EditLOTWUsername"), "/p");
       Type(Control<QLineEdit>(w, "EditLOTWPwd"), "2");
       SetCell(w, "StringGridMyLotwCalls", 1, 0, "dl1abc/p");
     },
     [](Settings& s) {
       s.LOTWDn = 2 | 4;
       s.LOTWDnLast = 45293;
       s.LOTWDnDir = "/home/op/lotw";
       s.LOTWUsername = "DL1ABC/p";
       s.LOTWPwd = "pw2";
       s.MyLOTWCalls = {{"DL1ABC"}, {"DL1ABC/P"}};
     }},
    {"IOTA", OptionsPage::kIota,
     [](Settings& s) {
       s.IOTA = 0;
       // Each of these numbers lies between kIotaLowest and kIotaHighest in the test's own
       // expectation, so the clamp applied after OK leaves them alone.
       s.IOTALast = {200, 130, 30, 210, 260, 300, 110};
     },
     [](OptionsWindow& w) {
       // Only the first and last numbers move: 200 becomes 201 and 110 becomes 109.
       Step(w, "SpinIotaEU", 1);
       Step(w, "SpinIotaSA", -1);
       Control<QCheckBox>(w, "CheckBoxIOTA")->click();
     },
     [](Settings& s) {
       s.IOTALast = {201, 130, 30, 210, 260, 300, 109};
       s.IOTA = 1;
     }},
    {"Extras", OptionsPage::kExtras,
     [](Settings& s) {
       s.DXCClink = {{"XX9XX", "K"}};
       s.IOTAlink = {{"W1AW", "NA-001"}};
     },
     [](OptionsWindow& w) {
       EXPECT_EQ(Control<QTableWidget>(w, "StringGridDXCClink")->item(0, 1)->text(), "K");
       // Cells of row 1 fill a new link row; both columns are upper-cased, giving YY1YY and DL.
       SetCell(w, "StringGridDXCClink", 1, 0, "yy1yy");
       SetCell(w, "StringGridDXCClink", 1, 1, "dl");
       // Editing the second column of row 0 replaces that link's second value in place.
       SetCell(w, "StringGridIOTAlink", 0, 1, "NA-002");
     },
     [](Settings& s) {
       s.DXCClink = {{"XX9XX", "K"}, {"YY1YY", "DL"}};
       s.IOTAlink = {{"W1AW", "NA-002"}};
     }},
    {"Extras2", OptionsPage::kExtras2,
     [](Settings& s) {
       s.SeekCall = {{"3Y0J"}};
       s.CallNoAlarms = {{"DL0ABC"}};
     },
     [](OptionsWindow& w) {
       SetCell(w, "StringGridSeekCall", 1, 0, "vp8abc");
       // Emptying the only cell removes that entry, so the list is stored empty rather than as one
       // blank row.
       SetCell(w, "StringGridCallNoAlarms", 0, 0, "");
     },
     [](Settings& s) {
       s.SeekCall = {{"3Y0J"}, {"VP8ABC"}};
       s.CallNoAlarms.clear();
     }},
    {"Spots", OptionsPage::kSpots,
     [](Settings& s) {
       s.WantedSpots.chat = false;
       s.Disk.talk = false;
       s.WantedSpotsAlarm.wwv = true;
       s.ShowDxReplies = false;
     },
     [](OptionsWindow& w) {
       for (const char* box :
            {"CheckBoxWantedChat", "CheckBoxDiskTalk", "CheckBoxAlarmWantedWWV", "CheckBoxShowDxReplies"})
         Control<QCheckBox>(w, box)->click();
     },
     [](Settings& s) {
       s.WantedSpots.chat = true;
       s.Disk.talk = true;
       s.WantedSpotsAlarm.wwv = false;
       s.ShowDxReplies = true;
     }},
    {"Filters", OptionsPage::kFilters,
     [](Settings& s) {
       s.DeltaTime = 45;
       // The array counts from zero while the box names count from one, so entry 13 belongs to
       // CheckBoxZone14 and entry 0 to CheckBoxZone1.
       s.RejectFromZone[13] = true;
       s.RejectSelfSpots = 1;
       s.RTTYnoQRG = 0;
     },
     [](OptionsWindow& w) {
       // A stored nonzero time makes its box open checked; stepping then takes 45 to 46.
       EXPECT_TRUE(Control<QCheckBox>(w, "CheckBoxDeltaTime")->isChecked());
       Step(w, "SpinDeltaTime", 1);
       for (const char* box :
            {"CheckBoxZone14", "CheckBoxZone1", "CheckBoxRejectSelfSpots", "CheckBoxRTTYnoQRG"})
         Control<QCheckBox>(w, box)->click();
     },
     [](Settings& s) {
       s.DeltaTime = 46;
       s.RejectFromZone[13] = false;
       s.RejectFromZone[0] = true;
       s.RejectSelfSpots = 0;
       s.RTTYnoQRG = 1;
     }},
    {"Filters2", OptionsPage::kFilters2,
     [](Settings& s) {
       s.BadSpotter = {{"N0CALL"}};
       s.BadWord = {{"PIRATE"}};
     },
     [](OptionsWindow& w) {
       SetCell(w, "StringGridBadSpotter", 1, 0, "xx0xx");
       // Words keep their inner spaces and are upper-cased whole.
       SetCell(w, "StringGridBadWord", 0, 0, "pirate broadcast station");
     },
     [](Settings& s) {
       s.BadSpotter = {{"N0CALL"}, {"XX0XX"}};
       s.BadWord = {{"PIRATE BROADCAST STATION"}};
     }},
    {"Chat", OptionsPage::kChat,
     [](Settings& s) {
       s.ChatGroups = {"DX", "VHF"};
     },
     [](OptionsWindow& w) {
       EXPECT_EQ(Control<QLineEdit>(w, "EditChatGroup1")->text(), "DX");
       // Typed text is appended and upper-cased: "VHF" plus "uhf" gives "VHFUHF".
       Type(Control<QLineEdit>(w, "EditChatGroup2"), "uhf");
       // Field 10 is slot 9; the empty slots between the stored groups and it stay empty strings.
       Type(Control<QLineEdit>(w, "EditChatGroup10"), "cw");
     },
     [](Settings& s) { s.ChatGroups = {"DX", "VHFUHF", "", "", "", "", "", "", "", "CW"}; }},
    {"Sound", OptionsPage::kSound,
     [](Settings& s) {
       s.NoNightSound = 1;
       // Silence times are fractions of a day in minutes: 1350/1440 shows as 22:30, and 7:00 is
       // stored as 420/1440.
       s.StartSilence = 1350.0 / 1440;
       s.StopSilence = 375.0 / 1440;
       s.AlarmLevel = 5;
       s.InitialBeep = 0;
       s.DeltaTimeRptAlarms = 10;
     },
     [](OptionsWindow& w) {
       EXPECT_EQ(Control<QTimeEdit>(w, "TimeStartSilence")->time(), QTime(22, 30));
       Control<QTimeEdit>(w, "TimeStopSilence")->setTime(QTime(7, 0));
       // Level 5 opens at index 1, and picking index 5 is expected to store 4.
       Choose(w, "ComboAlarmLevel", 1, 5);
       Step(w, "SpinDeltaTimeRptAlarms", 1);
       for (const char* box : {"CheckBoxNoNightSound", "CheckBoxInitialBeep", "CheckBoxSound"})
         Control<QCheckBox>(w, box)->click();
     },
     [](Settings& s) {
       s.StartSilence = 1350.0 / 1440;
       s.StopSilence = 420.0 / 1440;
       s.AlarmLevel = 4;
       s.DeltaTimeRptAlarms = 11;
       s.NoNightSound = 0;
       s.InitialBeep = 1;
       s.Sound = 0;
     }},
    {"SpellingSpeechToRecordedMorse", OptionsPage::kSpelling,
     [](Settings& s) {
       // With morse off and speech on, the speech radio opens checked, as the first check below
       // verifies.
       s.Keying = {false, 10, 50};
       s.Speech = {true, true, false};
       s.LanguageWAV = "DEUF";
     },
     [](OptionsWindow& w) {
       EXPECT_TRUE(Control<QRadioButton>(w, "RadioSpeech")->isChecked());
       Control<QCheckBox>(w, "CheckBoxSayFullCall")->click();
       Control<QCheckBox>(w, "CheckBoxSayFrequency")->click();
       // Voices come from the fixture's list, so index 0 opens for "DEUF" and index 1 stores
       // "ENUM".
       Choose(w, "ComboLanguageWAV", 0, 1);
       // Switching to recorded morse changes all three speech values to false, false, true, and
       // sets KeyingWAV to 1.
       Control<QRadioButton>(w, "RadioCwWav")->click();
     },
     [](Settings& s) {
       s.Speech = {false, false, true};
       s.KeyingWAV = 1;
       s.LanguageWAV = "ENUM";
     }},
    {"SpellingMorseToNone", OptionsPage::kSpelling,
     [](Settings& s) {
       s.Keying = {true, 10, 50};
     },
     [](OptionsWindow& w) {
       // Speed goes from 10 to 11 and tone from 50 to 49; both are kept when the mode becomes
       // none, which stores morse as false.
       Step(w, "SpinMorseSpeed", 1);
       Step(w, "SpinMorseTone", -1);
       Control<QRadioButton>(w, "RadioNone")->click();
     },
     [](Settings& s) {
       s.Keying = {false, 11, 49};
     }},
    {"SpellingToMorse", OptionsPage::kSpelling,
     [](Settings& s) {
       s.Keying.morse = false;
       // KeyingWAV 1 with morse off makes the recorded-morse radio open checked.
       s.KeyingWAV = 1;
     },
     [](OptionsWindow& w) {
       EXPECT_TRUE(Control<QRadioButton>(w, "RadioCwWav")->isChecked());
       Control<QRadioButton>(w, "RadioCwSys")->click();
     },
     [](Settings& s) {
       s.Keying.morse = true;
       s.KeyingWAV = 0;
     }},
    {"Terminals", OptionsPage::kTerminals,
     [](Settings& s) {
       s.Interface = 0;
       // Port number 2 opens at list index 1, the second fixture port, and index 0 is stored as
       // number 1 with that port's device path.
       s.COMPortNr = 2;
       s.COMPortDevice = "/dev/ttyUSB0";
       s.COMPortSettings = {3, 0, false, false, 1};
       s.AGWHost = "10.0.0.5";
       s.AGWPort = 8001;
     },
     [](OptionsWindow& w) {
       Choose(w, "ComboCOMPort", 1, 0);
       Choose(w, "ComboBaudRate", 3, 7);
       Choose(w, "ComboFlowControl", 0, 1);
       Choose(w, "ComboDataBits", 0, 1);
       Choose(w, "ComboStopBits", 0, 1);
       Choose(w, "ComboParity", 1, 2);
       // The AGW host and port fields take input only after the interface changes; typing into
       // them earlier would be lost.
       Choose(w, "RadioGroupInterface", 0, 1);  // the AGW fields take input from here on
       Type(Control<QLineEdit>(w, "EditAGWHost"), "0");
       QSpinBox* port = Control<QSpinBox>(w, "SpinAGWPort");
       EXPECT_EQ(port->value(), 8001);
       // Selecting the whole value first makes the typed digits replace 8001 instead of joining
       // it.
       port->selectAll();
       Type(port, "7300");
     },
     [](Settings& s) {
       s.Interface = 1;
       s.COMPortNr = 1;
       s.COMPortDevice = "/dev/ttyS0";
       s.COMPortSettings = {7, 1, true, true, 2};
       s.AGWHost = "10.0.0.50";
       s.AGWPort = 7300;
     }},
    {"Scripts", OptionsPage::kScripts,
     [](Settings& s) {
       s.AutoReconnect = false;
       s.MaxInactivity = 30;
       s.ScriptRXtimer = 5;
     },
     [](OptionsWindow& w) {
       Control<QCheckBox>(w, "CheckBoxAutoReconnect")->click();
       Step(w, "SpinMaxInactivity", 1);
       Step(w, "SpinScriptRXtimer", 1);
     },
     [](Settings& s) {
       s.AutoReconnect = true;
       s.MaxInactivity = 31;
       s.ScriptRXtimer = 6;
     }},
    {"TNC", OptionsPage::kTnc,
     [](Settings& s) {
       s.TNCINI = "MYCALL F5XYZ";
       // The memo shows CRLF line ends as plain line breaks, and the writer stores them as CRLF
       // again.
       s.TNCEXI = "MON OFF\r\nK";
     },
     [](OptionsWindow& w) {
       EXPECT_EQ(Control<QPlainTextEdit>(w, "MemoTNCEXI")->toPlainText(), "MON OFF\nK");
       Control<QPlainTextEdit>(w, "MemoTNCINI")->setPlainText("MYCALL F5XYZ\nK");
       Control<QPlainTextEdit>(w, "MemoTNCEXI")->appendPlainText("Q");
     },
     [](Settings& s) {
       s.TNCINI = "MYCALL F5XYZ\r\nK";
       s.TNCEXI = "MON OFF\r\nK\r\nQ";
     }},
    {"Commands", OptionsPage::kCommands,
     [](Settings& s) {
       s.Shortcut[2] = "SH/ANN";
       s.Shortcut[8] = "BYE";
       s.QuickConnect = "dxc.example.org:7300";
     },
     [](OptionsWindow& w) {
       // Shortcut fields count from one while the array counts from zero; the default first
       // shortcut plus "/20" is expected as "SH/DX/20".
       Type(Control<QLineEdit>(w, "EditShortcut1"), "/20");
       Type(Control<QLineEdit>(w, "EditShortcut3"), "/5");
       Control<QLineEdit>(w, "EditShortcut9")->clear();
       Type(Control<QLineEdit>(w, "EditQuickConnect"), "0");
       // Automatic connect can be ticked here because the quick-connect field is not empty.
       Control<QCheckBox>(w, "CheckBoxAutoConnect")->click();
     },
     [](Settings& s) {
       s.Shortcut[0] = "SH/DX/20";
       s.Shortcut[2] = "SH/ANN/5";
       s.Shortcut[8].clear();
       s.QuickConnect = "dxc.example.org:73000";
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
       // Clearing the quick-connect field disables the automatic box and, as the expected values
       // show, also clears it.
       Control<QLineEdit>(w, "EditQuickConnect")->clear();
       EXPECT_FALSE(automatic->isEnabled());
     },
     [](Settings& s) {
       s.QuickConnect.clear();
       s.AutoConnect = false;
     }},
    {"Colors", OptionsPage::kColors,
     [](Settings& s) {
       s.Col.ColBkDX = 0x654321;
       s.Col.ColBkWWV = 0x00FF00;
       // Bit 9 of the transparency mask belongs to the WWV row; clearing it here gives that row
       // its own background to start from.
       s.Col.ColBkTrans &= ~(1u << 9);  // WWV on its own background
     },
     [](OptionsWindow& w) {
       // Stands in for the colour picker and returns 0x123456 for every pick.
       w.pick_colour = [](Colour) { return std::optional<Colour>(0x123456); };
       auto* list = Control<QListWidget>(w, "ListBoxColors");
       list->setCurrentRow(4);
       // The stored value keeps red in its low byte, so 0x654321 draws as red 0x21, green 0x43 and
       // blue 0x65.
       EXPECT_EQ(list->item(4)->background().color(), QColor(0x21, 0x43, 0x65)) << "drawn in its own colours";
       QTest::mouseClick(Control<QPushButton>(w, "ButtonBackgroundColour"), Qt::LeftButton);
       EXPECT_EQ(list->item(4)->background().color(), QColor(0x56, 0x34, 0x12));
       // Row 16 is the WWV row; making it transparent sets bit 9 and stores the monitor background
       // as its own.
       list->setCurrentRow(16);
       Control<QCheckBox>(w, "CheckBoxTransparent")->click();
       QTest::mouseClick(Control<QPushButton>(w, "ButtonTextColour"), Qt::LeftButton);
     },
     [](Settings& s) {
       s.Col.ColBkDX = 0x123456;
       s.Col.ColBkTrans |= 1u << 9;
       s.Col.ColBkWWV = s.Col.ColBkMon;
       s.Col.ColWWV = 0x123456;
     }},
    {"Fonts", OptionsPage::kFonts,
     [](Settings& s) {
       s.FontRX = {"Courier", 10, ""};
       s.FontTX = {"Courier", 11, "I"};
       s.FontDB = {"Courier", 8, "B"};
     },
     [](OptionsWindow& w) {
       // The picker starts from the font shown; the database font goes no larger than 10.
       w.pick_font = [](const FontSettings& current, int largest) {
         return std::optional<FontSettings>(
             FontSettings{"DejaVu Sans Mono", std::min(current.size + 3, largest), current.style});
       };
       for (const char* button : {"ButtonFontRX", "ButtonFontTX", "ButtonFontDB"})
         QTest::mouseClick(Control<QPushButton>(w, button), Qt::LeftButton);
     },
     [](Settings& s) {
       s.FontRX = {"DejaVu Sans Mono", 13, ""};
       s.FontTX = {"DejaVu Sans Mono", 14, "I"};
       s.FontDB = {"DejaVu Sans Mono", 10, "B"};
     }},
    {"CAT", OptionsPage::kCat,
     [](Settings& s) {
       s.Cat1.transceiver = 1;
       s.Cat1.civ = 0x40;
       s.Cat1.min_band = 3;
       s.Cat1.port = 2;
       s.Cat1.device = "/dev/ttyUSB0";
       s.Cat1.port_settings = 3 | 8;
       s.Cat1.rigctld_host = "10.0.0.9";
       s.Cat1.rigctld_port = 4000;
       s.CATmodeRTTY = 0;
       s.CATmodeDigi = 0;
     },
     [](OptionsWindow& w) {
       Choose(w, "ComboCATTxvr", 1, 9);
       Choose(w, "ComboCATminBand", 3, 4);
       // The second transceiver's top band opens at index 15, and picking 12 stores 12 in the
       // second set only.
       Choose(w, "ComboCATmaxBand2", 15, 12);
       Choose(w, "ComboCATport", 1, 0);
       Choose(w, "ComboCATbaud", 3, 4);
       Choose(w, "ComboCATmodeRTTY", 0, 2);
       Choose(w, "ComboCATmodeDigi", 0, 3);
       for (const char* box : {"CheckBoxCATstop", "CheckBoxCATdtr", "CheckBoxCATrts"})
         Control<QCheckBox>(w, box)->click();
       // The address field reads and takes hexadecimal: it opens on 0x40, and typing "5e" over the
       // selection stores 0x5E.
       QSpinBox* civ = Control<QSpinBox>(w, "SpinCATciv");
       EXPECT_EQ(civ->value(), 0x40);
       civ->selectAll();
       Type(civ, "5e");
       Type(Control<QLineEdit>(w, "EditCATrigctldHost"), "1");
       Step(w, "SpinCATrigctldPort", 1);
     },
     [](Settings& s) {
       s.Cat1.transceiver = 9;
       s.Cat1.min_band = 4;
       s.Cat2.max_band = 12;
       s.Cat1.port = 1;
       s.Cat1.device = "/dev/ttyS0";
       // The baud index moves from 3 to 4 and the three boxes add bits 16 and 32, while bit 8 goes
       // off, giving 4, 16 and 32 in all.
       s.Cat1.port_settings = 4 | 16 | 32;
       s.Cat1.civ = 0x5E;
       s.Cat1.rigctld_host = "10.0.0.91";
       s.Cat1.rigctld_port = 4001;
       s.CATmodeRTTY = 2;
       s.CATmodeDigi = 3;
     }},
    {"Internet", OptionsPage::kInternet,
     [](Settings& s) {
       s.InetCountryURL = "https://example.org/c";
       s.InetIotaURL = "https://example.org/i";
       s.InetTelnetURL = "https://example.org/t";
       s.InetLotwUsersURL = "https://example.org/u";
       s.InetLotwReportURL = "https://example.org/r";
       s.SpotServerOn = 1;
       s.SpotServerAddress = "0.0.0.0";
       s.SpotServerPort = 7400;
       s.SpotFeedOn = 1;
       s.SpotFeedAddress = "192.168.1.255";
       s.SpotFeedPort = 7401;
     },
     [](OptionsWindow& w) {
       for (const char* field : {"EditInetCountryURL", "EditInetIotaURL", "EditInetTelnetURL",
                                 "EditInetLotwUsersURL", "EditInetLotwReportURL"})
         Type(Control<QLineEdit>(w, field), "2");
       for (const char* box : {"CheckSpotServerOn", "CheckSpotFeedOn"}) Control<QCheckBox>(w, box)->click();
       Type(Control<QLineEdit>(w, "EditSpotServerAddress"), "1");
       Control<QLineEdit>(w, "EditSpotFeedAddress")->clear();
       Type(Control<QLineEdit>(w, "EditSpotFeedAddress"), "192.168.1.7");
       Step(w, "SpinSpotServerPort", -1);
       Step(w, "SpinSpotFeedPort", 1);
     },
     [](Settings& s) {
       s.InetCountryURL = "https://example.org/c2";
       s.InetIotaURL = "https://example.org/i2";
       s.InetTelnetURL = "https://example.org/t2";
       s.InetLotwUsersURL = "https://example.org/u2";
       s.InetLotwReportURL = "https://example.org/r2";
       s.SpotServerOn = 0;
       s.SpotFeedOn = 0;
       s.SpotServerAddress = "0.0.0.01";
       s.SpotFeedAddress = "192.168.1.7";
       s.SpotServerPort = 7399;
       s.SpotFeedPort = 7402;
     }},
};

// Each row becomes its own test named after the row's name field, so the names must stay valid and
// unique test names.
INSTANTIATE_TEST_SUITE_P(Pages, OptionsWindowTest, ::testing::ValuesIn(kPages),
                         [](const ::testing::TestParamInfo<PageCase>& info) { return info.param.name; });

}  // namespace
}  // namespace brilox
