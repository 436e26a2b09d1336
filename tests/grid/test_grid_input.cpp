// The grid's mouse and keys: selection by cells, rows, columns and all,
// the focus cell, Tab wrapping, column borders, double clicks, the menu
// request and the auto-scroll timer.
#include <QImage>

#include "EditFixture.h"

namespace {

using GridInput = EditTest;

std::vector<std::string> Poem(int n) {
  std::vector<std::string> v;
  for (int i = 0; i < n; ++i) v.push_back("verso " + std::to_string(i + 1));
  return v;
}

TEST_F(GridInput, ClickOnTheRowNumberSelectsTheRow) {
  Load(Poem(5));
  Click(CellCentre(3, 0));
  EXPECT_EQ(grid.GetFocusCell(), CCellID(3, 3));
  EXPECT_EQ(SelectedCols(3), std::make_pair(3, 24));
  EXPECT_EQ(grid.GetSelectedCount(), 22);
  EXPECT_FALSE(Editing());
  const std::vector<CNote> expected = {{LVN_ITEMCHANGING, 3, 0, ""}, {LVN_ITEMCHANGED, 3, 3, ""}, {NM_CLICK, 3, 0, ""}};
  EXPECT_EQ(owner.m_notes, expected);
}

TEST_F(GridInput, ClicksOnHeadersSelectAllOrAColumn) {
  Load(Poem(4));
  for (int c : {0, 1, 2}) {
    SCOPED_TRACE(c);
    Click(CellCentre(0, c));
    EXPECT_EQ(grid.GetSelectedCount(), 4 * 22);
    EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(1, 3, 4, 24));
    EXPECT_EQ(grid.GetFocusCell(), CCellID(1, 3));
  }
  Click(CellCentre(0, 6));
  EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(1, 6, 4, 6));
  EXPECT_EQ(grid.GetSelectedCount(), 4);
  EXPECT_EQ(grid.GetFocusCell(), CCellID(1, 6));
  // Dragging along the headers widens the column selection.
  Mouse(grid.viewport(), QEvent::MouseButtonPress, CellCentre(0, 6));
  Mouse(grid.viewport(), QEvent::MouseMove, CellCentre(0, 8));
  Mouse(grid.viewport(), QEvent::MouseButtonRelease, CellCentre(0, 8));
  EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(1, 6, 4, 8));
  EXPECT_EQ(grid.GetSelectedCount(), 12);
}

TEST_F(GridInput, DragSelectsARectangleAndShiftClickExtendsIt) {
  Load(Poem(6));
  Mouse(grid.viewport(), QEvent::MouseButtonPress, CellCentre(2, 4));
  Mouse(grid.viewport(), QEvent::MouseMove, CellCentre(4, 6));
  Mouse(grid.viewport(), QEvent::MouseButtonRelease, CellCentre(4, 6));
  EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(2, 4, 4, 6));
  EXPECT_EQ(grid.GetSelectedCount(), 9);
  EXPECT_EQ(grid.GetFocusCell(), CCellID(4, 6));

  Click(CellCentre(5, 3), Qt::ShiftModifier);
  EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(2, 3, 5, 4));
  EXPECT_EQ(grid.GetSelectedCount(), 8);
}

TEST_F(GridInput, CtrlClickKeepsTheOtherSelectedCells) {
  Load(Poem(4));
  Click(CellCentre(1, 3));
  Click(CellCentre(3, 5), Qt::ControlModifier);
  EXPECT_TRUE(grid.IsCellSelected(1, 3));
  EXPECT_TRUE(grid.IsCellSelected(3, 5));
  EXPECT_EQ(grid.GetSelectedCount(), 2);
  // On a cell already selected: the focus moves there, the rest stays.
  Click(CellCentre(1, 3), Qt::ControlModifier);
  EXPECT_EQ(grid.GetFocusCell(), CCellID(1, 3));
  EXPECT_TRUE(grid.IsCellSelected(3, 5));
  EXPECT_EQ(grid.GetSelectedCount(), 2);
  // A plain click starts afresh.
  Click(CellCentre(2, 4));
  EXPECT_EQ(grid.GetSelectedCount(), 1);
}

