// Scripts, shortcuts and text sending against a cluster node that runs
// inside the test on 127.0.0.1 and asks for a login, a password and a
// sysop's password challenge as real nodes do.  Every timer runs on the
// fake clock (a millisecond per round of the event loop), so the waits of
// a script and the minute of the reconnect tick pass without sleeping.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "links/link_commands.h"
#include "links/link_test_fakes.h"
#include "links/reconnect_supervisor.h"
#include "links/script_engine.h"
#include "links/shortcut_sender.h"
#include "links/telnet_links.h"
#include "links/text_file_sender.h"
#include "platform/clock.h"
#include "platform/manual_timer_queue.h"
#include "platform/memory_file_system.h"
#include "platform/qt/qt_tcp_connection.h"
#include "spots/window_line_stores.h"
#include "support/qt/local_cluster_node.h"
#include "support/test_paths.h"

namespace brilox {
namespace {

using testing::LocalClusterNode;

constexpr std::int64_t kMinute = ReconnectSupervisor::kTickMs;

// Received characters become rows of the terminal windows at each LF, as
// the line intake makes them, so that the challenge is read from the last row.
class WindowRowsSink final : public ReceivedCharacterSink {
 public:
  explicit WindowRowsSink(WindowLineStores& windows) : m_windows(windows) {}
  bool busy() const override { return false; }
  void TraiteCharRecu(int terminal, char ch, bool) override {
    std::string& line = m_lines[static_cast<std::size_t>(terminal)];
    if (ch == '\n') {
      m_windows.Terminal(terminal).AppendLine(line);
      line.clear();
    } else if (ch != '\r' && ch != '\0') {
      line += ch;
    }
  }

 private:
  WindowLineStores& m_windows;
  std::array<std::string, 5> m_lines;
};

struct Rig {
  Rig() {
    links = std::make_unique<TelnetLinks>(
        LinkServices{settings, connections, timers, sink, presenter, texts, nullptr, &directory, nullptr});
    engine = std::make_unique<ScriptEngine>(
        ScriptEngineServices{fs, "data", settings, *links, timers, presenter, texts, messages});
    links->SetScriptRunner(engine.get());
    links->SetReceiveTap([this](int terminal, std::string_view text) { engine->OnReceived(terminal, text); });
    supervisor = std::make_unique<ReconnectSupervisor>(*links, timers);
    shortcuts = std::make_unique<ShortcutSender>(ShortcutServices{settings, *links, windows, *engine, messages, texts, {}});
    text_sender = std::make_unique<TextFileSender>(TextSendServices{fs, settings, *links, windows, timers});
  }
  ~Rig() { links->SetReceiveTap({}); }

  // `step_ms` of fake time pass per round of the event loop.
  bool Wait(const std::function<bool()>& done, int deadline_ms = 10000, int step_ms = 1) {
    return testing::WaitUntil(done, deadline_ms, [this, step_ms] { timers.AdvanceMs(step_ms); });
  }
  void AddScript(const std::string& name, const std::string& text) { fs.files()["data/scripts/" + name] = text; }
  std::string LoginScript(const LocalClusterNode& node) const {
    return "TERM 2\r\nTX ESC C 127.0.0.1:" + node.port() +
           "\r\nRX login:\r\nTX N0CALL\r\nRX password:\r\nTX pw123\r\nRX dxspider >\r\nTX SH/DX 5\r\n";
  }
  bool ReceivedLine(const LocalClusterNode& node, const std::string& line) const {
    return std::find(node.lines().begin(), node.lines().end(), line) != node.lines().end();
  }

