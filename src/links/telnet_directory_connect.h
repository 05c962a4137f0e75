// The directory window's "Connect" button: connects the current terminal to
// the selected node (or runs the script named after the node), or
// disconnects it when it is connected.  The waits for the link are rounds of
// a timer, never a nested event loop; the window closes itself a second
// after a connection came up.  Terminal 1 on the TNC or the AGW engine is
// warned about, and the operator may switch it to telnet in the options
// before the connect goes on.
// Window thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/settings.h"
#include "links/link_seams.h"
#include "links/telnet_directory.h"
#include "links/telnet_links.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "platform/timer.h"

namespace brilox {

struct DirectoryConnectServices {
  TelnetLinks& links;
  TimerFactory& timers;
  const Settings& settings;
  ScriptRunner& scripts;
  FileSystem& fs;
  std::string data_folder;
  const LanguageTexts& texts;
  MessageBox& messages;
};

class DirectoryConnector {
 public:
  static constexpr std::int64_t kPollMs = 10;
  static constexpr int kConnectRounds = 151;
  static constexpr int kDisconnectRounds = 500;
  static constexpr std::int64_t kCloseAfterMs = 1000;

  explicit DirectoryConnector(const DirectoryConnectServices& services);
  ~DirectoryConnector();
  DirectoryConnector(const DirectoryConnector&) = delete;
  DirectoryConnector& operator=(const DirectoryConnector&) = delete;

  // BitBtnTelnetConnClick on `terminal` with the directory's row `row`.
  void ConnectClick(int terminal, const TelnetDirectory& directory, std::size_t row);
  bool waiting() const { return m_step != Step::kIdle; }

  std::function<void(const std::string& text)> show_status;
  std::function<void(bool enabled)> enable_button;
  std::function<void()> close_window;
  // Opens the options on the page of terminal 1's interface; `closed` runs
  // once the dialog has gone, whether or not anything was stored.
  std::function<void(std::function<void()> closed)> edit_interface;

 private:
  enum class Step { kIdle, kConnecting, kDisconnecting, kClosingSoon };
  void Poll();
  void Status(const std::string& text) {
    if (show_status) show_status(text);
  }
  void Enable(bool enabled) {
    if (enable_button) enable_button(enabled);
  }

  bool Terminal1IsTelnet() const { return m_services.settings.Interface == kInterfaceTelnet; }

  DirectoryConnectServices m_services;
  // Outlived by nothing that the options dialog calls back.
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
  std::unique_ptr<Timer> m_poll;
  Step m_step = Step::kIdle;
  int m_terminal = 1;
  int m_rounds = 0;
};

}  // namespace brilox
