#include "grid/GridCtrl.h"
#include "grid/GridPrint.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include "grid/InPlaceEdit.h"
#include "grid/TitleTip.h"
#include "platform/DC.h"

// The grid's constants (SB_, MK_, MOUSE_...), this file's own vocabulary.
using namespace metrova;

CGridCtrl::CGridCtrl(int nRows, int nCols, int nFixedRows, int nFixedCols, QWidget* pParent)
    : QAbstractScrollArea(pParent), CGridModel(), m_pTitleTip(std::make_unique<CTitleTip>()) {
  // Painting covers everything it is asked for: nothing to erase first.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setAttribute(Qt::WA_NoSystemBackground);
  viewport()->setAutoFillBackground(false);
  viewport()->setMouseTracking(true);
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  setFocusPolicy(Qt::StrongFocus);
  // Both bars start hidden; EnableScrollBars shows a bar only once ResetScrollBars finds a range
  // for it.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  // Each bar's user actions become grid scroll codes and its value changes become thumb tracks.
  // nBar is captured, so both bars share the same handlers.
  for (int nBar : {SB_HORZ, SB_VERT}) {
    QScrollBar* pBar = nBar == SB_VERT ? verticalScrollBar() : horizontalScrollBar();
    connect(pBar, &QAbstractSlider::actionTriggered, this,
            [this, nBar](int nAction) { OnScrollBarAction(nBar, nAction); });
    connect(pBar, &QAbstractSlider::valueChanged, this, [this, nBar](int) { OnScrollBarValue(nBar); });
  }
  // The title tip is made a child of the viewport, where the cells are painted.
  m_pTitleTip->Create(viewport());

  SetRowCount(nRows);
  SetColumnCount(nCols);
  SetFixedRowCount(nFixedRows);
  SetFixedColumnCount(nFixedCols);
}

CGridCtrl::~CGridCtrl() {
  // The editor calls back into the grid: it goes while the grid is whole.
  StopAutoScroll();
  delete m_pInPlaceEdit;
  m_pInPlaceEdit = nullptr;
  m_pTitleTip.reset();
  DeleteAllItems();
}

CGridPrint& CGridCtrl::GetPrinter() {
  // The printer is made on first use and then kept.
  if (!m_pPrint) m_pPrint = std::make_unique<CGridPrint>(*this, this);
  return *m_pPrint;
}

void CGridCtrl::SetPrintMarginInfo(int nHeaderHeight, int nFooterHeight, int nLeftMargin, int nRightMargin,
                                   int nTopMargin, int nBottomMargin, int nGap) {
  GetPrinter().SetPrintMarginInfo(nHeaderHeight, nFooterHeight, nLeftMargin, nRightMargin, nTopMargin, nBottomMargin,
                                  nGap);
}

void CGridCtrl::GetPrintMarginInfo(int& nHeaderHeight, int& nFooterHeight, int& nLeftMargin, int& nRightMargin,
                                   int& nTopMargin, int& nBottomMargin, int& nGap) {
  GetPrinter().GetPrintMarginInfo(nHeaderHeight, nFooterHeight, nLeftMargin, nRightMargin, nTopMargin, nBottomMargin,
                                  nGap);
}

metrova::CResultado CGridCtrl::Print(short nOrientation, const std::string& strTitle, const std::string& strDocName) {
  return GetPrinter().Print(nOrientation, strTitle, strDocName);
}

CRect CGridCtrl::GetClientRect() const {
  const QRect r = viewport()->rect();
  return CRect(0, 0, r.width(), r.height());
}

std::unique_ptr<CDC> CGridCtrl::GetMeasureDC() { return CDC::CreateMeasureDC(); }

void CGridCtrl::SetArrowCursor() { viewport()->setCursor(Qt::ArrowCursor); }

// ---------------------------------------------------------------- Painting

void CGridCtrl::paintEvent(QPaintEvent* pEvent) {
  QPainter painter(viewport());
  const QRect r = pEvent->rect();
  CDC dc(&painter, CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()));
  OnDraw(&dc);
  // The bar that follows a column border being dragged, over the cells.
  if (m_nTrackX >= 0) dc.InvertRect(CRect(m_nTrackX, 0, m_nTrackX + 2, GetClientRect().bottom));
}

void CGridCtrl::EraseBkgnd(CDC* pDC) {
  CRect rcClip;
  // Nothing is filled when the context reports no clip box.
  if (!pDC->GetClipBox(rcClip)) return;
  CRect rcVisible;
  GetVisibleNonFixedCellRange(&rcVisible);
  const CRect rcClient = GetClientRect();
  const int nFixedColWidth = GetFixedColumnWidth();
  const int nFixedRowHeight = GetFixedRowHeight();

  auto fill = [&](const CRect& rc, COLORREF cr) {
    CRect r;
    if (r.IntersectRect(rc, rcClip)) pDC->FillSolidRect(r, cr);
  };
  // Fills six areas in turn: the fixed corner, the fixed columns beside the shown rows, the fixed
  // rows above the shown columns, and the scrolled cells. It then fills the grid's background
  // colour to the right of and below the last shown cell. Each area is cut to the clip box before
  // it is filled.
  fill(CRect(0, 0, nFixedColWidth, nFixedRowHeight), GetDefaultCell(true, true)->GetBackClr());
  fill(CRect(0, nFixedRowHeight, nFixedColWidth, rcVisible.bottom), GetDefaultCell(false, true)->GetBackClr());
  fill(CRect(nFixedColWidth, 0, rcVisible.right, nFixedRowHeight), GetDefaultCell(true, false)->GetBackClr());
  fill(CRect(nFixedColWidth, nFixedRowHeight, rcVisible.right, rcVisible.bottom),
       GetDefaultCell(false, false)->GetBackClr());
  fill(CRect(rcVisible.right, 0, rcClient.right, rcClient.bottom), GetBkColor());
  fill(CRect(0, rcVisible.bottom, rcVisible.right, rcClient.bottom), GetBkColor());
}

