// The script runner on fake links and manual timers: a login script answers
// the node's prompts and becomes the reconnect script, an awaited text that
// never comes times out and frees the runner, and junk, huge or odd scripts
// run without harm.  Nothing waits: the waits are timers on the fake clock.
#include "links/script_engine.h"

#include <gtest/gtest.h>

#include "links/link_fixture.h"
#include "platform/memory_file_system.h"

namespace brilox {
namespace {

using testing::ESC;

const std::string kLoginScript =
    "# log in to the node\r\n"
    "TERM 2\r\n"
    "TX ESC C dxc.example.org:7300\r\n"
    "RX login:\r\n"
    "TX N0CALL\r\n"
    "RX assword\r\n"
    "TX secret\r\n"
    "RX >\r\n"
    "TX SH/DX\r\n";

class ScriptEngineTest : public testing::LinksFixture {
 protected:
  void SetUp() override {
    testing::LinksFixture::SetUp();
    engine = std::make_unique<ScriptEngine>(
        ScriptEngineServices{fs, "data", settings, *links, timers, presenter, texts, messages});
    links->SetReceiveTap([this](int terminal, std::string_view text) { engine->OnReceived(terminal, text); });
    engine->on_finished = [this](int, ScriptEnd end) { ends.push_back(end); };
    directory.names["dxc.example.org"] = "DXC-7";
  }
  void TearDown() override { links->SetReceiveTap({}); }

  void AddScript(const std::string& name, const std::string& text) { fs.files()["data/scripts/" + name] = text; }
  // The node sends text; the runner goes on from its timer.
  void NodeSends(int terminal, const std::string& text) {
    connection(terminal).SimulateReceive(text);
    RunForMs(2);
  }

