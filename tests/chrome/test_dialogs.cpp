// The gradient dialog base with its transparent labels, and the about box.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include "Pixels.h"
#include "chrome/AcercaDe.h"
#include "chrome/BaseDlg.h"
#include "chrome/ShadeButtonST.h"

namespace {

// The image is filled with magenta first, so any pixel the widget leaves unpainted stays
// (255,0,255) and fails a colour comparison instead of matching by chance.
QImage Shot(QWidget& widget) {
  QImage image(widget.size(), QImage::Format_RGB32);
  image.fill(QColor(255, 0, 255));
  widget.render(&image);
  return image;
}

// A failed save is a non-fatal expectation that names the file, so the pixel checks that follow
// still run.
void SaveShot(const QImage& image, const char* pszName) {
  const QString strPath = QStringLiteral(METROVA_SHOT_DIR "/") + QLatin1String(pszName);
  EXPECT_TRUE(image.save(strPath)) << pszName;
}

// A small dialog like the program's: a label, a check box and three shaded
// buttons, one of them disabled. Its client area has odd sides so that the
// gradient has an exact centre.
class CTestDlg : public CBaseDlg {
 public:
  // Each control gets the dialog as parent. The label and check box are placed in pixels, but the
  // buttons are placed in dialog units through MapDialogRect.
  CTestDlg()
      : CBaseDlg(900),
        m_label(QStringLiteral("Hiato"), this),
        m_check(QStringLiteral("Hiato entre coma"), this),
        m_btnA(QStringLiteral("Comenzar Ctrl+N"), this),
        m_btnB(QStringLiteral("Pegar F3"), this),
        m_btnC(QStringLiteral("Imprimir Ctrl+P"), this) {
    // Set before the MapDialogRect calls below, because dialog units follow the dialog font's base
    // units.
    SetDialogFont("Comic Sans MS", 8);
    // The gradient tests read the corners at (0,0), (300,0), (0,200) and (300,200), and the centre
    // at (150,100).
    setFixedSize(301, 201);
    m_label.setGeometry(20, 60, 200, 20);
    m_check.setGeometry(20, 90, 220, 20);
    m_btnA.setGeometry(MapDialogRect(7, 7, 56, 14));
    m_btnB.setGeometry(MapDialogRect(64, 7, 56, 14));
    m_btnC.setGeometry(MapDialogRect(7, 23, 56, 14));
    // Disabled so that the paint test can check this button against its STATE_DISABLED picture.
    m_btnC.setEnabled(false);
  }

  // Records each override as it runs, so a test can check both the order of start-up steps and how
  // many times each ran.
  std::vector<std::string> m_calls;
  QLabel m_label;
  QCheckBox m_check;
  CShadeButtonST m_btnA, m_btnB, m_btnC;

