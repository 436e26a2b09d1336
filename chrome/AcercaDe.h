// CAboutDlg: the about box, the program's only help. It names the program
// and its version and explains in Spanish how it is used, over the gradient
// background, with a shaded "Aceptar" button. Whoever opens it (the help
// button, F11, the context menu) constructs it and runs DoModal(); it
// changes nothing in the program.
#pragma once

#include "chrome/BaseDlg.h"
#include "chrome/ShadeButtonST.h"

class QLabel;

class CAboutDlg : public CBaseDlg {
  Q_OBJECT

 public:
  enum { IDD = 100 };

  // nEjemplos: how many sample poems the program carries (NumeroEjemplos()).
  explicit CAboutDlg(int nEjemplos, QWidget* pParent = nullptr);
  ~CAboutDlg() override;

  CShadeButtonST& GetOkButton() { return m_btnOK; }
  int GetNumeroEjemplos() const { return m_nEjemplos; }

 protected:
  bool OnInitDialog() override;

 private:
  QLabel* AddText(int x, int y, int cx, int cy, const QString& strText);

  int m_nEjemplos;
  CShadeButtonST m_btnOK;
};
