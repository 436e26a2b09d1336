/*
 * Keeps a cell's text, data word and editing flag in the cell and reaches all else through m_look.
 * Setters rewrite the look with m_look.Change and a lambda, and getters read it through m_look->.
 * A format, font or margin still holding its default marker is resolved when read, against the
 * default cell the grid gives for this cell's position; without a grid it reads as 0 or null.
 * Editing goes through the grid's in-place editor: Edit raises the flag, EndEdit asks the grid to
 * end the editor, and OnEndEdit hides it and clears the flag. The default cell measures its font
 * to set its margins and the size of new columns and rows.
 */
#include "grid/GridCell.h"

#include "grid/GridModel.h"
#include "platform/DC.h"
#include "platform/System.h"

CGridCell::CGridCell() { Reset(); }

CGridCell::~CGridCell() = default;

void CGridCell::Reset() {
  CGridCellBase::Reset();
  m_strText.clear();
  // The data word, the format and the grid stay.
  m_look.Change([](CCellLook& l) {
    l.nImage = -1;
    l.crFg = l.crBk = CLR_DEFAULT;
    l.bFont = false;
    l.lf = LOGFONT();
    l.nMarginL = l.nMarginT = l.nMarginR = l.nMarginB = GV_MARGIN_DEFAULT;
  });
  m_bEditing = false;
}

void CGridCell::SetFont(const LOGFONT* plf) {
  m_look.Change([plf](CCellLook& l) {
    l.bFont = plf != nullptr;
    l.lf = plf ? *plf : LOGFONT();
  });
}

unsigned CGridCell::GetFormat() const {
  const unsigned nFormat = m_look->nFormat;
  // The -100 marker is compared as an unsigned value, which is the same bit pattern SetFormat
  // stores when it is passed -100.
  if (nFormat != static_cast<unsigned>(GV_MARGIN_DEFAULT)) return nFormat;
  CGridDefaultCell* pDefault = GetDefaultCell();
  return pDefault ? pDefault->GetFormat() : 0;
}

const LOGFONT* CGridCell::GetFont() const {
  if (m_look->bFont) return &m_look->lf;
  CGridDefaultCell* pDefault = GetDefaultCell();
  return pDefault ? pDefault->GetFont() : nullptr;
}

CFont* CGridCell::GetFontObject() const {
  if (m_look->bFont) {
    static CFont shared;
    shared.CreateFontIndirect(&m_look->lf);
    return &shared;
  }
  CGridDefaultCell* pDefault = GetDefaultCell();
  return pDefault ? pDefault->GetFontObject() : nullptr;
}

// The first call only raises the flag and drops nChar. Only calls made while the cell is already
// editing pass a character on to the editor.
bool CGridCell::Edit(int /*nRow*/, int /*nCol*/, CRect /*rect*/, CPoint /*point*/, unsigned /*nID*/, unsigned nChar) {
  if (m_bEditing) {
    if (CGridModel* pGrid = GetGrid()) pGrid->SendCharToEditWnd(nChar);
  } else {
    m_bEditing = true;
  }
  return true;
}

void CGridCell::EndEdit() {
  if (CGridModel* pGrid = GetGrid()) pGrid->EndEditWnd();
}

void CGridCell::OnEndEdit() {
  if (CGridModel* pGrid = GetGrid()) pGrid->HideEditWnd();
  m_bEditing = false;
}

CInPlaceEdit* CGridCell::GetEditWnd() const {
  CGridModel* pGrid = GetGrid();
  return pGrid ? pGrid->GetEditWnd() : nullptr;
}

#define MARGIN_OR_DEFAULT(member, getter)                         \
  if (m_look->member != GV_MARGIN_DEFAULT) return m_look->member; \
  CGridDefaultCell* pDefault = GetDefaultCell();                  \
  return pDefault ? pDefault->getter() : 0;

int CGridCell::GetMarginL() const { MARGIN_OR_DEFAULT(nMarginL, GetMarginL) }
int CGridCell::GetMarginT() const { MARGIN_OR_DEFAULT(nMarginT, GetMarginT) }
int CGridCell::GetMarginR() const { MARGIN_OR_DEFAULT(nMarginR, GetMarginR) }
int CGridCell::GetMarginB() const {MARGIN_OR_DEFAULT(nMarginB, GetMarginB)}
#undef MARGIN_OR_DEFAULT

CGridDefaultCell::CGridDefaultCell() {
  m_look.Change([](CCellLook& l) {
    l.crFg = l.crBk = CLR_DEFAULT;
    l.nFormat = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
    l.nMarginL = l.nMarginT = l.nMarginR = l.nMarginB = 0;
  });
  // The measuring done in SetFont then replaces the zero margins set above.
  const LOGFONT lf = metrova::GetMessageFont();
  SetFont(&lf);
}

CGridDefaultCell::~CGridDefaultCell() = default;

void CGridDefaultCell::SetFont(const LOGFONT* plf) {
  if (!plf) return;
  m_Font.CreateFontIndirect(plf);
  CGridCell::SetFont(plf);

  std::unique_ptr<CDC> pDC = CDC::CreateMeasureDC();
  if (!pDC) {
    // Without a measuring context, fixed values stand in: margins of 3 on the left and top, and 40
    // by 16 for new columns and rows.
    m_look.Change([](CCellLook& l) {
      l.nMarginL = l.nMarginT = 3;
      l.nMarginR = l.nMarginB = 0;
    });
    m_nWidth = 40;
    m_nHeight = 16;
    return;
  }
  pDC->SelectObject(&m_Font);
  const int nSpace = pDC->GetTextExtent(std::string_view(" ")).cx;
  m_look.Change([nSpace](CCellLook& l) {
    l.nMarginL = l.nMarginT = nSpace;
    l.nMarginR = l.nMarginB = 0;
  });
  // Rows get half as much height again as the text: an extent of 100 by 16 gives new columns a
  // width of 100 and new rows a height of 24.
  const CSize size = pDC->GetTextExtent(std::string_view(" XXXXXXXXXXXX "));
  m_nWidth = size.cx;
  m_nHeight = size.cy * 3 / 2;
}