TEST_F(GridInput, KeysMoveTheFocusAndTabWrapsRows) {
  Load(Poem(4));
  grid.setFocus();
  Click(CellCentre(2, 23));
  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    CCellID focus;
  };
  const Step steps[] = {
      {Qt::Key_Right, {}, {2, 24}},
      {Qt::Key_Right, {}, {2, 24}},                   // no column further right
      {Qt::Key_Tab, {}, {3, 3}},                      // wraps to the next row
      {Qt::Key_Backtab, Qt::ShiftModifier, {2, 24}},  // and back
      {Qt::Key_Left, {}, {2, 23}},
      {Qt::Key_Up, {}, {1, 23}},
      {Qt::Key_Up, {}, {1, 23}},  // not into the headers
      {Qt::Key_Home, {}, {1, 3}},
      {Qt::Key_Left, {}, {1, 3}},  // not into the fixed columns
      {Qt::Key_End, Qt::ControlModifier, {4, 24}},
      {Qt::Key_Tab, {}, {4, 24}},  // the last cell: nowhere to go
      {Qt::Key_Home, Qt::ControlModifier, {1, 3}},
      {Qt::Key_Backtab, Qt::ShiftModifier, {1, 3}},
      {Qt::Key_PageDown, {}, {4, 3}},
      {Qt::Key_PageUp, {}, {1, 3}},
  };
  for (const Step& s : steps) {
    QTest::keyClick(&grid, s.key, s.mods);
    EXPECT_EQ(grid.GetFocusCell(), s.focus) << "after key " << s.key;
    // Each move selects the one new cell.
    EXPECT_EQ(grid.GetSelectedCount(), 1);
    EXPECT_TRUE(grid.IsCellSelected(s.focus));
  }
  // Shift extends from where the moves started.
  QTest::keyClick(&grid, Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(1, 3, 2, 4));
  EXPECT_EQ(grid.GetSelectedCount(), 4);
}

TEST_F(GridInput, KeysScrollTheFocusIntoView) {
  Load(Poem(60));
  Click(CellCentre(1, 3));
  for (int i = 0; i < 40; ++i) QTest::keyClick(&grid, Qt::Key_Down);
  EXPECT_EQ(grid.GetFocusCell(), CCellID(41, 3));
  EXPECT_TRUE(grid.IsCellVisible(41, 3));
  EXPECT_GT(grid.GetScrollPos32(metrova::SB_VERT), 0);
  QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(grid.GetScrollPos32(metrova::SB_VERT), 0);
}

TEST_F(GridInput, TypingIntoTheGridStartsNothing) {
  Load(Poem(2));
  Click(CellCentre(1, 5));
  owner.m_notes.clear();
  QTest::keyClicks(&grid, "ab");
  QTest::keyClick(&grid, Qt::Key_F2);
  QTest::keyClick(&grid, Qt::Key_Delete);
  EXPECT_FALSE(Editing());
  EXPECT_TRUE(owner.m_notes.empty());
  EXPECT_EQ(grid.GetFocusCell(), CCellID(1, 5));
}