void CGridCtrl::OnDraw(CDC* pDC) {
  CRect rcClip;
  // Nothing is painted while drawing is off.
  if (!m_bAllowDraw || !pDC->GetClipBox(rcClip)) return;
  // Cells repaint the same texts on the same plain backgrounds over and over.
  pDC->EnableTextImages(!pDC->IsPrinting());
  // Backgrounds are filled first, which is why every cell below is drawn with bEraseBkgnd false.
  EraseBkgnd(pDC);

  const int nFixedRowHeight = GetFixedRowHeight();
  const int nFixedColWidth = GetFixedColumnWidth();
  const CCellID idTopLeft = GetTopleftNonFixedCell();
  CRect rcVisible;
  const CCellRange visible = GetVisibleNonFixedCellRange(&rcVisible);
  const int nMinRow = idTopLeft.row, nMaxRow = visible.GetMaxRow();
  const int nMinCol = idTopLeft.col, nMaxCol = visible.GetMaxCol();

  auto draw = [&](int nRow, int nCol, const CRect& rect) {
    if (CGridCellBase* pCell = GetCell(nRow, nCol)) pCell->Draw(pDC, nRow, nCol, rect, false);
  };

  // Cells of the fixed corner: always, however small the clip box.
  CRect rect;
  // Starting at -1 makes the first top 0, and each cell then spans top to top + height - 1:
  // heights of 20 and 18 give rows at 0..19 and 20..37.
  rect.bottom = -1;
  for (int r = 0; r < m_nFixedRows; ++r) {
    rect.top = rect.bottom + 1;
    rect.bottom = rect.top + GetRowHeight(r) - 1;
    rect.right = -1;
    for (int c = 0; c < m_nFixedCols; ++c) {
      rect.left = rect.right + 1;
      rect.right = rect.left + GetColumnWidth(c) - 1;
      draw(r, c, rect);
    }
  }

  // Rows nMinRow..nMaxRow and columns [nColFrom, nColTo] from (x0, y0),
  // skipping what lies wholly outside the clip box.
  auto drawBlock = [&](int nRowFrom, int nRowTo, int y0, int nColFrom, int nColTo, int x0) {
    CRect rc;
    rc.bottom = y0 - 1;
    for (int r = nRowFrom; r <= nRowTo; ++r) {
      rc.top = rc.bottom + 1;
      rc.bottom = rc.top + GetRowHeight(r) - 1;
      // Rows run downward, so once one starts below the clip box all later rows do too and the
      // loop ends. Rows above the clip box are only skipped.
      if (rc.top >= rcClip.bottom) break;
      if (rc.bottom < rcClip.top) continue;
      rc.right = x0 - 1;
      for (int c = nColFrom; c <= nColTo; ++c) {
        rc.left = rc.right + 1;
        rc.right = rc.left + GetColumnWidth(c) - 1;
        if (rc.left >= rcClip.right) break;
        if (rc.right < rcClip.left) continue;
        draw(r, c, rc);
      }
    }
  };
  // Draws the fixed columns of the shown rows first, then the fixed rows above the shown columns,
  // then the scrolled cells themselves.
  drawBlock(nMinRow, nMaxRow, nFixedRowHeight, 0, m_nFixedCols - 1, 0);
  drawBlock(0, m_nFixedRows - 1, 0, nMinCol, nMaxCol, nFixedColWidth);
  drawBlock(nMinRow, nMaxRow, nFixedRowHeight, nMinCol, nMaxCol, nFixedColWidth);

  // Grid lines over the non-fixed cells. The marked column m + 1 gets red
  // lines on both sides: the right edges of columns m and m + 1.
  CPen penGrid(PS_SOLID, 1, m_crGridLineColour);
  CPen penAcento(PS_SOLID, 1, RGB(255, 0, 0));
  CPen* pOldPen = pDC->SelectObject(&penGrid);
  if (m_nGridLines == GVL_BOTH || m_nGridLines == GVL_VERT) {
    int x = nFixedColWidth;
    for (int c = nMinCol; c <= nMaxCol; ++c) {
      // Each line goes on the last pixel of its column, x - 1, which lies inside the column's
      // inclusive rectangle.
      x += GetColumnWidth(c);
      if (x - 1 < rcClip.left) continue;
      if (x - 1 >= rcClip.right) break;
      // With m_nColAcento at 4, the right edges of columns 4 and 5 are drawn red, framing column
      // 5.
      pDC->SelectObject((c == m_nColAcento || c == m_nColAcento + 1) ? &penAcento : &penGrid);
      pDC->MoveTo(x - 1, nFixedRowHeight);
      pDC->LineTo(x - 1, rcVisible.bottom);
    }
  }
  if (m_nGridLines == GVL_BOTH || m_nGridLines == GVL_HORZ) {
    pDC->SelectObject(&penGrid);
    int y = nFixedRowHeight;
    for (int r = nMinRow; r <= nMaxRow; ++r) {
      y += GetRowHeight(r);
      if (y - 1 < rcClip.top) continue;
      if (y - 1 >= rcClip.bottom) break;
      pDC->MoveTo(nFixedColWidth, y - 1);
      pDC->LineTo(rcVisible.right, y - 1);
    }
  }
  pDC->SelectObject(pOldPen);
}

