#include "platform/qt/qt_timer.h"

#include <QTimer>
#include <algorithm>
#include <utility>

#include "platform/qt/end_of_turn_call.h"

namespace brilox {
namespace {

class QtTimer final : public Timer {
 public:
  explicit QtTimer(std::function<void()> on_timeout)
      : m_onTimeout(std::move(on_timeout)), m_atTurnEnd([this] { m_onTimeout(); }) {
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { m_onTimeout(); });
  }
  void Start(std::int64_t interval_ms, TimerMode mode) override {
    Stop();
    // A single shot of 0 runs once the event loop has dispatched what is
    // ready (the receive drain after the bytes that started it), without a
    // turn of the loop of its own.
    if (mode == TimerMode::kSingleShot && interval_ms <= 0) {
      m_atTurnEnd.Arm();
      return;
    }
    // A repeating timer waits at least a millisecond, so that it never spins
    // the loop.
    const std::int64_t shortest = mode == TimerMode::kSingleShot ? 0 : 1;
    const auto interval = static_cast<int>(std::clamp<std::int64_t>(interval_ms, shortest, 24 * 3600 * 1000));
    // Short waits (the receive drain, send retries) need millisecond
    // accuracy; minute ticks may be coalesced by the system.
    m_timer.setTimerType(interval < 1000 ? Qt::PreciseTimer : Qt::CoarseTimer);
    m_timer.setSingleShot(mode == TimerMode::kSingleShot);
    m_timer.start(interval);
  }
  void Stop() override {
    m_timer.stop();
    m_atTurnEnd.Cancel();
  }
  bool IsActive() const override { return m_timer.isActive() || m_atTurnEnd.armed(); }

 private:
  QTimer m_timer;
  std::function<void()> m_onTimeout;
  EndOfTurnCall m_atTurnEnd;
};

}  // namespace

std::unique_ptr<Timer> QtTimerFactory::CreateTimer(std::function<void()> on_timeout) {
  return std::make_unique<QtTimer>(std::move(on_timeout));
}

}  // namespace brilox
