// The main window's toolbar, menu and status bar.  Items of parts that come
// later are present and disabled; the ones whose operation is wired in
// through a seam are enabled.
#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "core/language_text_ids.h"
#include "shell/options/settings_transfer.h"
#include "shell/ui/about_window.h"
#include "shell/ui/link_state_icon.h"
#include "shell/ui/main_window.h"
#include "shell/ui/qt_dialogs.h"
#include "shell/ui/row_style.h"
#include "shell/ui/window_geometry.h"

namespace brilox {
namespace {

// Gives one view letter for each window, in the same index order as the toolbar captions and the
// Window menu captions. Indices 0-3 are 'M', which opens terminal w+1. The others pass their
// letter to ShowView, for example index 4 (DX) passes 'D'.
constexpr std::array<char, kWindowCount> kViewOfWindow{'M', 'M', 'M', 'M', 'D', 'A', 'L'};

// Returns the same action, so a single addAction call can be wrapped inline.
QAction* Disabled(QAction* action) {
  action->setEnabled(false);
  return action;
}

}  // namespace

// The enabled state of each seam-backed button is decided once, from whether the seam was set when
// the toolbar was built. The click lambdas check the seam again before calling it.
void MainWindow::BuildToolbar() {
  const MainWindowSeams& seams = m_deps.seams;

  // The toolbar is parented to m_desk rather than added with addToolBar, so it does not float or
  // move; the two calls below also forbid it.
  m_toolbar = new QToolBar(m_desk);
  m_toolbar->setMovable(false);
  m_toolbar->setFloatable(false);
  m_toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);

  // TX, RX and Clear call the same controller slots as the File menu's send, capture and clear
  // items, so both places behave the same.
  m_txButton = m_toolbar->addAction(QStringLiteral("TX"), this, [this] { controller().Send1Click(); });
  m_rxButton = m_toolbar->addAction(QStringLiteral("RX"), this, [this] { controller().Receive1Click(); });
  m_clearButton =
      m_toolbar->addAction(QStringLiteral("Clear"), this, [this] { controller().ClearBuf1Click(); });
  m_toolbar->addSeparator();
  m_showLogButton = m_toolbar->addAction(QStringLiteral("SH/DX"), this, [this] {
    if (controller().seams().show_log) controller().seams().show_log(LogCategory::kDx);
  });
  // static_cast<bool> tests whether the seam holds a callable; the button is disabled when it does
  // not.
  m_showLogButton->setEnabled(static_cast<bool>(seams.show_log));
  m_searchButton = m_toolbar->addAction(QStringLiteral("Search"), this, [this] {
    if (controller().seams().search_log) controller().seams().search_log(SearchKind::kDx);
  });
  m_searchButton->setEnabled(static_cast<bool>(seams.search_log));
  m_toolbar->addSeparator();

  // In an exclusive group, checking one view button unchecks the others. The group is parented to
  // the window, because the toolbar is built only once.
  auto* views = new QActionGroup(this);
  views->setExclusive(true);
  const std::array<QString, kWindowCount> captions{
      QStringLiteral("1"),  QStringLiteral("2"),     QStringLiteral("3"),   QStringLiteral("4"),
      QStringLiteral("DX"), QStringLiteral("Alarm"), QStringLiteral("LOTW")};
  for (int w = 0; w < kWindowCount; ++w) {
    // A separator before index 4 sets the terminal buttons apart from DX, Alarm and LOTW.
    if (w == 4) m_toolbar->addSeparator();
    QAction* button = m_toolbar->addAction(captions[static_cast<std::size_t>(w)]);
    button->setCheckable(true);
    if (w < kTerminalCount) {
      // The terminal buttons carry their link's lamp beside the number.
      button->setIcon(LinkStateIcon(LinkState::kDown));
      // TextBesideIcon is set on the QToolButton that Qt created for this action only, overriding
      // the toolbar's text-only style so the lamp shows. The cast check skips the step if the
      // widget is not a tool button.
      if (auto* tool = qobject_cast<QToolButton*>(m_toolbar->widgetForAction(button))) {
        tool->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
      }
    }
    views->addAction(button);
    const char view = kViewOfWindow[static_cast<std::size_t>(w)];
    // w and view are captured by value, so each button keeps its own index: the first button calls
    // ShowTerminal(1).
    connect(button, &QAction::triggered, this, [this, w, view] {
      if (view == 'M') {
        controller().ShowTerminal(w + 1);
      } else {
        controller().ShowView(view);
      }
    });
    // These stored buttons are what viewButton() returns to SetToolbarHints.
    m_viewButtons[static_cast<std::size_t>(w)] = button;
  }
  // An alias for the LOTW view button, taken through the WindowId index.
  m_lotwButton = m_viewButtons[static_cast<std::size_t>(WindowId::kLotw)];
  m_toolbar->addSeparator();

