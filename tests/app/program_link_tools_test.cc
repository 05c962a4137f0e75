// File, Send text as the program wires it, offscreen on fake links and the
// fake clock: the sending window's Cancel button stops the file between two
// lines, and a TNC port that takes nothing ends the sending with a message
// the operator sees.
#include "app/program_link_tools.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <string>

#include "links/link_fixture.h"
#include "platform/memory_file_system.h"
#include "support/qt/qt_test_application.h"

namespace brilox {
namespace {

class ProgramLinkToolsTest : public testing::LinksFixture {
 protected:
  void SetUp() override {
    testing::TestGuiApplication();
    testing::LinksFixture::SetUp();
    tools = std::make_unique<ProgramLinkTools>(LinkToolServices{fs,
                                                                "data",
                                                                settings,
                                                                *links,
                                                                timers,
                                                                windows,
                                                                presenter,
                                                                texts,
                                                                messages,
                                                                dialogs,
                                                                last_folder,
                                                                [] { return 1; },
                                                                {},
                                                                {},
                                                                nullptr,
                                                                {}});
    std::string file;
    for (int i = 1; i <= 500; ++i) file += "line " + std::to_string(i) + "\r\n";
    fs.files()["mail/bulletin.txt"] = file;
    dialogs.QueueAnswer("mail/bulletin.txt");
  }
  void TearDown() override { tools.reset(); }

  MemoryFileSystem fs;
  WindowLineStores windows{settings};
  RecordingMessageBox messages;
  ScriptedFileDialogs dialogs;
  LastFolder last_folder;
  std::unique_ptr<ProgramLinkTools> tools;
};

TEST_F(ProgramLinkToolsTest, TheCancelButtonStopsTheSendingBetweenTwoLines) {
  Connect(2);
  tools->SendTextFile(2);
  TextSendWindow* window = tools->text_send_window();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  RunForMs(2);
  window->cancel_button().click();
  const std::string sent = connection(2).sent();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.substr(sent.size() - 2), "\r\n") << "whole lines only";
  EXPECT_LT(sent.size(), fs.files()["mail/bulletin.txt"].size());
  RunForMs(1000);
  EXPECT_EQ(connection(2).sent(), sent) << "nothing after the cancel";
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(last_folder.path, "mail");
  EXPECT_TRUE(messages.shown().empty());
}

TEST_F(ProgramLinkToolsTest, AStuckTncPortEndsTheSendingWithAMessage) {
  class FullTnc final : public PacketLinks {
   public:
    bool TncPortOpen() const override { return true; }
    bool AgwStationConnected() const override { return false; }
    void SendToTnc(const std::string&, TncRoomCheck) override {}
    bool TrySendToTnc(const std::string&) override { return false; }
    void TraiteCommandeAGW(const std::string&) override {}
    void SendAgwData(const std::string&) override {}
    std::string AgwConnectionText() const override { return {}; }
  } tnc;
  links->SetPacketLinks(&tnc);
  settings.Interface = kInterfaceSerial;
  tools->SendTextFile(1);
  RunForMs(TextFileSender::kStuckLimitMs - 20);
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_TRUE(tools->text_send_window()->isVisible()) << "the window stays while the port may drain";
  RunForMs(40);
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].kind, MessageKind::kError);
  EXPECT_EQ(messages.shown()[0].text, "The TNC port took nothing for 30 seconds: sending stopped.");
  EXPECT_FALSE(tools->text_send_window()->isVisible());
  links->SetPacketLinks(&packet);
}

}  // namespace
}  // namespace brilox
