// The log viewer pages through a log read on demand: the keys, the scroll bar
// and the position display on logs of every size, marks written in place, and
// purge and trim that leave the whole old log or the whole new one whatever
// step of the file layer fails.
#include "spots/log_viewer.h"

#include <gtest/gtest.h>

#include "core/language_text_ids.h"
#include "platform/message_box.h"
#include "spots/log_test_logs.h"
#include "spots/log_viewer_actions.h"
#include "support/test_paths.h"

namespace brilox::testing {
namespace {

struct Rig {
  explicit Rig(LogCategory category, std::uint64_t count) : category(category) {
    if (count > 0 || category == LogCategory::kChat) WriteNumberedLog(memory, category, count);
  }
  MemoryFileSystem memory;
  FaultInjectingFileSystem files{memory};
  TrafficLog log{files, kLogFolder};
  LogCategory category;
  LogViewer viewer{files, log, category};

  std::string Bytes() { return memory.files()[LogPath(category)]; }
  std::string Shown(int row) { return viewer.rows().at(static_cast<std::size_t>(row - 1)); }
  std::string Selected() { return Shown(viewer.selected_row()); }
};

enum class Key { kUp, kDown, kPageUp, kPageDown, kHome, kEnd };

void Press(LogViewer& viewer, Key key) {
  switch (key) {
    case Key::kUp: viewer.Up(); break;
    case Key::kDown: viewer.Down(); break;
    case Key::kPageUp: viewer.PageUp(); break;
    case Key::kPageDown: viewer.PageDown(); break;
    case Key::kHome: viewer.Home(); break;
    case Key::kEnd: viewer.End(); break;
  }
}

TEST(LogViewer, OpensOnTheLastPageWithTheNewestRecordSelected) {
  const struct {
    const char* name;
    LogCategory category;
    std::uint64_t count;
    std::uint64_t offset;
    int selected;
    const char* position;
  } rows[] = {
      {"5 records", LogCategory::kDx, 5, 0, 5, "5:5"},
      {"20 records", LogCategory::kPropagation, 20, 0, 20, "20:20"},
      {"45 records", LogCategory::kDx, 45, 25, 20, "45:45"},
      {"45 of 161 bytes", LogCategory::kTalk, 45, 25, 20, "45:45"},
      {"a million", LogCategory::kDx, 1000000, 999980, 20, "1000000:1000000"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Rig rig(row.category, row.count);
    ASSERT_EQ(rig.viewer.Open(), ViewerOpenOutcome::kShown);
    EXPECT_EQ(rig.viewer.offset(), row.offset);
    EXPECT_EQ(rig.viewer.selected_row(), row.selected);
    EXPECT_EQ(rig.viewer.PositionText(), row.position);
    EXPECT_EQ(rig.viewer.rows().size(), std::min<std::uint64_t>(row.count, 20));
    EXPECT_EQ(rig.Selected(), NumberedText(row.count - 1));
    EXPECT_EQ(rig.viewer.ScrollPosition(1000), row.count == 1 ? 0 : 1000);
  }
}

TEST(LogViewer, AnEmptyOrMissingLogIsReportedAndNotShown) {
  Rig empty(LogCategory::kChat, 0);
  RecordingMessageBox messages;
  LanguageTextTable texts;
  EXPECT_FALSE(OpenLogViewer(empty.viewer, messages, texts));
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, texts.Get(kTextLogEmpty));

  Rig missing(LogCategory::kDx, 0);
  messages.Clear();
  EXPECT_FALSE(OpenLogViewer(missing.viewer, messages, texts));
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, texts.Get(kTextLogOpenFailed) + ": DXINFO.DAT");

