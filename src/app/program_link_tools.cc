#include "app/program_link_tools.h"

#include "core/language_text_ids.h"
#include "links/ui/scripts_window.h"

namespace brilox {

ProgramLinkTools::ProgramLinkTools(const LinkToolServices& services) : m_services(services) {
  m_engine = std::make_unique<ScriptEngine>(ScriptEngineServices{services.fs, services.data_folder, services.settings,
                                                                 services.links, services.timers, services.presenter,
                                                                 services.texts, services.messages});
  m_shortcuts = std::make_unique<ShortcutSender>(ShortcutServices{services.settings, services.links,
                                                                  services.windows, *m_engine, services.messages,
                                                                  services.texts, services.write_capture});
  m_shortcuts->on_script_started = [this] {
    if (m_shortcutsWindow) m_shortcutsWindow->close();
  };
  m_textSender = std::make_unique<TextFileSender>(
      TextSendServices{services.fs, services.settings, services.links, services.windows, services.timers});
  m_connector = std::make_unique<DirectoryConnector>(
      DirectoryConnectServices{services.links, services.timers, services.settings, *m_engine, services.fs,
                               services.data_folder, services.texts, services.messages});
  m_connector->edit_interface = services.edit_interface;
  services.links.SetNodeDirectory(&m_directory);
  services.links.SetScriptRunner(m_engine.get());
  services.links.SetReceiveTap([this](int terminal, std::string_view text) { m_engine->OnReceived(terminal, text); });
}

ProgramLinkTools::~ProgramLinkTools() {
  m_services.links.SetReceiveTap({});
  m_services.links.SetScriptRunner(nullptr);
  m_services.links.SetNodeDirectory(nullptr);
  delete m_directoryWindow.data();
  delete m_shortcutsWindow.data();
  delete m_textWindow.data();
  delete m_scriptsWindow.data();
}

void ProgramLinkTools::OpenTelnetDirectory() {
  if (!m_directoryWindow) {
    TelnetDirectoryWindowHooks hooks;
    hooks.current_terminal = m_services.current_terminal;
    hooks.save = [this] { return m_directory.Save(m_services.fs, m_services.data_folder); };
    hooks.reload = [this] { m_directory.Load(m_services.fs, m_services.data_folder); };
    hooks.closed = m_services.focus_terminal1;
    m_directoryWindow = new TelnetDirectoryWindow(m_directory, *m_connector, m_services.texts, m_services.messages,
                                                  std::move(hooks), m_services.parent);
    m_directoryWindow->PlaceRows(m_services.settings.TelnetTopRow, m_services.settings.TelnetRow);
  }
  // The button says what it would do for the terminal on show.
  const int terminal = m_services.current_terminal ? m_services.current_terminal() : 1;
  const bool connected = m_services.links.IsConnected(terminal);
  m_directoryWindow->SetConnectCaption(
      connected ? DirectoryButtonState::kDisconnect : DirectoryButtonState::kConnect,
      QString::fromLatin1(m_services.texts.Text(connected ? kTextDisconnect : kTextConnect)));
  m_directoryWindow->show();
  m_directoryWindow->raise();
  m_directoryWindow->activateWindow();
}

void ProgramLinkTools::RefreshTelnetDirectory() {
  if (m_directoryWindow) m_directoryWindow->Refresh();
}

void ProgramLinkTools::ShowDirectoryStatus(const std::string& text) {
  if (m_directoryWindow) m_directoryWindow->ShowConnectionStatus(QString::fromLatin1(text));
}

void ProgramLinkTools::SetDirectoryButton(DirectoryButtonState state, const std::string& caption) {
  if (m_directoryWindow) m_directoryWindow->SetConnectCaption(state, QString::fromLatin1(caption));
}

void ProgramLinkTools::StoreDirectoryPlace(Settings& settings) const {
  if (!m_directoryWindow) return;
  settings.TelnetTopRow = m_directoryWindow->top_row();
  settings.TelnetRow = m_directoryWindow->selected_row();
}

void ProgramLinkTools::OpenShortcutsWindow() {
  if (!m_shortcutsWindow) {
    m_shortcutsWindow = new ShortcutsWindow(
        [this](int shortcut) {
          if (m_services.current_terminal) SendShortcut(m_services.current_terminal(), shortcut);
        },
        m_services.parent);
  }
  m_shortcutsWindow->Fill(m_services.settings.Shortcut);
  m_shortcutsWindow->show();
  m_shortcutsWindow->raise();
  m_shortcutsWindow->activateWindow();
}

void ProgramLinkTools::SendTextFile(int terminal) {
  if (m_textSender->running()) return;
  const std::string title = m_services.texts.Text(kTextSendTextFileTitle);
  const std::optional<std::string> path = m_services.dialogs.ChooseFileToOpen(
      {title, "Text files (*.txt *.TXT)|*.txt;*.TXT|All files (*.*)|*", m_services.last_folder.path});
  if (!path) return;
  if (!m_textWindow) {
    m_textWindow = new TextSendWindow(QString::fromLatin1(title),
                                      QString::fromLatin1(m_services.texts.Text(kTextCancel)),
                                      [this] { m_textSender->Cancel(); }, m_services.parent);
  }
  m_textSender->on_progress = [this](int percent) {
    if (m_textWindow) m_textWindow->ShowProgress(percent);
  };
  m_textSender->on_finished = [this, folder = FolderOf(*path)](TextSendEnd end) {
    m_services.last_folder.path = folder;
    if (m_textWindow) m_textWindow->hide();
    if (end == TextSendEnd::kStuck) {
      // The language files have no text for this; it stays in English.
      (void)m_services.messages.Show(MessageKind::kError, m_services.texts.Text(kTextErrorCaption),
                                     "The TNC port took nothing for 30 seconds: sending stopped.",
                                     MessageButtons::kOk);
    }
  };
  m_textWindow->Begin(QString::fromLocal8Bit(path->c_str()));
  m_textWindow->show();
  // A file that cannot be read ends the sending without a message.
  if (!m_textSender->Start(terminal, *path)) m_textWindow->hide();
}

void ProgramLinkTools::OpenScriptsManager() {
  if (!m_scriptsWindow) {
    m_scriptsWindow = new ScriptsWindow(
        ScriptsWindowServices{m_services.fs, m_services.data_folder, *m_engine, m_services.texts,
                              m_services.messages, m_services.current_terminal},
        m_services.parent);
  }
  m_scriptsWindow->Fill();
  m_scriptsWindow->show();
  m_scriptsWindow->raise();
  m_scriptsWindow->activateWindow();
}

}  // namespace brilox
