// What the grid draws: cells, boxes, lines, focus and selection, checked on
// the pixels of an image.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>

#include "PoemGrid.h"
#include "platform/DC.h"
#include "platform/System.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 164, 0);
constexpr COLORREF kGridLine = RGB(192, 192, 192);
constexpr COLORREF kWhite = RGB(255, 255, 255);

COLORREF PixelAt(const QImage& image, int x, int y) {
  const QRgb p = image.pixel(x, y);
  return RGB(qRed(p), qGreen(p), qBlue(p));
}

// Counts the pixels of one colour on the outline of an exclusive rectangle.
int CountOnOutline(const QImage& img, const CRect& rc, COLORREF cr) {
  int n = 0;
  for (int x = rc.left; x < rc.right; ++x) {
    n += PixelAt(img, x, rc.top) == cr;
    n += PixelAt(img, x, rc.bottom - 1) == cr;
  }
  for (int y = rc.top + 1; y < rc.bottom - 1; ++y) {
    n += PixelAt(img, rc.left, y) == cr;
    n += PixelAt(img, rc.right - 1, y) == cr;
  }
  return n;
}

class GridPaint : public ::testing::Test {
 protected:
  void SetUp() override {
    m_grid = std::make_unique<CGridCtrl>();
    m_grid->setFrameShape(QFrame::NoFrame);
    m_grid->resize(1300, 200);
    poemgrid::Layout(*m_grid, 6);
    for (int r = 1; r <= 6; ++r) {
      m_grid->SetItemText(r, 1, "verso");
      for (int c = 3; c < 19; ++c) {
        m_grid->SetItemBkColour(r, c, kWhite);
        m_grid->SetItemFgColour(r, c, c % 2 ? RGB(0, 0, 164) : RGB(164, 0, 0));
      }
    }
    m_grid->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_grid.get()));
  }

  // The whole client area drawn into an image that starts out magenta, so
  // that a pixel the grid forgot shows.
  QImage Render(const CRect* pClip = nullptr) {
    const CRect client = m_grid->GetClientRect();
    QImage img(client.Width(), client.Height(), QImage::Format_RGB32);
    img.fill(QColor(255, 0, 255));
    QPainter painter(&img);
    CDC dc(&painter, pClip ? *pClip : client);
    m_grid->OnDraw(&dc);
    return img;
  }

  CRect Rect(int r, int c) {
    CRect rc;
    EXPECT_TRUE(m_grid->GetCellRect(r, c, rc));
    return rc;
  }

  CSilabaCell* Silaba(int r, int c) { return static_cast<CSilabaCell*>(m_grid->GetCell(r, c)); }

  std::unique_ptr<CGridCtrl> m_grid;
};

}  // namespace

TEST_F(GridPaint, PaintCoversEveryPixel) {
  const QImage img = Render();
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) ASSERT_NE(PixelAt(img, x, y), RGB(255, 0, 255)) << x << "," << y;
  // Below the last row lies the grid background.
  EXPECT_EQ(PixelAt(img, 5, img.height() - 1), RGB(210, 210, 210));
}

TEST_F(GridPaint, SyllableBoxesAreDottedRedForSinalefaGreenForDieresisRedForBoth) {
  struct Case {
    bool bSinalefa, bDieresis;
    COLORREF crExpected, crAbsent;
  };
  const Case cases[] = {{true, false, kRed, kGreen}, {false, true, kGreen, kRed}, {true, true, kRed, kGreen}};
  for (const Case& k : cases) {
    Silaba(2, 5)->m_bSinalefa = k.bSinalefa;
    Silaba(2, 5)->m_bDieresis = k.bDieresis;
    const QImage img = Render();
    const CRect rc = Rect(2, 5);
    // The box runs one pixel inside the grid lines: columns L and R - 1,
    // rows T and B - 1 of the inclusive cell rectangle.
    const CRect box(rc.left, rc.top, rc.right, rc.bottom);
    const int nPerimeter = 2 * (box.Width() + box.Height()) - 4;
    const int nOn = CountOnOutline(img, box, k.crExpected);
    EXPECT_NEAR(nOn, nPerimeter / 2, 3);
    EXPECT_EQ(CountOnOutline(img, box, k.crAbsent), 0);
    // Dotted: neighbours along the top edge alternate.
    EXPECT_EQ(PixelAt(img, rc.left, rc.top), k.crExpected);
    EXPECT_NE(PixelAt(img, rc.left + 1, rc.top), k.crExpected);
    EXPECT_EQ(PixelAt(img, rc.left + 2, rc.top), k.crExpected);
    // Untouched neighbour.
    EXPECT_EQ(CountOnOutline(img, Rect(2, 6), k.crExpected), 0);
  }
}

