// The title tip: a small popup over a grid cell that shows the cell's whole
// text when the cell cuts it. It never takes the focus or activates, and it
// lets input through: a key, a click or a move off the cell hides it, and
// the event goes on to the grid as if the tip were not there (a click
// reaches the cell under it, two quick clicks a double click).
#pragma once

#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <string>

#include "platform/Font.h"
#include "platform/Types.h"

class CTitleTip : public QWidget {
  Q_OBJECT

 public:
  CTitleTip();
  ~CTitleTip() override;

  // Binds the tip to the widget whose coordinates Show takes (the grid's
  // client area). Later calls do nothing.
  bool Create(QWidget* pParentWnd);
  // Shows strTitle over rectTitle (parent coordinates) when it does not fit
  // there. The tip stays while the pointer is inside pHoverRect (rectTitle
  // when null). Fonts and colours default to the parent's and the desktop's
  // tooltip colours.
  void Show(CRect rectTitle, const std::string& strTitle, int xoffset = 0, const CRect* pHoverRect = nullptr,
            const LOGFONT* pLogFont = nullptr, COLORREF crTextClr = CLR_DEFAULT, COLORREF crBackClr = CLR_DEFAULT);
  void Hide();
  bool IsCreated() const { return m_bCreated; }
  // Where the pointer may rest, in parent coordinates.
  CRect GetHoverRect() const { return m_rectHover; }
  QString GetTipText() const { return m_strTitle; }

 protected:
  bool eventFilter(QObject* pObject, QEvent* pEvent) override;
  void paintEvent(QPaintEvent* pEvent) override;
  // Only reached where the window system ignores the tip's transparency
  // for input: the tip then hands the events on itself.
  void mouseMoveEvent(QMouseEvent* pEvent) override;
  void mousePressEvent(QMouseEvent* pEvent) override;
  void mouseReleaseEvent(QMouseEvent* pEvent) override;
  void mouseDoubleClickEvent(QMouseEvent* pEvent) override;

 private:
  // The widget under a global point, the parent when that is the tip.
  QWidget* TargetAt(const QPoint& ptGlobal) const;
  void PostMouse(QEvent::Type type, const QMouseEvent* pEvent, QWidget* pTarget);

  QPointer<QWidget> m_pParentWnd;
  QPointer<QWidget> m_pPressTarget;
  CRect m_rectHover;
  qint64 m_nLastLButtonDown = -1;
  int m_nDblClickTime = 500;
  bool m_bCreated = false;
  bool m_bFiltering = false;
  QString m_strTitle;
  CFont m_Font;
  COLORREF m_crText = CLR_DEFAULT;
  COLORREF m_crBack = CLR_DEFAULT;
};
