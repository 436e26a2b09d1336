// The main window: start-up, live analysis while typing, line editing,
// the double-click, the options, the prompts, New and deleting verses.
#include <set>
#include <QCheckBox>
#include <QComboBox>
#include <QSettings>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <fstream>

#include "VentanaFixture.h"
#include "chrome/ShadeButtonST.h"
#include "engine/Presentacion.h"
#include "grid/VerseCells.h"
#include "platform/Font.h"
#include "platform/QtText.h"

namespace {

using V = std::vector<std::string>;

// What the engine makes of a verse with the window's start-up options.
struct SEsperado {
  std::string cuenta;
  V silabas;
};
SEsperado Analisis(const std::string& verso, bool bHiato = true, int nAcento = 5) {
  CAlgoritMetrova a;
  a.ProcessVerso(verso, !bHiato, nAcento);
  SEsperado e{metrova::TextoCuenta(a.m_nTotal, a.m_nFinal), {}};
  for (CSilaba* s : a.m_arrSilaba) e.silabas.push_back(s->m_strTexto);
  return e;
}

V Silabas(CGridCtrl& grid, int r) {
  V v;
  for (int c = 3; c < 19; ++c)
    if (!grid.GetItemText(r, c).empty()) v.push_back(grid.GetItemText(r, c));
  return v;
}

// Every verse row has its own analysis of the text it shows.
void ExpectInStep(CMetrovaDlg& dlg) {
  CGridCtrl& grid = dlg.GetGrid();
  ASSERT_EQ(dlg.GetVersos().size(), static_cast<size_t>(grid.GetRowCount() - 1));
  for (int r = 1; r < grid.GetRowCount(); ++r) {
    const CAlgoritMetrova* p = dlg.GetVersos()[static_cast<size_t>(r - 1)].get();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_strVerso, grid.GetItemText(r, 1)) << "row " << r;
  }
}

V Numeros(CGridCtrl& grid) {
  V v;
  for (int r = 1; r < grid.GetRowCount(); ++r) v.push_back(grid.GetItemText(r, 0));
  return v;
}

const V kPoema = {"Camina el agua lenta por la vega",
                  "y en su rumor antiguo se demora",
                  "",
                  "la luz de una ma\xF1"
                  "ana que no llega,",
                  "la voz de una canci\xF3n que nadie implora.",
                  "Oh tarde azul, oh brisa de la aldea,"};

TEST_F(Ventana, StartsWithOneEmptyVerseBeingEdited) {
  EXPECT_EQ(Dlg().windowTitle(), QStringLiteral("Metrova                                     (Quirlen)"));
  EXPECT_EQ(Grid().GetRowCount(), 2);
  EXPECT_EQ(Grid().GetColumnCount(), 27);  // ... and the rhyme and rhythm columns after the counts
  EXPECT_EQ(Grid().GetFixedRowCount(), 1);
  EXPECT_EQ(Grid().GetFixedColumnCount(), 3);
  ASSERT_NE(Editor(), nullptr);
  EXPECT_TRUE(Editor()->isVisible());
  EXPECT_EQ(Editor()->m_nRow, 1);
  EXPECT_EQ(Dlg().GetVersos().size(), 1u);
  EXPECT_EQ(Dlg().GetAcentoCombo()->currentText(), QStringLiteral("6"));
  EXPECT_EQ(Grid().m_nColAcento, 7);
  EXPECT_TRUE(Dlg().GetHiatoCheck()->isChecked());  // first run
  EXPECT_FALSE(Grid().GetModified(-1, -1));
  // Headings.
  EXPECT_EQ(Text(0, 1), "Poema");
  EXPECT_EQ(Text(0, 2), "S\xEDlabas");
  EXPECT_EQ(Text(0, 3), "1");
  EXPECT_EQ(Text(0, 18), "16");
  EXPECT_EQ(Text(0, 19), "Palabras");
  EXPECT_EQ(Text(0, 24), "Max Silab");
  EXPECT_EQ(Grid().GetItemFgColour(0, 3), RGB(0, 0, 164));
  EXPECT_EQ(Grid().GetItemFgColour(0, 4), RGB(164, 0, 0));
  // The empty verse: no count, no number, the main-stress column marked.
  EXPECT_EQ(Text(1, 2), "");
  EXPECT_EQ(Text(1, 0), "");
  EXPECT_EQ(Grid().GetItemBkColour(1, 2), RGB(255, 255, 255));
  EXPECT_EQ(Grid().GetItemBkColour(1, 8), RGB(255, 236, 217));
  EXPECT_EQ(Grid().GetItemBkColour(1, 7), RGB(255, 255, 255));
}

