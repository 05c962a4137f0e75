// The pages of the links and the looks: Terminals, Scripts, TNC, Commands,
// Colors, Fonts, CAT and the download addresses.
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/language_text_ids.h"
#include "shell/options/colour_list.h"
#include "shell/ui/options/options_window.h"

namespace brilox {
namespace {

// These are the largest sizes passed to pick_font: 10 for the database windows and 60 for the
// terminal windows. 65535 is the highest TCP or UDP port.
constexpr int kLargestDatabaseFont = 10;
constexpr int kLargestWindowFont = 60;
constexpr int kHighestTcpPort = 65535;

// The group box is parented to the page and takes over the layout.
QGroupBox* Group(QWidget* page, const QString& caption, QLayout* layout) {
  auto* group = new QGroupBox(caption, page);
  group->setLayout(layout);
  return group;
}

// A Colour holds red in its lowest byte, then green, then blue; the top byte is ignored. For
// example, 0x00FF8000 gives red 0, green 128, blue 255.
QColor ToColour(Colour c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>(c >> 8 & 0xFF),
                static_cast<int>(c >> 16 & 0xFF));
}

// Gives each value's decimal text, in the order given.
QStringList Numbers(std::initializer_list<int> values) {
  QStringList items;
  for (int v : values) items << QString::number(v);
  return items;
}

}  // namespace

// Interface stores the choice index: 0 Serial, 1 AGW, 2 Telnet.
void OptionsWindow::BuildTerminals() {
  QWidget* page = AddPage(Text(kTextTabTerminals));
  Settings& v = m_draft.values;
  SerialParameters& serial = v.COMPortSettings;
  auto* layout = new QGridLayout(page);
  auto* terminal = new QFormLayout;
  terminal->addRow(m_bind.Choice(
      page, "RadioGroupInterface", v.Interface,
      {QStringLiteral("Serial"), QStringLiteral("AGW Packet Engine"), QStringLiteral("Telnet")}));
  layout->addWidget(Group(page, Text(kTextTerminal1), terminal), 0, 0);

  auto* port = new QFormLayout;
  port->addRow(Text(kTextPortLabel), PortChoice(page, "ComboCOMPort", v.COMPortNr, v.COMPortDevice));
  // speed_index is the position in this list: 3 means 9600.
  port->addRow(Text(kTextBaudRate),
               m_bind.Choice(page, "ComboBaudRate", serial.speed_index,
                             Numbers({1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200})));
  // Toggle stores false for the first item and true for the second, so "8" sets eight_data_bits
  // and "2" sets two_stop_bits.
  port->addRow(Text(kTextDataBits), m_bind.Toggle(page, "ComboDataBits", serial.eight_data_bits, {"7", "8"}));
  port->addRow(Text(kTextStopBits), m_bind.Toggle(page, "ComboStopBits", serial.two_stop_bits, {"1", "2"}));
  port->addRow(Text(kTextParity),
               m_bind.Choice(page, "ComboParity", serial.parity_index,
                             {Text(kTextParityNone), Text(kTextParityOdd), Text(kTextParityEven)}));
  port->addRow(Text(kTextFlowControl),
               m_bind.Choice(page, "ComboFlowControl", serial.handshake_index,
                             {Text(kTextNone), QStringLiteral("CTS/RTS"), QStringLiteral("DSR/DTR"),
                              QStringLiteral("XON/XOFF")}));
  QGroupBox* serial_group = Group(page, Text(kTextSerialPort), port);
  layout->addWidget(serial_group, 1, 0, 2, 1);

  auto* agw = new QFormLayout;
  agw->addRow(QStringLiteral("Host"), m_bind.Text(page, "EditAGWHost", v.AGWHost, kTextLength));
  // The port takes typed digits and stays within 1..65535.
  agw->addRow(QStringLiteral("Port"), m_bind.TypedNumber(page, "SpinAGWPort", v.AGWPort, 1, kHighestTcpPort));
  QGroupBox* agw_group = Group(page, QStringLiteral("AGW Packet Engine"), agw);
  layout->addWidget(agw_group, 1, 1);
  auto* others = new QVBoxLayout;
  auto* note = new QLabel(Text(kTextOtherTerminalsUseTelnet), page);
  note->setWordWrap(true);
  others->addWidget(note);
  layout->addWidget(Group(page, Text(kTextOtherTerminals), others), 2, 1);
  // This runs now and after every change: the serial group is enabled only for Interface 0, the
  // AGW group only for 1, and for Telnet (2) both are disabled.
  m_bind.OnChange([this, serial_group, agw_group] {
    serial_group->setEnabled(m_draft.values.Interface == 0);
    agw_group->setEnabled(m_draft.values.Interface == 1);
  });
}

