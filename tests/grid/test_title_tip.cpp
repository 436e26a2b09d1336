// The title tip over cells whose text is cut.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

#include "PoemGrid.h"
#include "grid/TitleTip.h"

namespace {

// Notes the presses, double clicks, moves and keys that reach the grid.
class CInputLog : public CGridCtrl {
 public:
  std::vector<std::pair<QEvent::Type, QPoint>> m_mouse;
  std::vector<int> m_keys;

 protected:
  void mousePressEvent(QMouseEvent* e) override { m_mouse.push_back({e->type(), e->position().toPoint()}); }
  void mouseDoubleClickEvent(QMouseEvent* e) override { m_mouse.push_back({e->type(), e->position().toPoint()}); }
  void mouseMoveEvent(QMouseEvent* e) override {
    m_mouse.push_back({e->type(), e->position().toPoint()});
    CGridCtrl::mouseMoveEvent(e);
  }
  void keyPressEvent(QKeyEvent* e) override { m_keys.push_back(e->key()); }
};

class TitleTip : public ::testing::Test {
 protected:
  void SetUp() override {
    m_grid.setFrameShape(QFrame::NoFrame);
    m_grid.resize(900, 200);
    poemgrid::Layout(m_grid, 3);
    m_grid.SetItemText(1, 1, "Y el agua que camina hacia la vega lleva la luz dormida de los campos");
    m_grid.SetItemText(2, 1, "corto");
    m_grid.show();
    m_grid.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_grid));
    m_pTip = m_grid.GetTitleTip();
    ASSERT_NE(m_pTip, nullptr);
  }
  void TearDown() override { m_pTip->Hide(); }

  QPoint Inside(int r, int c) {
    CRect rc;
    EXPECT_TRUE(m_grid.GetCellRect(r, c, rc));
    return QPoint(rc.left + 10, (rc.top + rc.bottom) / 2);
  }
  // Delivered as the window system would, through the application's
  // event filters.
  void MoveTo(const QPoint& pt) {
    QMouseEvent move(QEvent::MouseMove, pt, m_grid.viewport()->mapToGlobal(pt), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(m_grid.viewport(), &move);
    QApplication::processEvents();
  }

  CInputLog m_grid;
  CTitleTip* m_pTip = nullptr;
};

}  // namespace

TEST_F(TitleTip, ShowsTheWholeTextOfACutCellAtItsLeftEdge) {
  MoveTo(Inside(1, 1));
  ASSERT_TRUE(m_pTip->isVisible());
  EXPECT_EQ(m_pTip->GetTipText(), QString(" Y el agua que camina hacia la vega lleva la luz dormida de los campos "));
  CRect rc;
  ASSERT_TRUE(m_grid.GetCellRect(1, 1, rc));
  const QPoint corner = m_grid.viewport()->mapToGlobal(QPoint(rc.left, rc.top));
  EXPECT_EQ(m_pTip->geometry().topLeft(), corner);
  EXPECT_GT(m_pTip->width(), rc.Width());
  EXPECT_EQ(m_pTip->height(), rc.Height());
  EXPECT_FALSE(m_pTip->isActiveWindow());
  EXPECT_EQ(QApplication::focusWidget(), &m_grid);
}

TEST_F(TitleTip, NoTipWhenTheTextFitsOrTipsAreOff) {
  MoveTo(Inside(2, 1));
  EXPECT_FALSE(m_pTip->isVisible());
  MoveTo(Inside(3, 5));  // no text at all
  EXPECT_FALSE(m_pTip->isVisible());
  m_grid.EnableTitleTips(false);
  MoveTo(Inside(1, 1));
  EXPECT_FALSE(m_pTip->isVisible());
}

TEST_F(TitleTip, LeavingTheCellHidesTheTipAndTheGridSeesTheMove) {
  MoveTo(Inside(1, 1));
  ASSERT_TRUE(m_pTip->isVisible());
  MoveTo(Inside(1, 1) + QPoint(30, 0));  // still on the cell
  EXPECT_TRUE(m_pTip->isVisible());
  m_grid.m_mouse.clear();
  MoveTo(Inside(3, 6));
  EXPECT_FALSE(m_pTip->isVisible());
  ASSERT_FALSE(m_grid.m_mouse.empty());
  EXPECT_EQ(m_grid.m_mouse.back(), std::make_pair(QEvent::MouseMove, Inside(3, 6)));
}