TEST_F(Ventana, LayoutFollowsTheScreenAndTheDialogUnits) {
  // The offscreen screen is 800 pixels wide: every size is its nominal value.
  EXPECT_EQ(Dlg().ScaleToScreen(272), 272);
  EXPECT_EQ(Grid().GetColumnWidth(0), 24);
  EXPECT_EQ(Grid().GetColumnWidth(1), 272);
  EXPECT_EQ(Grid().GetColumnWidth(2), 35);
  EXPECT_EQ(Grid().GetColumnWidth(18), 39);  // "16"
  EXPECT_GE(Grid().GetColumnWidth(24), 39);  // "Max Silab", widened to show whole
  EXPECT_EQ(Grid().GetRowHeight(0), 17);
  EXPECT_EQ(Grid().GetRowHeight(1), 17);
  // Window over the screen's available area; the grid below the buttons,
  // reaching the client area's edges less one pixel.
  EXPECT_EQ(Dlg().frameGeometry(), Dlg().screen()->availableGeometry());
  const QRect rcGrid = Dlg().MapDialogRect(0, 57, 454, 230);
  EXPECT_EQ(Grid().geometry().topLeft(), rcGrid.topLeft());
  EXPECT_EQ(Grid().geometry().right(), Dlg().width() - 2);
  EXPECT_EQ(Grid().geometry().bottom(), Dlg().height() - 2);
  EXPECT_EQ(Dlg().GetButton(IDC_GUARDAR)->geometry(), Dlg().MapDialogRect(122, 7, 56, 14));
  EXPECT_EQ(Dlg().GetButton(IDC_AYUDA)->text(), QStringLiteral("Ayuda F11"));
  EXPECT_EQ(Dlg().GetButton(IDC_MIPAGINA)->text(), QStringLiteral("Mi página F10"));
  // The check box at its place, at least as wide as its dialog units (wider
  // when the substitute font needs it).
  const QRect rcHiato = Dlg().MapDialogRect(122, 25, 65, 11);
  EXPECT_EQ(Dlg().GetHiatoCheck()->geometry().topLeft(), rcHiato.topLeft());
  EXPECT_GE(Dlg().GetHiatoCheck()->width(), rcHiato.width());
  EXPECT_EQ(Dlg().GetHiatoCheck()->height(), rcHiato.height());
  // Fonts: verse font in column 1, the long-text font on long counts.
  EXPECT_EQ(Grid().GetItemFont(1, 1)->lfHeight, -11);
  EXPECT_STREQ(Grid().GetItemFont(1, 1)->lfFaceName, "Comic Sans MS");
  EXPECT_EQ(Grid().GetItemFont(0, 19)->lfHeight, -9);  // "Palabras"
  EXPECT_EQ(Grid().GetItemFont(0, 3)->lfHeight, -11);  // "1"
}

TEST_F(Ventana, BackgroundAndButtonShades) {
  const CxDib& dib = Dlg().GetBackground();
  ASSERT_EQ(dib.GetWidth(), Dlg().width());
  ASSERT_EQ(dib.GetHeight(), Dlg().height());
  const int w = dib.GetWidth() - 1, h = dib.GetHeight() - 1;
  EXPECT_EQ(dib.GetPixelColor(0, 0), RGB(230, 230, 230));
  EXPECT_EQ(dib.GetPixelColor(w, 0), RGB(192, 192, 192));
  EXPECT_EQ(dib.GetPixelColor(0, h), RGB(255, 255, 255));
  EXPECT_EQ(dib.GetPixelColor(w, h), RGB(128, 128, 128));

  const struct {
    int nID;
    COLORREF cr;
  } shades[] = {
      {IDC_COMENZAR, RGB(255, 255, 128)}, {IDC_PEGAR, RGB(128, 255, 128)},   {IDC_COPIAR, RGB(128, 255, 128)},
      {IDC_ABRIR, RGB(128, 191, 255)},    {IDC_GUARDAR, RGB(128, 191, 255)}, {IDC_MIPAGINA, RGB(192, 192, 192)},
      {IDC_AYUDA, RGB(192, 192, 192)},    {IDC_EJEMPLO, RGB(192, 192, 192)}, {IDC_IMPRIMIR, RGB(128, 128, 255)}};
  for (const auto& s : shades) {
    CShadeButtonST* pButton = Dlg().GetButton(s.nID);
    ASSERT_NE(pButton, nullptr);
    EXPECT_EQ(pButton->GetLightColor(CShadeButtonST::STATE_NORMAL),
              CShadeButtonST::GetMediaColor(s.cr, RGB(255, 255, 255), 0.8f, 0.4f))
        << s.nID;
    EXPECT_EQ(pButton->GetDarkColor(CShadeButtonST::STATE_NORMAL),
              CShadeButtonST::GetMediaColor(s.cr, RGB(0, 0, 0), 0.8f, 0.4f))
        << s.nID;
    ASSERT_NE(pButton->GetPicture(CShadeButtonST::STATE_NORMAL), nullptr);
    EXPECT_EQ(pButton->GetPicture(CShadeButtonST::STATE_NORMAL)->GetWidth(), pButton->width());
  }
}

// The syllable cells name their syllable by place, so a double-click right
// after a key replaced the verse's analysis acts on the new one; a place the
// new verse no longer has does nothing.
TEST_F(Ventana, DoubleClickRightAfterTheVerseChanged) {
  ASSERT_NE(Editor(), nullptr);
  Type(QString::fromUtf8("la luz de una ma\u00f1ana"));
  int nCol = -1;
  for (int c = 3; c < 19 && nCol < 0; ++c)
    if (Text(1, c).find('~') != std::string::npos) nCol = c;
  ASSERT_GT(nCol, 0);
  QTest::keyClicks(Editor(), " y");  // each key replaces the verse's analysis
  ASSERT_EQ(Dlg().GetVersos()[0]->m_strVerso,
            "la luz de una ma\xF1"
            "ana y");
  const std::string strCuenta = Text(1, 2);
  QTest::mouseDClick(Grid().viewport(), Qt::LeftButton, Qt::NoModifier, CellCenter(1, nCol));
  EXPECT_EQ(Text(1, nCol), "de~");
  EXPECT_EQ(std::stoi(Text(1, 2)), std::stoi(strCuenta) + 1);

  // The verse shrinks to one syllable: the old places lead nowhere.
  Load({"sol"});
  const V antes = Silabas(Grid(), 1);
  QTest::mouseDClick(Grid().viewport(), Qt::LeftButton, Qt::NoModifier, CellCenter(1, nCol));
  EXPECT_EQ(Silabas(Grid(), 1), antes);
  EXPECT_EQ(Text(1, 2), "1+1");  // an oxytone: one syllable, one more at the end
}