 protected:
  // The base runs first, then the buttons get their shades and the dialog is resized.
  // StartUpRunsOnceBeforeTheFirstShow expects exactly one FillXDib entry, which this explicit call
  // records; a second call reaching the override would break that expectation.
  bool OnInitDialog() override {
    m_calls.push_back("OnInitDialog");
    CBaseDlg::OnInitDialog();
    m_btnA.SetShadeFromColor(RGB(255, 255, 128));
    m_btnB.SetShadeFromColor(RGB(128, 255, 128));
    m_btnC.SetShadeFromColor(RGB(128, 128, 255));
    // Resizing comes before FillXDib so that the background is built at the final size; the
    // start-up test checks that it is 301 x 201.
    ResizeDialog();
    FillXDib();
    return true;
  }
  void FillXDib() override {
    m_calls.push_back("FillXDib");
    CBaseDlg::FillXDib();
  }
};

// Before the first show there is neither start-up nor background. A hide and a second show, and
// then an explicit InitDialog that still returns true, must leave only one entry of each kind.
TEST(CBaseDlg, StartUpRunsOnceBeforeTheFirstShow) {
  CTestDlg dlg;
  EXPECT_FALSE(dlg.IsInitialised());
  EXPECT_FALSE(dlg.GetBackground().IsValid());
  dlg.show();
  EXPECT_TRUE(dlg.IsInitialised());
  dlg.hide();
  dlg.show();
  EXPECT_TRUE(dlg.InitDialog());
  EXPECT_EQ(dlg.m_calls, (std::vector<std::string>{"OnInitDialog", "FillXDib"}));
  EXPECT_EQ(dlg.GetBackground().GetWidth(), 301);
  EXPECT_EQ(dlg.GetBackground().GetHeight(), 201);
}

// The corner colours are the four expected gradient ends.
TEST(CBaseDlg, PaintsTheGradientBehindTransparentControls) {
  CTestDlg dlg;
  dlg.show();
  const QImage image = Shot(dlg);
  SaveShot(image, "gradient-dialog.png");

  EXPECT_EQ(Rgb(PixelAt(image, 0, 0)), Rgb(RGB(255, 255, 255)));
  EXPECT_EQ(Rgb(PixelAt(image, 300, 0)), Rgb(RGB(128, 128, 128)));
  EXPECT_EQ(Rgb(PixelAt(image, 0, 200)), Rgb(RGB(64, 64, 64)));
  EXPECT_EQ(Rgb(PixelAt(image, 300, 200)), Rgb(RGB(140, 198, 255)));
  // The centre mixes the edge midpoints (191,191,191) and (102,131,159); the
  // running sums of the steps may leave it one step off.
  const COLORREF crMid = PixelAt(image, 150, 100);
  // Tolerance of one step: (191+102)/2 = 146, (191+131)/2 = 161, (191+159)/2 = 175.
  EXPECT_NEAR(GetRValue(crMid), 146, 1);
  EXPECT_NEAR(GetGValue(crMid), 161, 1);
  EXPECT_NEAR(GetBValue(crMid), 175, 1);

  // Past the end of their texts, the label and the check box show the
  // background picture, pixel for pixel.
  const CxDib& bk = dlg.GetBackground();
  // Only the rightmost 41 columns of each control are compared. ASSERT stops at the first mismatch
  // instead of reporting every pixel.
  for (const QWidget* pControl : {static_cast<QWidget*>(&dlg.m_label), static_cast<QWidget*>(&dlg.m_check)}) {
    const QRect rc = pControl->geometry();
    for (int y = rc.top(); y <= rc.bottom(); ++y)
      for (int x = rc.right() - 40; x <= rc.right(); ++x)
        ASSERT_EQ(Rgb(PixelAt(image, x, y)), Rgb(bk.GetPixelColor(x, y))) << x << "," << y;
  }

  // The buttons show their own reliefs, the disabled one its disabled picture.
  const QRect rcA = dlg.m_btnA.geometry();
  // The point (3,3) lies inside the button, off its frame; picture coordinates are button-local,
  // so the same (3,3) is read from the picture.
  EXPECT_EQ(Rgb(PixelAt(image, rcA.left() + 3, rcA.top() + 3)),
            Rgb(dlg.m_btnA.GetPicture(CShadeButtonST::STATE_NORMAL)->GetPixelColor(3, 3)));
  const QRect rcC = dlg.m_btnC.geometry();
  EXPECT_EQ(Rgb(PixelAt(image, rcC.left() + 3, rcC.top() + 3)),
            Rgb(dlg.m_btnC.GetPicture(CShadeButtonST::STATE_DISABLED)->GetPixelColor(3, 3)));
}

// The label asks to fill itself with red. The point (240,160) lies inside its rectangle (150..249,
// 150..179), right of the one-letter text, so seeing the background there shows it was made
// transparent after start-up.
TEST(CBaseDlg, LabelsAddedAfterStartUpAreTransparentToo) {
  CTestDlg dlg;
  dlg.show();
  auto* pLate = new QLabel(QStringLiteral("x"), &dlg);
  pLate->setAutoFillBackground(true);
  QPalette pal = pLate->palette();
  pal.setColor(QPalette::Window, Qt::red);
  pLate->setPalette(pal);
  pLate->setGeometry(150, 150, 100, 30);
  pLate->show();
  const QImage image = Shot(dlg);
  EXPECT_EQ(Rgb(PixelAt(image, 240, 160)), Rgb(dlg.GetBackground().GetPixelColor(240, 160)));
}

// Measured without showing the dialog, since the constructor already set the font.
TEST(CBaseDlg, DialogUnitsFollowTheDialogFont) {
  CTestDlg dlg;
  const CSize base = dlg.GetBaseUnits();
  // An 11-pixel font: letters some 5 to 7 pixels wide, lines 12 to 16 high.
  EXPECT_GE(base.cx, 4);
  EXPECT_LE(base.cx, 8);
  EXPECT_GE(base.cy, 11);
  EXPECT_LE(base.cy, 17);
  // Horizontal units are a quarter of base.cx and vertical units an eighth of base.cy: 8/4 = 2,
  // 16/8 = 2, 40/4 = 10, 24/8 = 3.
  EXPECT_EQ(dlg.MapDialogRect(8, 16, 40, 24), QRect(2 * base.cx, 2 * base.cy, 10 * base.cx, 3 * base.cy));
}

// ---- The about box --------------------------------------------------------

QString AllTexts(const QWidget& dlg) {
  // findChildren searches recursively, so labels nested in inner widgets count too. Texts are
  // separated by newlines so that a phrase cannot match across two labels.
  QString strAll;
  for (const QLabel* pLabel : dlg.findChildren<QLabel*>()) strAll += pLabel->text() + u'\n';
  return strAll;
}

// Two different counts show that the number comes from the constructor argument.
TEST(CAboutDlg, SaysHowManySamplePoemsThereAre) {
  for (int n : {170, 37}) {
    CAboutDlg dlg(n);
    EXPECT_EQ(dlg.GetNumeroEjemplos(), n);
    EXPECT_TRUE(AllTexts(dlg).contains(QStringLiteral("%1 poemas de ejemplo").arg(n))) << n;
  }
}

TEST(CAboutDlg, LaysOutTemplate100) {
  CAboutDlg dlg(170);
  dlg.show();
  EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Acerca de Metrova"));
  EXPECT_EQ(dlg.GetTemplateId(), 100);
  // The expected sizes come from the template's dialog units, so the check holds whatever the
  // font's base units are.
  EXPECT_EQ(dlg.size(), dlg.MapDialogRect(0, 0, 447, 304).size());
  EXPECT_EQ(dlg.GetOkButton().geometry(), dlg.MapDialogRect(390, 7, 50, 14));
  EXPECT_EQ(dlg.GetOkButton().text(), QStringLiteral("Aceptar"));
  EXPECT_TRUE(dlg.GetOkButton().isDefault());
  EXPECT_TRUE(AllTexts(dlg).contains(QStringLiteral("Metrova Versión 3.0")));
  EXPECT_TRUE(AllTexts(dlg).contains(QStringLiteral("Funcionamiento :")));

  // The icon and the picture come from the built-in resources.
  bool bPicture = false, bIcon = false;
  for (const QLabel* pLabel : dlg.findChildren<QLabel*>()) {
    const QPixmap pm = pLabel->pixmap();
    if (pm.isNull()) continue;
    // The picture's size is in pixels, but its position is in dialog units; only the top-left
    // corner of the mapped rectangle is used.
    bPicture |=
        pm.size() == QSize(116, 138) && pLabel->geometry().topLeft() == dlg.MapDialogRect(363, 212, 0, 0).topLeft();
    bIcon |= pm.size() == QSize(32, 32);
  }
  EXPECT_TRUE(bPicture);
  EXPECT_TRUE(bIcon);

  // Every note fits its place: wrapped at its width it is no taller than
  // its box, so no text runs into the next.
  for (const QLabel* pLabel : dlg.findChildren<QLabel*>()) {
    // Picture labels are skipped; the extra pixel allows for rounding in heightForWidth.
    if (!pLabel->pixmap().isNull()) continue;
    EXPECT_LE(pLabel->heightForWidth(pLabel->width()), pLabel->height() + 1) << pLabel->text().toStdString();
    // right() is inclusive (left + width - 1), so a label that ends exactly at the edge passes.
    EXPECT_LE(pLabel->geometry().right(), dlg.width()) << pLabel->text().toStdString();
  }
}

TEST(CAboutDlg, HasTheGradientAndAGreyShadedButton) {
  CAboutDlg dlg(170);
  dlg.show();
  const QImage image = Shot(dlg);
  SaveShot(image, "about-box.png");
  // These are the indices of the last column and row, not the sizes.
  const int w = image.width() - 1, h = image.height() - 1;
  EXPECT_EQ(Rgb(PixelAt(image, 0, 0)), Rgb(RGB(255, 255, 255)));
  EXPECT_EQ(Rgb(PixelAt(image, w, 0)), Rgb(RGB(128, 128, 128)));
  EXPECT_EQ(Rgb(PixelAt(image, 0, h)), Rgb(RGB(64, 64, 64)));
  EXPECT_EQ(Rgb(PixelAt(image, w, h)), Rgb(RGB(140, 198, 255)));

  // The notes are drawn straight on the gradient: the right end of the
  // heading's box is background.
  for (const QLabel* pLabel : dlg.findChildren<QLabel*>()) {
    // Only the heading is checked, at its rightmost column.
    if (pLabel->text() != QStringLiteral("Funcionamiento :")) continue;
    const QRect rc = pLabel->geometry();
    for (int y = rc.top(); y <= rc.bottom(); ++y)
      EXPECT_EQ(Rgb(PixelAt(image, rc.right(), y)), Rgb(dlg.GetBackground().GetPixelColor(rc.right(), y)));
  }

  const CxDib* pNormal = dlg.GetOkButton().GetPicture(CShadeButtonST::STATE_NORMAL);
  ASSERT_NE(pNormal, nullptr);
  const CxDib::SPaletteEntry* pal = pNormal->GetPalette();
  // These match the normal ramp ends listed in test_shadebutton.cpp for the base RGB(128,128,128).
  EXPECT_EQ(Rgb(RGB(pal[0].byRed, pal[0].byGreen, pal[0].byBlue)), Rgb(RGB(102, 102, 102)));
  EXPECT_EQ(Rgb(RGB(pal[255].byRed, pal[255].byGreen, pal[255].byBlue)), Rgb(RGB(204, 204, 204)));
  const QRect rcOk = dlg.GetOkButton().geometry();
  // rcOk.bottom() - 3 is rcOk.top() + height - 4, which is row height - 4 of the button-local
  // picture.
  EXPECT_EQ(Rgb(PixelAt(image, rcOk.left() + 3, rcOk.bottom() - 3)), Rgb(pNormal->GetPixelColor(3, rcOk.height() - 4)));
}

// The four ways the tests close the about box: a click, two keys and the close box.
enum EClose { CLOSE_OK_CLICK, CLOSE_ENTER, CLOSE_ESC, CLOSE_BOX };

TEST(CAboutDlg, EndsByButtonEnterEscAndCloseBox) {
  const struct {
    EClose nHow;
    int nResult;
    const char* pszName;
  } cases[] = {{CLOSE_OK_CLICK, QDialog::Accepted, "Aceptar"},
               {CLOSE_ENTER, QDialog::Accepted, "Enter"},
               {CLOSE_ESC, QDialog::Rejected, "Esc"},
               {CLOSE_BOX, QDialog::Rejected, "close box"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszName);
    CAboutDlg dlg(170);
    // The result is set to -1, so a dialog whose result never changed fails both Accepted (1) and
    // Rejected (0).
    dlg.setResult(-1);
    // open() returns at once, unlike exec(), so the test can send input to the dialog afterwards.
    dlg.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    ASSERT_TRUE(dlg.isVisible());
    switch (c.nHow) {
      case CLOSE_OK_CLICK: QTest::mouseClick(&dlg.GetOkButton(), Qt::LeftButton); break;
      case CLOSE_ENTER: QTest::keyClick(&dlg, Qt::Key_Return); break;
      case CLOSE_ESC: QTest::keyClick(&dlg, Qt::Key_Escape); break;
      // A QDialog closed this way is rejected, which is what this case expects.
      case CLOSE_BOX: dlg.close(); break;
    }
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), c.nResult);
  }
}

}  // namespace
