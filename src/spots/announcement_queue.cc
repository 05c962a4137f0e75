#include "spots/announcement_queue.h"

#include <utility>

namespace brilox {
namespace {

bool IsNeededLevel(int level) { return (level >= 1 && level <= 4) || (level >= 102 && level <= 104); }
bool IsIotaLevel(int level) { return level == 10 || level == 11; }

}  // namespace

AlarmRecord AlarmRecordForSpot(const SpotRecord& spot, std::string_view entity_prefix) {
  AlarmRecord record;
  record.level = spot.Level;
  if (IsNeededLevel(spot.Level) || spot.Level == 5) record.dx_call = spot.DXCall;
  if (IsIotaLevel(spot.Level)) record.iota_reference = spot.SpotIotaText;
  if (IsNeededLevel(spot.Level)) {
    record.label = spot.AlarmLabel;
    record.entity_prefix = std::string(entity_prefix);
    record.frequency = spot.FreqText;
  }
  return record;
}

AlarmRecord AlarmRecordForTalk() {
  AlarmRecord record;
  record.level = kTalkAnnouncementLevel;
  return record;
}

void AnnouncementQueue::Add(AlarmRecord record) {
  {
    std::lock_guard lock(m_mutex);
    if (m_entries.size() >= kAnnouncementQueueCapacity) m_entries.clear();
    m_entries.push_back(std::move(record));
    // A taker that is playing an alarm finds the entry when it comes back.
    if (m_waiting == 0) return;
    if (m_wakeHolds > 0) {
      m_wakeHeld = true;
      return;
    }
  }
  m_added.notify_one();
}

void AnnouncementQueue::HoldWakes() {
  std::lock_guard lock(m_mutex);
  ++m_wakeHolds;
}

void AnnouncementQueue::ReleaseWakes() {
  {
    std::lock_guard lock(m_mutex);
    if (m_wakeHolds == 0 || --m_wakeHolds > 0 || !std::exchange(m_wakeHeld, false)) return;
  }
  // Several entries may wait, and each taker takes one.
  m_added.notify_all();
}

std::optional<AlarmRecord> AnnouncementQueue::Take() {
  std::lock_guard lock(m_mutex);
  if (m_entries.empty()) return std::nullopt;
  AlarmRecord first = std::move(m_entries.front());
  m_entries.pop_front();
  return first;
}

std::optional<AlarmRecord> AnnouncementQueue::WaitAndTake(std::stop_token stop) {
  std::unique_lock lock(m_mutex);
  ++m_waiting;
  const bool added = m_added.wait(lock, stop, [this] { return !m_entries.empty(); });
  --m_waiting;
  if (!added) return std::nullopt;
  AlarmRecord first = std::move(m_entries.front());
  m_entries.pop_front();
  return first;
}

std::size_t AnnouncementQueue::size() const {
  std::lock_guard lock(m_mutex);
  return m_entries.size();
}

int AnnouncementQueue::waiting_takers() const {
  std::lock_guard lock(m_mutex);
  return m_waiting;
}

std::vector<AlarmRecord> AnnouncementQueue::Snapshot() const {
  std::lock_guard lock(m_mutex);
  return {m_entries.begin(), m_entries.end()};
}

}  // namespace brilox
