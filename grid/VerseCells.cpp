#include "grid/VerseCells.h"

#include "platform/DC.h"

namespace {

// Right, bottom and left edges of the inclusive rectangle; the top edge is
// the bottom edge of the row above.
void DrawSideEdges(CDC* pDC, const CRect& rect, COLORREF cr) {
  const int nSaved = pDC->SaveDC();
  CPen pen(PS_SOLID, 1, cr);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SelectObject(&pen);
  pDC->MoveTo(rect.right, rect.top);
  pDC->LineTo(rect.right, rect.bottom);
  pDC->LineTo(rect.left, rect.bottom);
  pDC->LineTo(rect.left, rect.top);
  pDC->RestoreDC(nSaved);
}

}  // namespace

bool CSilabaCell::Draw(CDC* pDC, int nRow, int nCol, CRect rect, bool bEraseBkgnd) {
  const bool bDrawn = CGridCell::Draw(pDC, nRow, nCol, rect, bEraseBkgnd);
  if (!bDrawn || !(m_bSinalefa || m_bDieresis)) return bDrawn;

  // The box sits one pixel inside the grid lines, on the rectangle passed
  // in rather than the one the text was drawn in.
  const int nSaved = pDC->SaveDC();
  CPen pen(PS_DOT, 1, m_bSinalefa ? RGB(255, 0, 0) : RGB(0, 164, 0));
  pDC->SetBkMode(TRANSPARENT);
  pDC->SelectObject(&pen);
  pDC->MoveTo(rect.left, rect.top);
  pDC->LineTo(rect.right - 1, rect.top);
  pDC->LineTo(rect.right - 1, rect.bottom - 1);
  pDC->LineTo(rect.left, rect.bottom - 1);
  pDC->LineTo(rect.left, rect.top);
  pDC->RestoreDC(nSaved);
  return bDrawn;
}

bool CPoemaCell::Draw(CDC* pDC, int nRow, int nCol, CRect rect, bool bEraseBkgnd) {
  const bool bDrawn = CGridCell::Draw(pDC, nRow, nCol, rect, bEraseBkgnd);
  if (bDrawn) DrawSideEdges(pDC, rect, RGB(210, 210, 128));
  return bDrawn;
}

bool CNSilCell::Draw(CDC* pDC, int nRow, int nCol, CRect rect, bool bEraseBkgnd) {
  const bool bDrawn = CGridCell::Draw(pDC, nRow, nCol, rect, bEraseBkgnd);
  if (bDrawn) DrawSideEdges(pDC, rect, RGB(192, 192, 192));
  return bDrawn;
}