  Settings settings;
  FakeClock clock;
  ManualTimerQueue timers{clock};
  QtTcpConnectionFactory connections;
  WindowLineStores windows{settings};
  WindowRowsSink sink{windows};
  testing::RecordingPresenter presenter;
  testing::NumberedTexts texts;
  testing::FakeNodeDirectory directory;
  RecordingMessageBox messages;
  MemoryFileSystem fs;
  std::unique_ptr<TelnetLinks> links;
  std::unique_ptr<ScriptEngine> engine;
  std::unique_ptr<ReconnectSupervisor> supervisor;
  std::unique_ptr<ShortcutSender> shortcuts;
  std::unique_ptr<TextFileSender> text_sender;
};

LocalClusterNode::Behaviour WithPassword() {
  LocalClusterNode::Behaviour behaviour;
  behaviour.password = "pw123";
  behaviour.challenge_password = "ABCDEFGH";
  return behaviour;
}

TEST(ScriptsOnLocalNode, ALoginScriptLogsInAndItsLinkComesBackAfterADrop) {
  LocalClusterNode node(WithPassword());
  ASSERT_TRUE(node.listening());
  Rig rig;
  rig.AddScript("node", rig.LoginScript(node));
  rig.directory.names["127.0.0.1"] = "LOCALNODE";
  rig.supervisor->ApplyAutoReconnect();

  rig.engine->RunScript(1, "node");
  ASSERT_TRUE(rig.Wait([&] { return !rig.engine->busy(); }));
  EXPECT_TRUE(node.logged_in());
  EXPECT_EQ(node.login(), "N0CALL");
  ASSERT_TRUE(rig.Wait([&] { return rig.ReceivedLine(node, "SH/DX 5"); }));
  EXPECT_EQ(rig.links->ReconnectScript(2), "node");
  EXPECT_EQ(rig.links->NodeLabel(2), "  LOCALNODE");
  // The password was sent but never shown.
  const auto& echoed = rig.presenter.lines[2];
  EXPECT_EQ(std::count(echoed.begin(), echoed.end(), "pw123"), 0);
  EXPECT_EQ(std::count(echoed.begin(), echoed.end(), "N0CALL"), 1);

  node.Drop();
  ASSERT_TRUE(rig.Wait([&] { return !rig.links->IsConnected(2); }));
  // The second minute's tick looks at terminal 2 and runs its script again.
  rig.timers.AdvanceMs(2 * kMinute);
  EXPECT_EQ(rig.supervisor->tick_count(), 2);
  ASSERT_TRUE(rig.Wait([&] { return node.connections() == 2 && node.logged_in() && !rig.engine->busy(); }));
  EXPECT_EQ(rig.supervisor->attempts(2), 1);
  EXPECT_TRUE(rig.links->IsConnected(2));
  rig.timers.AdvanceMs(4 * kMinute);
  EXPECT_EQ(rig.supervisor->attempts(2), 0) << "the link was seen up: the back-off starts over";
}

// A node that has gone is called back after 4, 8, 16 minutes, each attempt
// shown in the terminal; once it answers again the waits start over.
TEST(ScriptsOnLocalNode, ANodeThatStaysDownIsCalledLessOftenAndEachAttemptIsShown) {
  Rig rig;
  rig.supervisor->ApplyAutoReconnect();
  auto script_for = [](const LocalClusterNode& node) {
    return "TERM 2\r\nTX ESC C 127.0.0.1:" + node.port() + "\r\nRX login:\r\nTX N0CALL\r\nRX >\r\n";
  };
  auto node = std::make_unique<LocalClusterNode>();
  rig.AddScript("node", script_for(*node));
  rig.engine->RunScript(2, "node");
  ASSERT_TRUE(rig.Wait([&] { return !rig.engine->busy() && node->logged_in(); }));
  node.reset();
  ASSERT_TRUE(rig.Wait([&] { return !rig.links->IsConnected(2); }));

  std::vector<int> attempt_ticks;
  std::vector<std::string> attempt_lines;
  std::unique_ptr<LocalClusterNode> back;
  while (rig.supervisor->tick_count() < 31) {
    // Time passes 5 s a round up to the next tick, less than a script's
    // wait, so that a script the tick starts meets its node first.
    const int tick = rig.supervisor->tick_count();
    ASSERT_TRUE(rig.Wait([&] { return rig.supervisor->tick_count() > tick; }, 10000, 5000));
    // A call-back's script waits out its prompt (7 s of fake time) and ends.
    // Fake time runs 10 times as fast as real time here: a node's lines
    // that wait for the batch time of a link come within the script's wait.
    ASSERT_TRUE(rig.Wait([&] { return !rig.engine->busy(); }, 20000, 20));
    for (const std::string& line : rig.presenter.lines[2]) {
      if (line.rfind("Reconnecting", 0) != 0 ||
          std::find(attempt_lines.begin(), attempt_lines.end(), line) != attempt_lines.end()) {
        continue;
      }
      attempt_lines.push_back(line);
      attempt_ticks.push_back(rig.supervisor->tick_count());
    }
    if (rig.supervisor->tick_count() == 20) {
      // The node is back, on another port the script now names.
      back = std::make_unique<LocalClusterNode>();
      rig.AddScript("node", script_for(*back));
    }
  }
  EXPECT_EQ(attempt_ticks, (std::vector<int>{2, 6, 14, 30}));
  ASSERT_EQ(attempt_lines.size(), 4u);
  EXPECT_EQ(attempt_lines[0],
            "Reconnecting with script node, attempt 1; next attempt in 4 min if the link stays down");
  EXPECT_EQ(attempt_lines[2],
            "Reconnecting with script node, attempt 3; next attempt in 16 min if the link stays down");
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->logged_in());
  EXPECT_TRUE(rig.links->IsConnected(2));
  EXPECT_EQ(rig.supervisor->attempts(2), 0) << "the link was seen up: the waits start over";
}

TEST(ScriptsOnLocalNode, APromptThatNeverComesTimesOutAndFreesTheRunner) {
  LocalClusterNode::Behaviour silent;
  silent.greet = false;
  LocalClusterNode node(silent);
  Rig rig;
  rig.settings.ScriptRXtimer = 2;
  rig.AddScript("node", rig.LoginScript(node));
  rig.engine->RunScript(2, "node");
  ASSERT_TRUE(rig.Wait([&] { return node.has_client(); }));
  const std::int64_t started = rig.clock.MonotonicMs();
  ASSERT_TRUE(rig.Wait([&] { return !rig.engine->busy(); }, 10000, 10));
  EXPECT_GE(rig.clock.MonotonicMs() - started, 1390) << "two units of 0.7 s";
  EXPECT_EQ(rig.presenter.lines[2].back(), "[147]: login:");
  EXPECT_TRUE(rig.Wait([&] { return node.client_gone() && !rig.links->IsConnected(2); }));
  EXPECT_TRUE(node.lines().empty()) << "nothing after the awaited prompt was sent";
  EXPECT_EQ(rig.links->ReconnectScript(2), "");

  // The runner is free for the next script.
  rig.AddScript("other", "TERM 3\r\nTX ESC C 127.0.0.1:" + node.port() + "\r\n");
  rig.engine->RunScript(2, "other");
  EXPECT_FALSE(rig.engine->busy());
  EXPECT_TRUE(rig.Wait([&] { return rig.links->IsConnected(3); }));
}

TEST(ScriptsOnLocalNode, ThePasswordChallengeIsAnsweredFromTheLastRow) {
  LocalClusterNode node(WithPassword());
  Rig rig;
  rig.AddScript("node", rig.LoginScript(node));
  rig.engine->RunScript(2, "node");
  ASSERT_TRUE(rig.Wait([&] { return !rig.engine->busy() && node.logged_in(); }));
  rig.settings.Shortcut[2] = "sysop";
  rig.shortcuts->SendShortcut(2, 3);
  const LineStore& window = rig.windows.Terminal(2);
  ASSERT_TRUE(rig.Wait([&] { return window.row(window.row_count() - 1).find("challenge") != std::string::npos; }));
  rig.shortcuts->AnswerPasswordChallenge(2, "ABCDEFGH");
  ASSERT_TRUE(rig.Wait([&] { return node.challenges_passed() + node.challenges_failed() == 1; }));
  EXPECT_EQ(node.challenges_passed(), 1);
  EXPECT_TRUE(rig.messages.shown().empty());
}

std::string DeliveredScript(const std::string& name) {
  std::ifstream in(testing::ProgramDataPath("scripts/" + name), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The scripts the program delivers, with the local node in place of the
// example node: each reads as the commands it shows and logs in.
struct DeliveredCase {
  const char* name;
  const char* file;
  int terminal;
  // What the node greets with; empty for the DXSpider node's own "login: ".
  std::string greeting;
};

class DeliveredScripts : public ::testing::TestWithParam<DeliveredCase> {};

TEST_P(DeliveredScripts, ReadAsWrittenAndLogIn) {
  const DeliveredCase& c = GetParam();
  const std::string script = DeliveredScript(c.file);
  const std::vector<ScriptCommand> commands = ParseScript(script);
  ASSERT_EQ(commands.size(), 6u) << script;
  EXPECT_EQ(commands[0], (ScriptCommand{ScriptCommandKind::kTerm, std::to_string(c.terminal)}));
  EXPECT_EQ(commands[1].kind, ScriptCommandKind::kTx);
  EXPECT_NE(ConnectHostOf(ScriptTransmitText(commands[1].text)).find(".example.org"), std::string::npos)
      << commands[1].text;
  EXPECT_EQ(commands[2].kind, ScriptCommandKind::kRx);
  EXPECT_EQ(commands[3], (ScriptCommand{ScriptCommandKind::kTx, "N0CALL"}));
  EXPECT_EQ(commands[4], (ScriptCommand{ScriptCommandKind::kRx, ">"}));
  EXPECT_EQ(commands[5], (ScriptCommand{ScriptCommandKind::kTx, "SH/DX"}));

  LocalClusterNode::Behaviour behaviour;
  behaviour.greet = c.greeting.empty();
  LocalClusterNode node(behaviour);
  node.on_line = [&](const std::string& line) {
    if (!behaviour.greet && line == "N0CALL") node.Send("N0CALL de CC-1 5-Dec-2026 1200Z CC-Cluster >\r\n");
  };
  Rig rig;
  rig.AddScript(c.file,
                std::regex_replace(script, std::regex("ESC C \\S+"), "ESC C 127.0.0.1:" + node.port()));
  rig.engine->RunScript(1, c.file);
  ASSERT_TRUE(rig.Wait([&] { return node.has_client(); }));
  if (!behaviour.greet) node.Send(c.greeting);
  ASSERT_TRUE(rig.Wait([&] { return !rig.engine->busy(); }));
  ASSERT_TRUE(rig.Wait([&] { return rig.ReceivedLine(node, "SH/DX"); }));
  EXPECT_EQ(node.lines().front(), "N0CALL");
  EXPECT_TRUE(!behaviour.greet || node.logged_in());
  EXPECT_TRUE(rig.links->IsConnected(c.terminal));
  EXPECT_EQ(rig.links->ReconnectScript(c.terminal), c.file);
}

INSTANTIATE_TEST_SUITE_P(Scripts, DeliveredScripts,
                         ::testing::Values(DeliveredCase{"DxSpider", "dxspider-login", 2, ""},
                                           DeliveredCase{"CcCluster", "ccluster-login", 3,
                                                         "Welcome to CC-1\r\nPlease enter your call: "}),
                         [](const ::testing::TestParamInfo<DeliveredCase>& info) {
                           return std::string(info.param.name);
                         });

std::string NumberedLines(int count) {
  std::string file;
  for (int i = 1; i <= count; ++i) file += "line " + std::to_string(i) + " of the bulletin text\r\n";
  return file;
}

TEST(ScriptsOnLocalNode, AFileOf500LinesArrivesWholeAndInOrder) {
  LocalClusterNode node;
  Rig rig;
  rig.settings.Echo = false;
  rig.AddScript("node", "TX ESC C 127.0.0.1:" + node.port() + "\r\nRX login:\r\nTX N0CALL\r\nRX >\r\n");
  rig.engine->RunScript(2, "node");
  ASSERT_TRUE(rig.Wait([&] { return !rig.engine->busy() && node.logged_in(); }));
  rig.fs.files()["bulletin.txt"] = NumberedLines(500);
  std::vector<int> progress;
  rig.text_sender->on_progress = [&](int percent) { progress.push_back(percent); };
  ASSERT_TRUE(rig.text_sender->Start(2, "bulletin.txt"));
  ASSERT_TRUE(rig.Wait([&] { return !rig.text_sender->running(); }));
  ASSERT_TRUE(rig.Wait([&] { return node.lines().size() == 501; })) << node.lines().size();
  for (int i = 1; i <= 500; ++i) {
    ASSERT_EQ(node.lines()[static_cast<std::size_t>(i)], "line " + std::to_string(i) + " of the bulletin text");
  }
  EXPECT_EQ(progress.front(), 0);
  EXPECT_EQ(progress.back(), 100);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_GT(progress.size(), 50u);
}

TEST(ScriptsOnLocalNode, ACancelStopsTheFileBetweenTwoLines) {
  LocalClusterNode node;
  Rig rig;
  rig.AddScript("node", "TX ESC C 127.0.0.1:" + node.port() + "\r\nRX login:\r\nTX N0CALL\r\nRX >\r\n");
  rig.engine->RunScript(3, "node");
  ASSERT_TRUE(rig.Wait([&] { return !rig.engine->busy() && node.logged_in(); }));
  rig.fs.files()["bulletin.txt"] = NumberedLines(500);
  rig.text_sender->on_progress = [&](int percent) {
    if (percent >= 20) rig.text_sender->Cancel();
  };
  ASSERT_TRUE(rig.text_sender->Start(3, "bulletin.txt"));
  ASSERT_TRUE(rig.Wait([&] { return !rig.text_sender->running(); }));
  const std::size_t sent = rig.text_sender->lines_sent();
  EXPECT_GT(sent, 50u);
  EXPECT_LT(sent, 500u);
  ASSERT_TRUE(rig.Wait([&] { return node.lines().size() == sent + 1; }));
  rig.Wait([] { return false; }, 200);  // nothing more comes
  EXPECT_EQ(node.lines().size(), sent + 1);
  EXPECT_EQ(node.lines().back(), "line " + std::to_string(sent) + " of the bulletin text");
}

}  // namespace
}  // namespace brilox