void OptionsWindow::BuildScripts() {
  QWidget* page = AddPage(Text(kTextScriptsMenu));
  Settings& v = m_draft.values;
  auto* form = new QFormLayout;
  form->addRow(m_bind.Check(page, Text(kTextAutoReconnect), "CheckBoxAutoReconnect", v.AutoReconnect));
  // Both ranges come from shared constants, and the arrows alone change these values.
  form->addRow(Text(kTextInactivityMinutes), m_bind.Number(page, "SpinMaxInactivity", v.MaxInactivity,
                                                           kMinInactivityMinutes, kMaxInactivityMinutes));
  form->addRow(Text(kTextScriptWaitUnits), m_bind.Number(page, "SpinScriptRXtimer", v.ScriptRXtimer,
                                                           kMinScriptSeconds, kMaxScriptSeconds));
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(Group(page, Text(kTextScriptsGroup), form));
  layout->addStretch();
}

void OptionsWindow::BuildTnc() {
  QWidget* page = AddPage(QStringLiteral("TNC"));
  Settings& v = m_draft.values;
  auto* texts = new QVBoxLayout;
  texts->addWidget(new QLabel(Text(kTextTncAtStart), page));
  // Each text is stored with CR LF between its lines.
  texts->addWidget(m_bind.Lines(page, "MemoTNCINI", v.TNCINI));
  texts->addWidget(new QLabel(Text(kTextTncAtExit), page));
  texts->addWidget(m_bind.Lines(page, "MemoTNCEXI", v.TNCEXI));
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(Group(page, Text(kTextTncTexts), texts));
}

void OptionsWindow::BuildCommands() {
  QWidget* page = AddPage(Text(kTextTabCommands));
  Settings& v = m_draft.values;
  auto* shortcuts = new QFormLayout;
  // There is one edit per Shortcut entry. Index i is named EditShortcut(i+1) and labelled
  // Shift-F(i+1), so entry 0 is Shift-F1.
  for (std::size_t i = 0; i < v.Shortcut.size(); ++i) {
    const std::string name = "EditShortcut" + std::to_string(i + 1);
    shortcuts->addRow(Text(kTextShift) + "-F" + QString::number(i + 1),
                      m_bind.Text(page, name.c_str(), v.Shortcut[i], static_cast<int>(kShortcutLength)));
  }
  auto* quick = new QFormLayout;
  quick->addRow(m_bind.Text(page, "EditQuickConnect", v.QuickConnect, static_cast<int>(kShortcutLength)));
  QCheckBox* automatic = m_bind.Check(page, Text(kTextRunAtStart), "CheckBoxAutoConnect", v.AutoConnect);
  quick->addRow(automatic);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(Group(page, Text(kTextShortcuts), shortcuts));
  layout->addWidget(Group(page, Text(kTextQuickConnect), quick));
  // Run at start can be ticked only while a quick-connect command exists; this re-runs as the
  // command text is edited.
  m_bind.OnChange([this, automatic] { automatic->setEnabled(!m_draft.values.QuickConnect.empty()); });
}