void CGridCtrl::InvalidateClient(const CRect& rect) {
  if (rect.IsRectEmpty()) return;
  viewport()->update(QRect(rect.left, rect.top, rect.Width(), rect.Height()));
}

bool CGridCtrl::RedrawCell(int nRow, int nCol, CDC* /*pDC*/) {
  if (!m_bAllowDraw || !IsCellVisible(nRow, nCol)) return false;
  CRect rect;
  if (!GetCellRect(nRow, nCol, rect)) return false;
  InvalidateClient(rect);
  return true;
}

bool CGridCtrl::RedrawRow(int nRow) {
  bool bResult = true;
  // RedrawCell is evaluated before the &&, so one failed cell does not stop the rest of the row
  // from being redrawn.
  for (int c = 0; c < GetColumnCount(); ++c) bResult = RedrawCell(nRow, c) && bResult;
  return bResult;
}

bool CGridCtrl::RedrawColumn(int nCol) {
  bool bResult = true;
  for (int r = 0; r < GetRowCount(); ++r) bResult = RedrawCell(r, nCol) && bResult;
  return bResult;
}

bool CGridCtrl::InvalidateCellRect(int nRow, int nCol) {
  if (!m_bAllowDraw || !IsValid(nRow, nCol) || !IsCellVisible(nRow, nCol)) return false;
  CRect rect;
  if (!GetCellRect(nRow, nCol, rect)) return false;
  // The rectangle is inclusive, so one more pixel to the right and below covers the cell's last
  // column and row of pixels.
  rect.right++;
  rect.bottom++;
  InvalidateClient(rect);
  return true;
}

bool CGridCtrl::InvalidateCellRect(const CCellRange& range) {
  if (!m_bAllowDraw || !IsValid(range)) return false;
  // Only the part of the range that lies within the shown scrolled cells is invalidated.
  const CCellRange visible = GetVisibleNonFixedCellRange().Intersect(range);
  CRect rect;
  if (!GetCellRangeRect(visible, rect)) return false;
  rect.right++;
  rect.bottom++;
  InvalidateClient(rect);
  return true;
}

void CGridCtrl::Refresh() {
  if (m_bAllowDraw) viewport()->update();
}

void CGridCtrl::RedrawNow() {
  // repaint paints before it returns, whereas Refresh's update only queues a paint event.
  if (m_bAllowDraw) viewport()->repaint();
}

void CGridCtrl::SetRedraw(bool bAllowDraw, bool bResetScrollBars) {
  if (bAllowDraw && !m_bAllowDraw) {
    // The flag is raised before Refresh is called, because Refresh does nothing while drawing is
    // off.
    m_bAllowDraw = true;
    Refresh();
  }
  m_bAllowDraw = bAllowDraw;
  if (bResetScrollBars) ResetScrollBars();
}

void CGridCtrl::changeEvent(QEvent* pEvent) {
  // A palette change is passed on as a system colour change before the base class handles the
  // event.
  if (pEvent->type() == QEvent::PaletteChange) OnSysColorChange();
  QAbstractScrollArea::changeEvent(pEvent);
}

// ---------------------------------------------------------------- Geometry

CCellID CGridCtrl::GetTopleftNonFixedCell(bool bForceRecalculation) {
  // The cached cell stands until ForgetTopLeft clears it or a recalculation is forced.
  if (m_idTopLeftCell.IsValid() && !bForceRecalculation) return m_idTopLeftCell;
  const int nVertScroll = GetScrollPos32(SB_VERT);
  const int nHorzScroll = GetScrollPos32(SB_HORZ);

  // Finds the first scrolled column that starts at or past the scroll position, stopping at the
  // last column. With one fixed column, widths of 50 and a position of 120, columns 1 to 3 start
  // at 0, 50 and 100 and are passed, so column 4 is the first one shown.
  int nCol = m_nFixedCols, nRight = 0;
  while (nRight < nHorzScroll && nCol < m_nCols - 1) nRight += GetColumnWidth(nCol++);
  int nRow = m_nFixedRows, nBottom = 0;
  while (nBottom < nVertScroll && nRow < m_nRows - 1) nBottom += GetRowHeight(nRow++);

  m_idTopLeftCell = CCellID(nRow, nCol);
  return m_idTopLeftCell;
}

namespace {

// Walks one axis from row or column nPrimera, starting at coordinate nDesde,
// until a cell reaches nHasta or the cells run out; gives the last one
// reached (at most nTotal - 1) and nFin, where the walk stopped.
template <class Tamano>
int UltimaEnEje(int nPrimera, int nTotal, int nDesde, int nHasta, Tamano tamano, int& nFin) {
  // From row 5 with a fixed height of 20, rows of 30 and nHasta 100, nFin goes 50, 80, 110 and the
  // walk stops at row 7. If the cells run out first, i ends at nTotal and nTotal - 1 is returned.
  nFin = nDesde;
  int i;
  for (i = nPrimera; i < nTotal; ++i) {
    nFin += tamano(i);
    if (nFin >= nHasta) break;
  }
  return std::min(i, nTotal - 1);
}

}  // namespace

