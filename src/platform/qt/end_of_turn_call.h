// A call made once the event loop has dispatched what is ready now, just
// before it waits again.
//
// A zero-millisecond timer does the same a turn later: the loop goes round
// once more (a poll of every source, a dispatch) just to run it.  Work that
// follows other work in a chain (a socket's bytes drained into lines, the
// lines' rows taken into a view, the view painted) paid one such turn per
// link.  An armed call runs instead when the event dispatcher announces that
// it is about to block, so the whole chain runs in the turn that began it.
// Calls armed by a call that is running go in the same pass; a call that
// arms itself again runs at the next turn, so that work sliced into steps
// still lets the loop serve input between them.
//
// Each armed call also keeps a zero-millisecond timer as a fallback: a loop
// that never blocks (processEvents without waiting, as tests and modal loops
// may run) or a nested loop started by a running call still runs it.
//
// A call is armed, cancelled and run on the thread that made it; needs a Qt
// application.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace brilox {

class EndOfTurnCall {
 public:
  explicit EndOfTurnCall(std::function<void()> call);
  ~EndOfTurnCall();
  EndOfTurnCall(const EndOfTurnCall&) = delete;
  EndOfTurnCall& operator=(const EndOfTurnCall&) = delete;

  // The call runs once, at the end of this turn of the event loop; arming an
  // armed call changes nothing.
  void Arm();
  void Cancel();
  bool armed() const { return m_armed; }

 private:
  friend class EndOfTurnCalls;
  void Run();

  std::function<void()> m_call;
  QTimer m_fallback;
  bool m_armed = false;
};

}  // namespace brilox