void OptionsWindow::BuildColors() {
  QWidget* page = AddPage(Text(kTextTabColors));
  Colours& colours = m_draft.values.Col;
  auto* layout = new QGridLayout(page);
  // The list rows follow kColourList, so a row number indexes that table directly.
  m_colourList = new QListWidget(page);
  m_colourList->setObjectName(QStringLiteral("ListBoxColors"));
  for (const ColourListEntry& entry : kColourList) {
    m_colourList->addItem(QString::fromLatin1(entry.caption_prefix) + Text(entry.caption) +
                          QString::fromLatin1(entry.caption_suffix));
  }
  // The lambda is invoked at once to build the list's layout; the group spans four grid rows of
  // column 0.
  layout->addWidget(Group(page, Text(kTextColours),
                          [&] {
                            auto* box = new QVBoxLayout;
                            box->addWidget(m_colourList);
                            return box;
                          }()),
                    0, 0, 4, 1);

  auto* text_change = new QPushButton(Text(kTextChange), page);
  text_change->setObjectName(QStringLiteral("ButtonTextColour"));
  auto* back_change = new QPushButton(Text(kTextChange), page);
  back_change->setObjectName(QStringLiteral("ButtonBackgroundColour"));
  auto* transparent = new QCheckBox(Text(kTextTransparent), page);
  transparent->setObjectName(QStringLiteral("CheckBoxTransparent"));
  auto* defaults = new QPushButton(Text(kTextDefaults), page);
  defaults->setObjectName(QStringLiteral("ButtonColourDefaults"));
  auto* text_box = new QVBoxLayout;
  text_box->addWidget(text_change);
  auto* back_box = new QVBoxLayout;
  back_box->addWidget(back_change);
  back_box->addWidget(transparent);
  layout->addWidget(Group(page, Text(kTextTextColour), text_box), 0, 1);
  layout->addWidget(Group(page, Text(kTextBackgroundColour), back_box), 1, 1);
  layout->addWidget(defaults, 2, 1);

  // With no selection, currentRow is -1. row() turns that into 0, so the table is never indexed
  // with a negative number.
  const auto row = [this] { return std::max(m_colourList->currentRow(), 0); };
  // entry.text is a member pointer that chooses which Colour in the draft this row edits. An empty
  // result from pick_colour (a cancel) changes nothing. Refresh repaints every entry and also runs
  // the reactions.
  connect(text_change, &QPushButton::clicked, this, [this, &colours, row] {
    const ColourListEntry& entry = kColourList[static_cast<std::size_t>(row())];
    if (!pick_colour) return;
    if (const std::optional<Colour> picked = pick_colour(colours.*entry.text)) {
      colours.*entry.text = *picked;
      m_bind.Refresh();
    }
  });
  // The background changes only when CanChangeBackground allows it for the selected row and a
  // colour picker is set.
  connect(back_change, &QPushButton::clicked, this, [this, &colours, row] {
    const int index = row();
    if (!CanChangeBackground(colours, index) || !pick_colour) return;
    const ColourListEntry& entry = kColourList[static_cast<std::size_t>(index)];
    if (const std::optional<Colour> picked = pick_colour(colours.*entry.background)) {
      colours.*entry.background = *picked;
      m_bind.Refresh();
    }
  });
  // The remembered backgrounds are passed along with the colours; the refresh that follows updates
  // the list and the buttons.
  connect(transparent, &QCheckBox::toggled, this, [this, &colours, row](bool on) {
    SetTransparent(colours, m_draft.remembered_background, row(), on);
    m_bind.Refresh();
  });
  // Defaults replaces every colour at once and derives the remembered backgrounds from the new
  // colours, so later transparency toggles start from the defaults.
  connect(defaults, &QPushButton::clicked, this, [this, &colours] {
    colours = DefaultDialogColours();
    m_draft.remembered_background = SpotLineBackgrounds(colours);
    m_bind.Refresh();
  });
  // Selecting another entry refreshes the page, so the transparency box and background button
  // follow that entry.
  connect(m_colourList, &QListWidget::currentRowChanged, this, [this] { m_bind.Refresh(); });
  // Each entry in its own colours; the buttons as the entry allows.
  m_bind.OnRefresh([this, &colours, transparent, back_change, row] {
    for (int i = 0; i < kColourListSize; ++i) {
      QListWidgetItem* item = m_colourList->item(i);
      item->setForeground(ToColour(colours.*kColourList[static_cast<std::size_t>(i)].text));
      item->setBackground(ToColour(ShownBackground(colours, i)));
    }
    const int index = row();
    const QSignalBlocker quiet(transparent);
    // The transparency box is visible only for entries that have a transparency bit
    // (transparency_bit of 0 or more). Its signals are blocked above, so setChecked does not run
    // the toggled handler.
    transparent->setVisible(kColourList[static_cast<std::size_t>(index)].transparency_bit >= 0);
    transparent->setChecked(IsTransparent(colours, index));
    back_change->setEnabled(CanChangeBackground(colours, index));
  });
  // Selecting row 0 emits currentRowChanged, which runs a full Refresh with the first entry
  // selected.
  m_colourList->setCurrentRow(0);
}

