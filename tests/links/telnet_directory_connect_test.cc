// The directory's Connect button on fake links: a node's address and port
// (23 when empty, a long host in full), the label, the window closing a
// second after the link came up, a node that does not answer, the
// disconnect, a script named after the node, and terminal 1 on the TNC
// with the options offered to make it a telnet terminal.
#include "links/telnet_directory_connect.h"

#include <gtest/gtest.h>

#include "links/link_fixture.h"
#include "platform/memory_file_system.h"

namespace brilox {
namespace {

class DirectoryConnectTest : public testing::LinksFixture {
 protected:
  void SetUp() override {
    testing::LinksFixture::SetUp();
    connector = std::make_unique<DirectoryConnector>(
        DirectoryConnectServices{*links, timers, settings, scripts, fs, "data", texts, messages});
    connector->show_status = [this](const std::string& text) { statuses.push_back(text); };
    connector->enable_button = [this](bool enabled) { button_enabled = enabled; };
    connector->close_window = [this] { ++closes; };
    TelnetEntry w9yb{"W9YB", "w9yb-dx.student-orgs.purdue.ed", "", 'A'};
    TelnetEntry local{"LOCAL", "127.0.0.1", "7300", 'S'};
    directory_table.SetEntries({w9yb, local});
  }

  MemoryFileSystem fs;
  RecordingMessageBox messages;
  TelnetDirectory directory_table;
  std::unique_ptr<DirectoryConnector> connector;
  std::vector<std::string> statuses;
  bool button_enabled = true;
  int closes = 0;
};

TEST_F(DirectoryConnectTest, ConnectsToTheFullAddressAndClosesTheWindowASecondLater) {
  connector->ConnectClick(2, directory_table, 0);
  ASSERT_EQ(connection(2).opens().size(), 1u);
  EXPECT_EQ(connection(2).opens()[0].host, "w9yb-dx.student-orgs.purdue.edu");
  EXPECT_EQ(connection(2).opens()[0].port, "23");
  EXPECT_EQ(links->NodeLabel(2), "  W9YB");
  EXPECT_FALSE(button_enabled);
  EXPECT_EQ(statuses.back(), "[155]");
  RunForMs(50);
  connection(2).SimulateConnected();
  RunForMs(DirectoryConnector::kPollMs);
  EXPECT_TRUE(button_enabled);
  RunForMs(DirectoryConnector::kCloseAfterMs - 20);
  EXPECT_EQ(closes, 0);
  RunForMs(30);
  EXPECT_EQ(closes, 1);

  // Connected: the same button disconnects.
  connector->ConnectClick(2, directory_table, 1);
  EXPECT_EQ(connection(2).closes(), 1);
  EXPECT_EQ(statuses.back(), "[159]");
  Drop(2);
  RunForMs(DirectoryConnector::kPollMs);
  EXPECT_TRUE(button_enabled);
  EXPECT_FALSE(connector->waiting());
}

TEST_F(DirectoryConnectTest, ANodeThatDoesNotAnswerGivesUpAndClearsTheLabel) {
  connector->ConnectClick(3, directory_table, 1);
  RunForMs(DirectoryConnector::kPollMs * (DirectoryConnector::kConnectRounds - 1));
  EXPECT_TRUE(connector->waiting());
  RunForMs(DirectoryConnector::kPollMs);
  EXPECT_FALSE(connector->waiting());
  EXPECT_EQ(statuses.back(), "[157]");
  EXPECT_EQ(links->NodeLabel(3), "");
  EXPECT_EQ(connection(3).closes(), 1);
  EXPECT_TRUE(button_enabled);
  EXPECT_EQ(closes, 0);
}

TEST_F(DirectoryConnectTest, AScriptNamedAfterTheNodeRunsInstead) {
  fs.files()["data/scripts/LOCAL"] = "TX hello\r\n";
  connector->ConnectClick(4, directory_table, 1);
  ASSERT_EQ(scripts.runs.size(), 1u);
  EXPECT_EQ(scripts.runs[0].name, "LOCAL");
  EXPECT_EQ(scripts.runs[0].terminal, 4);
  EXPECT_TRUE(connection(4).opens().empty());
}

// After the warning the options open on the interface page; the connect
// goes on only when the operator made terminal 1 a telnet terminal there.
TEST_F(DirectoryConnectTest, TerminalOneOnAnotherInterfaceIsWarnedAboutAndOffersTheOptions) {
  std::function<void()> close_options;
  int options_opened = 0;
  connector->edit_interface = [&](std::function<void()> closed) {
    ++options_opened;
    close_options = std::move(closed);
  };
  settings.Interface = kInterfaceSerial;
  connector->ConnectClick(1, directory_table, 1);
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, "[161]");
  EXPECT_EQ(options_opened, 1);
  settings.Interface = kInterfaceAgw;
  close_options();
  EXPECT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(options_opened, 1);
  EXPECT_TRUE(connection(1).opens().empty()) << "still not telnet: nothing more";

  connector->ConnectClick(1, directory_table, 1);
  settings.Interface = kInterfaceTelnet;
  close_options();
  ASSERT_EQ(connection(1).opens().size(), 1u);
  EXPECT_EQ(connection(1).opens()[0].host, "127.0.0.1");
  EXPECT_EQ(connection(1).opens()[0].port, "7300");
  EXPECT_EQ(statuses.back(), "[155]");

  // A dialog that closes after its connector has gone calls nothing.
  std::function<void()> late;
  {
    DirectoryConnector gone(
        DirectoryConnectServices{*links, timers, settings, scripts, fs, "data", texts, messages});
    gone.edit_interface = [&](std::function<void()> closed) { late = std::move(closed); };
    settings.Interface = kInterfaceSerial;
    gone.ConnectClick(1, directory_table, 0);
  }
  settings.Interface = kInterfaceTelnet;
  late();
  EXPECT_EQ(connection(1).opens().size(), 1u);
}

}  // namespace
}  // namespace brilox
