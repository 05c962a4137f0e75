#include "platform/qt/end_of_turn_call.h"

#include <QAbstractEventDispatcher>
#include <QPointer>
#include <algorithm>
#include <utility>
#include <vector>

namespace brilox {

// The armed calls of a thread, run when its dispatcher is about to block.
class EndOfTurnCalls {
 public:
  static EndOfTurnCalls& Get() {
    // One list per thread, so that a call made on another thread with an
    // event loop of its own can never run on the window thread.  Never
    // destroyed: calls may outlive the order of destruction at exit.
    static thread_local EndOfTurnCalls* calls = new EndOfTurnCalls;
    return *calls;
  }

  void Add(EndOfTurnCall* call) {
    Listen();
    m_armed.push_back(call);
  }
  void Remove(EndOfTurnCall* call) {
    m_armed.erase(std::remove(m_armed.begin(), m_armed.end(), call), m_armed.end());
  }

 private:
  // Tests make a new application now and then, and with it a new dispatcher.
  void Listen() {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (dispatcher == nullptr || dispatcher == m_dispatcher) return;
    m_dispatcher = dispatcher;
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &m_context, [this] { RunArmed(); });
  }

  void RunArmed() {
    // A nested event loop started by a running call leaves the calls to
    // their fallback timers.
    if (m_running || m_armed.empty()) return;
    m_running = true;
    std::vector<const EndOfTurnCall*> ran;
    for (;;) {
      const auto next = std::find_if(m_armed.begin(), m_armed.end(), [&ran](const EndOfTurnCall* call) {
        return std::find(ran.begin(), ran.end(), call) == ran.end();
      });
      if (next == m_armed.end()) break;
      EndOfTurnCall* call = *next;
      m_armed.erase(next);
      ran.push_back(call);
      // The call may destroy its owner, so nothing of it is touched after.
      call->Run();
    }
    m_running = false;
  }

  QObject m_context;
  QPointer<QAbstractEventDispatcher> m_dispatcher;
  std::vector<EndOfTurnCall*> m_armed;
  bool m_running = false;
};

EndOfTurnCall::EndOfTurnCall(std::function<void()> call) : m_call(std::move(call)) {
  m_fallback.setSingleShot(true);
  QObject::connect(&m_fallback, &QTimer::timeout, &m_fallback, [this] {
    EndOfTurnCalls::Get().Remove(this);
    Run();
  });
}

EndOfTurnCall::~EndOfTurnCall() { Cancel(); }

void EndOfTurnCall::Arm() {
  if (m_armed) return;
  m_armed = true;
  m_fallback.start(0);
  EndOfTurnCalls::Get().Add(this);
}

void EndOfTurnCall::Cancel() {
  if (!m_armed) return;
  m_armed = false;
  m_fallback.stop();
  EndOfTurnCalls::Get().Remove(this);
}

void EndOfTurnCall::Run() {
  if (!m_armed) return;
  m_armed = false;
  m_fallback.stop();
  m_call();
}

}  // namespace brilox