CCellRange CGridCtrl::GetVisibleNonFixedCellRange(CRect* pRect, bool bForceRecalculation) {
  const CRect rcClient = GetClientRect();
  const CCellID idTopLeft = GetTopleftNonFixedCell(bForceRecalculation);
  int nBottom, nRight;
  const int nMaxRow = UltimaEnEje(
      idTopLeft.row, m_nRows, GetFixedRowHeight(), rcClient.bottom, [this](int r) { return GetRowHeight(r); }, nBottom);
  const int nMaxCol = UltimaEnEje(
      idTopLeft.col, m_nCols, GetFixedColumnWidth(), rcClient.right, [this](int c) { return GetColumnWidth(c); },
      nRight);
  // The pixel extent of the shown cells, cut at the client's edges.
  if (pRect) *pRect = CRect(0, 0, std::min(nRight, rcClient.right), std::min(nBottom, rcClient.bottom));
  return CCellRange(idTopLeft.row, idTopLeft.col, nMaxRow, nMaxCol);
}

CCellRange CGridCtrl::GetUnobstructedNonFixedCellRange(bool bForceRecalculation) {
  const CRect rcClient = GetClientRect();
  const CCellID idTopLeft = GetTopleftNonFixedCell(bForceRecalculation);
  int nBottom, nRight;
  int nMaxRow = UltimaEnEje(
      idTopLeft.row, m_nRows, GetFixedRowHeight(), rcClient.bottom, [this](int r) { return GetRowHeight(r); }, nBottom);
  int nMaxCol = UltimaEnEje(
      idTopLeft.col, m_nCols, GetFixedColumnWidth(), rcClient.right, [this](int c) { return GetColumnWidth(c); },
      nRight);
  // A cell cut by the edge is not wholly seen.
  if (nMaxRow > 0 && nBottom > rcClient.bottom) nMaxRow--;
  // A walk that ends past the client's edge drops its last row or column: a walk ending at row 7
  // with 110, past a bottom of 100, leaves row 6 as the last whole row.
  if (nMaxCol > 0 && nRight > rcClient.right) nMaxCol--;
  return CCellRange(idTopLeft.row, idTopLeft.col, nMaxRow, nMaxCol);
}

namespace {

// The row or column under coordinate p along one axis: the fixed ones first,
// then the scrolled ones from nPrimera on; -1 when p is before the first or
// past the last, or in the fixed part while bFijas is false.
template <class Tamano>
int CeldaEnEje(int p, bool bFijas, int nFijas, int nTamanoFijas, int nPrimera, int nTotal, Tamano tamano) {
  // Inside the fixed part, the fixed sizes are added up until they pass p: fixed widths of 40 and
  // 30 put p = 50 in column 1.
  if (p < 0 || (!bFijas && p < nTamanoFijas)) return -1;
  if (p < nTamanoFijas) {
    int x = 0, n;
    for (n = 0; n < nFijas; ++n) {
      x += tamano(n);
      if (x > p) break;
    }
    return n;
  }
  // Past the fixed part, sizes are added from the fixed part's end, starting at the first shown
  // row or column. A p beyond the last cell gives -1.
  int x = nTamanoFijas, n = nPrimera;
  while (n < nTotal) {
    x += tamano(n);
    if (x > p) break;
    ++n;
  }
  return n >= nTotal ? -1 : n;
}

}  // namespace

CCellID CGridCtrl::GetCellFromPt(CPoint point, bool bAllowFixedCellCheck) {
  CCellID cell;
  const CCellID idTopLeft = GetTopleftNonFixedCell();
  // An invalid top-left cell leaves both coordinates at -1.
  if (!IsValid(idTopLeft)) return cell;
  cell.col = CeldaEnEje(point.x, bAllowFixedCellCheck, m_nFixedCols, GetFixedColumnWidth(), idTopLeft.col, m_nCols,
                        [this](int c) { return GetColumnWidth(c); });
  cell.row = CeldaEnEje(point.y, bAllowFixedCellCheck, m_nFixedRows, GetFixedRowHeight(), idTopLeft.row, m_nRows,
                        [this](int r) { return GetRowHeight(r); });
  return cell;
}

bool CGridCtrl::GetCellOrigin(int nRow, int nCol, CPoint& point) {
  if (!IsValid(nRow, nCol)) return false;
  const CCellID idTopLeft = GetTopleftNonFixedCell();
  // Scrolled rows and columns above or to the left of the first shown one have no origin. Those
  // past the right or bottom edge still get one, lying outside the client area.
  if ((nRow >= m_nFixedRows && nRow < idTopLeft.row) || (nCol >= m_nFixedCols && nCol < idTopLeft.col)) return false;

  point.x = 0;
  if (nCol < m_nFixedCols) {
    for (int c = 0; c < nCol; ++c) point.x += GetColumnWidth(c);
  } else {
    point.x = GetFixedColumnWidth();
    for (int c = idTopLeft.col; c < nCol; ++c) point.x += GetColumnWidth(c);
  }
  point.y = 0;
  if (nRow < m_nFixedRows) {
    for (int r = 0; r < nRow; ++r) point.y += GetRowHeight(r);
  } else {
    point.y = GetFixedRowHeight();
    for (int r = idTopLeft.row; r < nRow; ++r) point.y += GetRowHeight(r);
  }
  return true;
}

