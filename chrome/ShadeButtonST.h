// CShadeButtonST: a push button painted with a soft, noisy relief in a base
// colour. It keeps three pictures made once (normal, hot, disabled), each an
// 8-bit relief over its own dark-to-light palette, and copies the one for the
// current state on every repaint; while hot and pressed the relief moves one
// pixel right and down.
#pragma once

#include <cstdint>
#include <memory>

#include "chrome/ButtonST.h"
#include "chrome/XDib.h"

class CShadeButtonST : public CButtonST {
  Q_OBJECT

 public:
  explicit CShadeButtonST(QWidget* pParent = nullptr);
  CShadeButtonST(const QString& strCaption, QWidget* pParent = nullptr);
  ~CShadeButtonST() override;

  // The one set-up call the program makes: six colours derived from c, shade
  // type SHADE_RELIEF, granularity 8, a frame, and the pictures made at the
  // button's present size.
  void SetShadeFromColor(COLORREF crBase);
  void SetShadeFromColor(const CColorTabla& crBase) { SetShadeFromColor(RGB(crBase.r, crBase.g, crBase.b)); }
  void SetValues(COLORREF crHotDark, COLORREF crHotLight, COLORREF crNormalDark, COLORREF crNormalLight,
                 COLORREF crDisabledDark, COLORREF crDisabledLight, unsigned int nShadeType, std::uint8_t nGranularity,
                 bool bMake);
  void SetShade(unsigned int nShadeType, std::uint8_t nGranularity, bool bMake);
  void SetDrawBorder(bool bDrawBorder);

  // c1 x w1 + c2 x w2 per channel, clamped to 0..255.
  static COLORREF GetMediaColor(COLORREF cr1, COLORREF cr2, float fWeight1, float fWeight2);

  // Remakes the three pictures at the button's present size.
  void MakeBitmaps();

  enum EState { STATE_NORMAL, STATE_HOT, STATE_DISABLED };
  // The state's picture; null before MakeBitmaps.
  const CxDib* GetPicture(EState nState) const;
  COLORREF GetDarkColor(EState nState) const;
  COLORREF GetLightColor(EState nState) const;
  unsigned int GetShadeType() const { return m_nShadeType; }
  std::uint8_t GetGranularity() const { return m_nGranularity; }
  bool GetDrawBorder() const { return m_bDrawBorder; }

 protected:
  void OnDrawBackground(CDC& dc, const CRect& rc) override;
  void resizeEvent(QResizeEvent* pEvent) override;

 private:
  COLORREF m_crHotDark = 0;
  COLORREF m_crHotLight = 0;
  COLORREF m_crNormalDark = 0;
  COLORREF m_crNormalLight = 0;
  COLORREF m_crDisabledDark = 0;
  COLORREF m_crDisabledLight = 0;
  unsigned int m_nShadeType = 0;
  std::uint8_t m_nGranularity = 0;
  bool m_bDrawBorder = true;
  std::unique_ptr<CxDib> m_pHot;
  std::unique_ptr<CxDib> m_pNormal;
  std::unique_ptr<CxDib> m_pDisabled;
};