void OptionsWindow::BuildFonts() {
  QWidget* page = AddPage(Text(kTextTabFonts));
  Settings& v = m_draft.values;
  auto* layout = new QGridLayout(page);
  // font_row captures by reference, which holds because it is called only while BuildFonts runs.
  // The field and its size limit are captured by the click lambda.
  const auto font_row = [&](int at, const QString& caption, const char* name, FontSettings& font,
                            int largest) {
    auto* sample = new QLabel(page);
    sample->setObjectName(QString::fromLatin1(name) + QStringLiteral("Sample"));
    sample->setFrameShape(QFrame::Panel);
    sample->setMinimumWidth(240);
    auto* change = new QPushButton(Text(kTextChange), page);
    change->setObjectName(QString::fromLatin1(name));
    connect(change, &QPushButton::clicked, this, [this, &font, largest] {
      if (!pick_font) return;
      if (const std::optional<FontSettings> picked = pick_font(font, largest)) {
        font = *picked;
        m_bind.Refresh();
      }
    });
    m_bind.OnRefresh([sample, &font] {
      // The style string is searched for letters: "BI" gives bold italic, and an empty style gives
      // plain text.
      QFont shown(FromText(font.name), font.size);
      shown.setBold(font.style.find('B') != std::string::npos);
      shown.setItalic(font.style.find('I') != std::string::npos);
      sample->setFont(shown);
      sample->setText(FromText(font.name) + QStringLiteral(" ") + QString::number(font.size));
    });
    layout->addWidget(new QLabel(caption, page), at, 0);
    layout->addWidget(sample, at, 1);
    layout->addWidget(change, at, 2);
    return sample;
  };
  font_row(0, Text(kTextMonitor), "ButtonFontRX", v.FontRX, kLargestWindowFont);
  font_row(1, QStringLiteral("TX"), "ButtonFontTX", v.FontTX, kLargestWindowFont);
  // The database windows keep their font under the Japanese file.
  if (!IsJapaneseLanguage(m_draft.values.Language))
    font_row(2, QStringLiteral("DXCC / IOTA"), "ButtonFontDB", v.FontDB, kLargestDatabaseFont);
  // Row 3 takes the spare height, so the font rows stay together at the top; with the Japanese
  // file, row 2 is left empty.
  layout->setRowStretch(3, 1);
}

