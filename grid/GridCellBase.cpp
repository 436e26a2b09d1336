/*
 * Holds the base cell's shared behaviour: an empty text, finding the cell's default cell through
 * its grid, copying one cell into another through the virtual setters, drawing, and measuring.
 * Draw resolves CLR_DEFAULT colours against the default cell and paints either the background or
 * the row-selection highlight. It then frames a focused cell, gives header cells their edges,
 * selects the cell's font, shrinks the rectangle by the margins and draws GetTextAt. GetTextExtent
 * measures text with the cell's font and format, on a context that is passed in or borrowed from
 * the grid, and then adds the margins.
 */
#include "grid/GridCellBase.h"

#include "grid/GridCell.h"
#include "grid/GridModel.h"
#include "platform/DC.h"
#include "platform/System.h"

const std::string& CGridCellBase::GetText() const {
  // A function-local static, so the reference it returns stays valid after every call.
  static const std::string empty;
  return empty;
}

CGridDefaultCell* CGridCellBase::GetDefaultCell() const {
  CGridModel* pGrid = GetGrid();
  return pGrid ? pGrid->GetDefaultCell(IsFixedRow(), IsFixedCol()) : nullptr;
}

bool CGridCellBase::IsFixedNoPoema(int nRow) const {
  if (!IsFixed()) return false;
  CGridModel* pGrid = GetGrid();
  // With no grid, a fixed cell counts as not being the verse cell.
  return !pGrid || pGrid->GetCellPoema(nRow) != this;
}

void CGridCellBase::Assign(const CGridCellBase& cell) {
  if (this == &cell) return;
  SetGrid(cell.GetGrid());
  SetText(cell.GetText());
  SetImage(cell.GetImage());
  SetData(cell.GetData());
  SetState(cell.GetState());
  SetFormat(cell.GetFormat());
  SetTextClr(cell.GetTextClr());
  SetBackClr(cell.GetBackClr());
  // A cell that uses the default font passes null here. The copy then keeps falling back to its
  // own default cell rather than holding that font as its own.
  SetFont(cell.IsDefaultFont() ? nullptr : cell.GetFont());
  SetMarginL(cell.GetMarginL());
  SetMarginT(cell.GetMarginT());
  SetMarginR(cell.GetMarginR());
  SetMarginB(cell.GetMarginB());
}

bool CGridCellBase::OnSetCursor() {
  if (CGridModel* pGrid = GetGrid()) pGrid->SetArrowCursor();
  return true;
}

void CGridCellBase::SetReadOnly(bool bReadOnly) {
  // Goes through the virtual SetState, so a cell whose SetState does nothing, such as the default
  // cell, keeps its state.
  if (bReadOnly)
    SetState(GetState() | GVIS_READONLY);
  else
    SetState(GetState() & ~GVIS_READONLY);
}

int CGridCellBase::SendMessageToParent(int nRow, int nCol, int nMessage) const {
  CGridModel* pGrid = GetGrid();
  return pGrid ? pGrid->SendMessageToParent(nRow, nCol, nMessage) : 0;
}