TEST_F(GridInput, DraggingAColumnBorderSetsItsWidth) {
  Load(Poem(3));
  CRect rc;
  grid.GetCellRect(0, 5, rc);
  const int nLeft = rc.left, nBorder = rc.right + 1;  // between columns 5 and 6
  const QPoint press(nBorder - 1, 5);
  Mouse(grid.viewport(), QEvent::MouseMove, press, Qt::NoButton);
  EXPECT_EQ(grid.GetMouseMode(), metrova::MOUSE_OVER_COL_DIVIDE);
  EXPECT_EQ(grid.viewport()->cursor().shape(), Qt::SizeHorCursor);

  Mouse(grid.viewport(), QEvent::MouseButtonPress, press);
  EXPECT_EQ(grid.GetMouseMode(), metrova::MOUSE_SIZING_COL);
  // The tracking bar shows inverted at the pointer, over the cells.
  const QImage before = grid.viewport()->grab().toImage();
  Mouse(grid.viewport(), QEvent::MouseMove, QPoint(nBorder + 30, 60));
  const QImage during = grid.viewport()->grab().toImage();
  const QRgb under = before.pixel(nBorder + 30, 60);
  EXPECT_EQ(during.pixel(nBorder + 30, 60) & 0xFFFFFF, (~under) & 0xFFFFFF);
  EXPECT_EQ(during.pixel(nBorder + 34, 60), before.pixel(nBorder + 34, 60));
  // Left of the column's left edge the pointer cannot go.
  Mouse(grid.viewport(), QEvent::MouseMove, QPoint(nLeft - 20, 60));
  Mouse(grid.viewport(), QEvent::MouseButtonRelease, QPoint(nBorder + 30, 60));
  EXPECT_EQ(grid.GetColumnWidth(5), nBorder + 30 - nLeft);
  EXPECT_TRUE(owner.m_notes.empty());  // sizing selects nothing

  const int nWidth = grid.GetColumnWidth(5);
  grid.GetCellRect(0, 5, rc);
  const QPoint edge(rc.right, 5);
  for (QPoint release : {edge, QPoint(0, 0)}) {
    Mouse(grid.viewport(), QEvent::MouseButtonPress, edge);
    Mouse(grid.viewport(), QEvent::MouseButtonRelease, release);
    EXPECT_EQ(grid.GetColumnWidth(5), nWidth);
  }
  // Near a cell's left edge the border is the left neighbour's.
  grid.GetCellRect(0, 7, rc);
  const int nLeft6 = rc.left - grid.GetColumnWidth(6);
  Mouse(grid.viewport(), QEvent::MouseButtonPress, QPoint(rc.left + 1, 5));
  Mouse(grid.viewport(), QEvent::MouseButtonRelease, QPoint(rc.left + 11, 5));
  EXPECT_EQ(grid.GetColumnWidth(6), rc.left + 11 - nLeft6);
}

TEST_F(GridInput, DoubleClickOnAHeaderBorderSizesTheColumnToItsCells) {
  Load({"a", "b"});
  grid.SetItemText(2, 5, "una sílaba muy larga");
  grid.SetColumnWidth(5, 10);
  grid.ResetScrollBars();
  CRect rc;
  grid.GetCellRect(0, 5, rc);
  const QPoint border(rc.right, 5);
  owner.m_notes.clear();
  Mouse(grid.viewport(), QEvent::MouseButtonPress, border);
  Mouse(grid.viewport(), QEvent::MouseButtonRelease, border);
  Mouse(grid.viewport(), QEvent::MouseButtonDblClick, border);
  Mouse(grid.viewport(), QEvent::MouseButtonRelease, border);
  const int nSized = grid.GetColumnWidth(5);
  EXPECT_GT(nSized, 60);
  grid.AutoSizeColumn(5);
  EXPECT_EQ(grid.GetColumnWidth(5), nSized);
  EXPECT_EQ(owner.Count(NM_DBLCLK), 0);
}

TEST_F(GridInput, DoubleClickOnACellIsReportedWithTheCell) {
  Load(Poem(3));
  const QPoint pt = CellCentre(2, 4);
  Mouse(grid.viewport(), QEvent::MouseButtonPress, pt);
  Mouse(grid.viewport(), QEvent::MouseButtonRelease, pt);
  owner.m_notes.clear();
  Mouse(grid.viewport(), QEvent::MouseButtonDblClick, pt);
  EXPECT_EQ(owner.m_notes, (std::vector<CNote>{{NM_DBLCLK, 2, 4, ""}}));
}

