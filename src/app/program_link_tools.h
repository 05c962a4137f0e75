// The program's node directory, script runner, shortcuts and text sending,
// with their windows, wired over the telnet links: the directory labels
// connected terminals and is loaded by the start-up, the runner watches
// every link's received text and is the links' reconnect runner, and the
// main window's seams open the windows and send.
// Window thread only.
#pragma once

#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "links/last_folder.h"
#include "links/script_engine.h"
#include "links/shortcut_sender.h"
#include "links/telnet_directory.h"
#include "links/telnet_directory_connect.h"
#include "links/telnet_links.h"
#include "links/text_file_sender.h"
#include "links/ui/shortcuts_window.h"
#include "links/ui/telnet_directory_window.h"
#include "links/ui/text_send_window.h"
#include "platform/file_dialogs.h"

class QWidget;

namespace brilox {

class ScriptsWindow;

struct LinkToolServices {
  FileSystem& fs;
  std::string data_folder;
  Settings& settings;
  TelnetLinks& links;
  TimerFactory& timers;
  WindowLineStores& windows;
  LinkPresenter& presenter;
  const LanguageTexts& texts;
  MessageBox& messages;
  FileDialogs& dialogs;
  LastFolder& last_folder;
  std::function<int()> current_terminal;
  std::function<void(int terminal, std::string_view line)> write_capture;
  std::function<void()> focus_terminal1;
  QWidget* parent;
  // The options on terminal 1's interface page, for the directory's connect;
  // `closed` runs when the dialog has gone.
  std::function<void(std::function<void()> closed)> edit_interface;
};

class ProgramLinkTools {
 public:
  explicit ProgramLinkTools(const LinkToolServices& services);
  ~ProgramLinkTools();
  ProgramLinkTools(const ProgramLinkTools&) = delete;
  ProgramLinkTools& operator=(const ProgramLinkTools&) = delete;

  TelnetDirectory& directory() { return m_directory; }
  ScriptEngine& engine() { return *m_engine; }

  void OpenTelnetDirectory();
  void RefreshTelnetDirectory();
  void SendShortcut(int terminal, int shortcut) { m_shortcuts->SendShortcut(terminal, shortcut); }
  void AnswerPasswordChallenge(int terminal, const std::string& password) {
    m_shortcuts->AnswerPasswordChallenge(terminal, password);
  }
  void OpenShortcutsWindow();
  void SendTextFile(int terminal);
  void OpenScriptsManager();

  // The links' reports for the directory window.
  void ShowDirectoryStatus(const std::string& text);
  void SetDirectoryButton(DirectoryButtonState state, const std::string& caption);
  // TelnetTopRow and TelnetRow of the window, for the settings at the end.
  void StoreDirectoryPlace(Settings& settings) const;

  TelnetDirectoryWindow* directory_window() { return m_directoryWindow; }
  TextSendWindow* text_send_window() { return m_textWindow; }

 private:
  LinkToolServices m_services;
  TelnetDirectory m_directory;
  std::unique_ptr<ScriptEngine> m_engine;
  std::unique_ptr<ShortcutSender> m_shortcuts;
  std::unique_ptr<TextFileSender> m_textSender;
  std::unique_ptr<DirectoryConnector> m_connector;
  QPointer<TelnetDirectoryWindow> m_directoryWindow;
  QPointer<ShortcutsWindow> m_shortcutsWindow;
  QPointer<TextSendWindow> m_textWindow;
  QPointer<ScriptsWindow> m_scriptsWindow;
};

}  // namespace brilox
