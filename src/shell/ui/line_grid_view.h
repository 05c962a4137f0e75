// The grid of one window line store: draws each row in its tag's colours, 2
// pixels from the left edge, and keeps its scroll position in step with the
// store's view (top row, visible rows, scroll hold).  The store decides where
// the view is; the operator's own scrolling with the mouse or the scroll bar
// is written back to it, setting the scroll hold away from the end and
// clearing it at the end.
//
// Rows are taken from the model on a paint tick, at most kPaintIntervalMs
// apart, and only while the grid is shown: lines arriving faster are painted
// together.  Each row's laid-out text is kept until the row changes or goes;
// a move of the view scrolls the pixels already painted and paints only the
// rows that came into sight.
//
// Rows can be selected (one, or several with Shift and Ctrl) and copied with
// Ctrl+C or the context menu; a double-click or F2 opens the row in a
// read-only field for selecting and copying part of it.
// Window thread only.
#pragma once

#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QGlyphRun>
#include <QRawFont>
#include <QStaticText>
#include <QTimer>
#include <array>
#include <cstdint>
#include <deque>
#include <optional>

#include "platform/qt/end_of_turn_call.h"
#include "shell/ui/line_store_model.h"

class QMenu;

namespace brilox {

class LineGridView final : public QAbstractItemView {
  Q_OBJECT

 public:
  // About 20 paints a second at most, however fast rows arrive: rows are
  // taken kPaintIntervalMs apart, or up to kPaintEarlyMs sooner.
  static constexpr int kPaintIntervalMs = 50;
  static constexpr int kPaintEarlyMs = 5;
  // The scroll bar follows arriving rows about 4 times a second.
  static constexpr int kScrollBarIntervalMs = 250;

  LineGridView(LineStoreModel* model, QWidget* parent = nullptr);

  LineStoreModel* lineModel() const { return m_model; }
  // Takes the row font, size and colours from the model again.
  void ApplyModelStyle();
  // Takes the rows that arrived now instead of at the next paint tick.
  void TakeArrivedRows();
  // Whether the scroll bar shows where the view is: while rows arrive it
  // follows them kScrollBarIntervalMs apart.
  bool ScrollBarIsCurrent() const;
  // Copies the selected rows (the current row when none is selected) to the
  // clipboard, one line each.
  void CopySelectedRows();
  // The menu the grid's context menu shows (Copy).
  QMenu* contextMenu() const { return m_contextMenu; }

  // Typing never jumps to a row: characters belong to the command line.
  void keyboardSearch(const QString&) override {}

  QRect visualRect(const QModelIndex& index) const override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  QModelIndex indexAt(const QPoint& point) const override;

 signals:
  // The right button went down on `row` outside the selection (a spot's
  // frequency tunes the transceivers); `x` counts from the row's text.
  void rowRightClicked(int row, int x, Qt::KeyboardModifiers modifiers);

 protected:
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  int horizontalOffset() const override;
  int verticalOffset() const override;
  bool isIndexHidden(const QModelIndex&) const override { return false; }
  void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
  QRegion visualRegionForSelection(const QItemSelection& selection) const override;

  void dataChanged(const QModelIndex& top_left, const QModelIndex& bottom_right,
                   const QList<int>& roles = QList<int>()) override;
  void rowsInserted(const QModelIndex& parent, int start, int end) override;
  void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
  void reset() override;
  void updateGeometries() override;
  void scrollContentsBy(int dx, int dy) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // The last right-click went to the transceivers, not to the Copy menu.
  bool m_rightClickTuned = false;
  // A row's text laid out once, in the model's font: its glyphs when the
  // font sets it without the text shaper (row_glyphs.h), else the shaper's
  // static text.  Both are made only when the row is first painted (each
  // allocates): a store holds thousands of rows that are never on show.
  struct ShapedRow {
    std::optional<QGlyphRun> glyphs;
    std::optional<QStaticText> text;
    bool ready() const { return glyphs || text; }
  };

  int RowHeight() const;
  int RowWidth() const;
  int VisibleRows() const;
  // The view's top row, as the model numbers its rows.  The view keeps it
  // itself: the scroll bar shows it, at its own pace.
  int TopRow() const;
  int MaxTopRow() const;
  // `for_rows`: the update shows arrived rows, and may leave numbers that
  // would move no pixel (see SliderStaysPut).
  void ShowPositionOnScrollBar(bool for_rows = false);
  // Whether the bar's numbers are where the view is.
  bool BarHoldsPosition() const;
  void RowsArrived();
  void FollowStore();
  void OperatorScrolled(int action);
  // Whether showing where the view is would leave the bar's slider on the
  // pixels it covers now.
  bool SliderStaysPut() const;
  // Moves the painted pixels to where the rows they show now are, and marks
  // what that cannot fill for painting.
  void ScrollPaintedRows();
  // Marks rows (numbered as the model's first_row_number) for painting.
  void RepaintRows(std::int64_t first, std::int64_t last);
  const ShapedRow& Shaped(int row);
  void ForgetShapedRows();

  LineStoreModel* m_model;
  QMenu* m_contextMenu;
  QRawFont m_glyphFont;  // invalid: every row goes through the shaper
  qreal m_ascent = 0;
  QTimer m_paintTick;
  // Rows that come when a tick is due are taken as soon as the turn of the
  // event loop that brought them ends.
  EndOfTurnCall m_takeAtTurnEnd{[this] { TakeArrivedRows(); }};
  QElapsedTimer m_sinceTake;
  bool m_taking = false;
  // The scroll bar waits for the end of the take to follow the store.
  bool m_geometryPending = false;
  int m_top = 0;
  // Set while the bar is brought up to date (its moves are not the operator's).
  bool m_showingOnBar = false;
  // Set while the geometry follows a take: the bar may wait for its tick.
  bool m_barMayWait = false;
  QTimer m_barTick;
  // Set while the bar tick waits to show arrived rows (not an operator's move).
  bool m_barTickForRows = false;
  QElapsedTimer m_sinceBarShown;
  // The position (last top, page, top) the bar was left at because showing
  // it would move no pixel of the slider; -1 while the bar holds its numbers.
  std::array<int, 3> m_barLooksAt{-1, -1, -1};
  // The row number (as first_row_number) shown at the top of the painted
  // pixels; -1 when they show nothing that can be kept.
  std::int64_t m_paintedTop = -1;
  // Rows changed during a take, painted after the view moved.
  std::int64_t m_dirtyFirst = -1;
  std::int64_t m_dirtyLast = -1;
  std::deque<ShapedRow> m_shaped;  // one per model row
};

}  // namespace brilox