// rect is the cell's inclusive rectangle; fills add 1 to right and bottom.
bool CGridCellBase::Draw(CDC* pDC, int nRow, int nCol, CRect rect, bool bEraseBkgnd) {
  CGridModel* pGrid = GetGrid();
  if (!pGrid || !pDC) return false;
  if (rect.Width() <= 0 || rect.Height() <= 0) return false;

  const int nSavedDC = pDC->SaveDC();
  pDC->SetBkMode(TRANSPARENT);

  CGridDefaultCell* pDefault = GetDefaultCell();
  if (!pDefault) {
    pDC->RestoreDC(nSavedDC);
    return false;
  }
  COLORREF crText = GetTextClr() == CLR_DEFAULT ? pDefault->GetTextClr() : GetTextClr();
  COLORREF crBack;
  if (GetBackClr() == CLR_DEFAULT) {
    crBack = pDefault->GetBackClr();
  } else {
    crBack = GetBackClr();
    // A cell with its own background colour always paints it, whatever the caller asked for.
    bEraseBkgnd = true;
  }

  if (IsFocused() || IsDropHighlighted()) {
    rect.right++;
    rect.bottom++;
    if (bEraseBkgnd) pDC->FillSolidRect(rect, crBack);
    rect.right--;
    rect.bottom--;
    pDC->SetTextColor(crText);
    // Keeps the text of a focused or drop-highlighted cell one pixel inside the frame that is
    // drawn around the cell below.
    rect.DeflateRect(1, 1);
  }

  // Rows are selected whole through column 0; the row's first syllable
  // cell carries the selection, and the row marker shows it.
  CGridCellBase* pFirstSilaba = pGrid->GetCell(nRow, 3);
  bool bBorder = true;
  if (nCol == 0 && pFirstSilaba && pFirstSilaba->IsSelected()) {
    pDC->FillSolidRect(CRect(rect.left, rect.top, rect.right + 1, rect.bottom + 1),
                       metrova::GetSysColor(COLOR_HIGHLIGHT));
    pDC->SetTextColor(metrova::GetSysColor(COLOR_HIGHLIGHTTEXT));
  } else {
    pDC->FillSolidRect(CRect(rect.left, rect.top, rect.right + 1, rect.bottom + 1), crBack);
    if (IsFocused() || (IsDropHighlighted() && pGrid->GetFrameFocusCell())) {
      CBrush brush(crText);
      pDC->FrameRect(CRect(rect.left - 1, rect.top - 1, rect.right + 1, rect.bottom + 1), &brush);
    }
    pDC->SetTextColor(crText);
    // Outside the highlighted row marker, only the cells of row 0 or column 0 get edges.
    bBorder = nRow == 0 || nCol == 0;
  }

  if (bBorder && pGrid->GetGridLines() != GVL_NONE) {
    const CCellID focus = pGrid->GetFocusCell();
    // While focus tracking is on, header cells in the focus cell's row or column are drawn sunken;
    // all other header cells are drawn raised.
    if (pGrid->GetTrackFocusCell() && pGrid->IsValid(focus) && (focus.row == nRow || focus.col == nCol)) {
      CRect edge(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
      pDC->DrawEdge(edge, BDR_SUNKENINNER, BF_RECT);
    } else {
      DrawRaisedEdges(pDC, rect);
    }
    rect.DeflateRect(1, 1);
  }

  if (CFont* pFont = GetFontObject()) pDC->SelectObject(pFont);

  rect.left += GetMarginL();
  rect.top += GetMarginT();
  rect.right -= GetMarginR();
  rect.bottom -= GetMarginB();

  // DT_NOPREFIX is always added, so an ampersand in the text is shown rather than read as a
  // prefix.
  pDC->DrawText(GetTextAt(nRow, nCol), rect, GetFormat() | DT_NOPREFIX);

  pDC->RestoreDC(nSavedDC);
  return true;
}

CSize CGridCellBase::GetTextExtent(const std::string& strText, CDC* pDC) {
  CGridModel* pGrid = GetGrid();
  std::unique_ptr<CDC> pOwnDC;
  // A context borrowed from the grid is owned by pOwnDC and released when the method returns.
  if (!pDC && pGrid) {
    pOwnDC = pGrid->GetMeasureDC();
    pDC = pOwnDC.get();
  }
  if (!pDC) {
    CGridDefaultCell* pDefault = GetDefaultCell();
    return pDefault ? CSize(pDefault->GetWidth(), pDefault->GetHeight()) : CSize();
  }

  CFont* pOldFont = nullptr;
  CFont* pFont = GetFontObject();
  if (pFont) pOldFont = pDC->SelectObject(pFont);

  CSize size;
  const unsigned nFormat = GetFormat();
  // Formats that are single-line or do not wrap measure the whole text as one line.
  if (!(nFormat & DT_WORDBREAK) || (nFormat & DT_SINGLELINE)) {
    size = pDC->GetTextExtent(strText);
  } else {
    // The widest line sets the width the word wrap is measured in.
    int nWidest = 0;
    size_t nStart = 0;
    // The <= test also measures the empty line that follows a final LF.
    while (nStart <= strText.size()) {
      size_t nEnd = strText.find('\n', nStart);
      if (nEnd == std::string::npos) nEnd = strText.size();
      nWidest = std::max(nWidest, pDC->GetTextExtent(strText.substr(nStart, nEnd - nStart)).cx);
      nStart = nEnd + 1;
    }
    CRect rc(0, 0, nWidest + 1, 0);
    // DT_CALCRECT only fills rc with the size of the wrapped text; nothing is drawn.
    pDC->DrawText(strText, rc, nFormat | DT_CALCRECT);
    size = CSize(rc.Width(), rc.Height());
  }
  TEXTMETRIC tm;
  pDC->GetTextMetrics(tm);
  size.cx += tm.tmOverhang;
  if (pFont) pDC->SelectObject(pOldFont);

  const int nMargin = GetMarginL();
  // Only the left margin is used, four times on the width and twice on the height: a 50 by 16 text
  // with a margin of 3 needs 62 by 22.
  size.cx += 4 * nMargin;
  size.cy += 2 * nMargin;

  const LOGFONT* plf = GetFont();
  // Escapement is given in tenths of a degree, so 900 and -900 are text turned a quarter turn. For
  // such text the width and height swap.
  if (plf && (plf->lfEscapement == 900 || plf->lfEscapement == -900)) return CSize(size.cy, size.cx + 4 * nMargin);
  return size;
}