bool CGridCtrl::GetCellRect(int nRow, int nCol, CRect& rect) {
  CPoint origin;
  if (!GetCellOrigin(nRow, nCol, origin)) return false;
  // The rectangle is inclusive: a column at x 40 with a width of 30 spans 40..69.
  rect = CRect(origin.x, origin.y, origin.x + GetColumnWidth(nCol) - 1, origin.y + GetRowHeight(nRow) - 1);
  return true;
}

std::optional<QRect> CGridCtrl::GetCellArea(int nRow, int nCol) {
  CRect rc;
  if (!GetCellRect(nRow, nCol, rc)) return std::nullopt;
  // A QRect built from two corner points includes both of them, which matches the inclusive CRect.
  return QRect(QPoint(rc.left, rc.top), QPoint(rc.right, rc.bottom));
}

bool CGridCtrl::GetCellRangeRect(const CCellRange& range, CRect& rect) {
  CPoint minOrigin, maxOrigin;
  if (!GetCellOrigin(range.GetMinRow(), range.GetMinCol(), minOrigin)) return false;
  if (!GetCellOrigin(range.GetMaxRow(), range.GetMaxCol(), maxOrigin)) return false;
  // Runs from the top-left cell's origin to the far corner of the bottom-right cell. It fails when
  // either corner has no origin.
  rect = CRect(minOrigin.x, minOrigin.y, maxOrigin.x + GetColumnWidth(range.GetMaxCol()) - 1,
               maxOrigin.y + GetRowHeight(range.GetMaxRow()) - 1);
  return true;
}

bool CGridCtrl::GetTextRect(int nRow, int nCol, CRect& rect) {
  CGridCellBase* pCell = GetCell(nRow, nCol);
  if (!pCell || !GetCellRect(nRow, nCol, rect)) return false;
  return pCell->GetTextRect(rect);
}

CPoint CGridCtrl::GetPointClicked(int nRow, int nCol, const CPoint& point) {
  CPoint origin;
  if (!GetCellOrigin(nRow, nCol, origin)) return CPoint(0, 0);
  // The point is made relative to the cell's origin; it is (0, 0) when the cell has no origin.
  return CPoint(point.x - origin.x, point.y - origin.y);
}

namespace {

// Whether the start of row or column n along one axis lies before nLimite
// (the client's right or bottom edge): the fixed ones count from 0, the
// scrolled ones from the fixed part's end and the first one shown.
template <class Tamano>
bool EmpiezaAntes(int n, int nFijas, int nTamanoFijas, int nPrimera, int nLimite, Tamano tamano) {
  // A scrolled column starts at the fixed part's end plus the widths of the shown columns before
  // it. With a fixed width of 40, shown columns of 100 and a right edge of 250, the third shown
  // column starts at 240 and counts as visible; the fourth, at 340, does not.
  int x = n < nFijas ? 0 : nTamanoFijas;
  if (n >= nFijas && x >= nLimite) return false;
  for (int k = n < nFijas ? 0 : nPrimera; k < n; ++k) {
    x += tamano(k);
    if (x >= nLimite) return false;
  }
  return true;
}

}  // namespace

bool CGridCtrl::IsCellVisible(int nRow, int nCol) {
  if (!IsValid(nRow, nCol)) return false;
  const CCellID idTopLeft = GetTopleftNonFixedCell();
  if ((nRow >= m_nFixedRows && nRow < idTopLeft.row) || (nCol >= m_nFixedCols && nCol < idTopLeft.col)) return false;
  const CRect rcClient = GetClientRect();
  // A cell counts as visible when its start is on screen, even if the edge cuts it.
  return EmpiezaAntes(nCol, m_nFixedCols, GetFixedColumnWidth(), idTopLeft.col, rcClient.right,
                      [this](int c) { return GetColumnWidth(c); }) &&
         EmpiezaAntes(nRow, m_nFixedRows, GetFixedRowHeight(), idTopLeft.row, rcClient.bottom,
                      [this](int r) { return GetRowHeight(r); });
}

void CGridCtrl::EnsureVisible(int nRow, int nCol) {
  if (!m_bAllowDraw || !IsValid(nRow, nCol)) return;
  const CCellRange visible = GetVisibleNonFixedCellRange();

  // A line per column or row between the view and the cell, skipping
  // hidden ones.
  if (nCol >= m_nFixedCols) {
    for (int c = visible.GetMaxCol() + 1; c <= nCol; ++c)
      if (GetColumnWidth(c) > 0) OnHScroll(SB_LINERIGHT);
    for (int c = visible.GetMinCol() - 1; c >= nCol; --c)
      if (GetColumnWidth(c) > 0) OnHScroll(SB_LINELEFT);
  }
  if (nRow >= m_nFixedRows) {
    for (int r = visible.GetMaxRow() + 1; r <= nRow; ++r)
      if (GetRowHeight(r) > 0) OnVScroll(SB_LINEDOWN);
    for (int r = visible.GetMinRow() - 1; r >= nRow; --r)
      if (GetRowHeight(r) > 0) OnVScroll(SB_LINEUP);
  }

  // Then further while the cell is cut at the right or bottom edge; stop
  // when scrolling no longer moves.
  const CRect rcClient = GetClientRect();
  CRect rcCell;
  // The test on the left edge stops scrolling once the cell already starts at the beginning of the
  // scrolled area, as happens with a cell wider than the view.
  while (GetCellRect(nRow, nCol, rcCell) && rcCell.right >= rcClient.right && rcCell.left > GetFixedColumnWidth()) {
    const int nPos = GetScrollPos32(SB_HORZ);
    OnHScroll(SB_LINERIGHT);
    if (GetScrollPos32(SB_HORZ) == nPos) break;
  }
  while (GetCellRect(nRow, nCol, rcCell) && rcCell.bottom >= rcClient.bottom && rcCell.top > GetFixedRowHeight()) {
    const int nPos = GetScrollPos32(SB_VERT);
    OnVScroll(SB_LINEDOWN);
    if (GetScrollPos32(SB_VERT) == nPos) break;
  }
}

