#include "chrome/BaseDlg.h"

#include <QCheckBox>
#include <QChildEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

#include "platform/DC.h"
#include "platform/Font.h"

CBaseDlg::CBaseDlg(int nIDTemplate, QWidget* pParent) : QDialog(pParent), m_nIDTemplate(nIDTemplate) {
  // A fixed frame with a caption and a close box, no "what's this" button.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
}

CBaseDlg::~CBaseDlg() = default;

int CBaseDlg::DoModal() {
  InitDialog();
  return exec();
}

bool CBaseDlg::InitDialog() {
  if (!m_bInitialised) {
    m_bInitialised = true;
    m_bInitResult = OnInitDialog();
  }
  return m_bInitResult;
}

void CBaseDlg::setVisible(bool bVisible) {
  // The controls and the background must be ready before the first paint.
  if (bVisible) InitDialog();
  QDialog::setVisible(bVisible);
}

bool CBaseDlg::OnInitDialog() {
  for (QWidget* pChild : findChildren<QWidget*>()) OnCtlColor(pChild);
  return true;
}

void CBaseDlg::ResizeDialog() {}

void CBaseDlg::FillXDib() { MakeBackground(DLG_TOPLEFT, DLG_TOPRIGHT, DLG_BOTTOMLEFT, DLG_BOTTOMRIGHT); }

void CBaseDlg::MakeBackground(COLORREF crTopLeft, COLORREF crTopRight, COLORREF crBottomLeft, COLORREF crBottomRight) {
  if (m_xDib.Create(width(), height(), 24)) m_xDib.FillDifuminado(crTopLeft, crTopRight, crBottomLeft, crBottomRight);
  update();
}

void CBaseDlg::OnCtlColor(QWidget* pControl) {
  if (!qobject_cast<QLabel*>(pControl) && !qobject_cast<QCheckBox*>(pControl)) return;
  pControl->setAutoFillBackground(false);
  QPalette pal = pControl->palette();
  pal.setBrush(QPalette::Window, Qt::NoBrush);
  pControl->setPalette(pal);
}

bool CBaseDlg::event(QEvent* pEvent) {
  // Controls added after start-up get their colours as they appear.
  if (pEvent->type() == QEvent::ChildPolished) {
    if (auto* pWidget = qobject_cast<QWidget*>(static_cast<QChildEvent*>(pEvent)->child())) OnCtlColor(pWidget);
  }
  return QDialog::event(pEvent);
}

void CBaseDlg::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const CRect rcClient(0, 0, width(), height());
  CDC dc(&painter, rcClient);
  m_xDib.Draw2(dc, 0, 0, rcClient);
}

void CBaseDlg::SetDialogFont(const char* pszFace, int nPoints) {
  LOGFONT lf;
  SetFaceName(lf, pszFace);
  lf.lfWeight = FW_NORMAL;
  // Points to pixels at the screen's resolution, rounded.
  const int nDpi = logicalDpiY() > 0 ? logicalDpiY() : 96;
  lf.lfHeight = -((nPoints * nDpi + 36) / 72);
  const QFont font = QFontFromLogFont(lf);
  setFont(font);

  const QFontMetrics fm(font);
  // The average width of the letters, rounded up from half-units, as dialog
  // layouts have always measured it.
  const int nLetters = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  m_sizeBase = CSize((nLetters / 26 + 1) / 2, fm.height());
  if (m_sizeBase.cx < 1) m_sizeBase.cx = 1;
  if (m_sizeBase.cy < 1) m_sizeBase.cy = 1;
}

QRect CBaseDlg::MapDialogRect(int x, int y, int cx, int cy) const {
  return QRect(x * m_sizeBase.cx / 4, y * m_sizeBase.cy / 8, cx * m_sizeBase.cx / 4, cy * m_sizeBase.cy / 8);
}

void CBaseDlg::SetDialogSize(int cx, int cy) {
  const QRect rc = MapDialogRect(0, 0, cx, cy);
  setFixedSize(rc.width(), rc.height());
}