TEST_F(Ventana, TypingAnalysesTheVerseAtEveryKey) {
  ASSERT_NE(Editor(), nullptr);
  const std::string verso = "En un lugar de la Mancha";
  std::string escrito;
  for (char ch : verso) {
    QTest::keyClicks(Editor(), QString(QChar(ch)));
    escrito += ch;
    // After each key the row shows the analysis of what is typed so far.
    const SEsperado e = Analisis(escrito);
    ASSERT_EQ(Text(1, 2), e.cuenta) << escrito;
    ASSERT_EQ(Silabas(Grid(), 1), e.silabas) << escrito;
  }
  EXPECT_EQ(Dlg().GetVersos()[0]->m_strVerso, verso);
  EXPECT_EQ(Text(1, 1), verso);
  EXPECT_EQ(Text(1, 0), "1");
  EXPECT_EQ(Grid().GetItemFont(1, 0)->lfHeight, -8);
  EXPECT_EQ(Grid().GetItemBkColour(1, 2), RGB(192, 255, 192));
  EXPECT_TRUE(Grid().GetModified(-1, -1));
  // Typed letters that Windows-1252 holds reach the analysis as its bytes.
  Type(QStringLiteral(" niño"));
  EXPECT_EQ(Dlg().GetVersos()[0]->m_strVerso, verso + " ni\xF1o");
}

TEST_F(Ventana, EnterDeleteAndBackspaceKeepOneAnalysisPerRow) {
  QTest::keyClicks(Editor(), QStringLiteral("la tarde cae"));
  Key(Qt::Key_Return);
  QTest::keyClicks(Editor(), QStringLiteral("sobre el mar"));
  ASSERT_EQ(Versos(), 2);
  EXPECT_EQ(Text(1, 1), "la tarde cae");
  EXPECT_EQ(Text(2, 1), "sobre el mar");
  EXPECT_EQ(Numeros(Grid()), (V{"1", "2"}));
  ExpectInStep(Dlg());

  // Enter in the middle splits the line.
  Editor()->setCursorPosition(5);
  Key(Qt::Key_Return);
  ASSERT_EQ(Versos(), 3);
  EXPECT_EQ(Text(2, 1), "sobre");
  EXPECT_EQ(Text(3, 1), " el mar");
  ExpectInStep(Dlg());

  // Backspace at a line's start joins it to the line above.
  ASSERT_EQ(Editor()->m_nRow, 3);
  Editor()->setCursorPosition(0);
  Key(Qt::Key_Backspace);
  ASSERT_EQ(Versos(), 2);
  EXPECT_EQ(Text(2, 1), "sobre el mar");
  ExpectInStep(Dlg());
  EXPECT_EQ(Text(2, 2), Analisis("sobre el mar").cuenta);

  // Delete at a line's end joins the next line to it.
  Key(Qt::Key_Up);
  ASSERT_EQ(Editor()->m_nRow, 1);
  Editor()->end(false);
  QTest::keyClicks(Editor(), QStringLiteral(" "));
  Key(Qt::Key_Delete);
  ASSERT_EQ(Versos(), 1);
  EXPECT_EQ(Text(1, 1), "la tarde cae sobre el mar");
  EXPECT_EQ(Text(1, 2), Analisis("la tarde cae sobre el mar").cuenta);
  EXPECT_EQ(Numeros(Grid()), (V{"1"}));
  ExpectInStep(Dlg());
}

TEST_F(Ventana, EnterWithoutAnEditOpensOne) {
  Load(kPoema);
  EXPECT_FALSE(Dlg().IsEditorActive());
  Grid().SetFocusCell(4, 3);
  Key(Qt::Key_Return);
  ASSERT_TRUE(Dlg().IsEditorActive());
  EXPECT_EQ(Editor()->m_nRow, 4);
  EXPECT_EQ(Editor()->cursorPosition(), Editor()->text().size());
  EXPECT_EQ(Versos(), 6);  // nothing inserted

  // An empty poem gets its first verse.
  Grid().EndEditing();
  Dlg().LoadVersos({});
  ASSERT_EQ(Versos(), 0);
  Key(Qt::Key_Return);
  ASSERT_EQ(Versos(), 1);
  EXPECT_TRUE(Dlg().IsEditorActive());
  ExpectInStep(Dlg());
}

TEST_F(Ventana, DoubleClickTogglesTheJunction) {
  Load(
      {"la luz de una ma\xF1"
       "ana"});
  int nCol = -1;
  for (int c = 3; c < 19 && nCol < 0; ++c)
    if (Text(1, c).find('~') != std::string::npos) nCol = c;
  ASSERT_GT(nCol, 0) << "the verse has a synalepha";
  ASSERT_EQ(Text(1, nCol), "de~u");
  ASSERT_EQ(Text(1, 2), "7");
  QTest::mouseDClick(Grid().viewport(), Qt::LeftButton, Qt::NoModifier, CellCenter(1, nCol));
  // The synalepha is undone: two syllables, each keeping its mark.
  EXPECT_EQ(Text(1, 2), "8");
  EXPECT_EQ(Text(1, nCol), "de~");
  EXPECT_EQ(Text(1, nCol + 1), "~u");
  EXPECT_EQ(Silabas(Grid(), 1).size(), 8u);
  EXPECT_TRUE(static_cast<CSilabaCell*>(Grid().GetCell(1, nCol + 1))->m_bSinalefa);
  EXPECT_EQ(Grid().GetItemFont(1, 0)->lfHeight, -8);  // the number keeps its font
  // The cells name their syllable in the verse's own analysis.
  const int k = static_cast<CSilabaCell*>(Grid().GetCell(1, nCol))->GetSilabaIndex();
  ASSERT_EQ(k, nCol - 3);
  EXPECT_EQ(Dlg().GetVersos()[0]->m_arrSilaba[k]->m_strTexto, Text(1, nCol));

  // Again: joined once more.
  QTest::mouseDClick(Grid().viewport(), Qt::LeftButton, Qt::NoModifier, CellCenter(1, nCol));
  EXPECT_EQ(Text(1, 2), "7");
  EXPECT_EQ(Text(1, nCol), "de~u");

  // A cell without a syllable does nothing.
  const V despues = Silabas(Grid(), 1);
  QTest::mouseDClick(Grid().viewport(), Qt::LeftButton, Qt::NoModifier, CellCenter(1, 18));
  EXPECT_EQ(Silabas(Grid(), 1), despues);
}