void OptionsWindow::BuildCat() {
  QWidget* page = AddPage(QStringLiteral("CAT"));
  Settings& v = m_draft.values;
  auto* layout = new QGridLayout(page);
  // cat.transceiver stores the index in this list, with 0 meaning none.
  const QStringList families{Text(kTextNone),
                             QStringLiteral("Kenwood"),
                             QStringLiteral("Yaesu FT-847"),
                             QStringLiteral("Yaesu FT-990"),
                             QStringLiteral("Icom CI-V"),
                             QStringLiteral("Ten-Tec"),
                             QStringLiteral("Yaesu FT-817"),
                             QStringLiteral("Yaesu FT-450"),
                             QStringLiteral("Elecraft"),
                             QStringLiteral("Hamlib rigctld")};
  // lows and highs both have 25 entries and pair by index: index 11 gives 50 to 54 MHz. The two
  // combos store their indices separately.
  const QStringList lows = Numbers({0,   1,   3,   5,   7,    10,   14,   18,   21,    24,    28,    50,   70,
                                    144, 220, 420, 902, 1240, 2300, 3300, 5650, 10000, 24000, 47000, 75500});
  const QStringList highs =
      Numbers({1,   2,   4,   6,   8,    11,   15,   19,   22,    25,    30,    54,   71,
               148, 225, 450, 928, 1300, 2450, 3500, 5925, 10500, 24250, 47200, 81000});
  // The suffix keeps the object names of the two transceivers apart: "" gives ComboCATTxvr and "2"
  // gives ComboCATTxvr2.
  const auto transceiver = [&](CatSettings& cat, const std::string& suffix) {
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Transceiver"),
                 m_bind.Choice(page, ("ComboCATTxvr" + suffix).c_str(), cat.transceiver, families));
    // The value ranges from 0 to 255 and is shown in hex: 94 appears as 0x5E.
    QSpinBox* civ = m_bind.TypedNumber(page, ("SpinCATciv" + suffix).c_str(), cat.civ, 0, 255);
    civ->setDisplayIntegerBase(16);
    civ->setPrefix(QStringLiteral("0x"));
    form->addRow(QStringLiteral("CI-V"), civ);
    form->addRow(QStringLiteral("MHz min"),
                 m_bind.Choice(page, ("ComboCATminBand" + suffix).c_str(), cat.min_band, lows));
    form->addRow(QStringLiteral("MHz max"),
                 m_bind.Choice(page, ("ComboCATmaxBand" + suffix).c_str(), cat.max_band, highs));
    form->addRow(Text(kTextPortLabel),
                 PortChoice(page, ("ComboCATport" + suffix).c_str(), cat.port, cat.device));
    // CATPortSettings: baud index in bits 0-2, stop bits, DTR, RTS in bits 3-5.
    auto* baud = new QComboBox(page);
    baud->setObjectName(QString::fromStdString("ComboCATbaud" + suffix));
    baud->addItems(Numbers({1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200}));
    // Not a bound control: only bits 0-2 are written and the other bits are kept. For example, 43
    // with index 5 gives (43 & ~7) | 5 = 45. It does not call Changed, so no reaction runs.
    connect(baud, &QComboBox::currentIndexChanged, baud, [&cat](int index) {
      if (index >= 0) cat.port_settings = (cat.port_settings & ~7) | index;
    });
    m_bind.OnRefresh([baud, &cat] {
      const QSignalBlocker quiet(baud);
      // Masking with 7 gives an index from 0 to 7, which covers all eight items.
      baud->setCurrentIndex(cat.port_settings & 7);
    });
    form->addRow(Text(kTextBaudRate), baud);
    // Bits 3, 4 and 5 of the same packed value hold two stop bits, DTR and RTS.
    form->addRow(m_bind.Bit(page, Text(kTextStopBits) + " 2", ("CheckBoxCATstop" + suffix).c_str(),
                            cat.port_settings, 3));
    form->addRow(
        m_bind.Bit(page, QStringLiteral("DTR"), ("CheckBoxCATdtr" + suffix).c_str(), cat.port_settings, 4));
    form->addRow(
        m_bind.Bit(page, QStringLiteral("RTS"), ("CheckBoxCATrts" + suffix).c_str(), cat.port_settings, 5));
    form->addRow(QStringLiteral("rigctld"),
                 m_bind.Text(page, ("EditCATrigctldHost" + suffix).c_str(), cat.rigctld_host, kTextLength));
    form->addRow(QStringLiteral("rigctld port"),
                 m_bind.TypedNumber(page, ("SpinCATrigctldPort" + suffix).c_str(), cat.rigctld_port, 1,
                                    kHighestTcpPort));
    return form;
  };
  // The two transceivers sit side by side, with Cat1 in column 0 and Cat2 in column 1.
  layout->addWidget(Group(page, Text(kTextCatGroup) + " 1", transceiver(v.Cat1, "")), 0, 0);
  layout->addWidget(Group(page, Text(kTextCatGroup) + " 2", transceiver(v.Cat2, "2")), 0, 1);
  // The RTTY and Digi lists share their first two captions; each field stores an index, from 0 to
  // 3.
  const QStringList digital{QStringLiteral("AFSK LSB"), QStringLiteral("AFSK USB"), QStringLiteral("FSK"),
                            QStringLiteral("FSK-R")};
  auto* modes = new QFormLayout;
  modes->addRow(QStringLiteral("RTTY"), m_bind.Choice(page, "ComboCATmodeRTTY", v.CATmodeRTTY, digital));
  modes->addRow(QStringLiteral("Digi"),
                m_bind.Choice(page, "ComboCATmodeDigi", v.CATmodeDigi,
                              {QStringLiteral("AFSK LSB"), QStringLiteral("AFSK USB"),
                               QStringLiteral("FSK/PSK"), QStringLiteral("FSK-R/PSK-R")}));
  layout->addWidget(Group(page, QStringLiteral("Modes"), modes), 1, 0, 1, 2);
}