bool CGridCtrl::AutoSizeColumn(int nCol, int nAutoSizeStyle, bool bResetScroll) {
  // A column with a width of 0 or less is refused, so hidden columns stay hidden.
  if (nCol < 0 || nCol >= m_nCols || GetColumnWidth(nCol) <= 0) return false;
  std::unique_ptr<CDC> pDC = GetMeasureDC();
  if (!pDC) return false;
  // GVS_HEADER brings in the fixed rows and GVS_DATA the rest. With neither bit set, the row range
  // is empty and the width becomes 0.
  const int nStart = (nAutoSizeStyle & GVS_HEADER) ? 0 : m_nFixedRows;
  const int nEnd = (nAutoSizeStyle & GVS_DATA) ? m_nRows - 1 : m_nFixedRows - 1;
  int nWidth = 0;
  for (int r = nStart; r <= nEnd; ++r) {
    if (CGridCellBase* pCell = GetCell(r, nCol)) nWidth = std::max(nWidth, pCell->GetCellExtent(pDC.get()).cx);
  }
  // The width is stored directly, and no redraw is asked for here.
  m_arColWidths[static_cast<size_t>(nCol)] = nWidth;
  if (bResetScroll) ResetScrollBars();
  return true;
}

// ---------------------------------------------------------------- Scrolling

int CGridCtrl::BarExtent() const { return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this); }

int CGridCtrl::GetScrollPage(int nBar) const {
  const QScrollBar* pBar = nBar == SB_VERT ? verticalScrollBar() : horizontalScrollBar();
  // Returns 0 while the bar has no range.
  return GetScrollMax(nBar) > 0 ? pBar->pageStep() : 0;
}

void CGridCtrl::EnableScrollBars(int nBar, bool bEnable) {
  auto apply = [&](int nBit, bool bVertical) {
    // In m_nBarState, bit 1 stands for the horizontal bar and bit 2 for the vertical one. The
    // policy is set only when that state changes.
    const bool bShown = (m_nBarState & nBit) != 0;
    if (bShown == bEnable) return;
    if (bEnable)
      m_nBarState |= nBit;
    else
      m_nBarState &= ~nBit;
    const Qt::ScrollBarPolicy policy = bEnable ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (bVertical)
      setVerticalScrollBarPolicy(policy);
    else
      setHorizontalScrollBarPolicy(policy);
  };
  if (nBar == SB_HORZ || nBar == SB_BOTH) apply(1, false);
  if (nBar == SB_VERT || nBar == SB_BOTH) apply(2, true);
}

void CGridCtrl::ResetScrollBars() {
  // m_bInResetScrollBars stops a nested call from starting over partway through. Such a call can
  // come from resizeEvent when a bar shown or hidden here changes the viewport's size.
  if (!m_bAllowDraw || m_bInResetScrollBars) return;
  m_bInResetScrollBars = true;
  ForgetTopLeft();

  // The area without any bar: what is shown is what the cells decide.
  CRect rect = GetClientRect();
  // Adding the shown bars back gives the area as it would be with no bar shown.
  if (IsVisibleVScroll()) rect.right += BarExtent();
  if (IsVisibleHScroll()) rect.bottom += BarExtent();
  rect.left += GetFixedColumnWidth();
  rect.top += GetFixedRowHeight();

  QScrollBar* pV = verticalScrollBar();
  QScrollBar* pH = horizontalScrollBar();
  // The flag keeps the value changes caused by the new ranges from being taken as thumb drags.
  m_bSettingScrollPos = true;
  const int nOldV = pV->value(), nOldH = pH->value();
  // When the fixed cells fill the whole area, nothing can scroll and both bars go.
  if (rect.left >= rect.right || rect.top >= rect.bottom) {
    EnableScrollBars(SB_BOTH, false);
    m_nVScrollMax = m_nHScrollMax = 0;
    pV->setRange(0, 0);
    pH->setRange(0, 0);
  } else {
    const int nHeight = GetVirtualHeight() - GetFixedRowHeight();
    const int nWidth = GetVirtualWidth() - GetFixedColumnWidth();
    // A needed vertical bar takes width from the area and a horizontal one takes height. The
    // second test already sees the width narrowed by the first.
    if (rect.Height() < nHeight) rect.right -= BarExtent();
    if (rect.Width() < nWidth) rect.bottom -= BarExtent();

    // For example, 1000 scrolled pixels in an area 300 high give m_nVScrollMax 999, a page of 300
    // and a Qt maximum of 700, where the view shows pixels 700 to 999.
    m_nVScrollMax = rect.Height() < nHeight ? nHeight - 1 : 0;
    m_nHScrollMax = rect.Width() < nWidth ? nWidth - 1 : 0;
    EnableScrollBars(SB_VERT, m_nVScrollMax > 0);
    EnableScrollBars(SB_HORZ, m_nHScrollMax > 0);

    const int nVPage = m_nVScrollMax > 0 ? rect.Height() : 0;
    const int nHPage = m_nHScrollMax > 0 ? rect.Width() : 0;
    // Qt's maximum is the furthest position: range maximum - page + 1; a
    // bar that is not needed has the one position 0.
    pV->setPageStep(std::max(nVPage, 1));
    pV->setRange(0, m_nVScrollMax > 0 ? std::max(0, m_nVScrollMax - nVPage + 1) : 0);
    pH->setPageStep(std::max(nHPage, 1));
    pH->setRange(0, m_nHScrollMax > 0 ? std::max(0, m_nHScrollMax - nHPage + 1) : 0);
  }
  m_bSettingScrollPos = false;
  // Clamping to a new range can move a value; when it does, the whole view is redrawn.
  if (pV->value() != nOldV || pH->value() != nOldH) Refresh();
  // Forgotten a second time, since the values may have moved after the first time.
  ForgetTopLeft();
  m_bInResetScrollBars = false;
}

