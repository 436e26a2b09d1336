#include "grid/TitleTip.h"

#include <QApplication>
#include <QDateTime>
#include <QMouseEvent>
#include <QPainter>

#include "platform/DC.h"
#include "platform/FontData.h"
#include "platform/QtText.h"
#include "platform/System.h"

CTitleTip::CTitleTip()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                           Qt::WindowTransparentForInput) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  m_nDblClickTime = metrova::GetDoubleClickTime();
}

CTitleTip::~CTitleTip() {
  if (m_bFiltering) qApp->removeEventFilter(this);
}

bool CTitleTip::Create(QWidget* pParentWnd) {
  if (m_bCreated) return true;
  m_pParentWnd = pParentWnd;
  m_bCreated = true;
  return true;
}

void CTitleTip::Show(CRect rectTitle, const std::string& strTitle, int xoffset, const CRect* pHoverRect,
                     const LOGFONT* pLogFont, COLORREF crTextClr, COLORREF crBackClr) {
  if (!m_bCreated || !m_pParentWnd) return;
  if (rectTitle.IsRectEmpty() || isVisible()) return;

  m_rectHover = pHoverRect ? *pHoverRect : rectTitle;
  m_rectHover.right++;
  m_rectHover.bottom++;

  // No tip for a program that is not the active one.
  if (!QGuiApplication::focusWindow()) return;

  m_strTitle = metrova::ToQString(" " + strTitle + " ");
  if (pLogFont) {
    m_Font.CreateFontIndirect(pLogFont);
  } else {
    const LOGFONT lf = LogFontFromQFont(m_pParentWnd->font());
    m_Font.CreateFontIndirect(&lf);
  }
  std::unique_ptr<CDC> pDC = CDC::CreateMeasureDC();
  if (!pDC) return;
  pDC->SelectObject(&m_Font);
  const CSize size = pDC->GetTextExtent(m_strTitle);
  TEXTMETRIC tm;
  pDC->GetTextMetrics(tm);
  const int nWidth = size.cx + tm.tmOverhang;

  if (rectTitle.right - xoffset >= rectTitle.left + 2 * xoffset + nWidth) return;

  m_crText = crTextClr;
  m_crBack = crBackClr;
  const QPoint ptGlobal = m_pParentWnd->mapToGlobal(QPoint(rectTitle.left + xoffset, rectTitle.top));
  setGeometry(ptGlobal.x(), ptGlobal.y(), nWidth + xoffset, rectTitle.Height());
  show();
  raise();
  if (!m_bFiltering) {
    qApp->installEventFilter(this);
    m_bFiltering = true;
  }
}

void CTitleTip::Hide() {
  if (m_bFiltering) {
    qApp->removeEventFilter(this);
    m_bFiltering = false;
  }
  if (isVisible()) hide();
}

bool CTitleTip::eventFilter(QObject* pObject, QEvent* pEvent) {
  switch (pEvent->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::ApplicationDeactivate: Hide(); break;
    case QEvent::Leave:
      if (pObject == m_pParentWnd) Hide();
      break;
    case QEvent::MouseMove:
      if (m_pParentWnd && pObject->isWidgetType()) {
        const auto* pMouse = static_cast<QMouseEvent*>(pEvent);
        const QPoint pt = m_pParentWnd->mapFromGlobal(pMouse->globalPosition().toPoint());
        if (!m_rectHover.PtInRect(CPoint(pt.x(), pt.y()))) Hide();
      }
      break;
    default: break;
  }
  // The event always goes on to whoever it was for.
  return false;
}

void CTitleTip::paintEvent(QPaintEvent* /*pEvent*/) {
  QPainter painter(this);
  const CRect rcWindow(0, 0, width(), height());
  CDC dc(&painter, rcWindow);
  const COLORREF crBack = m_crBack == CLR_DEFAULT ? metrova::GetSysColor(COLOR_INFOBK) : m_crBack;
  const COLORREF crText = m_crText == CLR_DEFAULT ? metrova::GetSysColor(COLOR_INFOTEXT) : m_crText;
  dc.FillSolidRect(rcWindow, crBack);
  CBrush border(metrova::GetSysColor(COLOR_WINDOWTEXT));
  dc.FrameRect(rcWindow, &border);
  // The text starts at the client area's corner, inside the border.
  dc.SelectObject(&m_Font);
  dc.SetTextColor(crText);
  dc.SetBkMode(TRANSPARENT);
  CRect rcText(1, 1, rcWindow.right - 1, rcWindow.bottom - 1);
  dc.DrawText(m_strTitle, rcText, DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP);
}

QWidget* CTitleTip::TargetAt(const QPoint& ptGlobal) const {
  QWidget* p = QApplication::widgetAt(ptGlobal);
  if (!p || p == this) return m_pParentWnd;
  return p;
}

void CTitleTip::PostMouse(QEvent::Type type, const QMouseEvent* pEvent, QWidget* pTarget) {
  if (!pTarget) return;
  const QPointF ptGlobal = pEvent->globalPosition();
  const QPointF ptLocal = pTarget->mapFromGlobal(ptGlobal);
  QCoreApplication::postEvent(pTarget, new QMouseEvent(type, ptLocal, ptGlobal, pEvent->button(), pEvent->buttons(),
                                                       pEvent->modifiers(), pEvent->pointingDevice()));
}

void CTitleTip::mouseMoveEvent(QMouseEvent* pEvent) {
  if (!m_pParentWnd) return;
  const QPoint pt = m_pParentWnd->mapFromGlobal(pEvent->globalPosition().toPoint());
  if (m_rectHover.PtInRect(CPoint(pt.x(), pt.y()))) return;
  Hide();
  PostMouse(QEvent::MouseMove, pEvent, TargetAt(pEvent->globalPosition().toPoint()));
}

void CTitleTip::mousePressEvent(QMouseEvent* pEvent) {
  bool bDouble = false;
  if (pEvent->button() == Qt::LeftButton) {
    const qint64 nNow = QDateTime::currentMSecsSinceEpoch();
    bDouble = m_nLastLButtonDown >= 0 && nNow - m_nLastLButtonDown <= m_nDblClickTime;
    m_nLastLButtonDown = nNow;
  }
  Hide();
  m_pPressTarget = TargetAt(pEvent->globalPosition().toPoint());
  PostMouse(bDouble ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress, pEvent, m_pPressTarget);
}

void CTitleTip::mouseReleaseEvent(QMouseEvent* pEvent) {
  // The press went on to another widget: so does its release.
  PostMouse(QEvent::MouseButtonRelease, pEvent,
            m_pPressTarget ? m_pPressTarget.data() : TargetAt(pEvent->globalPosition().toPoint()));
  m_pPressTarget = nullptr;
}

void CTitleTip::mouseDoubleClickEvent(QMouseEvent* pEvent) { mousePressEvent(pEvent); }