TEST_F(GridPaint, MarkedColumnIsEnclosedByTwoRedLines) {
  const int nMidY = (Rect(3, 0).top + Rect(3, 0).bottom) / 2;
  m_grid->m_nColAcento = 7;
  QImage img = Render();
  EXPECT_EQ(PixelAt(img, Rect(3, 6).right, nMidY), kGridLine);
  EXPECT_EQ(PixelAt(img, Rect(3, 7).right, nMidY), kRed);
  EXPECT_EQ(PixelAt(img, Rect(3, 8).right, nMidY), kRed);
  EXPECT_EQ(PixelAt(img, Rect(3, 9).right, nMidY), kGridLine);
  // Only the non-fixed area has grid lines.
  EXPECT_NE(PixelAt(img, Rect(0, 7).right, 2), kRed);

  m_grid->m_nColAcento = -1;
  img = Render();
  for (int c = 3; c < poemgrid::kColumns && Rect(3, c).right < img.width(); ++c)
    EXPECT_EQ(PixelAt(img, Rect(3, c).right, nMidY), kGridLine) << c;
}

TEST_F(GridPaint, DefaultColoursResolveWhenDrawn) {
  const CRect rc = Rect(2, 20);
  const int x = rc.left + 2, y = rc.top + 2;
  m_grid->SetItemBkColour(2, 20, CLR_DEFAULT);
  EXPECT_EQ(PixelAt(Render(), x, y), kWhite);
  m_grid->GetDefaultCell(false, false)->SetBackClr(RGB(1, 2, 3));
  EXPECT_EQ(PixelAt(Render(), x, y), RGB(1, 2, 3));
  EXPECT_EQ(m_grid->GetItemBkColour(2, 20), CLR_DEFAULT);  // still the marker
  m_grid->SetItemBkColour(2, 20, RGB(192, 255, 192));
  EXPECT_EQ(PixelAt(Render(), x, y), RGB(192, 255, 192));
  // Fixed cells take their own default: the fixed background.
  EXPECT_EQ(PixelAt(Render(), Rect(0, 20).left + 3, Rect(0, 20).top + 3), RGB(210, 210, 210));
}

TEST_F(GridPaint, FocusCellIsFramedAndItsHeadersSunken) {
  m_grid->SetFocusCell(2, 3);
  const QImage img = Render();
  const CRect rc = Rect(2, 3);
  const int nMidY = (rc.top + rc.bottom) / 2;
  // A frame in the cell's text colour, the background just inside it.
  EXPECT_EQ(PixelAt(img, rc.left, nMidY), RGB(0, 0, 164));
  EXPECT_EQ(PixelAt(img, (rc.left + rc.right) / 2, rc.top), RGB(0, 0, 164));
  EXPECT_EQ(PixelAt(img, rc.left + 1, nMidY), kWhite);
  // Not on a neighbour.
  EXPECT_EQ(PixelAt(img, Rect(2, 4).left, nMidY), kWhite);

  const COLORREF crDark = metrova::GetSysColor(COLOR_3DDKSHADOW);
  const COLORREF crLight = metrova::GetSysColor(COLOR_3DHILIGHT);
  ASSERT_NE(crDark, crLight);
  // The header above the focus column and the row marker of its row.
  EXPECT_EQ(PixelAt(img, Rect(0, 3).left, Rect(0, 3).top + 3), crDark);
  EXPECT_EQ(PixelAt(img, Rect(2, 0).left, Rect(2, 0).top + 3), crDark);
  // Other headers: light top and left lines.
  EXPECT_EQ(PixelAt(img, Rect(0, 5).left, Rect(0, 5).top + 3), crLight);
  EXPECT_EQ(PixelAt(img, Rect(3, 0).left, Rect(3, 0).top + 3), crLight);
}