int CGridCtrl::GetScrollPos32(int nBar, bool bGetTrackPos) const {
  const QScrollBar* pBar = nBar == SB_VERT ? verticalScrollBar() : horizontalScrollBar();
  // The slider position is where the thumb is being dragged; the value is the committed position.
  return bGetTrackPos ? pBar->sliderPosition() : pBar->value();
}

bool CGridCtrl::SetScrollPos32(int nBar, int nPos, bool /*bRedraw*/) {
  // The top-left cell is derived from the scroll position, so its cache is dropped first.
  ForgetTopLeft();
  QScrollBar* pBar = nBar == SB_VERT ? verticalScrollBar() : horizontalScrollBar();
  // The flag keeps this setValue from coming back through valueChanged as a thumb track.
  m_bSettingScrollPos = true;
  pBar->setValue(nPos);
  m_bSettingScrollPos = false;
  return true;
}

void CGridCtrl::InvalidateNonFixedArea(bool bVertical) {
  CRect rect = GetClientRect();
  // Scrolling rows also moves the cells of the fixed columns, so only the fixed rows are spared.
  // Scrolling columns likewise spares only the fixed columns.
  if (bVertical)
    rect.top = GetFixedRowHeight();
  else
    rect.left = GetFixedColumnWidth();
  InvalidateClient(rect);
}

void CGridCtrl::OnVScroll(int nSBCode) { OnScroll(true, nSBCode); }

void CGridCtrl::OnHScroll(int nSBCode) { OnScroll(false, nSBCode); }

// Both scroll bars follow the same rules, rows for the vertical one and
// columns for the horizontal one (the line, page and end codes have the same
// values on both bars).
void CGridCtrl::OnScroll(bool bVertical, int nSBCode) {
  // Any edit is ended and the title tip hidden before the view moves.
  EndEditing();
  m_pTitleTip->Hide();

  const int nBar = bVertical ? SB_VERT : SB_HORZ;
  const int nScrollMax = bVertical ? m_nVScrollMax : m_nHScrollMax;
  const int nCount = bVertical ? m_nRows : m_nCols;
  const int nFixed = bVertical ? m_nFixedRows : m_nFixedCols;
  auto tamano = [&](int n) { return bVertical ? GetRowHeight(n) : GetColumnWidth(n); };
  const int nScrollPos = GetScrollPos32(nBar);
  const CCellID idTopLeft = GetTopleftNonFixedCell();
  const int nPrimera = bVertical ? idTopLeft.row : idTopLeft.col;
  const CRect rcClient = GetClientRect();
  // A page is the client size minus the fixed part.
  const int nPagina = bVertical ? rcClient.Height() - GetFixedRowHeight() : rcClient.Width() - GetFixedColumnWidth();
  switch (nSBCode) {
    case SB_LINEDOWN:  // and SB_LINERIGHT
      if (nScrollPos < nScrollMax) {
        // A line is the size of the first shown row or column, skipping hidden ones, so the
        // position stays on a row or column start. At position 100 with a first shown column of
        // 50, the next position is 150.
        int n = nPrimera, nStep = 0;
        while (n < nCount && (nStep = tamano(n)) < 1) ++n;
        SetScrollPos32(nBar, nScrollPos + std::max(nStep, 0));
        // Nothing is invalidated if the bar clamped the position back to where it was.
        if (GetScrollPos32(nBar) != nScrollPos) InvalidateNonFixedArea(bVertical);
      }
      break;
    case SB_LINEUP:  // and SB_LINELEFT
      // There is nothing to go back to when the first scrolled row or column is already shown.
      if (nScrollPos > 0 && nPrimera > nFixed) {
        // Steps back by the size of the nearest non-hidden one before the first shown. If all of
        // those are hidden, the step is 0.
        int n = nPrimera - 1, nStep = 0;
        while (n >= nFixed && (nStep = tamano(n)) < 1) --n;
        SetScrollPos32(nBar, std::max(0, nScrollPos - std::max(nStep, 0)));
        InvalidateNonFixedArea(bVertical);
      }
      break;
    case SB_PAGEDOWN:  // and SB_PAGERIGHT
      if (nScrollPos < nScrollMax) {
        SetScrollPos32(nBar, std::min(nScrollMax, nScrollPos + nPagina));
        InvalidateNonFixedArea(bVertical);
      }
      break;
    case SB_PAGEUP:  // and SB_PAGELEFT
      if (nScrollPos > 0) {
        SetScrollPos32(nBar, std::max(0, nScrollPos - nPagina));
        InvalidateNonFixedArea(bVertical);
      }
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      SetScrollPos32(nBar, GetScrollPos32(nBar, true));
      // SetScrollPos32 dropped the cache, so this compares the new top-left cell with the old one.
      // The view is repainted only when the first shown row or column changed.
      if (GetTopleftNonFixedCell() != idTopLeft) InvalidateNonFixedArea(bVertical);
      break;
    case SB_TOP:  // and SB_LEFT
      if (nScrollPos > 0) {
        SetScrollPos32(nBar, 0);
        Refresh();
      }
      break;
    case SB_BOTTOM:  // and SB_RIGHT
      if (nScrollPos < nScrollMax) {
        SetScrollPos32(nBar, nScrollMax);
        Refresh();
      }
      break;
    default: break;
  }
}