TEST_F(TitleTip, AKeyHidesTheTipAndReachesTheGrid) {
  MoveTo(Inside(1, 1));
  ASSERT_TRUE(m_pTip->isVisible());
  QTest::keyClick(&m_grid, Qt::Key_Down);
  EXPECT_FALSE(m_pTip->isVisible());
  ASSERT_EQ(m_grid.m_keys.size(), 1u);
  EXPECT_EQ(m_grid.m_keys[0], Qt::Key_Down);
}

TEST_F(TitleTip, ScrollingHidesTheTip) {
  MoveTo(Inside(1, 1));
  ASSERT_TRUE(m_pTip->isVisible());
  m_grid.OnVScroll(metrova::SB_LINEDOWN);
  EXPECT_FALSE(m_pTip->isVisible());
}

TEST_F(TitleTip, AClickOnTheTipReachesTheCellUnderIt) {
  MoveTo(Inside(1, 1));
  ASSERT_TRUE(m_pTip->isVisible());
  m_grid.m_mouse.clear();
  // Some window systems route input to the tip despite its transparency:
  // it hands the click on.
  const QPoint ptGrid = Inside(1, 1) + QPoint(20, 0);
  const QPoint ptTip = m_pTip->mapFromGlobal(m_grid.viewport()->mapToGlobal(ptGrid));
  QTest::mousePress(m_pTip, Qt::LeftButton, Qt::NoModifier, ptTip);
  EXPECT_FALSE(m_pTip->isVisible());
  QApplication::processEvents();
  ASSERT_EQ(m_grid.m_mouse.size(), 1u);
  EXPECT_EQ(m_grid.m_mouse[0].first, QEvent::MouseButtonPress);
  EXPECT_EQ(m_grid.m_mouse[0].second, ptGrid);
  const QPoint pt = m_grid.m_mouse[0].second;
  EXPECT_EQ(m_grid.GetCellFromPt(CPoint(pt.x(), pt.y())), CCellID(1, 1));

  // A second press soon after, on the tip shown again: a double click.
  QTest::mouseRelease(m_pTip, Qt::LeftButton, Qt::NoModifier, ptTip);
  MoveTo(Inside(2, 6));
  MoveTo(Inside(1, 1));
  ASSERT_TRUE(m_pTip->isVisible());
  QTest::mousePress(m_pTip, Qt::LeftButton, Qt::NoModifier, ptTip);
  QApplication::processEvents();
  ASSERT_FALSE(m_grid.m_mouse.empty());
  EXPECT_EQ(m_grid.m_mouse.back(), std::make_pair(QEvent::MouseButtonDblClick, ptGrid));
}

TEST_F(TitleTip, AClickOnTheGridHidesTheTip) {
  MoveTo(Inside(1, 1));
  ASSERT_TRUE(m_pTip->isVisible());
  m_grid.m_mouse.clear();
  QTest::mousePress(m_grid.viewport(), Qt::LeftButton, Qt::NoModifier, Inside(1, 1));
  EXPECT_FALSE(m_pTip->isVisible());
  ASSERT_FALSE(m_grid.m_mouse.empty());
  EXPECT_EQ(m_grid.m_mouse.back().first, QEvent::MouseButtonPress);
}

namespace {

// A cell that tells in its tip more than its text: a name for a code.
class CCeldaConNombre : public CGridCell {
 public:
  std::string GetTipTextAt(int, int) const override { return "nombre"; }
};

}  // namespace

TEST_F(TitleTip, ACellsOwnTipShowsEvenWhenItsTextFits) {
  m_grid.SetCellType(2, 4, GridCellClass<CCeldaConNombre>());
  m_grid.SetItemText(2, 4, "3");
  MoveTo(Inside(2, 4));
  ASSERT_TRUE(m_pTip->isVisible());
  EXPECT_EQ(m_pTip->GetTipText(), QString(" nombre "));
  CRect rc;
  ASSERT_TRUE(m_grid.GetCellRect(2, 4, rc));
  EXPECT_EQ(m_pTip->geometry().topLeft(), m_grid.viewport()->mapToGlobal(QPoint(rc.left, rc.top)));
  // Its text alone, which fits, would have none.
  MoveTo(Inside(2, 1));
  EXPECT_FALSE(m_pTip->isVisible());
}