TEST_F(GridPaint, SelectedRowShowsOnlyInTheRowMarker) {
  const QImage before = Render();
  m_grid->SetSelectedRange(2, 3, 2, 24);
  const QImage img = Render();
  const CRect marker = Rect(2, 0);
  EXPECT_EQ(PixelAt(img, marker.left + 3, marker.top + 3), metrova::GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_NE(PixelAt(img, Rect(3, 0).left + 3, Rect(3, 0).top + 3), metrova::GetSysColor(COLOR_HIGHLIGHT));
  // The selected syllable cells look as before.
  const CRect rc = Rect(2, 6);
  for (int x = rc.left; x <= rc.right; ++x) ASSERT_EQ(img.pixel(x, rc.top + 4), before.pixel(x, rc.top + 4)) << x;
}

TEST_F(GridPaint, VerseAndCountCellsDrawTheirSideEdges) {
  const QImage img = Render();
  const CRect verse = Rect(2, 1);
  const int nMidY = (verse.top + verse.bottom) / 2;
  EXPECT_EQ(PixelAt(img, verse.right, nMidY), RGB(210, 210, 128));
  EXPECT_EQ(PixelAt(img, verse.left, nMidY), RGB(210, 210, 128));
  EXPECT_EQ(PixelAt(img, (verse.left + verse.right) / 2, verse.bottom), RGB(210, 210, 128));
  const CRect count = Rect(2, 2);
  EXPECT_EQ(PixelAt(img, count.right, nMidY), RGB(192, 192, 192));
  EXPECT_EQ(PixelAt(img, (count.left + count.right) / 2, count.bottom), RGB(192, 192, 192));
}

TEST_F(GridPaint, EmptyCellsAreNotDrawn) {
  QImage img(50, 50, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter painter(&img);
    CDC dc(&painter, CRect(0, 0, 50, 50));
    CGridCellBase* pCell = m_grid->GetCell(2, 5);
    pCell->SetBackClr(kRed);
    EXPECT_FALSE(pCell->Draw(&dc, 2, 5, CRect(10, 10, 10, 26)));  // one pixel wide
    EXPECT_FALSE(pCell->Draw(&dc, 2, 5, CRect(10, 10, 30, 10)));
    EXPECT_FALSE(pCell->Draw(nullptr, 2, 5, CRect(10, 10, 30, 26)));
    EXPECT_TRUE(pCell->Draw(&dc, 2, 5, CRect(40, 40, 45, 45)));
  }
  EXPECT_EQ(PixelAt(img, 10, 10), kWhite);
  EXPECT_EQ(PixelAt(img, 42, 42), kRed);
  // A cell without a grid draws nothing either.
  CGridCell orphan;
  QPainter painter(&img);
  CDC dc(&painter, CRect(0, 0, 50, 50));
  EXPECT_FALSE(orphan.Draw(&dc, 1, 1, CRect(0, 0, 20, 20)));
}

namespace {

class CCountingCell : public CGridCell {
 public:
  static inline int s_nDrawn = 0;
  bool Draw(CDC* pDC, int nRow, int nCol, CRect rect, bool bErase) override {
    ++s_nDrawn;
    return CGridCell::Draw(pDC, nRow, nCol, rect, bErase);
  }
};

}  // namespace

TEST_F(GridPaint, OnlyCellsInTheClipBoxAreDrawn) {
  CGridCtrl grid(10, 10, 1, 1);
  grid.SetDefaultCellType(GridCellClass<CCountingCell>());
  grid.SetRowCount(0);
  grid.SetColumnCount(0);
  grid.SetFixedRowCount(1);
  grid.SetFixedColumnCount(1);
  grid.SetRowCount(30);
  grid.SetColumnCount(30);
  grid.resize(600, 400);
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  for (int r = 0; r < 30; ++r) grid.SetRowHeight(r, 20);
  for (int c = 0; c < 30; ++c) grid.SetColumnWidth(c, 50);

  CRect rc;
  ASSERT_TRUE(grid.GetCellRect(5, 5, rc));
  QImage img(grid.GetClientRect().Width(), grid.GetClientRect().Height(), QImage::Format_RGB32);
  QPainter painter(&img);
  auto drawn = [&](const CRect& clip) {
    CCountingCell::s_nDrawn = 0;
    CDC dc(&painter, clip);
    grid.OnDraw(&dc);
    return CCountingCell::s_nDrawn;
  };
  // The corner cell always, plus the one cell inside the clip box.
  EXPECT_EQ(drawn(CRect(rc.left + 1, rc.top + 1, rc.right, rc.bottom)), 2);
  // Reaching one pixel into the next column and row: four cells.
  EXPECT_EQ(drawn(CRect(rc.left + 1, rc.top + 1, rc.right + 2, rc.bottom + 2)), 5);
  // A band across the header row: the header cells it meets.
  EXPECT_EQ(drawn(CRect(rc.left, 0, rc.right + 1, 5)), 2);
}