void CGridCtrl::OnScrollBarAction(int nBar, int nAction) {
  int nCode;
  switch (nAction) {
    case QAbstractSlider::SliderSingleStepAdd: nCode = SB_LINEDOWN; break;
    case QAbstractSlider::SliderSingleStepSub: nCode = SB_LINEUP; break;
    case QAbstractSlider::SliderPageStepAdd: nCode = SB_PAGEDOWN; break;
    case QAbstractSlider::SliderPageStepSub: nCode = SB_PAGEUP; break;
    case QAbstractSlider::SliderToMinimum: nCode = SB_TOP; break;
    case QAbstractSlider::SliderToMaximum: nCode = SB_BOTTOM; break;
    default: return;  // dragging the thumb arrives as value changes
  }
  QScrollBar* pBar = nBar == SB_VERT ? verticalScrollBar() : horizontalScrollBar();
  // The bar has already moved its slider by its own step; start from the
  // value, take the grid's step, and leave the slider where that put it.
  pBar->setSliderPosition(pBar->value());
  if (nBar == SB_VERT)
    OnVScroll(nCode);
  else
    OnHScroll(nCode);
  // Setting the slider position here decides where the bar's own action ends up, so it lands on
  // the value the grid chose.
  pBar->setSliderPosition(pBar->value());
}

void CGridCtrl::OnScrollBarValue(int nBar) {
  // Changes the grid makes itself are ignored. All other value changes, such as a dragged thumb,
  // are handled as thumb tracks.
  if (m_bSettingScrollPos) return;
  if (nBar == SB_VERT)
    OnVScroll(SB_THUMBTRACK);
  else
    OnHScroll(SB_THUMBTRACK);
}

void CGridCtrl::scrollContentsBy(int /*dx*/, int /*dy*/) {
  // The grid redraws from the scroll positions; nothing to move here.
}

void CGridCtrl::OnMouseWheel(int nDelta, bool bHorizontal) {
  // Remainders carry over, so that fine-grained wheels and touchpads add
  // up to whole lines; a notched wheel gives exactly one step per notch.
  int& nAccum = m_nWheelDelta[bHorizontal ? 1 : 0];
  nAccum += nDelta;
  const int nLines = GetMouseWheelLines();
  auto scroll = [&](int nCode) {
    if (bHorizontal)
      OnHScroll(nCode);
    else
      OnVScroll(nCode);
  };
  // A value of -1 asks for one page per 120 units. A positive delta, with the wheel turned away
  // from the user, scrolls up.
  if (nLines == -1) {
    const int nPages = nAccum / 120;
    nAccum -= nPages * 120;
    for (int i = 0; i < std::abs(nPages); ++i) scroll(nPages > 0 ? SB_PAGEUP : SB_PAGEDOWN);
  } else if (nLines > 0) {
    // Integer division truncates toward zero, so the remainder keeps its sign. With 3 lines a
    // notch, a delta of 120 gives 3 steps and leaves 0. Deltas of 30 give no step, then one step
    // at 60 (60 × 3 / 120 = 1), leaving 60 - 40 = 20.
    const int nSteps = nAccum * nLines / 120;
    nAccum -= nSteps * 120 / nLines;
    for (int i = 0; i < std::abs(nSteps); ++i) scroll(nSteps > 0 ? SB_LINEUP : SB_LINEDOWN);
  }
}

void CGridCtrl::wheelEvent(QWheelEvent* pEvent) {
  const QPoint delta = pEvent->angleDelta();
  // angleDelta is given in eighths of a degree, 120 per notch of a usual wheel. Its y feeds
  // vertical scrolling and its x horizontal scrolling.
  if (delta.y() != 0) OnMouseWheel(delta.y(), false);
  if (delta.x() != 0) OnMouseWheel(delta.x(), true);
  pEvent->accept();
}

void CGridCtrl::resizeEvent(QResizeEvent* pEvent) {
  // Ends any edit, lets the base class resize, then fits the bars to the new client size.
  EndEditing();
  QAbstractScrollArea::resizeEvent(pEvent);
  ResetScrollBars();
}