TEST_F(Ventana, OptionsReanalyseEveryVerseAndHiatoIsStored) {
  const V poema = {"vino, ora y agua", "canta, alma", "la tarde cae"};
  Load(poema);
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(Text(r, 2), Analisis(poema[r - 1]).cuenta);

  QTest::mouseClick(Dlg().GetHiatoCheck(), Qt::LeftButton);
  ASSERT_FALSE(Dlg().GetHiatoCheck()->isChecked());
  EXPECT_FALSE(Dlg().GetHiato());
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(Text(r, 2), Analisis(poema[r - 1], false).cuenta) << r;
  EXPECT_NE(Text(1, 2), Analisis(poema[0], true).cuenta) << "the comma must matter";
  QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Metrova", "Metrova");
  EXPECT_EQ(settings.value("Configuracion/HiatoCesura").toInt(), 0);
  ExpectInStep(Dlg());

  // "0": no main stress; "4": the fourth syllable, column 6.
  QComboBox* pCombo = Dlg().GetAcentoCombo();
  pCombo->setFocus();
  for (int i = 0; i < 3; ++i) Key(Qt::Key_Up);
  ASSERT_EQ(pCombo->currentIndex(), 0);
  EXPECT_EQ(Dlg().GetAcento(), -1);
  EXPECT_EQ(Grid().m_nColAcento, -1);
  for (int c = 3; c < 19; ++c) EXPECT_NE(Grid().GetItemBkColour(3, c), RGB(255, 236, 217)) << c;
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(Text(r, 2), Analisis(poema[r - 1], false, -1).cuenta);
  Key(Qt::Key_Down);
  ASSERT_EQ(pCombo->currentIndex(), 1);
  EXPECT_EQ(Dlg().GetAcento(), 3);
  EXPECT_EQ(Grid().m_nColAcento, 5);  // the grid frames the column after it: 6
  for (int r = 1; r <= 3; ++r) {
    const COLORREF cr = Grid().GetItemBkColour(r, 6);
    EXPECT_TRUE(cr == RGB(255, 236, 217) || cr == RGB(220, 220, 255)) << r;
    EXPECT_NE(Grid().GetItemBkColour(r, 8), RGB(255, 236, 217)) << r;
    EXPECT_EQ(Text(r, 2), Analisis(poema[r - 1], false, 3).cuenta);
  }
  // Settings survive a restart.
  CMetrovaApp otra;
  otra.LoadSettings();
  EXPECT_EQ(otra.m_nHiatoCesura, 0);
}

