// Calls armed during a turn of the event loop run before it waits again,
// together with the calls they arm, ahead of zero timers that would need a
// turn of their own; a call that arms itself lets the loop serve other work
// first; a loop that never waits still runs them; a cancelled or destroyed
// call never runs.
#include "platform/qt/end_of_turn_call.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <memory>
#include <string>

#include "support/qt/local_cluster_node.h"

namespace brilox {
namespace {

// One turn of the loop that may wait: the short timer ends the wait.
void OneWaitingTurn() {
  QTimer wake;
  wake.setSingleShot(true);
  wake.start(20);
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

TEST(EndOfTurnCall, AChainRunsBeforeTheLoopWaitsAndASelfArmedCallLetsOtherWorkIn) {
  testing::TestApplication();
  std::string order;
  int again = 0;
  std::unique_ptr<EndOfTurnCall> second;
  std::unique_ptr<EndOfTurnCall> self;
  EndOfTurnCall first([&] {
    order += "first ";
    second->Arm();
  });
  second = std::make_unique<EndOfTurnCall>([&] { order += "second "; });
  self = std::make_unique<EndOfTurnCall>([&] {
    order += "self ";
    if (++again == 1) self->Arm();
  });

  QTimer zero;
  zero.setSingleShot(true);
  QObject::connect(&zero, &QTimer::timeout, [&] { order += "timer "; });
  zero.start(0);
  first.Arm();
  self.get()->Arm();
  EXPECT_TRUE(first.armed());
  OneWaitingTurn();
  // The calls ran in the order armed, the one armed by the first included,
  // before the turn that fired the zero timer; the call that armed itself
  // came again only after that timer.
  EXPECT_EQ(order, "first self second timer self ");
  EXPECT_FALSE(first.armed());
  EXPECT_FALSE(self->armed());
}

TEST(EndOfTurnCall, ALoopThatNeverWaitsRunsThemAndCancelledOnesNeverRun) {
  testing::TestApplication();
  int runs = 0;
  int cancelled_runs = 0;
  EndOfTurnCall call([&] { ++runs; });
  EndOfTurnCall cancelled([&] { ++cancelled_runs; });
  auto destroyed = std::make_unique<EndOfTurnCall>([&] { ++cancelled_runs; });
  call.Arm();
  call.Arm();  // once is enough
  cancelled.Arm();
  cancelled.Cancel();
  destroyed->Arm();
  destroyed.reset();
  // processEvents without waiting never says the loop is about to block.
  for (int i = 0; i < 1000 && runs == 0; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(runs, 1);
  for (int i = 0; i < 5; ++i) OneWaitingTurn();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(cancelled_runs, 0);
}

}  // namespace
}  // namespace brilox
