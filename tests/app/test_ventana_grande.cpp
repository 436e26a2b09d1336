// The window as a newcomer meets it on a large screen: typing at once into
// the first verse, also after a window manager activates the window late;
// the whole window with its frame on the screen; every control in the
// dialog font.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QScreen>
#include <QWindow>
#include <fstream>

#include "VentanaFixture.h"

namespace {

using VentanaGrande = Ventana;

// Types text into the window as the keyboard does: to whatever has the
// focus in the active window.
void TypeIntoWindow(QWidget& window, const QString& strText) {
  for (QChar ch : strText) QTest::keyClick(window.windowHandle(), ch.toLatin1());
}

TEST_F(VentanaGrande, TheScreenIsLarge) {
  ASSERT_EQ(Dlg().screen()->geometry(), QRect(0, 0, 1600, 900));
  EXPECT_EQ(Dlg().ScaleToScreen(17), 34);
}

TEST_F(VentanaGrande, TypingAtStartGoesIntoTheFirstVerse) {
  ASSERT_TRUE(Dlg().IsEditorActive());
  EXPECT_EQ(Editor()->m_nRow, 1);
  EXPECT_EQ(QApplication::focusWidget(), Editor());
  TypeIntoWindow(Dlg(), QStringLiteral("Hola"));
  EXPECT_EQ(Text(1, 1), "Hola");
  EXPECT_EQ(Text(1, 2), "2");
}

// A window manager activates the window some time after the program asked
// for the focus, while another window was active: the keys still reach the
// verse.
TEST_F(VentanaGrande, TypingAfterAWindowManagerActivatesTheWindowLate) {
  QWidget otra;
  otra.show();
  otra.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&otra));
  ASSERT_NE(QApplication::activeWindow(), &Dlg());
  Dlg().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Dlg()));
  ASSERT_TRUE(Dlg().IsEditorActive());
  TypeIntoWindow(Dlg(), QStringLiteral("Hola"));
  EXPECT_EQ(Text(1, 1), "Hola");
}

// After New the edit is open again; after a sample, Open and Paste all none
// is (the poem is shown whole), and Enter opens one at the end of the first
// verse.
TEST_F(VentanaGrande, TypingAfterEachCommandThatReplacesThePoem) {
  Key(Qt::Key_N, Qt::ControlModifier);
  TypeIntoWindow(Dlg(), QStringLiteral("uno"));
  EXPECT_EQ(Text(1, 1), "uno");

  metrova::SetNextAnswer(metrova::IDYES);  // the poem was modified
  Key(Qt::Key_F9);
  ASSERT_GT(Versos(), 1);
  const std::string strPrimero = Text(1, 1);
  Key(Qt::Key_Return);
  TypeIntoWindow(Dlg(), QStringLiteral("dos"));
  EXPECT_EQ(Text(1, 1), strPrimero + "dos");

  std::ofstream(Path("poema.txt"), std::ios::binary) << "el mar\r\nla tarde\r\n";
  metrova::SetNextAnswer(metrova::IDYES);
  metrova::SetNextFileName(QString::fromStdString(Path("poema.txt")));
  Key(Qt::Key_A, Qt::ControlModifier);
  ASSERT_EQ(Versos(), 2);
  Key(Qt::Key_Return);
  TypeIntoWindow(Dlg(), QStringLiteral("tres"));
  EXPECT_EQ(Text(1, 1), "el martres");

  metrova::SetClipboardText("cuatro\r\n");
  metrova::SetNextAnswer(metrova::IDYES);
  Key(Qt::Key_F3);
  ASSERT_EQ(Versos(), 1);
  Key(Qt::Key_Return);
  TypeIntoWindow(Dlg(), QStringLiteral("cinco"));
  EXPECT_EQ(Text(1, 1), "cuatrocinco");
}

// The window, frame included, is the screen's available area; a caption, a
// system menu and a minimise box, no maximise box and no sizing border.
TEST_F(VentanaGrande, TheWholeWindowWithItsFrameIsOnTheScreen) {
  const QRect rcDisponible = Dlg().screen()->availableGeometry();
  EXPECT_EQ(Dlg().frameGeometry(), rcDisponible);
  EXPECT_GT(Dlg().geometry().top(), rcDisponible.top());  // room for the caption
  const Qt::WindowFlags flags = Dlg().windowFlags();
  EXPECT_TRUE(flags & Qt::WindowTitleHint);
  EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  // No sizing border: the size is fixed.
  EXPECT_EQ(Dlg().minimumSize(), Dlg().size());
  EXPECT_EQ(Dlg().maximumSize(), Dlg().size());
}

// Every control speaks in the dialog font, and none cuts its text.
TEST_F(VentanaGrande, EveryControlUsesTheDialogFont) {
  const QFont fuente = Dlg().font();
  QList<QWidget*> controles = {Dlg().GetHiatoCheck(), Dlg().GetAcentoCombo()};
  for (QLabel* pLabel : Dlg().findChildren<QLabel*>()) controles << pLabel;
  for (int nID : {IDC_COMENZAR, IDC_PEGAR, IDC_COPIAR, IDC_ABRIR, IDC_GUARDAR, IDC_IMPRIMIR, IDC_EJEMPLO, IDC_MIPAGINA,
                  IDC_AYUDA, IDC_AJUSTAR})
    controles << Dlg().GetButton(nID);
  for (QWidget* pControl : controles) {
    SCOPED_TRACE(pControl->metaObject()->className());
    EXPECT_EQ(pControl->font(), fuente);
  }
  const QLabel* pAcento = Dlg().findChild<QLabel*>();
  ASSERT_NE(pAcento, nullptr);
  EXPECT_EQ(pAcento->text(), QStringLiteral("Acento principal"));
  QCheckBox* pHiato = Dlg().GetHiatoCheck();
  EXPECT_GE(pHiato->width(), pHiato->sizeHint().width());
  EXPECT_GE(pAcento->width(), pAcento->sizeHint().width());
  // In their order, side by side.
  EXPECT_LT(pHiato->geometry().right(), pAcento->geometry().left());
  EXPECT_LT(pAcento->geometry().right(), Dlg().GetAcentoCombo()->geometry().left());
}

}  // namespace