  Rig unreadable(LogCategory::kDx, 30);
  unreadable.files.MakeUnreadable(LogPath(LogCategory::kDx));
  EXPECT_EQ(unreadable.viewer.Open(), ViewerOpenOutcome::kCannotOpen);
}

// Offset and selected row after each key, from a page chosen by the first key.
TEST(LogViewer, KeysMoveTheSelectionAndThePage) {
  const struct {
    const char* name;
    std::uint64_t count;
    std::vector<Key> keys;
    std::vector<std::pair<std::uint64_t, int>> after;
  } rows[] = {
      {"up through a short log stops on row 1", 5,
       {Key::kUp, Key::kUp, Key::kUp, Key::kUp, Key::kUp},
       {{0, 4}, {0, 3}, {0, 2}, {0, 1}, {0, 1}}},
      {"down through a short log stops on its last record", 5,
       {Key::kHome, Key::kDown, Key::kDown, Key::kDown, Key::kDown, Key::kDown},
       {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 5}}},
      {"page down walks to the last page and stays", 45,
       {Key::kHome, Key::kPageDown, Key::kPageDown, Key::kPageDown},
       {{0, 1}, {20, 2}, {25, 2}, {25, 20}}},
      {"page up goes back a page and then to row 1", 45,
       {Key::kPageUp, Key::kPageUp, Key::kPageUp},
       {{5, 19}, {0, 19}, {0, 1}}},
      {"up keeps one row above the selection while the page can scroll", 45,
       {Key::kPageUp, Key::kHome, Key::kEnd, Key::kUp}, {{5, 19}, {0, 1}, {25, 20}, {25, 19}}},
      {"down scrolls the page from row 20", 45,
       {Key::kHome, Key::kPageDown, Key::kEnd, Key::kHome}, {{0, 1}, {20, 2}, {25, 20}, {0, 1}}},
      {"a short log's page keys stay on its rows", 5,
       {Key::kPageDown, Key::kPageUp, Key::kEnd}, {{0, 5}, {0, 1}, {0, 5}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Rig rig(LogCategory::kDx, row.count);
    ASSERT_EQ(rig.viewer.Open(), ViewerOpenOutcome::kShown);
    for (std::size_t i = 0; i < row.keys.size(); ++i) {
      Press(rig.viewer, row.keys[i]);
      EXPECT_EQ(rig.viewer.offset(), row.after[i].first) << "key " << i;
      EXPECT_EQ(rig.viewer.selected_row(), row.after[i].second) << "key " << i;
      EXPECT_EQ(rig.Selected(), NumberedText(rig.viewer.current() - 1)) << "key " << i;
    }
  }
}

TEST(LogViewer, UpAndDownScrollThePageByOneRecord) {
  Rig rig(LogCategory::kDx, 45);
  ASSERT_EQ(rig.viewer.Open(), ViewerOpenOutcome::kShown);
  for (int i = 0; i < 18; ++i) rig.viewer.Up();
  EXPECT_EQ(rig.viewer.selected_row(), 2);
  rig.viewer.Up();
  EXPECT_EQ(rig.viewer.offset(), 24u);
  EXPECT_EQ(rig.viewer.selected_row(), 2);
  EXPECT_EQ(rig.Shown(1), NumberedText(24));
  EXPECT_EQ(rig.viewer.PositionText(), "26:45");

  rig.viewer.Home();
  for (int i = 0; i < 20; ++i) rig.viewer.Down();
  EXPECT_EQ(rig.viewer.offset(), 1u);
  EXPECT_EQ(rig.viewer.selected_row(), 20);
  EXPECT_EQ(rig.Shown(20), NumberedText(20));
}

TEST(LogViewer, TheScrollBarPlacesTheSelectedRecord) {
  Rig rig(LogCategory::kAnnouncement, 1000000);
  ASSERT_EQ(rig.viewer.Open(), ViewerOpenOutcome::kShown);
  rig.viewer.ScrollTo(500, 1000);
  EXPECT_EQ(rig.viewer.current(), 500001u);  // round(0.5 * 999999) + 1 ... selected row 20 kept
  EXPECT_EQ(rig.viewer.selected_row(), 20);
  EXPECT_EQ(rig.viewer.ScrollPosition(1000), 500);
  rig.viewer.ScrollTo(0, 1000);
  EXPECT_EQ(rig.viewer.offset(), 0u);
  rig.viewer.ScrollTo(1000, 1000);
  EXPECT_EQ(rig.viewer.offset(), 999980u);
  rig.viewer.SelectRow(3);
  EXPECT_EQ(rig.viewer.PositionText(), "999983:1000000");
}

TEST(LogViewer, ALogThatGrowsShowsItsNewRecordsAfterTheNextMove) {
  Rig rig(LogCategory::kDx, 45);
  ASSERT_EQ(rig.viewer.Open(), ViewerOpenOutcome::kShown);
  TrafficLog writer(rig.memory, kLogFolder);
  for (std::uint64_t i = 45; i < 55; ++i) ASSERT_TRUE(writer.AppendLogRecord(LogCategory::kDx, NumberedText(i)).ok());
  rig.viewer.Down();
  EXPECT_EQ(rig.viewer.offset(), 26u);
  EXPECT_EQ(rig.viewer.PositionText(), "46:55");
  rig.viewer.End();
  EXPECT_EQ(rig.viewer.PositionText(), "55:55");
  EXPECT_EQ(rig.Selected(), NumberedText(54));
}

TEST(LogViewer, BadFilesShowWholeRecordsOnlyAndAVanishedLogStopsTheMoves) {
  Rig torn(LogCategory::kChat, 45);
  torn.memory.files()[LogPath(LogCategory::kChat)] += std::string(100, 'x');
  ASSERT_EQ(torn.viewer.Open(), ViewerOpenOutcome::kShown);
  EXPECT_EQ(torn.viewer.PositionText(), "45:45");
  EXPECT_EQ(torn.Selected(), NumberedText(44));

  Rig junk(LogCategory::kDx, 0);
  std::string bytes;
  for (int i = 0; i < 1000; ++i) bytes.push_back(static_cast<char>((i * 37 + 11) % 256));
  junk.memory.files()[LogPath(LogCategory::kDx)] = bytes;
  ASSERT_EQ(junk.viewer.Open(), ViewerOpenOutcome::kShown);
  EXPECT_EQ(junk.viewer.count(), 12u);
  for (const std::string& row : junk.viewer.rows()) EXPECT_LE(row.size(), 79u);

  Rig gone(LogCategory::kDx, 45);
  ASSERT_EQ(gone.viewer.Open(), ViewerOpenOutcome::kShown);
  gone.memory.files().erase(LogPath(LogCategory::kDx));
  gone.viewer.Home();
  gone.viewer.PageDown();
  EXPECT_EQ(gone.viewer.offset(), 25u);
  EXPECT_EQ(gone.Selected(), NumberedText(44));
  EXPECT_FALSE(gone.viewer.Mark().ok());
  EXPECT_FALSE(gone.viewer.Purge().ok());
}

TEST(LogViewer, MarkTwicePutsTheMarkOverTheFirstCharacterAndTakesItAway) {
  for (LogCategory category : {LogCategory::kDx, LogCategory::kTalk}) {
    Rig rig(category, 30);
    ASSERT_EQ(rig.viewer.Open(), ViewerOpenOutcome::kShown);
    rig.viewer.Up();
    const std::size_t size = LayoutOf(category).record_size;
    const std::string before = rig.Bytes();
    ASSERT_TRUE(rig.viewer.Mark().ok());
    EXPECT_EQ(rig.Selected(), "^" + NumberedText(28).substr(1));
    EXPECT_EQ(rig.Bytes().substr(28 * size + 1, 2), "^2");
    EXPECT_EQ(rig.Bytes().substr(0, 28 * size), before.substr(0, 28 * size));
    ASSERT_TRUE(rig.viewer.Mark().ok());
    EXPECT_EQ(rig.Selected(), " " + NumberedText(28).substr(1));
    EXPECT_EQ(rig.Bytes().size(), before.size());
  }
}

TEST(LogViewer, MarkWritesInPlaceOnTheRealFileSystem) {
  ScratchFolder folder;
  FileSystem& fs = PosixFileSystem();
  ASSERT_TRUE(fs.WriteFile(folder.File("DXINFO.DAT"), NumberedLogBytes(LogCategory::kDx, 3)).ok());
  TrafficLog log(fs, folder.path());
  LogViewer viewer(fs, log, LogCategory::kDx);
  ASSERT_EQ(viewer.Open(), ViewerOpenOutcome::kShown);
  ASSERT_TRUE(viewer.Mark().ok());
  Result<std::string> bytes = fs.ReadFile(folder.File("DXINFO.DAT"));
  ASSERT_TRUE(bytes.ok());
  EXPECT_EQ(bytes->size(), 240u);
  EXPECT_EQ(bytes->substr(161, 3), "^2-");
}

// The log keeps its file open between records: a trim that keeps every
// record (same size, new file) and a file deleted under it must not swallow
// the records that follow.
TEST(LogViewer, RecordsAfterATrimOrADeletionReachTheLogFile) {
  ScratchFolder folder;
  FileSystem& fs = PosixFileSystem();
  TrafficLog log(fs, folder.path());
  const std::string path = folder.File("DXINFO.DAT");
  ASSERT_TRUE(log.AppendLogRecord(LogCategory::kDx, "first").ok());
  LogViewer viewer(fs, log, LogCategory::kDx);
  ASSERT_EQ(viewer.Open(), ViewerOpenOutcome::kShown);
  viewer.Home();
  ASSERT_TRUE(viewer.Trim().ok());
  ASSERT_TRUE(log.AppendLogRecord(LogCategory::kDx, "after the trim").ok());
  EXPECT_EQ(*log.RecordCount(LogCategory::kDx), 2u);
  EXPECT_EQ(*log.ReadLogRecord(LogCategory::kDx, 1), "after the trim");

  ASSERT_TRUE(fs.Remove(path).ok());
  ASSERT_TRUE(log.AppendLogRecord(LogCategory::kDx, "after the deletion").ok());
  EXPECT_EQ(*log.RecordCount(LogCategory::kDx), 1u);
  EXPECT_EQ(*log.ReadLogRecord(LogCategory::kDx, 0), "after the deletion");
}

std::string KeptBytes(LogCategory category, const std::string& old, bool purge, std::uint64_t first) {
  const std::size_t size = LayoutOf(category).record_size;
  std::string out;
  for (std::size_t at = 0; at + size <= old.size(); at += size) {
    const std::string_view record = std::string_view(old).substr(at, size);
    if (purge ? record[1] == '^' : at / size < first) continue;
    out.append(record);
  }
  return out;
}

// Every mutation of the file layer fails in turn, as a crash there would;
// after the next start's recovery the log is the old one or the new one.
TEST(LogViewer, PurgeAndTrimLeaveTheOldLogOrTheNewOneWhereverTheyFail) {
  for (const bool purge : {true, false}) {
    SCOPED_TRACE(purge ? "purge" : "trim");
    bool completed = false;
    for (int fail_at = 1; fail_at < 30 && !completed; ++fail_at) {
      SCOPED_TRACE(fail_at);
      Rig rig(LogCategory::kChat, 45);
      rig.memory.files()[JoinPath(kLogFolder, "CHATINFO.BAK")] = "an older backup";
      ASSERT_EQ(rig.viewer.Open(), ViewerOpenOutcome::kShown);
      for (int i = 0; i < 5; ++i) {
        rig.viewer.Up();
        rig.viewer.Up();
        ASSERT_TRUE(rig.viewer.Mark().ok());
      }
      const std::string old = rig.Bytes();
      const std::uint64_t first = rig.viewer.current() - 1;
      const std::string fresh = KeptBytes(LogCategory::kChat, old, purge, first);
      ASSERT_NE(fresh, old);

      rig.files.FailFromMutation(fail_at);
      const LogRewriteResult result = purge ? rig.viewer.Purge() : rig.viewer.Trim();
      completed = result.ok();
      RecoverAtomicReplace(rig.memory, LogPath(LogCategory::kChat));
      const std::string now = rig.Bytes();
      EXPECT_TRUE(now == old || now == fresh) << "a partial log of " << now.size() << " bytes";
      if (completed) {
        EXPECT_EQ(now, fresh);
        EXPECT_EQ(rig.memory.files()[JoinPath(kLogFolder, "CHATINFO.BAK")], old);
        EXPECT_EQ(rig.viewer.count(), fresh.size() / 161);
        EXPECT_EQ(rig.viewer.selected_row(), static_cast<int>(std::min<std::uint64_t>(20, rig.viewer.count())));
      }
    }
    EXPECT_TRUE(completed);
  }
}

TEST(LogViewer, TrimOnTheFirstRecordKeepsEverythingAndPurgeAsksFirst) {
  Rig rig(LogCategory::kDx, 30);
  ASSERT_EQ(rig.viewer.Open(), ViewerOpenOutcome::kShown);
  rig.viewer.Home();
  const std::string old = rig.Bytes();
  RecordingMessageBox messages;
  LanguageTextTable texts;
  ASSERT_TRUE(RewriteLogAfterQuestion(rig.viewer, LogRewriteKind::kTrim, messages, texts));
  EXPECT_EQ(rig.Bytes(), old);
  ASSERT_EQ(messages.shown().size(), 2u);
  EXPECT_EQ(messages.shown()[1].text, texts.Get(kTextLogRewritten));

  messages.Clear();
  messages.QueueAnswer(MessageAnswer::kCancel);
  ASSERT_TRUE(rig.viewer.Mark().ok());
  EXPECT_FALSE(RewriteLogAfterQuestion(rig.viewer, LogRewriteKind::kPurge, messages, texts));
  EXPECT_EQ(rig.viewer.count(), 30u);
  ASSERT_TRUE(RewriteLogAfterQuestion(rig.viewer, LogRewriteKind::kPurge, messages, texts));
  EXPECT_EQ(rig.viewer.count(), 29u);
  EXPECT_EQ(rig.viewer.PositionText(), "29:29");
}

}  // namespace
}  // namespace brilox::testing
