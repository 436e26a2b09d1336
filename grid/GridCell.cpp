#include "grid/GridCell.h"

#include "grid/GridModel.h"
#include "platform/DC.h"
#include "platform/System.h"

CGridCell::CGridCell() { Reset(); }

CGridCell::~CGridCell() = default;

void CGridCell::Reset() {
  CGridCellBase::Reset();
  m_strText.clear();
  m_nImage = -1;
  m_crFgClr = CLR_DEFAULT;
  m_crBkClr = CLR_DEFAULT;
  m_plfFont.reset();
  m_nMarginL = m_nMarginT = m_nMarginR = m_nMarginB = GV_MARGIN_DEFAULT;
  m_bEditing = false;
}

void CGridCell::SetFont(const LOGFONT* plf) {
  if (!plf) {
    m_plfFont.reset();
    return;
  }
  if (!m_plfFont) m_plfFont = std::make_unique<LOGFONT>();
  *m_plfFont = *plf;
}

unsigned CGridCell::GetFormat() const {
  if (m_nFormat != static_cast<unsigned>(GV_MARGIN_DEFAULT)) return m_nFormat;
  CGridDefaultCell* pDefault = GetDefaultCell();
  return pDefault ? pDefault->GetFormat() : 0;
}

const LOGFONT* CGridCell::GetFont() const {
  if (m_plfFont) return m_plfFont.get();
  CGridDefaultCell* pDefault = GetDefaultCell();
  return pDefault ? pDefault->GetFont() : nullptr;
}

CFont* CGridCell::GetFontObject() const {
  if (m_plfFont) {
    static CFont shared;
    shared.CreateFontIndirect(m_plfFont.get());
    return &shared;
  }
  CGridDefaultCell* pDefault = GetDefaultCell();
  return pDefault ? pDefault->GetFontObject() : nullptr;
}

bool CGridCell::Edit(int /*nRow*/, int /*nCol*/, CRect /*rect*/, CPoint /*point*/, unsigned /*nID*/,
                     unsigned nChar) {
  if (m_bEditing) {
    if (m_pGrid) m_pGrid->SendCharToEditWnd(nChar);
  } else {
    m_bEditing = true;
  }
  return true;
}

void CGridCell::EndEdit() {
  if (m_pGrid) m_pGrid->EndEditWnd();
}

void CGridCell::OnEndEdit() {
  if (m_pGrid) m_pGrid->HideEditWnd();
  m_bEditing = false;
}

CInPlaceEdit* CGridCell::GetEditWnd() const { return m_pGrid ? m_pGrid->GetEditWnd() : nullptr; }

#define MARGIN_OR_DEFAULT(member, getter)                   \
  if (member != GV_MARGIN_DEFAULT) return member;           \
  CGridDefaultCell* pDefault = GetDefaultCell();            \
  return pDefault ? pDefault->getter() : 0;

int CGridCell::GetMarginL() const { MARGIN_OR_DEFAULT(m_nMarginL, GetMarginL) }
int CGridCell::GetMarginT() const { MARGIN_OR_DEFAULT(m_nMarginT, GetMarginT) }
int CGridCell::GetMarginR() const { MARGIN_OR_DEFAULT(m_nMarginR, GetMarginR) }
int CGridCell::GetMarginB() const { MARGIN_OR_DEFAULT(m_nMarginB, GetMarginB) }

#undef MARGIN_OR_DEFAULT

CGridDefaultCell::CGridDefaultCell() {
  m_crFgClr = CLR_DEFAULT;
  m_crBkClr = CLR_DEFAULT;
  m_nFormat = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
  m_nMarginL = m_nMarginT = m_nMarginR = m_nMarginB = 0;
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
    m_nMarginL = m_nMarginT = 3;
    m_nMarginR = m_nMarginB = 0;
    m_nWidth = 40;
    m_nHeight = 16;
    return;
  }
  pDC->SelectObject(&m_Font);
  const int nSpace = pDC->GetTextExtent(std::string_view(" ")).cx;
  m_nMarginL = m_nMarginT = nSpace;
  m_nMarginR = m_nMarginB = 0;
  const CSize size = pDC->GetTextExtent(std::string_view(" XXXXXXXXXXXX "));
  m_nWidth = size.cx;
  m_nHeight = size.cy * 3 / 2;
}