  QAction* telnet = m_toolbar->addAction(QStringLiteral("Telnet"), this, [this] {
    if (controller().seams().open_telnet_directory) controller().seams().open_telnet_directory();
  });
  telnet->setEnabled(static_cast<bool>(seams.open_telnet_directory));
  m_toolbar->addSeparator();
  // The lambda calls QuickConnectClick without testing the seam; only the enabled state depends on
  // seams.quick_connect.
  m_quickConnectButton =
      m_toolbar->addAction(QStringLiteral("QC"), this, [this] { controller().QuickConnectClick(); });
  m_quickConnectButton->setEnabled(static_cast<bool>(seams.quick_connect));
  m_toolbar->addSeparator();
  // The Sound button is checkable. It and the Tools menu's Sound item both call SoundButtonClick.
  m_soundButton = m_toolbar->addAction(QStringLiteral("Sound"));
  m_soundButton->setCheckable(true);
  connect(m_soundButton, &QAction::triggered, this, [this] { controller().SoundButtonClick(); });

  // The connection label is bold, coloured from the ColConn setting, and kept between 132 and 150
  // pixels wide, so text changes do not resize the toolbar.
  m_connectionLabel = new QLabel(m_toolbar);
  QFont bold = m_connectionLabel->font();
  bold.setBold(true);
  m_connectionLabel->setFont(bold);
  QPalette colours = m_connectionLabel->palette();
  colours.setColor(QPalette::WindowText, ToQColor(m_deps.settings.Col.ColConn));
  m_connectionLabel->setPalette(colours);
  m_connectionLabel->setMinimumWidth(132);
  m_connectionLabel->setMaximumWidth(150);
  m_toolbar->addWidget(m_connectionLabel);
}

// This dereferences the toolbar buttons, so it must run after BuildToolbar. Language text numbers
// are turned into QStrings as Latin-1.
void MainWindow::SetToolbarHints() {
  const LanguageTexts& texts = m_deps.texts;
  auto text = [&texts](int number) { return FromLatin1(texts.Text(number)); };
  m_txButton->setToolTip(text(kTextSendTextFile));
  m_clearButton->setToolTip(text(kTextClearWindow));
  m_showLogButton->setToolTip(text(kTextShowLogMenu));
  m_searchButton->setToolTip(text(kTextSearchLogMenu));
  viewButton(WindowId::kDx)->setToolTip(text(kTextShowDxHint));
  viewButton(WindowId::kAlarm)->setToolTip(text(kTextShowAlarmsHint));
  viewButton(WindowId::kLotw)->setToolTip(text(kTextShowLotwHint));
  // The QC hint shows the stored quick-connect command. When that setting is empty, it falls back
  // to the generic quick-connect caption.
  SetQuickConnectHint(m_deps.settings.QuickConnect.empty() ? texts.Text(kTextQuickConnect)
                                                           : m_deps.settings.QuickConnect);
  // The RX hint is the capture caption, which the next run mode sets.
  controller().ShowLinkStates();
}

// Rebuilds the menus in the current language texts. The toolbar is kept, and only its hints are
// set again.
void MainWindow::ApplyLanguageTexts() {
  // BuildMenus creates a fresh LOTW item, so its visibility is read from the old item first and
  // put back afterwards.
  const bool lotw_shown = windowMenuItem(WindowId::kLotw)->isVisible();
  QMenuBar* bar = menuBar();
  bar->clear();
  // clear() removes the bar's actions, but the QMenu objects stay children of the bar. They are
  // deleted here through deleteLater, which defers deletion to the event loop; the old Window
  // menu's action group goes with them.
  for (QMenu* menu : bar->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) menu->deleteLater();
  BuildMenus();
  windowMenuItem(WindowId::kLotw)->setVisible(lotw_shown);
  SetToolbarHints();
}