TEST_F(GridInput, RowBordersNeverReact) {
  Load(Poem(3));
  CRect rc;
  grid.GetCellRect(2, 0, rc);
  Mouse(grid.viewport(), QEvent::MouseMove, QPoint(5, rc.bottom), Qt::NoButton);
  EXPECT_EQ(grid.GetMouseMode(), metrova::MOUSE_NOTHING);
  const int nHeight = grid.GetRowHeight(2);
  Mouse(grid.viewport(), QEvent::MouseButtonPress, QPoint(5, rc.bottom));
  Mouse(grid.viewport(), QEvent::MouseMove, QPoint(5, rc.bottom + 20));
  Mouse(grid.viewport(), QEvent::MouseButtonRelease, QPoint(5, rc.bottom + 20));
  EXPECT_EQ(grid.GetRowHeight(2), nHeight);
}

TEST_F(GridInput, RightReleaseAsksForTheMenu) {
  Load(Poem(3));
  Mouse(grid.viewport(), QEvent::MouseButtonPress, CellCentre(2, 6), Qt::RightButton);
  Mouse(grid.viewport(), QEvent::MouseButtonRelease, CellCentre(2, 6), Qt::RightButton);
  EXPECT_EQ(owner.m_notes, (std::vector<CNote>{{NM_LAUNCHMENU, 0, 0, ""}}));
}

TEST_F(GridInput, SelectionDraggedBelowTheGridScrollsWithTheTimer) {
  Load(Poem(80));
  const QPoint start = CellCentre(2, 4);
  Mouse(grid.viewport(), QEvent::MouseButtonPress, start);
  // Down through the rows to the last one in view, then out below.
  const int nLast = grid.GetUnobstructedNonFixedCellRange().GetMaxRow();
  Mouse(grid.viewport(), QEvent::MouseMove, CellCentre(nLast, 4));
  EXPECT_EQ(grid.GetFocusCell(), CCellID(nLast, 4));
  const QPoint below(start.x(), grid.viewport()->height() + 30);
  Mouse(grid.viewport(), QEvent::MouseMove, below);
  const int nTop = grid.GetTopleftNonFixedCell().row;
  // Each tick scrolls one row, and the selection follows to the bottom.
  for (int i = 1; i <= 3; ++i) {
    grid.OnTimer(metrova::WM_LBUTTONDOWN_TIMER);
    EXPECT_EQ(grid.GetTopleftNonFixedCell().row, nTop + i);
    const CCellRange range = grid.GetSelectedCellRange();
    EXPECT_EQ(range.GetMinRow(), 2);
    EXPECT_EQ(range.GetMaxRow(), grid.GetVisibleNonFixedCellRange().GetMaxRow());
  }
  // And the real timer does the same on its own.
  const int nTopNow = grid.GetTopleftNonFixedCell().row;
  EXPECT_TRUE(QTest::qWaitFor([&] { return grid.GetTopleftNonFixedCell().row >= nTopNow + 2; }, 5000));
  Mouse(grid.viewport(), QEvent::MouseButtonRelease, below);
  const int nTopReleased = grid.GetTopleftNonFixedCell().row;
  QTest::qWait(100);
  EXPECT_EQ(grid.GetTopleftNonFixedCell().row, nTopReleased);  // stopped at the release
}

TEST_F(GridInput, ClickOnAnotherVerseEndsTheEditAndStoresTheLine) {
  Load({"uno", "dos"});
  owner.m_bWriteVerse = false;
  Click(CellCentre(1, 1));
  ASSERT_TRUE(Editing());
  Type("x");
  Click(CellCentre(2, 1));
  EXPECT_EQ(Edit()->m_nRow, 2);
  EXPECT_EQ(grid.GetItemText(1, 1).size(), 4u);
  EXPECT_EQ(owner.Count(LVN_ENDLABELEDIT), 1);
  // A click on a syllable ends the edit too.
  Click(CellCentre(1, 6));
  EXPECT_FALSE(Editing());
  EXPECT_EQ(grid.GetFocusCell(), CCellID(1, 6));
}

