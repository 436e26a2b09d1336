// Where cells lie and how the grid scrolls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QWheelEvent>

#include "PoemGrid.h"
#include "platform/DC.h"

namespace {

// Header row 20 px, verse rows 17 px except row 1 (30 px); three fixed
// columns 24 + 272 + 35 px, then 22 columns of 39 px: 1189 px in all.
class GridScroll : public ::testing::Test {
 protected:
  static constexpr int kAllColumns = 24 + 272 + 35 + 22 * 39;

  void Build(int nVerses, int nWidth, int nHeight) {
    m_grid = std::make_unique<CGridCtrl>();
    m_grid->setFrameShape(QFrame::NoFrame);
    m_grid->resize(nWidth, nHeight);
    poemgrid::Layout(*m_grid, nVerses);
    m_grid->SetRowHeight(0, 20);
    m_grid->SetRowHeight(1, 30);
    m_grid->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_grid.get()));
    QApplication::processEvents();
  }
  int Rows(int nVerses) const { return 30 + (nVerses - 1) * 17; }
  static int ExtentV() { return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

  std::unique_ptr<CGridCtrl> m_grid;
};

}  // namespace

TEST_F(GridScroll, BarsAppearWhenTheCellsNoLongerFit) {
  Build(3, kAllColumns + 40, 300);
  EXPECT_FALSE(m_grid->IsVisibleVScroll());
  EXPECT_FALSE(m_grid->IsVisibleHScroll());
  EXPECT_EQ(m_grid->GetScrollMax(metrova::SB_VERT), 0);
  EXPECT_EQ(m_grid->GetScrollPage(metrova::SB_VERT), 0);

  // Rows added until they overflow: the maximum is the rows' total - 1,
  // the page the client height below the header.
  for (int i = 0; i < 20; ++i) m_grid->InsertRow("");
  QApplication::processEvents();
  EXPECT_TRUE(m_grid->IsVisibleVScroll());
  EXPECT_TRUE(m_grid->verticalScrollBar()->isVisible());
  EXPECT_FALSE(m_grid->IsVisibleHScroll());
  EXPECT_EQ(m_grid->GetScrollMax(metrova::SB_VERT), Rows(23) - 1);
  EXPECT_EQ(m_grid->GetScrollPage(metrova::SB_VERT), m_grid->GetClientRect().Height() - 20);
  EXPECT_EQ(m_grid->GetClientRect().Height(), 300);
  // The furthest position shows the last row's bottom at the client's.
  EXPECT_EQ(m_grid->verticalScrollBar()->maximum(), Rows(23) - (300 - 20));

  // Fewer rows again: hidden, maximum 0.
  m_grid->SetRowCount(3);
  QApplication::processEvents();
  EXPECT_FALSE(m_grid->IsVisibleVScroll());
  EXPECT_EQ(m_grid->GetScrollMax(metrova::SB_VERT), 0);
}

TEST_F(GridScroll, TheVerticalBarCanPushTheColumnsIntoAHorizontalBar) {
  // Wide enough for every column, not for the columns and a vertical bar.
  Build(30, kAllColumns + ExtentV() / 2, 300);
  EXPECT_TRUE(m_grid->IsVisibleVScroll());
  EXPECT_TRUE(m_grid->IsVisibleHScroll());
  EXPECT_EQ(m_grid->GetScrollMax(metrova::SB_HORZ), kAllColumns - (24 + 272 + 35) - 1);
  EXPECT_EQ(m_grid->GetScrollPage(metrova::SB_VERT), 300 - ExtentV() - 20);

  // Without the rows that need the vertical bar, neither bar.
  m_grid->SetRowCount(3);
  QApplication::processEvents();
  EXPECT_FALSE(m_grid->IsVisibleVScroll());
  EXPECT_FALSE(m_grid->IsVisibleHScroll());
}

TEST_F(GridScroll, LinesMoveByTheTopRowAndPagesByTheView) {
  Build(40, kAllColumns + 40, 300);
  m_grid->OnVScroll(metrova::SB_LINEUP);  // at the top: nothing
  EXPECT_EQ(m_grid->GetScrollPos32(metrova::SB_VERT), 0);

  m_grid->OnVScroll(metrova::SB_LINEDOWN);
  EXPECT_EQ(m_grid->GetScrollPos32(metrova::SB_VERT), 30);  // row 1 is 30 px high
  EXPECT_EQ(m_grid->GetTopleftNonFixedCell(), CCellID(2, 3));
  m_grid->OnVScroll(metrova::SB_LINEDOWN);
  EXPECT_EQ(m_grid->GetScrollPos32(metrova::SB_VERT), 47);
  m_grid->OnVScroll(metrova::SB_LINEUP);
  EXPECT_EQ(m_grid->GetScrollPos32(metrova::SB_VERT), 30);

  m_grid->OnVScroll(metrova::SB_PAGEDOWN);
  EXPECT_EQ(m_grid->GetScrollPos32(metrova::SB_VERT), 30 + 280);
  m_grid->OnVScroll(metrova::SB_PAGEUP);
  EXPECT_EQ(m_grid->GetScrollPos32(metrova::SB_VERT), 30);

  m_grid->OnVScroll(metrova::SB_BOTTOM);
  EXPECT_EQ(m_grid->GetScrollPos32(metrova::SB_VERT), m_grid->verticalScrollBar()->maximum());
  // At the bottom the last row is whole and in view.
  CRect rc;
  ASSERT_TRUE(m_grid->GetCellRect(40, 3, rc));
  EXPECT_LE(rc.bottom, m_grid->GetClientRect().bottom - 1);
  m_grid->OnVScroll(metrova::SB_TOP);
  EXPECT_EQ(m_grid->GetScrollPos32(metrova::SB_VERT), 0);
}