// Seam-backed items are enabled only when their seam is set at build time, and their lambdas test
// the seam again when clicked.
void MainWindow::BuildMenus() {
  const LanguageTexts& texts = m_deps.texts;
  auto text = [&texts](int number) { return FromLatin1(texts.Text(number)); };
  QMenuBar* bar = menuBar();

  QMenu* file = bar->addMenu(text(kTextFileMenu));
  m_sendTextItem = file->addAction(text(kTextSendTextFile), this, [this] { controller().Send1Click(); });
  // Ctrl+S and Ctrl+R match the toolbar's TX and RX actions.
  m_sendTextItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  m_captureItem = file->addAction(text(kTextStartCapture), this, [this] { controller().Receive1Click(); });
  m_captureItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
  file->addSeparator();
  file->addAction(text(kTextSaveWindow), this, [this] { controller().WriteBuf1Click(); });
  file->addAction(text(kTextClearWindow), this, [this] { controller().ClearBuf1Click(); });
  file->addSeparator();
  // The import caption is a fixed Latin-1 constant, not a language text.
  QAction* import_settings = file->addAction(QString::fromLatin1(kImportSettingsCaption), this, [this] {
    if (controller().seams().import_settings) controller().seams().import_settings();
  });
  import_settings->setEnabled(static_cast<bool>(m_deps.seams.import_settings));
  file->addSeparator();
  file->addAction(text(kTextQuit), this, [this] { controller().QuitClick(); });

  // The three arrays line up by index. `logs` has five names but `searched_logs` only four, so the
  // Search menu stops at TALK and WWV has no search item.
  const std::array<const char*, 5> logs{"ANN", "CHAT", "DX", "TALK", "WWV"};
  const std::array<LogCategory, 5> shown_logs{LogCategory::kAnnouncement, LogCategory::kChat, LogCategory::kDx,
                                              LogCategory::kTalk, LogCategory::kPropagation};
  const std::array<SearchKind, 4> searched_logs{SearchKind::kAnnouncement, SearchKind::kChat, SearchKind::kDx,
                                                SearchKind::kTalk};
  QMenu* show = bar->addMenu(text(kTextShowLogMenu));
  for (std::size_t i = 0; i < logs.size(); ++i) {
    const LogCategory log = shown_logs[i];
    QAction* item = show->addAction(QString::fromLatin1(logs[i]), this, [this, log] {
      if (controller().seams().show_log) controller().seams().show_log(log);
    });
    // The Show Log items get Ctrl+F1 to Ctrl+F5, in order from ANN to WWV.
    item->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_F1 + static_cast<int>(i))));
    item->setEnabled(static_cast<bool>(m_deps.seams.show_log));
  }
  QMenu* search = bar->addMenu(text(kTextSearchLogMenu));
  for (std::size_t i = 0; i < searched_logs.size(); ++i) {
    const SearchKind kind = searched_logs[i];
    QAction* item = search->addAction(QString::fromLatin1(logs[i]), this, [this, kind] {
      if (controller().seams().search_log) controller().seams().search_log(kind);
    });
    // The Search items get Shift+Ctrl+F1 to Shift+Ctrl+F4, so they never collide with the Show Log
    // shortcuts.
    item->setShortcut(
        QKeySequence(Qt::SHIFT | Qt::CTRL | static_cast<Qt::Key>(Qt::Key_F1 + static_cast<int>(i))));
    item->setEnabled(static_cast<bool>(m_deps.seams.search_log));
  }
  // DXCC, IOTA and Country are actions placed directly on the menu bar, with F8, F9 and F10 as
  // shortcuts. Their enabled state follows the seam, but the lambdas call the controller without
  // testing it.
  QAction* dxcc = bar->addAction(QStringLiteral("D&XCC"), this, [this] { controller().DxccMenuClick(); });
  dxcc->setShortcut(QKeySequence(Qt::Key_F8));
  dxcc->setEnabled(static_cast<bool>(m_deps.seams.open_dxcc_window));
  QAction* iota = bar->addAction(QStringLiteral("&IOTA"), this, [this] { controller().IotaMenuClick(); });
  iota->setShortcut(QKeySequence(Qt::Key_F9));
  iota->setEnabled(static_cast<bool>(m_deps.seams.open_iota_window));
  QAction* country =
      bar->addAction(text(kTextCountryMenu), this, [this] { controller().CountryMenuClick(); });
  country->setShortcut(QKeySequence(Qt::Key_F10));
  country->setEnabled(static_cast<bool>(m_deps.seams.open_country_window));

  // The Window menu mirrors the toolbar's view buttons: same order, same view letters and the same
  // exclusive checking.
  QMenu* window = bar->addMenu(text(kTextWindowMenu));
  auto* items = new QActionGroup(window);  // goes with the menu when the menus are built again
  items->setExclusive(true);
  for (int w = 0; w < kWindowCount; ++w) {
    QString caption;
    if (w < kTerminalCount) {
      // Terminal captions are the language's monitor text followed by the number: w = 2 gives
      // "<monitor> 3".
      caption = text(kTextMonitor) + QStringLiteral(" %1").arg(w + 1);
    } else if (w == 4) {
      caption = QStringLiteral("DX");
    } else if (w == 5) {
      caption = text(kTextAlarm);
    } else {
      caption = QStringLiteral("LOTW");
    }
    if (w == 4) window->addSeparator();
    QAction* item = window->addAction(caption);
    item->setCheckable(true);
    // Windows take plain F1 to F7 (Key_F1 + w). The Show Log items use Ctrl with the same keys, so
    // these do not clash.
    item->setShortcut(QKeySequence(static_cast<Qt::Key>(Qt::Key_F1 + w)));
    items->addAction(item);
    const char view = kViewOfWindow[static_cast<std::size_t>(w)];
    connect(item, &QAction::triggered, this, [this, w, view] {
      if (view == 'M') {
        controller().ShowTerminal(w + 1);
      } else {
        controller().ShowView(view);
      }
    });
    // Each rebuild replaces these pointers, and windowMenuItem() returns the current ones.
    m_windowItems[static_cast<std::size_t>(w)] = item;
  }

  QAction* commands = bar->addAction(text(kTextCommandsMenu), this, [this] {
    if (controller().seams().open_shortcuts_window) controller().seams().open_shortcuts_window();
  });
  commands->setEnabled(static_cast<bool>(m_deps.seams.open_shortcuts_window));
  QAction* scripts = bar->addAction(text(kTextScriptsMenu), this, [this] {
    if (controller().seams().open_scripts_manager) controller().seams().open_scripts_manager();
  });
  scripts->setEnabled(static_cast<bool>(m_deps.seams.open_scripts_manager));

  QMenu* tools = bar->addMenu(text(kTextToolsMenu));
  QAction* simulation = tools->addAction(text(kTextDxSimulationMenu), this, [this] {
    if (controller().seams().open_spot_simulation) controller().seams().open_spot_simulation();
  });
  simulation->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
  simulation->setEnabled(static_cast<bool>(m_deps.seams.open_spot_simulation));
  tools->addSeparator();
  const QString update = text(kTextUpdateLotwFromInternet);
  // Adds one download item to Tools, enabled only when the internet_download seam is set.
  const auto download_item = [this, tools](const QString& caption, DownloadKind kind) {
    QAction* item = tools->addAction(caption, this, [this, kind] {
      if (controller().seams().internet_download) controller().seams().internet_download(kind);
    });
    item->setEnabled(static_cast<bool>(m_deps.seams.internet_download));
  };
  // The caption is the language's LoTW update text with each "LoTW" replaced by the name, so
  // "IOTA" replaces it for the IOTA item. If a language text lacks "LoTW", all four items share
  // one caption.
  const std::pair<const char*, DownloadKind> updates[] = {{"COUNTRY", DownloadKind::kCountry},
                                                          {"IOTA", DownloadKind::kIota},
                                                          {"LoTW", DownloadKind::kLotwUsers},
                                                          {"TELNET", DownloadKind::kTelnet}};
  for (const auto& [name, kind] : updates) {
    QString caption = update;
    caption.replace(QStringLiteral("LoTW"), QString::fromLatin1(name));
    download_item(caption, kind);
  }
  tools->addSeparator();
  Disabled(tools->addAction(text(kTextUpdateIotaFromFile)));
  tools->addSeparator();
  // Adds one log import item to Tools, enabled only when the import_log seam is set.
  const auto import_item = [this, tools](const QString& caption, LogImportKind kind) {
    QAction* item = tools->addAction(caption, this, [this, kind] {
      if (controller().seams().import_log) controller().seams().import_log(kind);
    });
    item->setEnabled(static_cast<bool>(m_deps.seams.import_log));
  };
  // The two ADIF imports share one text and differ by the suffix in parentheses.
  import_item(text(kTextImportAdif) + QStringLiteral(" (DXCC)"), LogImportKind::kDxcc);
  import_item(text(kTextImportAdif) + QStringLiteral(" (IOTA)"), LogImportKind::kIota);
  tools->addSeparator();
  import_item(text(kTextImportLotwReport), LogImportKind::kLotwReport);
  // The ARRL LoTW report uses the download seam, not the import seam, even though it sits next to
  // the report import.
  download_item(text(kTextImportLotwFromArrl), DownloadKind::kLotwReport);
  tools->addSeparator();
  Disabled(tools->addAction(text(kTextBackupDatabases)));
  tools->addAction(text(kTextExportSettings), this, [this] {
        if (controller().seams().export_settings) controller().seams().export_settings();
      })->setEnabled(static_cast<bool>(m_deps.seams.export_settings));
  tools->addSeparator();
  // The item's checked state is read from settings.Sound each time the menus are built, so a
  // language change shows the current setting.
  m_soundItem = tools->addAction(QStringLiteral("Sound"), this, [this] { controller().SoundButtonClick(); });
  m_soundItem->setCheckable(true);
  m_soundItem->setChecked(m_deps.settings.Sound != 0);
  // Test is enabled per the test_sound seam; its lambda calls the controller directly.
  tools->addAction(QStringLiteral("Test"), this, [this] { controller().TestSoundClick(); })
      ->setEnabled(static_cast<bool>(m_deps.seams.test_sound));

  bar->addAction(text(kTextOptionsMenu), this, [this] {
       if (controller().seams().open_options) controller().seams().open_options();
     })->setEnabled(static_cast<bool>(m_deps.seams.open_options));
  // About has no seam and is always enabled.
  bar->addAction(text(kTextAboutMenu), this, [this] { ShowAbout(); });
}

