#include "links/telnet_directory_connect.h"

#include "core/language_text_ids.h"
#include "links/link_commands.h"
#include "links/script_file.h"

namespace brilox {
namespace {

const std::string kDisconnectCommand = std::string(1, kEscapeCharacter) + "D\r";

}  // namespace

DirectoryConnector::DirectoryConnector(const DirectoryConnectServices& services) : m_services(services) {
  m_poll = m_services.timers.CreateTimer([this] { Poll(); });
}

DirectoryConnector::~DirectoryConnector() = default;

void DirectoryConnector::ConnectClick(int terminal, const TelnetDirectory& directory, std::size_t row) {
  if (m_step == Step::kConnecting || m_step == Step::kDisconnecting) return;
  if (terminal < 1 || terminal > kTerminalCount || row >= directory.row_count()) return;
  if (terminal == 1 && !Terminal1IsTelnet()) {
    (void)m_services.messages.Show(MessageKind::kWarning, m_services.texts.Text(kTextWarningCaption),
                                   m_services.texts.Text(kTextTerminal1NotTelnet), MessageButtons::kOk);
    if (!edit_interface) return;
    // The connect goes on once the operator has made terminal 1 a telnet
    // terminal; the directory cannot change while the options are open.
    edit_interface([this, alive = std::weak_ptr<int>(m_alive), &directory, row] {
      if (!alive.expired() && Terminal1IsTelnet()) ConnectClick(1, directory, row);
    });
    return;
  }
  m_terminal = terminal;
  m_rounds = 0;
  TelnetLinks& links = m_services.links;
  if (links.IsConnected(terminal)) {
    Enable(false);
    Status(m_services.texts.Text(kTextDisconnecting));
    links.TraiteCommandeWinSock(terminal, kDisconnectCommand);
    m_step = Step::kDisconnecting;
    m_poll->Start(kPollMs, TimerMode::kRepeating);
    return;
  }
  const std::string name = TrimBlanks(directory.row(row).name);
  const std::string script = JoinPath(JoinPath(m_services.data_folder, kScriptsFolderName), name);
  if (IsUsableScriptName(name) && m_services.fs.Exists(script) && !m_services.fs.IsDirectory(script)) {
    m_services.scripts.RunScript(terminal, name);
    return;
  }
  Enable(false);
  Status(m_services.texts.Text(kTextConnecting));
  links.SetNodeLabelFromName(terminal, directory.row(row).name);
  links.TraiteCommandeWinSock(terminal, std::string(1, kEscapeCharacter) + "C " + directory.ConnectHost(row) +
                                            ":" + directory.ConnectPort(row) + "\r");
  m_step = Step::kConnecting;
  m_poll->Start(kPollMs, TimerMode::kRepeating);
}

void DirectoryConnector::Poll() {
  TelnetLinks& links = m_services.links;
  ++m_rounds;
  switch (m_step) {
    case Step::kIdle:
      m_poll->Stop();
      return;
    case Step::kDisconnecting:
      if (links.IsConnected(m_terminal) && m_rounds < kDisconnectRounds) return;
      if (links.IsConnected(m_terminal)) Status("Disconnect failed");
      links.TraiteCommandeWinSock(m_terminal, kDisconnectCommand);
      break;
    case Step::kConnecting:
      if (links.IsConnected(m_terminal)) {
        Enable(true);
        m_step = Step::kClosingSoon;
        m_rounds = 0;
        return;
      }
      if (m_rounds < kConnectRounds) return;
      Status(m_services.texts.Text(kTextNotConnected));
      links.ClearNodeLabel(m_terminal);
      links.TraiteCommandeWinSock(m_terminal, kDisconnectCommand);
      break;
    case Step::kClosingSoon:
      if (m_rounds * kPollMs < kCloseAfterMs) return;
      m_step = Step::kIdle;
      m_poll->Stop();
      if (links.IsConnected(m_terminal) && close_window) close_window();
      return;
  }
  m_step = Step::kIdle;
  m_poll->Stop();
  Enable(true);
}

}  // namespace brilox