TEST_F(Ventana, PromptsGuardModifiedPoems) {
  QTest::keyClicks(Editor(), QStringLiteral("mis versos"));
  ASSERT_TRUE(Grid().GetModified(-1, -1));

  // No: nothing happens, the poem stays modified.
  metrova::SetNextAnswer(metrova::IDNO);
  Key(Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(metrova::AskedMessages().back(),
            QStringLiteral("El poema ha sido modificado ¿Desea continuar el proceso?"));
  EXPECT_EQ(Text(1, 1), "mis versos");
  EXPECT_TRUE(Grid().GetModified(-1, -1));

  // Closing asks to save; Cancel keeps the window.
  metrova::ClearAsked();
  metrova::SetNextAnswer(metrova::IDCANCEL);
  EXPECT_FALSE(Dlg().close());
  EXPECT_TRUE(Dlg().isVisible());
  EXPECT_EQ(metrova::AskedMessages(), QStringList{QStringLiteral("El poema ha sido modificado ¿Desea salvarlo?")});
  // Yes, and the save dialog is cancelled: still open.
  metrova::SetNextAnswer(metrova::IDYES);
  metrova::SetNextFileName(QString());
  EXPECT_FALSE(Dlg().close());
  EXPECT_TRUE(Dlg().isVisible());
  // Esc reaching the window asks too.
  metrova::SetNextAnswer(metrova::IDCANCEL);
  QTest::keyClick(&Dlg(), Qt::Key_Escape);
  EXPECT_TRUE(Dlg().isVisible());

  // Yes to "continuar": New replaces the poem.
  metrova::SetNextAnswer(metrova::IDYES);
  Dlg().OnComenzar();
  EXPECT_EQ(Versos(), 1);
  EXPECT_EQ(Text(1, 1), "");
  EXPECT_FALSE(Grid().GetModified(-1, -1));
  ASSERT_TRUE(Dlg().IsEditorActive());
  EXPECT_EQ(Editor()->m_nRow, 1);

  // Yes to "salvarlo" with a file chosen: saved, then closed.
  QTest::keyClicks(Editor(), QStringLiteral("verso final"));
  metrova::SetNextAnswer(metrova::IDYES);
  metrova::SetNextFileName(QString::fromStdString(Path("final.txt")));
  EXPECT_TRUE(Dlg().close());
  EXPECT_FALSE(Dlg().isVisible());
  QFile f(QString::fromStdString(Path("final.txt")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("verso final\r\n"));
}

TEST_F(Ventana, UnmodifiedPoemClosesWithoutAsking) {
  Load(kPoema);
  EXPECT_TRUE(Dlg().close());
  EXPECT_TRUE(metrova::AskedMessages().isEmpty());
}

TEST_F(Ventana, NoToSaveClosesAndLosesNothingElse) {
  QTest::keyClicks(Editor(), QStringLiteral("borrador"));
  metrova::SetNextAnswer(metrova::IDNO);
  EXPECT_TRUE(Dlg().close());
}

TEST_F(Ventana, DeletingSelectedVerses) {
  Load(kPoema);
  // Focus on row 5, rows 2 and 3 selected.
  Grid().SetFocusCell(5, 3);
  Grid().SetSelectedRange(2, 3, 3, 24);
  Key(Qt::Key_F7);
  ASSERT_EQ(Versos(), 3);
  EXPECT_EQ(Text(1, 1), kPoema[0]);
  EXPECT_EQ(Text(2, 1), kPoema[3]);
  EXPECT_EQ(Text(3, 1), kPoema[5]);
  ExpectInStep(Dlg());
  EXPECT_EQ(Numeros(Grid()), (V{"1", "2", "3"}));  // at once
  ASSERT_TRUE(Dlg().IsEditorActive());
  EXPECT_EQ(Editor()->m_nRow, 1);
  EXPECT_TRUE(Grid().GetModified(-1, -1));

  // Cut copies first; everything selected leaves only the headings.
  Grid().EndEditing();
  Grid().SetSelectedRange(1, 3, 3, 24);
  Key(Qt::Key_F6);
  EXPECT_EQ(Versos(), 0);
  EXPECT_TRUE(Dlg().GetVersos().empty());
  EXPECT_FALSE(Dlg().IsEditorActive());
  EXPECT_EQ(metrova::GetClipboardText().value_or(""), kPoema[0] + "\n" + kPoema[3] + "\n" + kPoema[5] + "\n");
}

TEST_F(Ventana, DeleteWithoutSelectionMovesToTheFirstVerse) {
  Load(kPoema);
  Grid().ResetSelectedRange();
  Dlg().DeleteSelectedVersos(false);
  EXPECT_EQ(Versos(), 6);
  ASSERT_TRUE(Dlg().IsEditorActive());
  EXPECT_EQ(Editor()->m_nRow, 1);
}

// One table gives every command its key: no two commands share an id or a
// key, and the buttons show the key the window dispatches.
TEST_F(Ventana, CommandTableIsTheOneSourceOfKeysAndCaptions) {
  std::set<int> ids;
  std::set<std::pair<int, bool>> teclas;
  for (const CMetrovaDlg::SComando& c : CMetrovaDlg::Comandos()) {
    if (!c.nID) continue;
    EXPECT_TRUE(ids.insert(c.nID).second) << c.nID;
    ASSERT_NE(c.pfnEjecuta, nullptr) << c.nID;
    if (c.nTecla) {
      EXPECT_TRUE(teclas.insert({c.nTecla, c.bCtrl}).second) << c.nID;
    }
  }
  EXPECT_EQ(Dlg().GetButton(IDC_ABRIR)->text(), "Abrir Ctrl+A");
  EXPECT_EQ(Dlg().GetButton(IDC_MIPAGINA)->text(), QString::fromUtf8("Mi p\u00e1gina F10"));
  EXPECT_EQ(Dlg().GetButton(IDC_PEGAR)->text(), "Pegar F3");
  EXPECT_EQ(CMetrovaDlg::TeclaTexto(*CMetrovaDlg::FindComando(ID_MENU_BORRAR_VERSO)), "Ctrl+L");
  EXPECT_EQ(CMetrovaDlg::FindComando(0), nullptr);
  EXPECT_EQ(CMetrovaDlg::FindComando(99999), nullptr);
}

TEST_F(Ventana, ContextMenuEntriesAndCommands) {
  Load(kPoema);
  metrova::SetNextMenuChoice(ID_MENU_FORMATO);
  QTest::mouseClick(Grid().viewport(), Qt::RightButton, Qt::NoModifier, CellCenter(2, 5));
  const QStringList expected = {"&Abrir Ctrl+A",
                                "&Guardar Ctrl+G",
                                "&Nuevo Ctrl+N",
                                "&Ejemplo F9",
                                "&Imprimir Ctrl+P",
                                "&Ayuda F11",
                                "",
                                "&Pegar Todo F3",
                                "C&opiar Todo F4",
                                "Copiar a &Excel Ctrl+E",
                                "&Cop&iar con formato Ctrl+F",
                                "",
                                "Copia&r versos seleccionados F5",
                                "Cortar &versos seleccionados F6",
                                "Eliminar &versos seleccionados F7",
                                QStringLiteral("Pegar selección insertando F8"),
                                "",
                                "Eliminar verso Ctrl+L",
                                "Copiar verso Ctrl+H",
                                "Copiar verso con formato Ctrl+K",
                                "Cortar verso Ctrl+B",
                                "",
                                "Ajustar al &metro Ctrl+M"};
  EXPECT_EQ(metrova::LastMenuEntries(), expected);
  // The chosen entry ran: the whole poem copied with its syllables.
  const std::string copia = metrova::GetClipboardText().value_or("");
  EXPECT_EQ(copia.substr(0, copia.find('\n')), Dlg().FormatVerso(1));
  EXPECT_NE(Dlg().FormatVerso(1).find('/'), std::string::npos);
}

TEST_F(Ventana, AboutBoxFromKeyButtonAndMenu) {
  Key(Qt::Key_F11);
  QTest::mouseClick(Dlg().GetButton(IDC_AYUDA), Qt::LeftButton);
  Dlg().OnMenuCommand(ID_MENU_AYUDA);
  EXPECT_EQ(metrova::RunDialogs(), QStringList(3, QStringLiteral("Acerca de Metrova")));
}

class VentanaConAjustes : public Ventana {
  void SetUpSettings() override {
    QSettings s(QSettings::NativeFormat, QSettings::UserScope, "Metrova", "Metrova");
    s.setValue("Configuracion/HiatoCesura", 0);
    s.setValue("Configuracion/Directorio_Input", "");
    s.setValue("Configuracion/Directorio_Output", m_files.path() + "/salida/");
  }
};

TEST_F(VentanaConAjustes, StoredSettingsAreUsed) {
  EXPECT_FALSE(Dlg().GetHiatoCheck()->isChecked());
  EXPECT_EQ(m_pApp->m_strDirInput, CMetrovaApp::GetDefaultFolder());  // "" is missing
  EXPECT_EQ(m_pApp->m_strDirOutput, m_files.path() + "/salida/");
  // The analysis follows the stored option from the start.
  Load({"canta, alma"});
  EXPECT_EQ(Text(1, 2), Analisis("canta, alma", false).cuenta);
}

}  // namespace

// Numbers run across stanza breaks and past 9 and 99, and a verse typed
// into an empty line near the top moves every number below it by one.
TEST_F(Ventana, NumbersCountOnlyVersesAndShiftWhenOneIsTyped) {
  V poema;
  for (int i = 0; i < 120; ++i) poema.push_back(i % 7 == 6 ? "" : "la luna sobre el agua");
  Load(poema);
  auto esperados = [&](const V& versos) {
    V v;
    int n = 1;
    for (const std::string& s : versos) v.push_back(s.empty() ? "" : std::to_string(n++));
    return v;
  };
  EXPECT_EQ(Numeros(Grid()), esperados(poema));
  EXPECT_EQ(Text(8, 0), "7");
  EXPECT_EQ(Text(120, 0), "103");

  // Row 7 is the first stanza break: typing there numbers it 7, the rest +1.
  Grid().OnEditCell(7, 1, -1);
  ASSERT_TRUE(Dlg().IsEditorActive());
  QTest::keyClicks(Editor(), QStringLiteral("mar"));
  poema[6] = "mar";
  EXPECT_EQ(Numeros(Grid()), esperados(poema));
  EXPECT_EQ(Text(120, 0), "104");
  Key(Qt::Key_Backspace);
  Key(Qt::Key_Backspace);
  Key(Qt::Key_Backspace);
  poema[6] = "";
  EXPECT_EQ(Numeros(Grid()), esperados(poema));
}

// Whether cell (r, c) shows its text whole: the room the cell draws text in
// (its column less the raised edge and the cell's margins) holds the text
// in the cell's font, so no ellipsis cuts it.
::testing::AssertionResult Entero(CGridCtrl& grid, int r, int c) {
  const CGridCellBase* pCell = grid.GetCell(r, c);
  if (!pCell) return ::testing::AssertionFailure() << "no cell";
  const std::string strTexto = pCell->GetTextAt(r, c);
  const CFont fuente(*pCell->GetFont());
  const int nTexto = fuente.GetMetrics().horizontalAdvance(metrova::ToQString(strTexto));
  const int nSitio = grid.GetColumnWidth(c) - 3 - pCell->GetMarginL() - pCell->GetMarginR();
  if (nTexto <= nSitio) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\"" << strTexto << "\" needs " << nTexto << " pixels, has " << nSitio;
}

// The ink of cell (r, c) as the grid draws it, cut to the text's dark
// pixels: the same text drawn in a wider column gives the same picture,
// while a text cut with an ellipsis does not.
QImage Tinta(CGridCtrl& grid, int r, int c) {
  grid.EnsureVisible(r, c);
  CRect rc;
  if (!grid.GetCellRect(r, c, rc)) return QImage();
  // Inside the raised edge.
  const QImage celda = grid.viewport()->grab(QRect(rc.left + 2, rc.top + 2, rc.Width() - 3, rc.Height() - 3)).toImage();
  int x0 = celda.width(), y0 = celda.height(), x1 = -1, y1 = -1;
  for (int y = 0; y < celda.height(); ++y)
    for (int x = 0; x < celda.width(); ++x)
      if (qGray(celda.pixel(x, y)) < 96) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  return x1 < 0 ? QImage() : celda.copy(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

// The cell's ink is the same as in a column 80 pixels wider.
::testing::AssertionResult DibujadoEntero(CGridCtrl& grid, int r, int c) {
  const QImage ahora = Tinta(grid, r, c);
  const int nAncho = grid.GetColumnWidth(c);
  grid.SetColumnWidth(c, nAncho + 80);
  const QImage ancha = Tinta(grid, r, c);
  grid.SetColumnWidth(c, nAncho);
  if (ahora.isNull()) return ::testing::AssertionFailure() << "no text drawn";
  if (ahora == ancha) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "drawn " << ahora.width() << " pixels wide, " << ancha.width()
                                       << " in a wider column";
}

// Five-digit verse numbers and the count headings show whole: their columns
// grow to their text, and never below the layout's widths.
TEST_F(Ventana, NumbersAndHeadingsShowWhole) {
  const int nAncho0 = Grid().GetColumnWidth(0);
  EXPECT_EQ(nAncho0, Dlg().ScaleToScreen(24));
  EXPECT_EQ(Grid().GetColumnWidth(1), Dlg().ScaleToScreen(272));
  for (int c = 1; c < Grid().GetColumnCount(); ++c) {
    EXPECT_TRUE(Entero(Grid(), 0, c)) << "heading " << Text(0, c);
    EXPECT_TRUE(DibujadoEntero(Grid(), 0, c)) << "heading " << Text(0, c);
    EXPECT_GE(Grid().GetColumnWidth(c), Dlg().ScaleToScreen(c == 1 ? 272 : c == 2 ? 35 : 39)) << c;
  }
  EXPECT_EQ(Text(0, 16 + 7), "Min Silab");
  EXPECT_GT(Grid().GetColumnWidth(16 + 7), Dlg().ScaleToScreen(39)) << "wider than the layout's 39";

  // 10,000 numbered verses and a stanza break at the end.
  V poema(10000, "mar");
  poema.push_back("");
  Load(poema);
  ASSERT_EQ(Text(10000, 0), "10000");
  EXPECT_TRUE(Entero(Grid(), 10000, 0));
  EXPECT_TRUE(DibujadoEntero(Grid(), 10000, 0));
  EXPECT_TRUE(Entero(Grid(), 9999, 0));
  const int nAncho5 = Grid().GetColumnWidth(0);
  EXPECT_GT(nAncho5, nAncho0);

  // A verse typed on the last line takes number 10001 (still five digits).
  Grid().OnEditCell(10001, 1, 0);
  ASSERT_TRUE(Dlg().IsEditorActive());
  Type(QStringLiteral("sol"));
  EXPECT_EQ(Text(10001, 0), "10001");
  EXPECT_EQ(Grid().GetColumnWidth(0), nAncho5);

  // A poem of 9,999 numbers: the column for four digits.
  poema.resize(9999);
  poema.push_back("");
  Load(poema);
  const int nAncho4 = Grid().GetColumnWidth(0);
  EXPECT_GE(nAncho4, nAncho0);
  EXPECT_LT(nAncho4, nAncho5);
  EXPECT_TRUE(Entero(Grid(), 9999, 0));

  // Typing the 10,000th number widens the column at once, and the editor
  // moves with the verse column.
  Grid().OnEditCell(10000, 1, 0);
  ASSERT_TRUE(Dlg().IsEditorActive());
  Type(QStringLiteral("sol"));
  EXPECT_EQ(Text(10000, 0), "10000");
  EXPECT_EQ(Grid().GetColumnWidth(0), nAncho5);
  EXPECT_TRUE(Entero(Grid(), 10000, 0));
  CRect rc;
  ASSERT_TRUE(Grid().GetCellRect(10000, 1, rc));
  EXPECT_EQ(Editor()->geometry().left(), rc.left);
  Key(Qt::Key_Backspace);
  Key(Qt::Key_Backspace);
  Key(Qt::Key_Backspace);
  EXPECT_EQ(Grid().GetColumnWidth(0), nAncho4);
  ASSERT_TRUE(Grid().GetCellRect(10000, 1, rc));
  EXPECT_EQ(Editor()->geometry().left(), rc.left);
}

// The number column keeps no text: its numbers follow rows that come and go
// and verses that gain or lose their syllables, in every way the grid gives
// its text out (items and the number font).
TEST_F(Ventana, NumbersFollowRowsThatComeAndGo) {
  Load({"el sol", "", "la mar", "el viento"});
  EXPECT_EQ(Numeros(Grid()), (V{"1", "", "2", "3"}));

  Grid().InsertRow("", 1);  // an empty verse on top: no number, the rest move
  ASSERT_EQ(Versos(), 5);
  EXPECT_EQ(Numeros(Grid()), (V{"", "1", "", "2", "3"}));
  Grid().OnEditCell(3, 1, -1);  // the empty line between stanzas
  ASSERT_TRUE(Dlg().IsEditorActive());
  QTest::keyClicks(Editor(), QStringLiteral("la luna"));
  EXPECT_EQ(Numeros(Grid()), (V{"", "1", "2", "3", "4"}));
  EXPECT_EQ(Grid().GetItemFont(3, 0)->lfHeight, -8);
  EXPECT_EQ(Grid().GetItemFont(1, 0)->lfHeight, -11);  // no number: the verse font
  Grid().EndEditing();

  ASSERT_TRUE(Grid().DeleteRow(2));  // "el sol" goes
  EXPECT_EQ(Numeros(Grid()), (V{"", "1", "2", "3"}));
  ExpectInStep(Dlg());

  GV_ITEM item;
  item.mask = GVIF_TEXT;
  item.row = 4;
  item.col = 0;
  ASSERT_TRUE(Grid().GetItem(&item));
  EXPECT_EQ(item.strText, "3");
}

namespace {

// Drags a scroll bar's thumb by the mouse to the middle of its groove.
void DragThumbToMiddle(QScrollBar* pBar) {
  QStyleOptionSlider opt;
  opt.initFrom(pBar);
  opt.subControls = QStyle::SC_All;
  opt.orientation = pBar->orientation();
  opt.minimum = pBar->minimum();
  opt.maximum = pBar->maximum();
  opt.sliderPosition = pBar->sliderPosition();
  opt.sliderValue = pBar->value();
  opt.singleStep = pBar->singleStep();
  opt.pageStep = pBar->pageStep();
  const QRect rcThumb = pBar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, pBar);
  const QPoint desde = rcThumb.center();
  const QPoint hasta = pBar->orientation() == Qt::Vertical ? QPoint(desde.x(), pBar->height() / 2)
                                                           : QPoint(pBar->width() / 2, desde.y());
  QTest::mousePress(pBar, Qt::LeftButton, Qt::NoModifier, desde);
  QMouseEvent move(QEvent::MouseMove, QPointF(hasta), pBar->mapToGlobal(QPointF(hasta)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(pBar, &move);
  QTest::mouseRelease(pBar, Qt::LeftButton, Qt::NoModifier, hasta);
}

}  // namespace

// A long poem scrolled down and sideways, then a short one opened, a sample
// and a paste: each shows the new poem from its first verse and column.
TEST_F(Ventana, EveryRebuildShowsThePoemFromItsTopLeft) {
  V largo(2000, "la luna sobre el agua");
  const V corto(9, "el mar");
  std::ofstream(Path("corto.txt"), std::ios::binary) << "el mar\r\n"
                                                     << "el mar\r\n"
                                                     << "el mar\r\n"
                                                     << "el mar\r\n"
                                                     << "el mar\r\n"
                                                     << "el mar\r\n"
                                                     << "el mar\r\n"
                                                     << "el mar\r\n"
                                                     << "el mar\r\n";
  auto desplaza = [&] {
    Load(largo);
    QScrollBar* pV = Grid().verticalScrollBar();
    QScrollBar* pH = Grid().horizontalScrollBar();
    ASSERT_TRUE(pV->isVisible());
    DragThumbToMiddle(pV);
    ASSERT_GT(Grid().GetTopleftNonFixedCell().row, 500);
    ASSERT_TRUE(pH->isVisible());
    // One column sideways, by the bar's right arrow.
    QTest::mouseClick(pH, Qt::LeftButton, Qt::NoModifier, QPoint(pH->width() - 4, pH->height() / 2));
    ASSERT_GT(Grid().GetTopleftNonFixedCell().col, 3);
  };
  auto alPrincipio = [&](const char* pszComo) {
    SCOPED_TRACE(pszComo);
    EXPECT_EQ(Grid().GetTopleftNonFixedCell(), CCellID(1, 3));
    EXPECT_EQ(Grid().GetTopleftNonFixedCell(true), CCellID(1, 3));
    EXPECT_EQ(Grid().verticalScrollBar()->value(), 0);
    EXPECT_EQ(Grid().horizontalScrollBar()->value(), 0);
    EXPECT_TRUE(Grid().IsCellVisible(1, 1));
  };
  desplaza();
  metrova::SetNextFileName(QString::fromStdString(Path("corto.txt")));
  Key(Qt::Key_A, Qt::ControlModifier);
  ASSERT_EQ(Versos(), 9);
  alPrincipio("open");

  desplaza();
  Key(Qt::Key_F9);
  alPrincipio("sample");

  desplaza();
  metrova::SetClipboardText("uno\r\ndos\r\n");
  Key(Qt::Key_F3);
  ASSERT_EQ(Versos(), 2);
  alPrincipio("paste all");

  // A long poem after a long one starts at its top too.
  desplaza();
  std::string strLargo;
  for (int i = 0; i < 1500; ++i) strLargo += "la tarde cae\r\n";
  metrova::SetClipboardText(strLargo);
  Key(Qt::Key_F3);
  ASSERT_EQ(Versos(), 1500);
  alPrincipio("a long paste");
}

// Lines pasted into a verse become verses: analysed, numbered, saved as
// they are shown.
TEST_F(Ventana, LinesPastedIntoAVerseBecomeVerses) {
  Load({"Camina el agua", "la tarde cae"});
  metrova::SetClipboardText("uno\r\ndos\r\ntres\r\n");
  QTest::mouseClick(Grid().viewport(), Qt::LeftButton, Qt::NoModifier, CellCenter(1, 1));
  ASSERT_TRUE(Dlg().IsEditorActive());
  Key(Qt::Key_End);
  Key(Qt::Key_V, Qt::ControlModifier);
  const V esperado = {"Camina el aguauno", "dos", "tres", "", "la tarde cae"};
  V versos;
  for (int r = 1; r < Grid().GetRowCount(); ++r) versos.push_back(Text(r, 1));
  EXPECT_EQ(versos, esperado);
  ExpectInStep(Dlg());
  for (int r = 1; r <= 5; ++r) EXPECT_EQ(Text(r, 2), Analisis(esperado[static_cast<size_t>(r - 1)]).cuenta) << r;
  EXPECT_EQ(Numeros(Grid()), (V{"1", "2", "3", "", "4"}));
  EXPECT_EQ(Editor()->m_nRow, 4);
  EXPECT_TRUE(Grid().GetModified(-1, -1));

  Type(QStringLiteral("mar"));
  EXPECT_EQ(Text(4, 1), "mar");
  metrova::SetNextFileName(QString::fromStdString(Path("pegado.txt")));
  Key(Qt::Key_G, Qt::ControlModifier);
  std::ifstream in(Path("pegado.txt"), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, "Camina el aguauno\r\ndos\r\ntres\r\nmar\r\nla tarde cae\r\n");
}

// Scrolled as far right as the bar goes, the last column (the rhythm's)
// shows whole inside the grid, at the size the window opens with.
TEST_F(Ventana, TheLastColumnShowsWholeAtTheBarsEnd) {
  Load({"por la orilla de la acequia", "iba el molinero viejo"});
  QScrollBar* pH = Grid().horizontalScrollBar();
  ASSERT_TRUE(pH->isVisible());
  pH->setValue(pH->maximum());
  QApplication::processEvents();
  const int nUltima = Grid().GetColumnCount() - 1;
  CRect rc;
  ASSERT_TRUE(Grid().GetCellRect(1, nUltima, rc)) << "the last column is not on screen";
  const CRect cliente = Grid().GetClientRect();
  EXPECT_LE(rc.right, cliente.right) << "grid " << cliente.Width() << " px, widget " << Grid().width() << ", viewport "
                                     << Grid().viewport()->width();
}