// The mouse modes move only as the grid's header draws them.
TEST(GridMouseModes, MovesAreThoseOfTheDrawing) {
  using namespace metrova;
  struct Move {
    int nFrom, nTo;
    bool bDrawn;
  };
  const Move moves[] = {
      {MOUSE_NOTHING, MOUSE_OVER_COL_DIVIDE, true},    {MOUSE_OVER_COL_DIVIDE, MOUSE_SIZING_COL, true},
      {MOUSE_NOTHING, MOUSE_SIZING_COL, false},        {MOUSE_SELECT_CELLS, MOUSE_SIZING_COL, false},
      {MOUSE_NOTHING, MOUSE_SELECT_CELLS, true},       {MOUSE_OVER_COL_DIVIDE, MOUSE_PREPARE_EDIT, true},
      {MOUSE_SIZING_COL, MOUSE_SELECT_CELLS, false},   {MOUSE_PREPARE_EDIT, MOUSE_PREPARE_DRAG, true},
      {MOUSE_PREPARE_DRAG, MOUSE_PREPARE_EDIT, false}, {MOUSE_SELECT_COL, MOUSE_OVER_COL_DIVIDE, false},
      {MOUSE_NOTHING, MOUSE_DRAGGING, false},          {MOUSE_NOTHING, MOUSE_SIZING_ROW, false},
      {MOUSE_NOTHING, MOUSE_OVER_ROW_DIVIDE, false},   {MOUSE_SELECT_ROW, MOUSE_SELECT_ROW, true},
      {MOUSE_SIZING_COL, MOUSE_NOTHING, true},         {MOUSE_DRAGGING, MOUSE_NOTHING, true},
  };
  for (const Move& m : moves)
    EXPECT_EQ(CGridCtrl::IsMouseModeMove(m.nFrom, m.nTo), m.bDrawn) << m.nFrom << " -> " << m.nTo;
}

// The grid driven through its modes with the mouse and a key: each mode it
// passes through is the one the drawing names. (One event may take more
// than one move, as a release on a border: back to NOTHING, then over the
// border; debug builds check each move as it is made.)
TEST_F(GridInput, MouseModesFollowTheDrawing) {
  using namespace metrova;
  Load(Poem(4));
  std::vector<int> modes{grid.GetMouseMode()};
  auto Step = [&](QEvent::Type type, QPoint pt, Qt::MouseButton button = Qt::LeftButton) {
    Mouse(grid.viewport(), type, pt, button);
    modes.push_back(grid.GetMouseMode());
  };
  CRect rc;
  ASSERT_TRUE(grid.GetCellRect(0, 5, rc));
  const QPoint border(rc.right, 5);
  Step(QEvent::MouseMove, border, Qt::NoButton);  // hover on a column border
  Step(QEvent::MouseButtonPress, border);         // size the column
  Step(QEvent::MouseMove, border + QPoint(20, 0));
  Step(QEvent::MouseButtonRelease, border + QPoint(20, 0));
  // Let go, the pointer rests on the column's new border.
  Step(QEvent::MouseMove, CellCentre(2, 5), Qt::NoButton);
  Step(QEvent::MouseButtonPress, CellCentre(2, 5));  // select cells
  Step(QEvent::MouseMove, CellCentre(3, 6));
  Step(QEvent::MouseButtonRelease, CellCentre(3, 6));
  Step(QEvent::MouseButtonPress, CellCentre(0, 7));  // a column by its heading
  Step(QEvent::MouseButtonRelease, CellCentre(0, 7));
  QTest::keyClick(&grid, Qt::Key_Down);  // a key's one selection step
  modes.push_back(grid.GetMouseMode());
  const std::vector<int> expected = {MOUSE_NOTHING,      MOUSE_OVER_COL_DIVIDE, MOUSE_SIZING_COL,
                                     MOUSE_SIZING_COL,   MOUSE_OVER_COL_DIVIDE, MOUSE_NOTHING,
                                     MOUSE_SELECT_CELLS, MOUSE_SELECT_CELLS,    MOUSE_NOTHING,
                                     MOUSE_SELECT_COL,   MOUSE_NOTHING,         MOUSE_NOTHING};
  EXPECT_EQ(modes, expected);
}

}  // namespace