// The addresses are kept as Latin-1 text up to kTextLength. The on/off switches for spot sharing
// are stored as Integer 0 or 1 by Flag.
void OptionsWindow::BuildInternet() {
  QWidget* page = AddPage(QStringLiteral("Internet"));
  Settings& v = m_draft.values;
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("COUNTRY2.DAT"),
               m_bind.Text(page, "EditInetCountryURL", v.InetCountryURL, kTextLength));
  form->addRow(QStringLiteral("IOTA"), m_bind.Text(page, "EditInetIotaURL", v.InetIotaURL, kTextLength));
  form->addRow(QStringLiteral("TELNET.DAT"),
               m_bind.Text(page, "EditInetTelnetURL", v.InetTelnetURL, kTextLength));
  form->addRow(QStringLiteral("LoTW users"),
               m_bind.Text(page, "EditInetLotwUsersURL", v.InetLotwUsersURL, kTextLength));
  form->addRow(QStringLiteral("LoTW report"),
               m_bind.Text(page, "EditInetLotwReportURL", v.InetLotwReportURL, kTextLength));
  // Spot sharing with the station's other programs.
  auto* sharing = new QFormLayout;
  sharing->addRow(m_bind.Flag(page, QStringLiteral("Local spot server (telnet)"), "CheckSpotServerOn",
                              v.SpotServerOn));
  sharing->addRow(QStringLiteral("Address"),
                  m_bind.Text(page, "EditSpotServerAddress", v.SpotServerAddress, kTextLength));
  sharing->addRow(QStringLiteral("Port"),
                  m_bind.TypedNumber(page, "SpinSpotServerPort", v.SpotServerPort, 1, kHighestTcpPort));
  sharing->addRow(m_bind.Flag(page, QStringLiteral("JSON spot feed (UDP)"), "CheckSpotFeedOn", v.SpotFeedOn));
  sharing->addRow(QStringLiteral("Address"),
                  m_bind.Text(page, "EditSpotFeedAddress", v.SpotFeedAddress, kTextLength));
  sharing->addRow(QStringLiteral("Port"),
                  m_bind.TypedNumber(page, "SpinSpotFeedPort", v.SpotFeedPort, 1, kHighestTcpPort));
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(Group(page, QStringLiteral("Download addresses"), form));
  layout->addWidget(Group(page, QStringLiteral("Spot sharing"), sharing));
  layout->addStretch();
}

}  // namespace brilox
