#include "links/script_engine.h"

#include <algorithm>

#include "core/language_text_ids.h"
#include "links/link_commands.h"
#include "links/prepared_line.h"

namespace brilox {
namespace {

const std::string kDisconnectCommand = std::string(1, kEscapeCharacter) + "D\r";
constexpr std::int64_t kResumeAfterDrainMs = TelnetLinks::kDrainIntervalMs + 1;

std::string WithoutLineEnd(std::string text) {
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
  return text;
}

}  // namespace

std::int64_t RxWaitLimitMs(int units, RxWaitLink link) {
  const std::int64_t unit_ms = link == RxWaitLink::kAgw ? kRxUnitMsAgw : kRxUnitMs;
  return std::max(units, 1) * unit_ms;
}

std::string ReplacePercentS(std::string text, const std::string& value) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '%' && (text[i + 1] == 's' || text[i + 1] == 'S')) return text.replace(i, 2, value);
  }
  return text;
}

ScriptEngine::ScriptEngine(const ScriptEngineServices& services) : m_services(services) {
  m_timeout = m_services.timers.CreateTimer([this] { WaitTimedOut(); });
  m_resume = m_services.timers.CreateTimer([this] { Continue(); });
}

ScriptEngine::~ScriptEngine() = default;

std::string ScriptEngine::ScriptPath(const std::string& name) const {
  return JoinPath(JoinPath(m_services.data_folder, kScriptsFolderName), name);
}

void ScriptEngine::ShowError(int text_id, const std::string& replacement) {
  (void)m_services.messages.Show(MessageKind::kError, m_services.texts.Text(kTextErrorCaption),
                                 ReplacePercentS(m_services.texts.Text(text_id), replacement),
                                 MessageButtons::kOk);
}

void ScriptEngine::RunScript(int terminal, const std::string& name) {
  if (m_busy) return;
  m_busy = true;
  Result<std::string> text = IsUsableScriptName(name) ? m_services.fs.ReadFile(ScriptPath(name))
                                                      : Result<std::string>(Status::NotFound(name));
  if (!text.ok()) {
    ShowError(kTextScriptOpenFailed, name);
    m_busy = false;
    if (on_finished) on_finished(terminal, ScriptEnd::kNotFound);
    return;
  }
  m_commands = ParseScript(*text);
  m_next = 0;
  m_name = name;
  m_terminal = terminal >= 1 && terminal <= kTerminalCount ? terminal : 1;
  m_lastRx.clear();
  if (on_busy_changed) on_busy_changed(true);
  Continue();
}

// Plays the commands from the next one on until a wait begins or the script
// ends.
void ScriptEngine::Continue() {
  while (m_busy && m_next < m_commands.size()) {
    const ScriptCommand& command = m_commands[m_next++];
    switch (command.kind) {
      case ScriptCommandKind::kTerm:
        if (!ApplyTerm(command.text)) {
          Finish(ScriptEnd::kRefused);
          return;
        }
        break;
      case ScriptCommandKind::kTx:
        Transmit(command.text);
        break;
      case ScriptCommandKind::kRx:
        m_lastRx = command.text;
        StartWait(command.text);
        if (m_waiting) return;
        break;
    }
  }
  if (m_busy) Finish(ScriptEnd::kCompleted);
}

bool ScriptEngine::ApplyTerm(const std::string& value) {
  if (const int chosen = TerminalOfTermValue(value); chosen != 0) m_terminal = chosen;
  const bool telnet = m_terminal > 1 || m_services.settings.Interface == kInterfaceTelnet;
  if (telnet && m_services.links.IsConnected(m_terminal)) {
    ShowError(kTextScriptTerminalBusy, std::to_string(m_terminal));
    return false;
  }
  return true;
}

void ScriptEngine::Transmit(const std::string& tx_text) {
  const std::string line = ScriptTransmitText(tx_text);
  (void)SendPreparedLine(m_services.links, m_terminal, line);
  // A text sent after a password prompt is never shown.
  if (!m_services.settings.Echo || m_lastRx.find("assword") != std::string::npos) return;
  const bool local_command = line.front() == kEscapeCharacter;
  if (m_terminal == 1 || !local_command) m_services.presenter.AppendTerminalLine(m_terminal, WithoutLineEnd(line));
}

void ScriptEngine::StartWait(const std::string& text) {
  if (text.empty()) return;  // nothing to wait for
  const MatchCase match_case = OnAgw() ? MatchCase::kExact : MatchCase::kIgnore;
  m_matcher.Start(text, match_case);
  // The AGW engine's latest frame counts even when it came before the wait.
  if (OnAgw() && m_matcher.Feed(m_lastAgwText)) return;
  m_waiting = true;
  m_timeout->Start(RxWaitLimitMs(m_services.settings.ScriptRXtimer,
                                 OnAgw() ? RxWaitLink::kAgw : RxWaitLink::kSerialOrTelnet),
                   TimerMode::kSingleShot);
}

void ScriptEngine::OnReceived(int terminal, std::string_view text) {
  if (terminal == 1 && m_services.settings.Interface == kInterfaceAgw) m_lastAgwText.assign(text);
  if (!m_waiting || terminal != m_terminal) return;
  if (!m_matcher.Feed(text)) return;
  m_waiting = false;
  m_timeout->Stop();
  // The links are inside their receive event: the next lines go out from
  // a fresh timer event, after the receive drain has shown the prompt, so
  // that the echo of the answer follows it in the window.
  m_resume->Start(kResumeAfterDrainMs, TimerMode::kSingleShot);
}

void ScriptEngine::WaitTimedOut() {
  if (!m_waiting) return;
  m_waiting = false;
  m_matcher.Stop();
  m_services.presenter.AppendTerminalLine(m_terminal,
                                          m_services.texts.Text(kTextScriptTimeout) + ": " + m_lastRx);
  // The telnet link of the terminal is closed; a TNC or AGW link is left alone.
  m_services.links.TraiteCommandeWinSock(m_terminal, kDisconnectCommand);
  Finish(ScriptEnd::kTimedOut);
}

void ScriptEngine::Finish(ScriptEnd end) {
  m_busy = false;
  m_waiting = false;
  m_matcher.Stop();
  m_timeout->Stop();
  m_resume->Stop();
  m_commands.clear();
  if (end == ScriptEnd::kCompleted) m_services.links.OnScriptEnded(m_terminal, m_name);
  if (on_busy_changed) on_busy_changed(false);
  if (on_finished) on_finished(m_terminal, end);
}

}  // namespace brilox
