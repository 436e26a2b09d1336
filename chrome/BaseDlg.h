// CBaseDlg: the base of the program's dialogs. It paints a four-corner
// colour gradient as the background, lets labels and check boxes show it
// through, and lays controls out in dialog units of its dialog font.
//
// Start-up runs once, before the dialog is first shown (or on InitDialog()):
// OnInitDialog(). A derived dialog's OnInitDialog calls the base's first,
// then sets up its buttons, then calls ResizeDialog() and FillXDib(). The
// background picture is made at the client size of that moment; the dialogs
// do not change size afterwards.
#pragma once

#include <QDialog>
#include <QFont>

#include "chrome/XDib.h"
#include "platform/Aspecto.h"
#include "platform/Types.h"

class CBaseDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CBaseDlg(int nIDTemplate, QWidget* pParent = nullptr);
  ~CBaseDlg() override;

  int GetTemplateId() const { return m_nIDTemplate; }

  // Start-up (when not yet run), then the dialog modally; returns the code
  // the dialog ended with (QDialog::Accepted or Rejected).
  int DoModal();
  // Start-up, once; later calls return what the first returned.
  bool InitDialog();
  bool IsInitialised() const { return m_bInitialised; }

  const CxDib& GetBackground() const { return m_xDib; }

  // The dialog font ("Comic Sans MS", 8 points) and the dialog units it
  // gives: x units are a quarter of the average character width, y units an
  // eighth of the character height.
  void SetDialogFont(const char* pszFace, int nPoints);
  CSize GetBaseUnits() const { return m_sizeBase; }
  QRect MapDialogRect(int x, int y, int cx, int cy) const;
  // Fixes the client area at cx x cy dialog units.
  void SetDialogSize(int cx, int cy);

  void setVisible(bool bVisible) override;

 protected:
  virtual bool OnInitDialog();
  // Sizes the dialog and its controls; nothing here.
  virtual void ResizeDialog();
  // Makes the background picture; here with the standard corner colours.
  virtual void FillXDib();
  // Makes the background at the present client size with these corners.
  void MakeBackground(COLORREF crTopLeft, COLORREF crTopRight, COLORREF crBottomLeft, COLORREF crBottomRight);
  // The same from colours in plain terms, as the application carries them.
  void MakeBackground(const CColorTabla& crTopLeft, const CColorTabla& crTopRight, const CColorTabla& crBottomLeft,
                      const CColorTabla& crBottomRight) {
    auto cr = [](const CColorTabla& c) { return RGB(c.r, c.g, c.b); };
    MakeBackground(cr(crTopLeft), cr(crTopRight), cr(crBottomLeft), cr(crBottomRight));
  }
  // Gives a control its colours: labels and check boxes get a transparent
  // background, so the gradient shows through; the rest keep their own.
  virtual void OnCtlColor(QWidget* pControl);

  void paintEvent(QPaintEvent* pEvent) override;
  bool event(QEvent* pEvent) override;

  CxDib m_xDib;

 private:
  int m_nIDTemplate;
  bool m_bInitialised = false;
  bool m_bInitResult = false;
  CSize m_sizeBase{6, 13};
};

// Corner colours of the standard dialog background.
constexpr COLORREF DLG_TOPLEFT = RGB(255, 255, 255);
constexpr COLORREF DLG_TOPRIGHT = RGB(128, 128, 128);
constexpr COLORREF DLG_BOTTOMLEFT = RGB(64, 64, 64);
constexpr COLORREF DLG_BOTTOMRIGHT = RGB(140, 198, 255);