TEST_F(GridScroll, TheScrollBarsOwnStepsAreTheGrids) {
  Build(40, kAllColumns + 40, 300);
  QScrollBar* pBar = m_grid->verticalScrollBar();
  pBar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(pBar->value(), 30);
  pBar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(pBar->value(), 47);
  pBar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(pBar->value(), 47 + 280);
  pBar->triggerAction(QAbstractSlider::SliderToMinimum);
  EXPECT_EQ(pBar->value(), 0);

  // Dragging the thumb: the top-left row is the first that starts at or
  // after the position.
  pBar->setValue(40);
  EXPECT_EQ(m_grid->GetTopleftNonFixedCell(), CCellID(3, 3));
  pBar->setValue(47);
  EXPECT_EQ(m_grid->GetTopleftNonFixedCell(), CCellID(3, 3));
}

TEST_F(GridScroll, TheWheelScrollsLinesOrPages) {
  Build(40, kAllColumns + 40, 300);
  m_grid->SetMouseWheelLines(3);
  QWheelEvent notch(QPointF(400, 100), m_grid->viewport()->mapToGlobal(QPointF(400, 100)), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(m_grid->viewport(), &notch);
  EXPECT_EQ(m_grid->GetScrollPos32(metrova::SB_VERT), 30 + 17 + 17);  // three rows
  m_grid->OnMouseWheel(120);
  EXPECT_EQ(m_grid->GetScrollPos32(metrova::SB_VERT), 0);

  // Fine-grained wheels add up to whole lines.
  for (int i = 0; i < 3; ++i) m_grid->OnMouseWheel(-13);
  EXPECT_EQ(m_grid->GetScrollPos32(metrova::SB_VERT), 0);
  m_grid->OnMouseWheel(-1);
  EXPECT_EQ(m_grid->GetScrollPos32(metrova::SB_VERT), 30);

  m_grid->OnVScroll(metrova::SB_TOP);
  m_grid->SetMouseWheelLines(-1);
  m_grid->OnMouseWheel(-120);
  EXPECT_EQ(m_grid->GetScrollPos32(metrova::SB_VERT), 280);
}

TEST_F(GridScroll, HitTestsFindFixedAndScrolledCells) {
  Build(40, 800, 300);
  struct Case {
    CPoint pt;
    bool bAllowFixed;
    CCellID expected;
  };
  const Case cases[] = {
      {{5, 5}, true, {0, 0}},     {{30, 25}, true, {1, 1}},
      {{30, 25}, false, {1, -1}}, {{400, 10}, false, {-1, 4}},
      {{331, 51}, true, {2, 3}},                                             // first pixel of column 3, row 2
      {{330, 49}, true, {1, 2}},                                             // last pixel of column 2, row 1
      {{-1, 30}, true, {1, -1}},  {{30, 20 + 30 + 39 * 17}, true, {-1, 1}},  // below the last row
  };
  for (const Case& k : cases)
    EXPECT_EQ(m_grid->GetCellFromPt(k.pt, k.bAllowFixed), k.expected) << k.pt.x << "," << k.pt.y;

  CRect rc;
  ASSERT_TRUE(m_grid->GetCellRect(2, 3, rc));
  EXPECT_EQ(rc, CRect(331, 50, 369, 66));
  EXPECT_EQ(m_grid->GetPointClicked(2, 3, CPoint(340, 60)), CPoint(9, 10));

  m_grid->OnVScroll(metrova::SB_LINEDOWN);
  m_grid->OnVScroll(metrova::SB_LINEDOWN);
  CPoint origin;
  EXPECT_FALSE(m_grid->GetCellOrigin(1, 3, origin));  // scrolled out above
  EXPECT_FALSE(m_grid->IsCellVisible(2, 5));
  EXPECT_TRUE(m_grid->GetCellOrigin(0, 3, origin));  // fixed cells always
  EXPECT_TRUE(m_grid->GetCellOrigin(1, 1, origin) == false);
  EXPECT_TRUE(m_grid->GetCellOrigin(3, 1, origin));
  EXPECT_EQ(origin, CPoint(24, 20));
  EXPECT_EQ(m_grid->GetCellFromPt(CPoint(340, 25)), CCellID(3, 3));
  EXPECT_EQ(m_grid->GetPointClicked(1, 3, CPoint(5, 5)), CPoint(0, 0));

  // Beyond the last visible column, but in the grid: the next column.
  EXPECT_TRUE(m_grid->IsCellVisible(3, 3));
  EXPECT_FALSE(m_grid->IsCellVisible(3, 24));
}

TEST_F(GridScroll, EnsureVisibleScrollsUntilTheCellIsWhole) {
  Build(40, 800, 300);
  const CCellRange before = m_grid->GetVisibleNonFixedCellRange();
  EXPECT_EQ(before.GetMinRow(), 1);
  m_grid->EnsureVisible(30, 20);
  CRect rc;
  ASSERT_TRUE(m_grid->GetCellRect(30, 20, rc));
  const CRect client = m_grid->GetClientRect();
  EXPECT_LT(rc.bottom, client.bottom);
  EXPECT_LT(rc.right, client.right);
  // Only as far as needed: row 30 is the last whole row.
  EXPECT_EQ(m_grid->GetUnobstructedNonFixedCellRange().GetMaxRow(), 30);

  m_grid->EnsureVisible(2, 3);
  EXPECT_EQ(m_grid->GetTopleftNonFixedCell(), CCellID(2, 3));
  EXPECT_TRUE(m_grid->IsCellVisible(2, 3));
}

TEST_F(GridScroll, AutoSizeColumnTakesTheWidestCell) {
  Build(3, 800, 300);
  m_grid->SetItemText(2, 20, "una palabra bastante larga");
  ASSERT_TRUE(m_grid->AutoSizeColumn(20));
  const CSize widest = m_grid->GetCell(2, 20)->GetCellExtent(CDC::CreateMeasureDC().get());
  EXPECT_EQ(m_grid->GetColumnWidth(20), widest.cx);
  EXPECT_GT(widest.cx, 39);
  EXPECT_FALSE(m_grid->AutoSizeColumn(25));
  m_grid->SetColumnWidth(19, 0);
  EXPECT_FALSE(m_grid->AutoSizeColumn(19));
}

namespace {

// Remembers what each paint was asked to cover.
class CPaintLog : public CGridCtrl {
 public:
  QRegion m_painted;

 protected:
  void paintEvent(QPaintEvent* pEvent) override {
    m_painted += pEvent->region();
    CGridCtrl::paintEvent(pEvent);
  }
};

}  // namespace

TEST(GridRepaint, AChangedCellRepaintsOnlyItsRectangle) {
  CPaintLog grid;
  grid.setFrameShape(QFrame::NoFrame);
  grid.resize(900, 300);
  poemgrid::Layout(grid, 10);
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  QApplication::processEvents();
  grid.m_painted = QRegion();

  grid.SetItemText(4, 6, "mar");
  ASSERT_TRUE(grid.RedrawCell(4, 6));
  QApplication::processEvents();
  CRect rc;
  ASSERT_TRUE(grid.GetCellRect(4, 6, rc));
  // Without its last pixel column and row: the grid lines stay.
  EXPECT_EQ(grid.m_painted, QRegion(rc.left, rc.top, rc.Width(), rc.Height()));

  grid.m_painted = QRegion();
  ASSERT_TRUE(grid.InvalidateCellRect(4, 6));
  QApplication::processEvents();
  EXPECT_EQ(grid.m_painted, QRegion(rc.left, rc.top, rc.Width() + 1, rc.Height() + 1));

  // Scrolled out of view: nothing to repaint.
  EXPECT_FALSE(grid.RedrawCell(40, 6));
  grid.SetRedraw(false);
  EXPECT_FALSE(grid.RedrawCell(4, 6));
}

// A bar that is not needed has the one position 0: a grid scrolled down and
// sideways, then cut to a few rows and columns that fit, shows its first
// row and column again, with no bar hidden away at another position.
TEST_F(GridScroll, AGridThatFitsAgainIsShownFromItsTopLeft) {
  Build(200, 600, 300);
  m_grid->verticalScrollBar()->setValue(m_grid->verticalScrollBar()->maximum() / 2);
  m_grid->OnHScroll(metrova::SB_LINERIGHT);
  ASSERT_GT(m_grid->GetTopleftNonFixedCell().row, 50);
  ASSERT_GT(m_grid->GetTopleftNonFixedCell().col, 3);

  m_grid->SetRowCount(5);
  m_grid->SetColumnCount(5);
  QApplication::processEvents();
  EXPECT_FALSE(m_grid->IsVisibleVScroll());
  EXPECT_FALSE(m_grid->IsVisibleHScroll());
  EXPECT_EQ(m_grid->verticalScrollBar()->maximum(), 0);
  EXPECT_EQ(m_grid->horizontalScrollBar()->maximum(), 0);
  EXPECT_EQ(m_grid->GetScrollPos32(metrova::SB_VERT), 0);
  EXPECT_EQ(m_grid->GetScrollPos32(metrova::SB_HORZ), 0);
  EXPECT_EQ(m_grid->GetTopleftNonFixedCell(), CCellID(1, 3));
  EXPECT_TRUE(m_grid->IsCellVisible(1, 3));
}
