/*
 * Paints a flat push button and keeps its hot flag. Enter, leave, move and window-deactivation
 * events all go through SetHot, which repaints only when the flag changes. paintEvent wraps a
 * QPainter in a CDC with the widget's font selected, then calls the background, border and caption
 * steps in that order, each drawing over the one before.
 */
#include "chrome/ButtonST.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/DC.h"
#include "platform/Font.h"
#include "platform/System.h"

CButtonST::CButtonST(QWidget* pParent) : CButtonST(QString(), pParent) {}

CButtonST::CButtonST(const QString& strCaption, QWidget* pParent) : QPushButton(strCaption, pParent) {
  // Hot tracking needs moves without a mouse button held.
  setMouseTracking(true);
}

CButtonST::~CButtonST() = default;

void CButtonST::SetHot(bool bHot) {
  // An unchanged value causes no repaint, so a stream of moves over the button costs nothing.
  if (m_bMouseOnButton == bHot) return;
  m_bMouseOnButton = bHot;
  update();
}

void CButtonST::enterEvent(QEnterEvent* pEvent) {
  // Buttons of an inactive window do not light up under a passing pointer.
  SetHot(window()->isActiveWindow());
  QPushButton::enterEvent(pEvent);
}

void CButtonST::leaveEvent(QEvent* pEvent) {
  SetHot(false);
  QPushButton::leaveEvent(pEvent);
}

void CButtonST::mouseMoveEvent(QMouseEvent* pEvent) {
  // While a mouse button is held, moves keep arriving after the pointer has left the widget, so
  // the position is checked against its rectangle.
  SetHot(rect().contains(pEvent->position().toPoint()) && window()->isActiveWindow());
  QPushButton::mouseMoveEvent(pEvent);
}

void CButtonST::changeEvent(QEvent* pEvent) {
  // Clears the flag when the window stops being active, so the button goes dark even though the
  // pointer never left it.
  if (pEvent->type() == QEvent::ActivationChange && !window()->isActiveWindow()) SetHot(false);
  QPushButton::changeEvent(pEvent);
}

void CButtonST::OnDrawBackground(CDC& dc, const CRect& rc) {
  dc.FillSolidRect(rc, metrova::GetSysColor(COLOR_BTNFACE));
}

void CButtonST::OnDrawBorder(CDC& dc, const CRect& rc) {
  CRect r = rc;
  dc.DrawEdge(r, isDown() ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
}

void CButtonST::DrawCaption(CDC& dc, const CRect& rc) {
  const QString strCaption = text();
  if (strCaption.isEmpty()) return;
  // Word-wrapped text centres only horizontally; measure it to centre the
  // block vertically too.
  const unsigned nFormat = DT_CENTER | DT_WORDBREAK;
  CRect rcText(rc.left, rc.top, rc.right, rc.top);
  dc.DrawText(strCaption, rcText, nFormat | DT_CALCRECT);
  // Example: a 40-pixel-high button with a 16-pixel text block puts the block's top 12 pixels
  // down.
  const int nTop = rc.top + (rc.Height() - rcText.Height()) / 2;
  CRect rcCaption(rc.left, nTop, rc.right, nTop + rcText.Height());
  if (isDown()) rcCaption.OffsetRect(1, 1);

  dc.SetBkMode(TRANSPARENT);
  if (!isEnabled()) {
    CRect rcLight = rcCaption;
    // Disabled text gets a highlight copy one pixel down and right, with the shadow-coloured text
    // drawn over it at the normal place, which gives the embossed look.
    rcLight.OffsetRect(1, 1);
    dc.SetTextColor(metrova::GetSysColor(COLOR_3DHILIGHT));
    dc.DrawText(strCaption, rcLight, nFormat | DT_NOCLIP);
    dc.SetTextColor(metrova::GetSysColor(COLOR_BTNSHADOW));
  } else {
    dc.SetTextColor(metrova::GetSysColor(COLOR_BTNTEXT));
  }
  dc.DrawText(strCaption, rcCaption, nFormat | DT_NOCLIP);
}

void CButtonST::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const CRect rc(0, 0, width(), height());
  CDC dc(&painter, rc);
  CFont font(LogFontFromQFont(this->font()));
  dc.SelectObject(&font);

  OnDrawBackground(dc, rc);
  if (isDown() || m_bMouseOnButton) OnDrawBorder(dc, rc);
  DrawCaption(dc, rc);
}
