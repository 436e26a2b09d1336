/*
 * Keeps three ready-made reliefs for a shaded button and picks one on each repaint. The set-up
 * calls store six colours, a shade type and a granularity. MakeBitmaps then turns each dark/light
 * pair into an 8-bit CxDib. OnDrawBackground copies the picture for the current state, and falls
 * back to the face colour when that picture is missing.
 */
#include "chrome/ShadeButtonST.h"

#include <QResizeEvent>
#include <algorithm>

#include "platform/DC.h"

CShadeButtonST::CShadeButtonST(QWidget* pParent) : CButtonST(pParent) {}

CShadeButtonST::CShadeButtonST(const QString& strCaption, QWidget* pParent) : CButtonST(strCaption, pParent) {}

CShadeButtonST::~CShadeButtonST() = default;

COLORREF CShadeButtonST::GetMediaColor(COLORREF cr1, COLORREF cr2, float fWeight1, float fWeight2) {
  // Example, base channel 100 against white with weights 0.8 and 0.4: 80 + 102 = 182.
  auto mix = [&](int c1, int c2) {
    const float v = static_cast<float>(c1) * fWeight1 + static_cast<float>(c2) * fWeight2;
    return static_cast<int>(std::clamp(v, 0.0f, 255.0f));
  };
  return RGB(mix(GetRValue(cr1), GetRValue(cr2)), mix(GetGValue(cr1), GetGValue(cr2)),
             mix(GetBValue(cr1), GetBValue(cr2)));
}

void CShadeButtonST::SetShadeFromColor(COLORREF crBase) {
  constexpr COLORREF crBlack = RGB(0, 0, 0);
  constexpr COLORREF crWhite = RGB(255, 255, 255);
  m_bDrawBorder = true;
  m_crHotDark = GetMediaColor(crBase, crBlack, 0.6f, 0.4f);
  m_crHotLight = GetMediaColor(crBase, crWhite, 0.6f, 0.4f);
  // The normal weights add to 1.2, so a base channel of 200 gives 160 dark and 160 + 102 = 262
  // light, which is clamped to 255.
  m_crNormalDark = GetMediaColor(crBase, crBlack, 0.8f, 0.4f);
  m_crNormalLight = GetMediaColor(crBase, crWhite, 0.8f, 0.4f);
  m_crDisabledDark = GetMediaColor(crBase, RGB(128, 128, 128), 0.2f, 0.8f);
  m_crDisabledLight = GetMediaColor(crBase, RGB(192, 192, 192), 0.2f, 0.8f);
  m_nShadeType = SHADE_RELIEF;
  m_nGranularity = 8;
  MakeBitmaps();
}

void CShadeButtonST::SetValues(COLORREF crHotDark, COLORREF crHotLight, COLORREF crNormalDark, COLORREF crNormalLight,
                               COLORREF crDisabledDark, COLORREF crDisabledLight, unsigned int nShadeType,
                               std::uint8_t nGranularity, bool bMake) {
  m_crHotDark = crHotDark;
  m_crHotLight = crHotLight;
  m_crNormalDark = crNormalDark;
  m_crNormalLight = crNormalLight;
  m_crDisabledDark = crDisabledDark;
  m_crDisabledLight = crDisabledLight;
  // The new colours reach the pictures only through MakeBitmaps, which runs here only when bMake
  // is set.
  SetShade(nShadeType, nGranularity, bMake);
}

void CShadeButtonST::SetShade(unsigned int nShadeType, std::uint8_t nGranularity, bool bMake) {
  m_nShadeType = nShadeType;
  m_nGranularity = nGranularity;
  if (bMake) MakeBitmaps();
}

void CShadeButtonST::SetDrawBorder(bool bDrawBorder) {
  m_bDrawBorder = bDrawBorder;
  update();
}

void CShadeButtonST::MakeBitmaps() {
  // Each picture is cleared first, so one that cannot be made is left null and painted as the face
  // colour; a button still of zero size gets no pictures at all.
  m_pHot.reset();
  m_pNormal.reset();
  m_pDisabled.reset();
  const int nWidth = width();
  const int nHeight = height();
  struct SPicture {
    std::unique_ptr<CxDib>& pDib;
    COLORREF crDark, crLight;
  };
  // The normal picture draws its noise first, then the hot, then the
  // disabled one.
  SPicture pictures[] = {{m_pNormal, m_crNormalDark, m_crNormalLight},
                         {m_pHot, m_crHotDark, m_crHotLight},
                         {m_pDisabled, m_crDisabledDark, m_crDisabledLight}};
  // All three pictures take their grain from the one shared generator, so the order of this loop
  // decides which stretch of the sequence each state gets.
  for (SPicture& p : pictures) {
    auto pDib = std::make_unique<CxDib>();
    if (!pDib->Create(nWidth, nHeight, 8)) continue;  // stays without a picture
    pDib->ConstructPalette(p.crDark, p.crLight);
    pDib->ConstructBitmap(m_nShadeType, m_nGranularity);
    p.pDib = std::move(pDib);
  }
  update();
}

const CxDib* CShadeButtonST::GetPicture(EState nState) const {
  switch (nState) {
    case STATE_NORMAL: return m_pNormal.get();
    case STATE_HOT: return m_pHot.get();
    case STATE_DISABLED: return m_pDisabled.get();
  }
  // Reached only for values outside the three states.
  return nullptr;
}

COLORREF CShadeButtonST::GetDarkColor(EState nState) const {
  switch (nState) {
    case STATE_NORMAL: return m_crNormalDark;
    case STATE_HOT: return m_crHotDark;
    case STATE_DISABLED: return m_crDisabledDark;
  }
  return 0;
}

COLORREF CShadeButtonST::GetLightColor(EState nState) const {
  switch (nState) {
    case STATE_NORMAL: return m_crNormalLight;
    case STATE_HOT: return m_crHotLight;
    case STATE_DISABLED: return m_crDisabledLight;
  }
  return 0;
}

void CShadeButtonST::OnDrawBackground(CDC& dc, const CRect& rc) {
  const CxDib* pPicture = nullptr;
  if (!isEnabled())
    pPicture = m_pDisabled.get();
  else
    pPicture = IsHot() ? m_pHot.get() : m_pNormal.get();

  if (pPicture && pPicture->IsValid()) {
    // The relief shifts only while the button is enabled, hot and pressed, whereas the caption
    // shifts on any press.
    const int nOffset = IsHot() && IsPressed() && isEnabled() ? 1 : 0;
    pPicture->Draw(dc, nOffset, nOffset);
  } else {
    CButtonST::OnDrawBackground(dc, rc);
  }
  // This frame is drawn over the picture whenever the flag is set, and paintEvent still adds its
  // own while pressed or hot.
  if (m_bDrawBorder) OnDrawBorder(dc, rc);
}

void CShadeButtonST::resizeEvent(QResizeEvent* pEvent) {
  // The pictures are made for one size; a button laid out anew after its
  // set-up gets pictures that cover it again.
  const CxDib* pNormal = m_pNormal.get();
  // Before the first set-up call nothing is made. After it, only a size that differs from the
  // normal picture's triggers a remake.
  if (pNormal && (pNormal->GetWidth() != width() || pNormal->GetHeight() != height())) MakeBitmaps();
  CButtonST::resizeEvent(pEvent);
}
