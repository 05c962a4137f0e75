#include "spots/log_viewer.h"

#include <algorithm>
#include <cmath>

namespace brilox {
namespace {

constexpr std::uint64_t kPage = kViewerPageRows;
constexpr char kMarkCharacter = '^';

}  // namespace

LogViewer::LogViewer(FileSystem& fs, TrafficLog& log, LogCategory category)
    : m_fs(fs), m_log(log), m_category(category) {}

ViewerOpenOutcome LogViewer::Open() {
  Result<std::uint64_t> size = m_fs.FileSize(m_log.PathOf(m_category));
  if (!size.ok()) return ViewerOpenOutcome::kCannotOpen;
  m_count = *size / LayoutOf(m_category).record_size;
  if (m_count == 0) return ViewerOpenOutcome::kEmpty;
  ShowLastPage();
  // A file that exists but refuses to be read cannot be shown either.
  return LoadPage() ? ViewerOpenOutcome::kShown : ViewerOpenOutcome::kCannotOpen;
}

bool LogViewer::RefreshCount() {
  Result<std::uint64_t> size = m_fs.FileSize(m_log.PathOf(m_category));
  if (!size.ok()) return false;
  const std::uint64_t count = *size / LayoutOf(m_category).record_size;
  // A log emptied under the viewer leaves nothing to move to: the page stays.
  if (count == 0) return false;
  m_count = count;
  return true;
}

bool LogViewer::LoadPage() {
  Result<std::vector<std::string>> texts = m_log.ReadLogRecords(m_category, m_offset, kViewerPageRows);
  if (!texts.ok()) return false;
  m_rows = std::move(*texts);
  return true;
}

std::uint64_t LogViewer::LastPageOffset() const { return m_count > kPage ? m_count - kPage : 0; }

void LogViewer::MoveTo(std::int64_t offset, int selected) {
  const auto last = static_cast<std::int64_t>(LastPageOffset());
  const std::uint64_t new_offset = static_cast<std::uint64_t>(std::clamp<std::int64_t>(offset, 0, last));
  const std::uint64_t rows_there = std::min(kPage, m_count - new_offset);
  const std::uint64_t old_offset = m_offset;
  m_offset = new_offset;
  if (!LoadPage()) {
    m_offset = old_offset;
    return;
  }
  m_selected = std::clamp(selected, 1, static_cast<int>(std::max<std::uint64_t>(rows_there, 1)));
}

void LogViewer::ShowLastPage() {
  m_offset = LastPageOffset();
  m_selected = static_cast<int>(std::min(m_count, kPage));
  if (m_selected < 1) m_selected = 1;
  if (!LoadPage()) m_rows.clear();
}

void LogViewer::Up() {
  if (!RefreshCount()) return;
  const auto offset = static_cast<std::int64_t>(m_offset);
  // The selection keeps one row above it while the page can still scroll.
  if (m_selected > 2 || (m_selected == 2 && m_offset == 0)) {
    MoveTo(offset, m_selected - 1);
  } else if (m_offset > 0) {
    MoveTo(offset - 1, m_selected);
  } else {
    MoveTo(offset, m_selected);
  }
}

void LogViewer::Down() {
  if (!RefreshCount()) return;
  const auto offset = static_cast<std::int64_t>(m_offset);
  if (m_selected < kViewerPageRows && m_offset + static_cast<std::uint64_t>(m_selected) < m_count) {
    MoveTo(offset, m_selected + 1);
  } else if (m_offset + kPage < m_count) {
    MoveTo(offset + 1, m_selected);
  } else {
    MoveTo(offset, m_selected);
  }
}

void LogViewer::PageUp() {
  if (!RefreshCount()) return;
  if (m_offset > 0) {
    const std::int64_t offset = std::max<std::int64_t>(0, static_cast<std::int64_t>(m_offset) - kViewerPageRows);
    MoveTo(offset, m_selected == kViewerPageRows ? kViewerPageRows - 1 : m_selected);
  } else {
    MoveTo(0, 1);
  }
}

void LogViewer::PageDown() {
  if (!RefreshCount()) return;
  if (m_offset + kPage < m_count) {
    const auto offset = static_cast<std::int64_t>(m_offset);
    const auto count = static_cast<std::int64_t>(m_count);
    const std::int64_t next = offset >= count - 2 * kViewerPageRows ? count - kViewerPageRows
                                                                   : offset + kViewerPageRows;
    MoveTo(next, m_selected == 1 ? 2 : m_selected);
  } else {
    MoveTo(static_cast<std::int64_t>(m_offset), kViewerPageRows);
  }
}

void LogViewer::Home() {
  if (!RefreshCount()) return;
  MoveTo(0, 1);
}

void LogViewer::End() {
  if (!RefreshCount()) return;
  MoveTo(static_cast<std::int64_t>(LastPageOffset()), kViewerPageRows);
}

void LogViewer::ScrollTo(int position, int range) {
  if (range <= 0 || !RefreshCount()) return;
  const double fraction = std::clamp(static_cast<double>(position) / range, 0.0, 1.0);
  const auto record = static_cast<std::int64_t>(std::llround(fraction * static_cast<double>(m_count - 1)));
  MoveTo(record - m_selected + 1, m_selected);
}

void LogViewer::SelectRow(int row) {
  if (m_rows.empty()) return;
  m_selected = std::clamp(row, 1, static_cast<int>(m_rows.size()));
}

std::string LogViewer::PositionText() const {
  return std::to_string(current()) + ":" + std::to_string(m_count);
}

int LogViewer::ScrollPosition(int range) const {
  if (m_count <= 1) return 0;
  const double fraction = static_cast<double>(current() - 1) / static_cast<double>(m_count - 1);
  return static_cast<int>(std::lround(fraction * range));
}

std::string LogViewer::BackupPath() const {
  std::string path = m_log.PathOf(m_category);
  const std::size_t dot = path.rfind('.');
  if (dot != std::string::npos && path.find('/', dot) == std::string::npos) path.resize(dot);
  return path + ".BAK";
}

Status LogViewer::Mark() {
  if (!RefreshCount()) return Status::NotFound(m_log.PathOf(m_category));
  const std::uint64_t number = m_offset + static_cast<std::uint64_t>(m_selected) - 1;
  if (number >= m_count) return Status::NotFound(m_log.PathOf(m_category) + " record " + std::to_string(number));
  const LogFileLayout layout = LayoutOf(m_category);
  const std::string path = m_log.PathOf(m_category);
  Result<std::string> record = m_fs.ReadAt(path, number * layout.record_size, layout.record_size);
  if (!record.ok()) return record.status();
  if (record->size() != layout.record_size) return Status::Corrupt(path + " record " + std::to_string(number));
  std::string& bytes = *record;
  if (static_cast<unsigned char>(bytes[0]) == 0) {
    // A record without text gets one character, the mark.
    bytes[0] = 1;
    bytes[1] = kMarkCharacter;
  } else {
    bytes[1] = bytes[1] == kMarkCharacter ? ' ' : kMarkCharacter;
  }
  if (Status s = m_fs.WriteAt(path, number * layout.record_size, bytes.substr(0, 2)); !s.ok()) return s;
  (void)LoadPage();
  return Status::Ok();
}

LogRewriteResult LogViewer::Rewrite(const KeepRecord& keep) {
  // The log's own open file would go on writing to the backup.
  m_log.CloseFiles();
  const LogRewriteResult result =
      RewriteLog(m_fs, m_log.PathOf(m_category), BackupPath(), LayoutOf(m_category).record_size, keep);
  Result<std::uint64_t> size = m_fs.FileSize(m_log.PathOf(m_category));
  m_count = size.ok() ? *size / LayoutOf(m_category).record_size : 0;
  ShowLastPage();
  return result;
}

LogRewriteResult LogViewer::Purge() {
  return Rewrite([](std::uint64_t, std::string_view record) {
    const bool has_text = record.size() > 1 && static_cast<unsigned char>(record[0]) > 0;
    return !(has_text && record[1] == kMarkCharacter);
  });
}

LogRewriteResult LogViewer::Trim() {
  const std::uint64_t first = m_offset + static_cast<std::uint64_t>(m_selected) - 1;
  return Rewrite([first](std::uint64_t index, std::string_view) { return index >= first; });
}

}  // namespace brilox