  MemoryFileSystem fs;
  RecordingMessageBox messages;
  std::unique_ptr<ScriptEngine> engine;
  std::vector<ScriptEnd> ends;
};

TEST_F(ScriptEngineTest, ALoginScriptAnswersThePromptsAndBecomesTheReconnectScript) {
  AddScript("login", kLoginScript);
  presenter.current_terminal = 1;
  engine->RunScript(1, "login");
  ASSERT_TRUE(engine->busy());
  EXPECT_EQ(engine->terminal(), 2) << "TERM 2 chose the terminal";
  ASSERT_EQ(connection(2).opens().size(), 1u);
  EXPECT_EQ(connection(2).opens()[0].host, "dxc.example.org");
  EXPECT_EQ(links->NodeLabel(2), "  DXC-7");
  connection(2).SimulateConnected();
  EXPECT_EQ(connection(2).sent(), "") << "nothing before the prompt";

  NodeSends(2, "Hello\r\nLOG");  // the prompt arrives in two pieces, in capitals
  EXPECT_EQ(connection(2).sent(), "");
  NodeSends(2, "IN: ");
  EXPECT_EQ(connection(2).sent(), "N0CALL\r\n");
  NodeSends(2, "Password: ");
  NodeSends(2, "N0CALL de N0DXS-2 dxspider >\r\n");
  EXPECT_EQ(connection(2).sent(), "N0CALL\r\nsecret\r\nSH/DX\r\n");
  EXPECT_FALSE(engine->busy());
  EXPECT_EQ(ends, std::vector<ScriptEnd>{ScriptEnd::kCompleted});
  EXPECT_EQ(links->ReconnectScript(2), "login");
  // Echo shows the sent lines, but never the one after the password prompt.
  EXPECT_EQ(presenter.lines[2], (std::vector<std::string>{"N0CALL", "SH/DX"}));
}

TEST_F(ScriptEngineTest, AnAwaitedTextThatNeverComesTimesOutAndFreesTheRunner) {
  settings.ScriptRXtimer = 2;
  AddScript("login", kLoginScript);
  links->SetReconnectScript(2, "earlier");
  engine->RunScript(2, "login");
  connection(2).SimulateConnected();
  NodeSends(2, "Please enter your call: ");
  engine->RunScript(2, "login");  // ignored while one runs
  RunForMs(1390);
  EXPECT_TRUE(engine->busy());
  RunForMs(10);
  EXPECT_FALSE(engine->busy());
  EXPECT_EQ(presenter.lines[2].back(), "[147]: login:");
  EXPECT_EQ(connection(2).closes(), 1);
  EXPECT_EQ(links->ReconnectScript(2), "earlier") << "only a script that ends sets it";
  EXPECT_EQ(ends, std::vector<ScriptEnd>{ScriptEnd::kTimedOut});
  // Text that comes after the time-out wakes nothing.
  connection(2).SimulateReceive("login: ");
  RunForMs(10);
  EXPECT_EQ(connection(2).sent(), "");
}

// ScriptRXtimer counts 0.7 s on the serial and telnet links and 1 s on the
// AGW engine; scripts and settings from other installations count on that.
struct RxWaitCase {
  const char* name;
  int interface;
  int terminal;
  int units;
  std::int64_t limit_ms;
};

class ScriptRxWait : public ScriptEngineTest, public ::testing::WithParamInterface<RxWaitCase> {};

TEST_P(ScriptRxWait, GivesUpAfterItsUnits) {
  const RxWaitCase& c = GetParam();
  settings.Interface = c.interface;
  settings.ScriptRXtimer = c.units;
  packet.station_connected = true;
  AddScript("wait", "RX never comes\r\n");
  engine->RunScript(c.terminal, "wait");
  RunForMs(c.limit_ms - 5);
  EXPECT_TRUE(engine->busy());
  RunForMs(5);
  EXPECT_FALSE(engine->busy());
  EXPECT_EQ(ends, std::vector<ScriptEnd>{ScriptEnd::kTimedOut});
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptRxWait,
                         ::testing::Values(RxWaitCase{"TelnetDefault", kInterfaceTelnet, 1, 10, 7000},
                                           RxWaitCase{"TelnetTerminalShortest", kInterfaceSerial, 3, 2, 1400},
                                           RxWaitCase{"SerialLongest", kInterfaceSerial, 1, 20, 14000},
                                           RxWaitCase{"AgwDefault", kInterfaceAgw, 1, 10, 10000},
                                           RxWaitCase{"AgwOnlyForTerminalOne", kInterfaceAgw, 2, 10, 7000},
                                           RxWaitCase{"ZeroWaitsOneUnit", kInterfaceTelnet, 4, 0, 700}),
                         [](const ::testing::TestParamInfo<RxWaitCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(ScriptEngineTest, AMissingScriptAndAConnectedTerminalAreRefusedWithTheirMessages) {
  engine->RunScript(1, "nothing-here");
  engine->RunScript(1, "../outside");
  ASSERT_EQ(messages.shown().size(), 2u);
  EXPECT_EQ(messages.shown()[0].text, "[146]") << "the numbered texts have no %s to fill";
  EXPECT_FALSE(engine->busy());

  Connect(3);
  AddScript("three", "TERM 3\r\nTX hello\r\n");
  engine->RunScript(1, "three");
  ASSERT_EQ(messages.shown().size(), 3u);
  EXPECT_EQ(messages.shown()[2].text, "[149]");
  EXPECT_EQ(connection(3).sent(), "");
  EXPECT_FALSE(engine->busy());
  EXPECT_EQ(ends.back(), ScriptEnd::kRefused);
}

TEST_F(ScriptEngineTest, TheMessageNamesTheScriptWhereTheTextAsksForIt) {
  EXPECT_EQ(ReplacePercentS("Unable to open script %S !", "login"), "Unable to open script login !");
  EXPECT_EQ(ReplacePercentS("no placeholder", "login"), "no placeholder");
}

TEST_F(ScriptEngineTest, JunkHugeAndOddScriptsRunWithoutHarm) {
  // Binary junk between commands, 10,000 lines, an RX longer than any line
  // the node sends, and TX lines to a link that is down.
  std::string huge;
  for (int i = 0; i < 10000; ++i) {
    huge += i % 3 == 0 ? std::string("\x01\xff\xfe junk \0 line\r\n", 17) : "# comment\r\n";
  }
  AddScript("huge", "TERM 4\r\nTX first\r\n" + huge + "TX last\r\nRX " + std::string(400, 'x') + "\r\n");
  settings.ScriptRXtimer = 2;
  engine->RunScript(1, "huge");
  EXPECT_TRUE(engine->busy());
  // The link was down: each TX line reports it and opens nothing without an address.
  EXPECT_EQ(presenter.lines[4].size(), 4u) << ::testing::PrintToString(presenter.lines[4]);  // two notices, two echoes
  RunForMs(2000);
  EXPECT_FALSE(engine->busy());
  EXPECT_EQ(presenter.lines[4].back(), "[147]: " + std::string(kScriptLineLength, 'x'));
  EXPECT_EQ(ends, std::vector<ScriptEnd>{ScriptEnd::kTimedOut});
}

TEST_F(ScriptEngineTest, OnTheAgwEngineCaseCountsAndTheLatestFrameAlreadySatisfiesTheWait) {
  settings.Interface = kInterfaceAgw;
  packet.station_connected = true;
  AddScript("agw", "RX Welcome\r\nTX first\r\nRX LOGIN\r\nTX second\r\n");
  links->AppendReceivedText(1, "Welcome to the node\r");  // came before the script began
  engine->RunScript(1, "agw");
  RunForMs(5);
  EXPECT_EQ(packet.agw_data, std::vector<std::string>{"first\r"});
  links->AppendReceivedText(1, "login: ");
  RunForMs(5);
  EXPECT_EQ(packet.agw_data.size(), 1u) << "small letters do not match on AGW";
  links->AppendReceivedText(1, "LOGIN: ");
  RunForMs(5);
  EXPECT_EQ(packet.agw_data, (std::vector<std::string>{"first\r", "second\r"}));
  EXPECT_FALSE(engine->busy());
  EXPECT_TRUE(connection(1).opens().empty());
}

struct TxCase {
  const char* name;
  std::string line;
  std::string sent;
};

class ScriptTransmit : public ::testing::TestWithParam<TxCase> {};

TEST_P(ScriptTransmit, SendsWhatTheLineMeans) {
  const std::vector<ScriptCommand> commands = ParseScript(GetParam().line);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(ScriptTransmitText(commands[0].text), GetParam().sent);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptTransmit,
    ::testing::Values(TxCase{"PlainText", "TX SH/DX 10", "SH/DX 10\r"}, TxCase{"LoneCr", "tx <cr>", "\r"},
                      TxCase{"TwoBlanks", "TX  ", "\r"}, TxCase{"Connect", "TX ESC C h.org:23", ESC + "C h.org:23\r"},
                      TxCase{"EscapeWithoutBlank", "TX escC h.org:23", ESC + "C h.org:23\r"},
                      TxCase{"AWordThatBeginsWithEsc", "TX Escape", ESC + "ape\r"}),
    [](const ::testing::TestParamInfo<TxCase>& info) { return std::string(info.param.name); });

TEST(ScriptParsing, KeepsCommandsInOrderAndIgnoresTheRest) {
  const std::vector<ScriptCommand> commands =
      ParseScript("#TX no\r\nTX\r\nterm  3 \nRX  login: \rTERM5\r\nhello there\r\nrx\r\n");
  EXPECT_EQ(commands, (std::vector<ScriptCommand>{{ScriptCommandKind::kTerm, "3"},
                                                   {ScriptCommandKind::kRx, "login:"},
                                                   {ScriptCommandKind::kTerm, "TERM5"}}));
  EXPECT_EQ(TerminalOfTermValue("3"), 3);
  EXPECT_EQ(TerminalOfTermValue("TERM5"), 0);
  EXPECT_EQ(TerminalOfTermValue("5"), 0);
  EXPECT_EQ(TerminalOfTermValue("a"), 0);
}

}  // namespace
}  // namespace brilox