// The panels are QLabels of fixed width taken from StatusPanelWidths for the window's DPI; panel i
// gets widths[i].
void MainWindow::BuildStatusBar() {
  m_statusBar = new QStatusBar(m_desk);
  m_statusBar->setSizeGripEnabled(false);
  // The info panel changes with every spot: opaque panels repaint alone,
  // without the window's background beneath them.
  m_statusBar->setAutoFillBackground(true);
  const std::array<int, 4> widths = StatusPanelWidths(OperatorDpi(*this));
  for (std::size_t i = 0; i < m_panels.size(); ++i) {
    auto* panel = new QLabel(m_statusBar);
    panel->setFixedWidth(widths[i]);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setAutoFillBackground(true);
    // The first three panels are centred; the fourth keeps the label's default left alignment, so
    // longer info text starts at its edge.
    if (i < 3) panel->setAlignment(Qt::AlignCenter);
    // A panel of fixed size asks the status bar for no new layout when its
    // text changes, as the info panel's does with every batch of spots.
    panel->setFixedHeight(panel->sizeHint().height());
    m_statusBar->addWidget(panel);
    m_panels[i] = panel;
  }
}

// adjustSize runs first, so the dialog's width and height are final before they are used for
// placement. Without a screen, a 1024 by 768 area is assumed.
void MainWindow::ShowAbout() {
  AboutWindow about(m_environment.data_folder, this);
  about.adjustSize();
  const QRect main = frameGeometry();
  const QRect screen =
      this->screen() != nullptr ? this->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
  // Placement uses the frame rectangle, the window's inner height, the dialog size and the size of
  // the available screen area.
  const Point corner = PlaceOverMainWindow({main.left(), main.top(), main.width(), main.height()}, height(),
                                           about.width(), about.height(), screen.width(), screen.height());
  about.move(corner.x, corner.y);
  // exec is modal and blocks until the dialog closes; the dialog is destroyed when this function
  // returns.
  about.exec();
}

}  // namespace brilox
