// The poem read as a whole in the window: the band's line, the "Rima" and
// "Ritmo" columns, verses out of metre, and "Ajustar al metro" (Ctrl+M).
#include <QLabel>

#include "VentanaFixture.h"

namespace {

using V = std::vector<std::string>;

// A quatrain and a tercet of the tests' own (Windows-1252). The second verse
// counts 12 alone; a synalepha brings it to 11.
const V kPoema = {"la luna sube lenta por el cielo",
                  "el poeta sube al cielo y alta brilla",
                  "como una estrella que en la noche brilla",
                  "y deja su reflejo sobre el suelo",
                  "",
                  "camino de la noche voy cantando",
                  "la copla que aprend\xED de mi abuelo",
                  "y el viento va conmigo acompa\xF1"
                  "ando"};

constexpr int kRima = 16 + 9;    // the column after "Max Silab"
constexpr int kRitmo = 16 + 10;  // the column after "Rima"

std::string Letras(CGridCtrl& grid) {
  std::string s;
  for (int r = 1; r < grid.GetRowCount(); ++r) {
    const std::string l = grid.GetItemText(r, kRima);
    s += l.empty() ? " " : l;
  }
  return s;
}

TEST_F(Ventana, TheBandAndTheRhymeColumnReadThePoem) {
  EXPECT_EQ(Text(0, kRima), "Rima");
  Load(kPoema);
  EXPECT_EQ(Letras(Grid()), "ABBA CAC");
  const QString banda = Dlg().GetMetroLabel()->text();
  EXPECT_TRUE(banda.contains(QStringLiteral("endecasílabos"))) << banda.toStdString();
  EXPECT_TRUE(banda.contains(QStringLiteral("ABBA CAC"))) << banda.toStdString();
  EXPECT_TRUE(banda.contains(QStringLiteral("rima consonante"))) << banda.toStdString();
}

TEST_F(Ventana, ANewPoemEmptiesTheBand) {
  Load(kPoema);
  ASSERT_FALSE(Dlg().GetMetroLabel()->text().isEmpty());
  Grid().SetModified(false, -1, -1);
  Key(Qt::Key_N, Qt::ControlModifier);
  ASSERT_EQ(Grid().GetRowCount(), 2);
  // Nothing of the poem that was there stays on the band.
  EXPECT_EQ(Dlg().GetMetroLabel()->text(), QString());
}

TEST_F(Ventana, TheBandStaysBesideTheControlsAtAnyWidth) {
  Load(kPoema);
  const QLabel* pBanda = Dlg().GetMetroLabel();
  for (int nAncho : {1600, 1280, 1024, 800, 640}) {
    SCOPED_TRACE(nAncho);
    Dlg().setFixedSize(nAncho, 700);
    QApplication::processEvents();
    const QRect rc = pBanda->geometry();
    ASSERT_GT(rc.width(), 0);
    EXPECT_LE(rc.right(), Dlg().width() - 1);
    // No control of the window, nor the grid, under it.
    for (const QWidget* w : Dlg().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (w == pBanda || !w->isVisible()) continue;
      EXPECT_FALSE(rc.intersects(w->geometry()))
          << w->metaObject()->className() << " " << w->objectName().toStdString();
    }
    // Its text within its room: no line wider, no more lines than it holds.
    const QFontMetrics fm(pBanda->font());
    const QStringList lineas = pBanda->text().split(QLatin1Char('\n'));
    EXPECT_LE(static_cast<int>(lineas.size()) * fm.lineSpacing(), rc.height()) << pBanda->text().toStdString();
    for (const QString& l : lineas) EXPECT_LE(fm.horizontalAdvance(l), rc.width()) << l.toStdString();
    EXPECT_TRUE(pBanda->text().contains(QStringLiteral("ABBA CAC"))) << pBanda->text().toStdString();
  }
  // Where it fits, form, metres and scheme are one line.
  Dlg().setFixedSize(1600, 700);
  QApplication::processEvents();
  const QString banda = pBanda->text();
  EXPECT_FALSE(banda.contains(QLatin1Char('\n'))) << banda.toStdString();
  EXPECT_TRUE(banda.contains(QStringLiteral(" — endecasílabos — ABBA CAC — rima consonante"))) << banda.toStdString();
}

TEST_F(Ventana, TheLettersFollowTheVerseBeingTyped) {
  Load(kPoema);
  Grid().OnEditCell(4, 1, -1);  // "y deja su reflejo sobre el suelo"
  ASSERT_TRUE(Dlg().IsEditorActive());
  for (int i = 0; i < 5; ++i) Key(Qt::Key_Backspace);  // "... sobre el "
  // The poem as a whole follows once the keys waiting are handled.
  QApplication::processEvents();
  EXPECT_EQ(Letras(Grid()).substr(0, 4), "ABB-");
  Type(QStringLiteral("hielo"));
  QApplication::processEvents();
  EXPECT_EQ(Letras(Grid()).substr(0, 4), "ABBA");
  EXPECT_TRUE(Dlg().IsEditorActive());
}

TEST_F(Ventana, CtrlMFitsTheVersesAndADoubleClickUndoesIt) {
  Load(kPoema);
  ASSERT_EQ(Text(2, 2), "12");
  Grid().OnEditCell(1, 1, -1);
  Key(Qt::Key_M, Qt::ControlModifier);
  EXPECT_EQ(Text(2, 2), "11");
  // The synalepha the fit formed, boxed as one the person made.
  EXPECT_EQ(Text(2, 3 + 7), "lo~y~al");
  EXPECT_TRUE(Dlg().IsEditorActive());  // the verse being edited stays so
  EXPECT_EQ(Editor()->m_nRow, 1);
  Grid().EndEditing();
  // A double-click splits it again.
  QTest::mouseDClick(Grid().viewport(), Qt::LeftButton, Qt::NoModifier, CellCenter(2, 3 + 7));
  EXPECT_EQ(Text(2, 2), "12");
}

TEST_F(Ventana, TheContextMenuFitsToo) {
  Load(kPoema);
  metrova::SetNextMenuChoice(ID_MENU_AJUSTAR);
  QTest::mouseClick(Grid().viewport(), Qt::RightButton, Qt::NoModifier, CellCenter(2, 5));
  EXPECT_EQ(Text(2, 2), "11");
}

TEST_F(Ventana, TheBandsButtonFitsToo) {
  Load(kPoema);
  QPushButton* pBoton = Dlg().GetButton(IDC_AJUSTAR);
  ASSERT_EQ(pBoton->parentWidget(), &Dlg());
  EXPECT_TRUE(pBoton->isVisible());
  EXPECT_EQ(pBoton->text(), QStringLiteral("Ajustar al metro Ctrl+M"));
  QTest::mouseClick(pBoton, Qt::LeftButton);
  EXPECT_EQ(Text(2, 2), "11");
}

TEST_F(Ventana, AVerseNoReadingFitsIsMarkedRed) {
  V poema = kPoema;
  poema[6] = "la luz";  // no junction makes it an endecasílabo
  Load(poema);
  const COLORREF rojo = Grid().GetItemBkColour(7, 2), verde = Grid().GetItemBkColour(6, 2);
  EXPECT_NE(rojo, verde);
  Dlg().OnAjustar();
  EXPECT_EQ(Text(7, 2), "2+1");  // left as it was
  EXPECT_EQ(Grid().GetItemBkColour(7, 2), rojo);
  // Written into metre, the mark goes.
  Grid().OnEditCell(7, 1, -1);
  Type(QStringLiteral(" que dejaste en la orilla del río"));
  QApplication::processEvents();
  EXPECT_EQ(Grid().GetItemBkColour(7, 2), verde);
}

TEST_F(Ventana, TheRhythmColumnTipsItsNameAndTheBandGivesTheDominantOne) {
  EXPECT_EQ(Text(0, kRitmo), "Ritmo");
  Load(kPoema);
  // Each verse's stressed positions as a reader hears them; the blank line
  // has none.
  const std::pair<int, const char*> posiciones[] = {{1, "2-4-6-10"}, {3, "2-4-8-10"}, {4, "2-6-10"},
                                                    {5, ""},         {6, "2-6-8-10"}, {8, "2-4-6-10"}};
  for (const auto& [r, texto] : posiciones) EXPECT_EQ(Text(r, kRitmo), texto) << "row " << r;
  EXPECT_EQ(Grid().GetCell(1, kRitmo)->GetTipTextAt(1, kRitmo), "endecas\xEDlabo heroico");
  EXPECT_EQ(Grid().GetCell(3, kRitmo)->GetTipTextAt(3, kRitmo),
            "endecas\xEDlabo s\xE1"
            "fico");
  const QString banda = Dlg().GetMetroLabel()->text();
  EXPECT_TRUE(banda.endsWith(QStringLiteral("ritmo endecasílabo heroico"))) << banda.toStdString();

  // The verse being typed: its rhythm follows each key.
  Grid().OnEditCell(4, 1, -1);  // "y deja su reflejo sobre el suelo"
  ASSERT_TRUE(Dlg().IsEditorActive());
  Key(Qt::Key_End);
  // The verse's 32 characters; one more would join it to the verse above.
  for (int i = 0; i < 32; ++i) Key(Qt::Key_Backspace);
  Type(QStringLiteral("como una estrella que en la noche brilla"));
  QApplication::processEvents();
  EXPECT_EQ(Text(4, kRitmo), "2-4-8-10");
  EXPECT_EQ(Grid().GetCell(4, kRitmo)->GetTipTextAt(4, kRitmo),
            "endecas\xEDlabo s\xE1"
            "fico");
  // The workbook and the printout read the grid's texts: the same column.
  EXPECT_EQ(Grid().GetItemText(4, kRitmo), "2-4-8-10");
}

}  // namespace
