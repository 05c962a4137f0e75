#include "links/clock_tick.h"

#include <cmath>

#include "spots/night_silence.h"

namespace brilox {

ClockTick::ClockTick(const Settings& settings, const Clock& clock, const DateTimeFormat& format)
    : m_settings(settings), m_clock(clock), m_format(format) {}

bool ClockTick::Timer1Timer(int screen_dpi) {
  const DayTime utc = m_clock.UtcNow();
  const std::int64_t second = UtcMs(utc) / 1000;
  if (second == m_lastSecond) return false;
  m_lastSecond = second;

  const DayTime shown = m_settings.DisplayLocalTime ? m_clock.LocalNow() : utc;
  std::string date = m_format.ShortDate(shown);
  if (screen_dpi <= kDayNameMaxDpi) {
    const std::string day = m_format.ShortDayName(shown);
    date = m_settings.Language == "JPN" ? date + " " + day : day + " " + date;
  }
  m_status = StatusClock{std::move(date), m_format.LongTime(shown)};

  m_nightSilence = IsNightSilence(m_settings, utc);
  return true;
}

int ClockTick::MsToNextSecond() const { return static_cast<int>(1000 - UtcMs(m_clock.UtcNow()) % 1000); }

// Milliseconds since the clock's epoch, rounded: a day count's fraction is
// not exact, and 0.999999 of a second is the next second.  The epoch lies
// in 1899, so the count is never negative.
std::int64_t ClockTick::UtcMs(DayTime utc) { return std::llround(utc * 86400000.0); }

}  // namespace brilox
