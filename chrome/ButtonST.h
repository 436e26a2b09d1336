// CButtonST: a flat push button that paints itself in steps a derived class
// can replace. On every repaint it draws
//   1. OnDrawBackground(dc, rect) over the whole button (here: the button
//      face colour);
//   2. OnDrawBorder(dc, rect) again while the button is pressed or hot;
//   3. the caption: centred both ways, word-wrapped, in the button-text
//      colour on a transparent background, one pixel right and down while
//      pressed, embossed while disabled.
// The button is hot while the pointer is over it and its window is active.
// No focus rectangle is drawn. Being a QPushButton, it can be a dialog's
// default button.
#pragma once

#include <QPushButton>

#include "platform/Types.h"

class CDC;

class CButtonST : public QPushButton {
  Q_OBJECT

 public:
  explicit CButtonST(QWidget* pParent = nullptr);
  CButtonST(const QString& strCaption, QWidget* pParent = nullptr);
  ~CButtonST() override;

  // True while the pointer is over the button (and its window was active
  // when the pointer came).
  bool IsHot() const { return m_bMouseOnButton; }
  bool IsPressed() const { return isDown(); }

 protected:
  virtual void OnDrawBackground(CDC& dc, const CRect& rc);
  // A one-pixel 3-D frame: raised, or sunken while pressed.
  virtual void OnDrawBorder(CDC& dc, const CRect& rc);
  void DrawCaption(CDC& dc, const CRect& rc);

  void paintEvent(QPaintEvent* pEvent) override;
  void enterEvent(QEnterEvent* pEvent) override;
  void leaveEvent(QEvent* pEvent) override;
  void mouseMoveEvent(QMouseEvent* pEvent) override;
  void changeEvent(QEvent* pEvent) override;

 private:
  void SetHot(bool bHot);

  bool m_bMouseOnButton = false;
};
