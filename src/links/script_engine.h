// The script runner: reads a script from the scripts folder and plays it on
// a terminal's link, sending its TX lines and waiting for its RX texts.  A
// wait is a timer and the text matcher over the link's received bytes,
// never a nested event loop: RunScript returns at once and the run goes on
// from link events and timers while the window stays usable.  One script
// runs at a time; a second RunScript while one runs is ignored.  A script
// that runs to its end becomes the terminal's reconnect script.
//
// Window thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/settings.h"
#include "links/link_seams.h"
#include "links/script_file.h"
#include "links/telnet_links.h"
#include "links/text_matcher.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "platform/timer.h"

namespace brilox {

struct ScriptEngineServices {
  FileSystem& fs;
  std::string data_folder;  // scripts are in its "scripts" folder
  const Settings& settings;
  TelnetLinks& links;
  TimerFactory& timers;
  LinkPresenter& presenter;
  const LanguageTexts& texts;
  MessageBox& messages;
};

enum class ScriptEnd { kCompleted, kRefused, kTimedOut, kNotFound };

class ScriptEngine final : public ScriptRunner {
 public:
  explicit ScriptEngine(const ScriptEngineServices& services);
  ~ScriptEngine() override;
  ScriptEngine(const ScriptEngine&) = delete;
  ScriptEngine& operator=(const ScriptEngine&) = delete;

  // Starts the named script on `terminal` (its TERM line may choose
  // another) and returns; nothing happens while another script runs.
  void RunScript(int terminal, const std::string& name) override;
  // Every piece of text a link received (the links' receive tap).
  void OnReceived(int terminal, std::string_view text);

  bool busy() const { return m_busy; }
  int terminal() const { return m_terminal; }
  const std::string& name() const { return m_name; }
  // The scripts manager disables its buttons while a script runs; the
  // reconnection learns how runs end.
  std::function<void(bool busy)> on_busy_changed;
  std::function<void(int terminal, ScriptEnd end)> on_finished;

  std::string ScriptPath(const std::string& name) const;

 private:
  void Continue();
  bool ApplyTerm(const std::string& value);
  void Transmit(const std::string& tx_text);
  void StartWait(const std::string& text);
  void WaitTimedOut();
  void Finish(ScriptEnd end);
  bool OnAgw() const { return m_terminal == 1 && m_services.settings.Interface == kInterfaceAgw; }
  void ShowError(int text_id, const std::string& replacement);

  ScriptEngineServices m_services;
  std::unique_ptr<Timer> m_timeout;
  std::unique_ptr<Timer> m_resume;
  TextMatcher m_matcher;
  bool m_busy = false;
  bool m_waiting = false;
  int m_terminal = 1;
  std::string m_name;
  std::string m_lastRx;
  std::string m_lastAgwText;  // the latest text the AGW engine delivered on terminal 1
  std::vector<ScriptCommand> m_commands;
  std::size_t m_next = 0;
};

// ScriptRXtimer counts units of 0.7 s on the serial and telnet links and of
// 1 s on the AGW engine, so the default of 10 waits 7 s and 10 s.  Scripts
// and settings carried over from other installations count on these units.
enum class RxWaitLink { kSerialOrTelnet, kAgw };
inline constexpr std::int64_t kRxUnitMs = 700;
inline constexpr std::int64_t kRxUnitMsAgw = 1000;
// The wait of an RX line for `units` of ScriptRXtimer (at least one unit).
std::int64_t RxWaitLimitMs(int units, RxWaitLink link);

// Replaces the first "%s" (any case) of `text` by `value`.
std::string ReplacePercentS(std::string text, const std::string& value);

}  // namespace brilox
