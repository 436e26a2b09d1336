// The poem without a window: built from text, its options changed, a
// syllable toggled, written out as text, workbook and PDF. The program here
// is a QGuiApplication, which cannot hold a widget: making one would abort.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QDir>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "app/FilasPoema.h"
#include "app/Poema.h"
#include "app/TablaPoema.h"
#include "grid/GridPrint.h"
#include "grid/VerseCells.h"
#include "platform/Impresion.h"

namespace {

using V = std::vector<std::string>;

QString Salida(const QString& strPrograma, const QStringList& args) {
  QProcess p;
  p.start(strPrograma, args);
  if (!p.waitForFinished(30000)) return QString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

int Columna(const CAlgoritMetrova& verso, char cMarca) {
  for (int k = 0; k < verso.m_arrSilaba.GetSize(); ++k)
    if (verso.m_arrSilaba[k]->m_strTexto.find(cMarca) != std::string::npos) return k;
  return -1;
}

TEST(Poema, FromTextOneAnalysisPerLineEmptyLinesIncluded) {
  CPoema poema;
  poema.LoadTexto(
      "<ana> la luz de una ma\xF1"
      "ana\r\n\r\nSobre la roca, el faro se levanta\r\n");
  ASSERT_EQ(poema.GetSize(), 3u);
  EXPECT_EQ(poema.GetVerso(0).m_strVerso,
            "la luz de una ma\xF1"
            "ana");  // the chat nickname filtered
  EXPECT_EQ(poema.GetVerso(0).m_nTotal, 7);
  EXPECT_EQ(poema.GetVerso(1).m_nTotal, 0);
  EXPECT_EQ(poema.GetTexto(),
            "la luz de una ma\xF1"
            "ana\r\n\r\nSobre la roca, el faro se levanta\r\n");
  for (const auto& p : poema.GetVersos()) EXPECT_NE(p, nullptr);
}

// The poem read as a whole, and "Ajustar al metro", without a window.
TEST(Poema, ItsMetreRhymesAndFittingFollowTheVerses) {
  CPoema poema;
  poema.LoadTexto(
      "la luna sube lenta por el cielo\r\n"
      "el poeta sube al cielo y alta brilla\r\n"
      "como una estrella que en la noche brilla\r\n"
      "y deja su reflejo sobre el suelo\r\n");
  CLecturaViva& lectura = poema.GetLectura();
  ASSERT_EQ(lectura.GetSize(), 4u);
  EXPECT_EQ(lectura.NombreMetros(), "Endecas\xEDlabos");
  EXPECT_EQ(lectura.Letra(2), "B");
  EXPECT_EQ(poema.GetVerso(1).m_nTotal, 12);

  const std::vector<std::size_t> cambiados = poema.Ajusta();
  EXPECT_EQ(cambiados, std::vector<std::size_t>{1});
  EXPECT_EQ(poema.GetVerso(1).m_nTotal, 11);
  EXPECT_EQ(poema.GetVerso(1).m_arrSilaba[7]->m_strTexto, "lo~y~al");
  // What a double-click does undoes it.
  ASSERT_TRUE(poema.ToggleSilaba(1, 7));
  EXPECT_EQ(poema.GetVerso(1).m_nTotal, 12);
  // Nothing more to fit a second time but that verse.
  EXPECT_EQ(poema.Ajusta(), std::vector<std::size_t>{1});

  // The reading follows verses that change, come and go.
  poema.SetVerso(3, "y deja su reflejo sobre el agua");
  EXPECT_EQ(lectura.Letra(4), "-");
  poema.EraseVerso(0);
  EXPECT_EQ(lectura.GetSize(), 3u);
  EXPECT_EQ(lectura.Letra(1), "A");
  poema.Clear();
  EXPECT_EQ(lectura.GetSize(), 0u);
}

TEST(Poema, OptionsAnalyseEveryVerseAgain) {
  CPoema poema;
  poema.LoadVersos({"Sobre la roca, el faro se levanta"});
  EXPECT_TRUE(poema.GetHiato());
  const int nConComa = poema.GetVerso(0).m_nTotal;
  poema.SetHiato(false);  // the comma no longer blocks "roca, el"
  EXPECT_EQ(poema.GetVerso(0).m_nTotal, nConComa - 1);
  EXPECT_EQ(poema.GetVerso(0).m_nAcentoPrincipal, CPoema::kAcentoInicial);
  poema.SetAcento(CPoema::AcentoDeSilaba(4));
  EXPECT_EQ(poema.GetAcento(), 3);
  EXPECT_EQ(poema.GetVerso(0).m_nAcentoPrincipal, 3);
  EXPECT_EQ(poema.GetColumnaAcento(), 6);  // syllable 4 stands in column 6
  poema.SetAcento(42);                     // out of range: none
  EXPECT_EQ(poema.GetAcento(), -1);
  EXPECT_EQ(poema.GetColumnaAcento(), -1);
  EXPECT_EQ(CPoema::AcentoDeSilaba(0), -1);
  EXPECT_EQ(CPoema::AcentoDeSilaba(9), -1);
  EXPECT_EQ(CPoema::AcentoDeSilaba(8), 7);
}

TEST(Poema, ToggleByPlaceAndOnlyWithinTheVerse) {
  CPoema poema;
  poema.LoadVersos(
      {"la luz de una ma\xF1"
       "ana",
       ""});
  const int k = Columna(poema.GetVerso(0), '~');
  ASSERT_GE(k, 0);
  EXPECT_EQ(poema.GetVerso(0).m_arrSilaba[k]->m_strTexto, "de~u");
  ASSERT_TRUE(poema.ToggleSilaba(0, k));
  EXPECT_EQ(poema.GetVerso(0).m_nTotal, 8);
  EXPECT_EQ(poema.GetVerso(0).m_arrSilaba[k]->m_strTexto, "de~");
  // Places that are not there change nothing.
  EXPECT_FALSE(poema.ToggleSilaba(0, 40));
  EXPECT_FALSE(poema.ToggleSilaba(0, -1));
  EXPECT_FALSE(poema.ToggleSilaba(1, 0));
  EXPECT_FALSE(poema.ToggleSilaba(7, 0));
  EXPECT_EQ(poema.GetVerso(0).m_nTotal, 8);
  // An option change analyses afresh: the toggle is undone.
  poema.SetHiato(true);
  EXPECT_EQ(poema.GetVerso(0).m_nTotal, 7);
}

// Every change of an analysis passes the one hook, with the whole analysis
// still there (its per-word lists not yet freed), and they are freed after.
TEST(Poema, EveryChangePassesTheHookBeforeTheWorkIsFreed) {
  CPoema poema;
  std::vector<std::string> vistos;
  poema.SetOnCambio([&](CPoema::ECambio n, std::size_t i, const CAlgoritMetrova* p) {
    const char* nombres[] = {"analizado", "insertado", "borrado", "vaciado"};
    std::string s = std::string(nombres[static_cast<int>(n)]) + " " + std::to_string(i);
    if (n == CPoema::ECambio::Vaciado)
      EXPECT_EQ(p, nullptr);
    else {
      ASSERT_NE(p, nullptr);
      if (n != CPoema::ECambio::Borrado && p->m_nPalabras > 0 && vistos.size() < 6) {
        EXPECT_FALSE(p->m_pPalabras.empty()) << s;
      }
    }
    vistos.push_back(s);
  });
  poema.LoadVersos({"casa y amor", "el mar"});
  poema.SetVerso(1,
                 "la luz de una ma\xF1"
                 "ana");
  poema.InsertVerso(1, "");
  poema.EraseVerso(0);
  poema.SetHiato(false);
  ASSERT_TRUE(poema.ToggleSilaba(1, Columna(poema.GetVerso(1), '~')));
  EXPECT_EQ(vistos, (V{"vaciado 0", "insertado 0", "insertado 1", "analizado 1", "insertado 1", "borrado 0",
                       "analizado 0", "analizado 1", "analizado 1"}));
  EXPECT_TRUE(poema.GetVerso(1).m_pPalabras.empty());  // freed once told
  // What changes nothing tells nothing.
  EXPECT_FALSE(poema.SetVerso(9, "x"));
  EXPECT_FALSE(poema.EraseVerso(9));
  EXPECT_FALSE(poema.ToggleSilaba(0, 0));
  EXPECT_EQ(vistos.size(), 9u);
}

// A long poem loaded whole, analysed again and fitted reads exactly as the
// same verses typed one by one, and the hook hears of every verse once, in
// order, with its whole analysis.
namespace {

// The readings of two poems, verse by verse and whole.
void ExpectSameReading(const CPoema& a, const CPoema& b) {
  ASSERT_EQ(a.GetSize(), b.GetSize());
  for (std::size_t i = 0; i < a.GetSize(); ++i) {
    SCOPED_TRACE(i);
    const int nFila = static_cast<int>(i) + 1;
    ASSERT_EQ(a.GetVerso(i).m_strVerso, b.GetVerso(i).m_strVerso);
    ASSERT_EQ(a.GetVerso(i).m_nTotal, b.GetVerso(i).m_nTotal);
    ASSERT_EQ(a.GetLectura().Letra(nFila), b.GetLectura().Letra(nFila));
    ASSERT_EQ(a.GetLectura().Ritmo(nFila).strNombre, b.GetLectura().Ritmo(nFila).strNombre);
  }
  EXPECT_EQ(a.GetLectura().Resumen(), b.GetLectura().Resumen());
  EXPECT_EQ(a.GetLectura().RitmoDominante(), b.GetLectura().RitmoDominante());
}

}  // namespace

TEST(Poema, ALongPoemReadsAsTheSameVersesTypedOneByOne) {
  // Every fifth line, from the second, is a verse the fitting brings to
  // eleven; one stanza in seven ends on another rhyme.
  std::vector<std::string> lineas;
  for (int i = 0; lineas.size() < 9000; ++i) {
    lineas.insert(lineas.end(),
                  {"la luna sube lenta por el cielo", "el poeta sube al cielo y alta brilla",
                   "como una estrella que en la noche brilla",
                   i % 7 == 3 ? "y deja su reflejo sobre el agua" : "y deja su reflejo sobre el suelo", ""});
  }
  CPoema cargado;
  std::size_t nOidos = 0;
  bool bEnOrden = true, bEntero = true;
  cargado.SetOnCambio([&](CPoema::ECambio n, std::size_t i, const CAlgoritMetrova* p) {
    if (n != CPoema::ECambio::Insertado) return;
    bEnOrden = bEnOrden && i == nOidos;
    bEntero = bEntero && p != nullptr && (p->m_nPalabras == 0 || !p->m_pPalabras.empty());
    ++nOidos;
  });
  cargado.LoadVersos(lineas);
  EXPECT_EQ(nOidos, lineas.size());
  EXPECT_TRUE(bEnOrden);
  EXPECT_TRUE(bEntero) << "the hook saw an analysis whose working lists were already freed";
  CPoema tecleado;
  for (std::size_t i = 0; i < lineas.size(); ++i) tecleado.InsertVerso(i, lineas[i]);
  ExpectSameReading(cargado, tecleado);
  EXPECT_FALSE(cargado.GetLectura().RitmoDominante().empty());

  // An option changed analyses every verse again, as if typed with it.
  cargado.SetHiato(false);
  CPoema sinHiato;
  sinHiato.SetHiato(false);
  for (std::size_t i = 0; i < lineas.size(); ++i) sinHiato.InsertVerso(i, lineas[i]);
  ExpectSameReading(cargado, sinHiato);

  // Fitting changes the same verse of every stanza, in every block.
  const std::vector<std::size_t> cambiados = cargado.Ajusta();
  std::vector<std::size_t> esperados;
  for (std::size_t i = 1; i < lineas.size(); i += 5) esperados.push_back(i);
  EXPECT_EQ(cambiados, esperados);
  for (std::size_t i : esperados) ASSERT_EQ(cargado.GetVerso(i).m_nTotal, 11) << i;
  EXPECT_EQ(cargado.GetLectura().NombreMetros(), "Endecas\xEDlabos");
}

TEST(Poema, TextFileRoundTripAndAFailedReadKeepsThePoem) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string ruta = (dir.path() + "/poema.txt").toStdString();
  CPoema poema;
  poema.LoadVersos(
      {"Ca\xF1\xF3n de la ma\xF1"
       "ana",
       "", "fin"});
  const metrova::CResultado guardado = poema.Guarda(ruta);
  ASSERT_TRUE(guardado) << guardado.GetRazon();
  CPoema leido;
  std::size_t nNul = 99;
  ASSERT_TRUE(leido.Lee(ruta, &nNul));
  EXPECT_EQ(nNul, 0u);
  EXPECT_EQ(leido.GetLineas(), poema.GetLineas());
  const metrova::CResultado falla = leido.Lee((dir.path() + "/no-esta.txt").toStdString());
  EXPECT_FALSE(falla);
  EXPECT_EQ(falla.GetRazon(), "no existe");
  EXPECT_EQ(leido.GetSize(), 3u);
  EXPECT_FALSE(poema.Guarda((dir.path() + "/no/hay/carpeta.txt").toStdString()));
}

TEST(Poema, WorkbookAndPdfWithoutAWindow) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  CPoema poema;
  poema.LoadVersos({"Sobre la roca, el faro se levanta", "", "casa y amor"});
  poema.SetOpciones(false, CPoema::AcentoDeSilaba(6));
  ASSERT_TRUE(poema.ToggleSilaba(0, Columna(poema.GetVerso(0), '~')));
  const std::string strPdf = (dir.path() + "/poema.pdf").toStdString();
  const metrova::CResultado pdf = poema.GuardaPdf(strPdf);
  ASSERT_TRUE(pdf) << pdf.GetRazon();
  const QString texto = Salida("pdftotext", {"-layout", QString::fromStdString(strPdf), "-"});
  EXPECT_TRUE(texto.contains("Sobre la roca, el faro se levanta")) << texto.toStdString();
  EXPECT_TRUE(texto.contains("P\u00e1gina 1 de 1"));

  const std::string strXlsx = (dir.path() + "/poema.xlsx").toStdString();
  const metrova::CResultado hoja = poema.GuardaHoja(strXlsx);
  ASSERT_TRUE(hoja) << hoja.GetRazon();
  // The toggled count, as the window would show it, is in the sheet.
  const QString celdas =
      Salida("/usr/bin/python3", {"-c",
                                  "import sys, openpyxl\n"
                                  "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                                  "print(ws['B2'].value, ws['C2'].value, ws['B4'].value, ws['C4'].value)",
                                  QString::fromStdString(strXlsx)});
  EXPECT_EQ(celdas.trimmed().toStdString(),
            "Sobre la roca, el faro se levanta " + std::to_string(poema.GetVerso(0).m_nTotal) + " casa y amor 4+1");

  // A file that cannot be written says why.
  const metrova::CResultado mal = poema.GuardaPdf((dir.path() + "/no/hay/x.pdf").toStdString());
  EXPECT_FALSE(mal);
  EXPECT_FALSE(mal.GetRazon().empty());
  EXPECT_FALSE(poema.GuardaHoja((dir.path() + "/no/hay/x.xlsx").toStdString()));
}

// The printout is drawn from the poem's table, with no grid: it is the very
// file a grid filled with the poem prints, byte for byte, on one page or
// many, with verses longer than the table and with either option.
TEST(Poema, PrintoutFromTheTableIsTheGridsPrintout) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  CImpresion::SetClockHook([] { return QDateTime(QDate(2026, 12, 15), QTime(6, 20, 45)); });
  V largo;
  for (int i = 0; i < 140; ++i) largo.push_back(i % 9 == 8 ? "" : "la sombra del ciprés se alarga lenta");
  const V muchas = {"Por la ancha vereda que baja cantando hasta el r\xEDo dormido y oscuro de la tarde", "la luz", "",
                    "a\xE9rea ah\xED o\xED"
                    "a el b\xFAho sin re\xEDr ni huir del alba que ahuyenta al ruise\xF1or"};
  struct Caso {
    const char* what;
    V versos;
    bool bHiato;
    int nSilabaAcento;  // 0: the poem's default
    int nHorzRes;
  };
  const Caso casos[] = {
      {"a stanza",
       {"Sobre la roca el faro se levanta", "y gira su pupila sin descanso;", "", "casa y amor"},
       true,
       0,
       800},
      {"pages of verses", largo, true, 0, 800},
      {"more syllables than columns", muchas, true, 0, 800},
      {"options and a wider screen", muchas, false, 6, 1280},
  };
  for (const Caso& c : casos) {
    CPoema poema;
    poema.LoadVersos(c.versos);
    if (c.nSilabaAcento)
      poema.SetOpciones(c.bHiato, CPoema::AcentoDeSilaba(c.nSilabaAcento));
    else
      poema.SetOpciones(c.bHiato, poema.GetAcento());
    CGridModel grid;
    CFilasPoema filas(grid, poema, c.nHorzRes);
    filas.InitGrid();
    const QString strGrid = dir.path() + "/grid.pdf";
    const std::string strTabla = (dir.path() + "/tabla.pdf").toStdString();
    ASSERT_TRUE(ImprimePoemaPdf(grid, strGrid)) << c.what;
    ASSERT_TRUE(poema.GuardaPdf(strTabla, c.nHorzRes)) << c.what;
    QFile a(strGrid), b(QString::fromStdString(strTabla));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    const QByteArray bytesGrid = a.readAll();
    EXPECT_GT(bytesGrid.size(), 1000) << c.what;
    EXPECT_TRUE(bytesGrid == b.readAll()) << c.what;
  }
  CImpresion::SetClockHook({});
}

// Every column of the table's definition shows in every view of the poem,
// in the definition's order: the grid's headings, the printout's and the
// workbook's, each read back. A column added to the definition alone comes
// out in all of them.
TEST(Poema, EveryColumnOfTheTableShowsInEveryView) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  CPoema poema;
  poema.LoadVersos({"Sobre la roca el faro se levanta", "y gira su pupila sin descanso"});
  const std::vector<SColumna>& columnas = CTablaPoema::Columnas();
  const SFila cabecera = CTablaPoema::MakeCabecera();
  ASSERT_EQ(cabecera.celdas.size(), columnas.size());

  CGridModel grid;
  CFilasPoema filas(grid, poema, 800);
  filas.InitGrid();
  ASSERT_EQ(grid.GetColumnCount(), CTablaPoema::ColumnCount());

  const std::string strPdf = (dir.path() + "/columnas.pdf").toStdString();
  ASSERT_TRUE(poema.GuardaPdf(strPdf));
  QString strLineaPdf;
  for (const QString& linea : Salida("pdftotext", {"-layout", QString::fromStdString(strPdf), "-"}).split('\n'))
    if (linea.contains("Poema") && linea.contains("Rima")) strLineaPdf = linea;
  ASSERT_FALSE(strLineaPdf.isEmpty()) << "the printout has no heading row";

  const std::string strXlsx = (dir.path() + "/columnas.xlsx").toStdString();
  ASSERT_TRUE(poema.GuardaHoja(strXlsx));
  QString strHoja = Salida("/usr/bin/python3", {"-c",
                                                "import sys, openpyxl\n"
                                                "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                                                "fila = next(ws.iter_rows(min_row=1, max_row=1, values_only=True))\n"
                                                "print('\\t'.join('' if v is None else str(v) for v in fila))",
                                                QString::fromStdString(strXlsx)});
  if (strHoja.endsWith('\n')) strHoja.chop(1);
  const QStringList hoja = strHoja.split('\t');
  // The sheet's last formatted column may follow the table's, empty.
  ASSERT_GE(hoja.size(), CTablaPoema::ColumnCount()) << hoja.join('|').toStdString();
  for (qsizetype c = CTablaPoema::ColumnCount(); c < hoja.size(); ++c) EXPECT_TRUE(hoja[c].isEmpty()) << c;

  qsizetype nDesde = 0;
  for (std::size_t c = 0; c < columnas.size(); ++c) {
    const std::string& strTitulo = cabecera.celdas[c].strTexto;
    // Windows-1252 and Latin-1 agree on the headings' letters.
    const QString titulo = QString::fromLatin1(strTitulo.data(), static_cast<qsizetype>(strTitulo.size()));
    EXPECT_EQ(grid.GetItemText(0, static_cast<int>(c)), strTitulo) << "grid, column " << c;
    EXPECT_EQ(hoja[static_cast<qsizetype>(c)], titulo) << "workbook, column " << c;
    if (titulo.isEmpty()) continue;
    // The printout cuts a heading wider than its column with an ellipsis.
    qsizetype nEn = strLineaPdf.indexOf(titulo, nDesde);
    for (qsizetype n = titulo.size() - 1; nEn < 0 && n >= 3; --n)
      nEn = strLineaPdf.indexOf(titulo.left(n) + QChar(0x2026), nDesde);
    EXPECT_GE(nEn, 0) << "printout, column " << c << ": " << strTitulo;
    if (nEn >= 0) nDesde = nEn + 1;
  }
}

// Both outputs at once, the workbook written beside the PDF: each comes out
// whole, and both are put in place together or neither is.
TEST(Poema, BothOutputsSideBySide) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  CPoema poema;
  poema.LoadVersos({"Sobre la roca, el faro se levanta", "casa y amor"});
  auto ruta = [&](const char* nombre) { return (dir.path() + "/" + nombre).toStdString(); };
  auto archivos = [&] { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name); };

  CSalidasPoema hechas = poema.GuardaSalidas(ruta("a.pdf"), ruta("a.xlsx"));
  ASSERT_TRUE(hechas.pdf) << hechas.pdf.GetRazon();
  ASSERT_TRUE(hechas.hoja) << hechas.hoja.GetRazon();
  EXPECT_TRUE(Salida("pdftotext", {QString::fromStdString(ruta("a.pdf")), "-"}).contains("casa y amor"));
  const QString celda = Salida("/usr/bin/python3", {"-c",
                                                    "import sys, openpyxl\n"
                                                    "print(openpyxl.load_workbook(sys.argv[1]).active['B3'].value)",
                                                    QString::fromStdString(ruta("a.xlsx"))});
  EXPECT_EQ(celda.trimmed(), QStringLiteral("casa y amor"));

  // The PDF fails: no workbook, no temporary file left beside it.
  hechas = poema.GuardaSalidas(ruta("no/hay/b.pdf"), ruta("b.xlsx"));
  EXPECT_FALSE(hechas.pdf);
  EXPECT_FALSE(hechas.pdf.GetRazon().empty());
  EXPECT_FALSE(hechas.hoja);
  EXPECT_EQ(archivos(), (QStringList{"a.pdf", "a.xlsx"}));

  // The workbook fails: no PDF either (its result is cancelled), and the
  // workbook says why.
  ASSERT_TRUE(QDir(dir.path()).mkdir("c.xlsx"));
  hechas = poema.GuardaSalidas(ruta("c.pdf"), ruta("c.xlsx"));
  EXPECT_TRUE(hechas.pdf.IsCancelado()) << hechas.pdf.GetRazon();
  EXPECT_FALSE(hechas.hoja);
  EXPECT_FALSE(hechas.hoja.GetRazon().empty());
  EXPECT_EQ(archivos(), (QStringList{"a.pdf", "a.xlsx"}));

  // Either alone.
  hechas = poema.GuardaSalidas(std::string(), ruta("d.xlsx"));
  EXPECT_TRUE(hechas.pdf);
  EXPECT_TRUE(hechas.hoja) << hechas.hoja.GetRazon();
  hechas = poema.GuardaSalidas(ruta("d.pdf"), std::string());
  EXPECT_TRUE(hechas.pdf) << hechas.pdf.GetRazon();
  EXPECT_EQ(archivos(), (QStringList{"a.pdf", "a.xlsx", "d.pdf", "d.xlsx"}));
}

// The row writer puts one verse per row into a grid no window shows, and
// links each syllable cell to its syllable by place.
TEST(FilasPoema, RowsOfThePoemInAPlainGrid) {
  CPoema poema;
  poema.LoadVersos(
      {"la luz de una ma\xF1"
       "ana",
       ""});
  CGridModel grid;
  CFilasPoema filas(grid, poema, 1600);
  filas.InitGrid();
  ASSERT_EQ(grid.GetRowCount(), 3);
  ASSERT_EQ(grid.GetColumnCount(), CFilasPoema::kColumnas);
  EXPECT_EQ(grid.GetColumnWidth(1), 544);  // 272 scaled to 1600 pixels
  EXPECT_EQ(grid.GetItemText(1, 1), poema.GetVerso(0).m_strVerso);
  EXPECT_EQ(grid.GetItemText(1, 2), "7");
  EXPECT_EQ(grid.GetItemText(1, 0), "1");
  EXPECT_EQ(grid.GetItemText(2, 0), "");
  EXPECT_EQ(grid.m_nColAcento, 7);
  for (int c = 3; c < 3 + CFilasPoema::kSilabaCols; ++c)
    EXPECT_EQ(filas.GetSilabaIndex(1, c), c - 3 < 7 ? c - 3 : -1) << c;
  EXPECT_EQ(filas.GetSilabaIndex(1, 1), -1);
  // The font rule: short texts and the verse in the verse font, numbers in theirs.
  EXPECT_EQ(grid.GetItemFont(1, 1)->lfHeight, -22);
  EXPECT_EQ(grid.GetItemFont(1, 0)->lfHeight, -16);
}

// The poem table holds what the grid shows, cell for cell, and its marks
// as fields: the views read it instead of the grid.
TEST(TablaPoema, HoldsTheGridsTextsWithTheMarksAsFields) {
  CPoema poema;
  poema.SetOpciones(true, CPoema::AcentoDeSilaba(6));
  poema.LoadVersos(
      {"Mi alma o\xED"
       "a el canto de la fuente",
       "", "Sobre la roca el faro se levanta,", "y gira su pupila sin descanso;",
       "en el silencio de la noche oscura y fr\xED"
       "a de los campos"});
  CGridModel grid;
  CFilasPoema filas(grid, poema, 800);
  filas.InitGrid();
  const CTablaPoema tabla = CTablaPoema::Make(poema);
  ASSERT_EQ(tabla.GetFilaCount(), static_cast<std::size_t>(grid.GetRowCount()));
  ASSERT_EQ(CTablaPoema::ColumnCount(), grid.GetColumnCount());
  for (int r = 0; r < grid.GetRowCount(); ++r)
    for (int c = 0; c < grid.GetColumnCount(); ++c)
      EXPECT_EQ(tabla.GetFila(static_cast<std::size_t>(r)).celdas[static_cast<std::size_t>(c)].strTexto,
                grid.GetItemText(r, c))
          << r << ", " << c;

  // The marks and links, row by row, from the analysis.
  for (std::size_t i = 0; i < poema.GetSize(); ++i) {
    const CAlgoritMetrova& verso = poema.GetVerso(i);
    const SFila& fila = tabla.GetFila(i + 1);
    EXPECT_EQ(fila.bNumerado, verso.m_nTotal != 0);
    for (int k = 0; k < CTablaPoema::SilabaCount(); ++k) {
      const SCelda& celda = fila.celdas[static_cast<std::size_t>(CTablaPoema::ColumnaSilaba(k))];
      if (k >= verso.m_arrSilaba.GetSize()) {
        EXPECT_EQ(celda.nSilaba, -1);
        EXPECT_FALSE(celda.bAcentuada || celda.bSinalefa || celda.bDieresis);
        continue;
      }
      const CSilaba& s = *verso.m_arrSilaba[k];
      EXPECT_EQ(celda.nSilaba, k);
      EXPECT_EQ(celda.bAcentuada, s.IsAcentuada());
      EXPECT_EQ(celda.bSinalefa, s.m_strTexto.find('~') != std::string::npos) << s.m_strTexto;
      EXPECT_EQ(celda.bDieresis, s.m_strTexto.find('.') != std::string::npos) << s.m_strTexto;
      EXPECT_EQ(celda.nSilaba, filas.GetSilabaIndex(static_cast<int>(i) + 1, CTablaPoema::ColumnaSilaba(k)));
    }
  }
  // The grid paints the table: its colours and its junction boxes.
  for (int r = 1; r < grid.GetRowCount(); ++r)
    for (int c = 0; c < grid.GetColumnCount(); ++c) {
      const SCelda& celda = tabla.GetFila(static_cast<std::size_t>(r)).celdas[static_cast<std::size_t>(c)];
      const CGridCellBase* pCell = grid.GetCell(r, c);
      if (celda.bFondo) {
        EXPECT_EQ(pCell->GetBackClr(), RGB(celda.crFondo.r, celda.crFondo.g, celda.crFondo.b)) << r << ", " << c;
      }
      if (celda.bColorTexto) {
        EXPECT_EQ(pCell->GetTextClr(), RGB(celda.crTexto.r, celda.crTexto.g, celda.crTexto.b)) << r << ", " << c;
      }
      if (const auto* pSilaba = dynamic_cast<const CSilabaCell*>(pCell)) {
        EXPECT_EQ(pSilaba->m_bSinalefa, celda.bSinalefa) << r << ", " << c;
        EXPECT_EQ(pSilaba->m_bDieresis, celda.bDieresis) << r << ", " << c;
      }
    }
  // The first verse joins "Mi~al": the mark is a field of its cell.
  EXPECT_TRUE(tabla.GetFila(1).celdas[static_cast<std::size_t>(CTablaPoema::ColumnaSilaba(0))].bSinalefa);
  // The long verse is out of the poem's metre, as its red count shows.
  std::vector<char> fuera;
  poema.GetLectura().FueraDeMetro(fuera);
  for (std::size_t i = 0; i < poema.GetSize(); ++i) EXPECT_EQ(tabla.GetFila(i + 1).bFueraDeMetro, fuera[i] != 0);
  EXPECT_TRUE(tabla.GetFila(5).bFueraDeMetro);
  const SCelda& cuenta = tabla.GetFila(5).celdas[static_cast<std::size_t>(CTablaPoema::ColumnaDe(EColumna::Cuenta))];
  EXPECT_EQ(cuenta.crFondo, (CColorTabla{255, 176, 176}));
  // The main stress's column has its own fill where the syllable is not stressed.
  EXPECT_EQ(CTablaPoema::ColumnaSilaba(poema.GetAcento()), poema.GetColumnaAcento());
}

TEST(TablaPoema, ColumnsAreFoundByWhatTheyShow) {
  EXPECT_EQ(CTablaPoema::ColumnaDe(EColumna::Verso), 1);
  EXPECT_EQ(CTablaPoema::ColumnaSilaba(0), 3);
  EXPECT_EQ(CTablaPoema::ColumnaSilaba(CTablaPoema::SilabaCount()), -1);
  EXPECT_EQ(CTablaPoema::ColumnaSilaba(-1), -1);
  EXPECT_EQ(CTablaPoema::FixedColumnCount(), 3);
  EXPECT_EQ(CTablaPoema::ColumnaDe(EColumna::Rima), CFilasPoema::kColRima);
  EXPECT_EQ(CTablaPoema::ColumnaDe(EColumna::Ritmo), CFilasPoema::kColRitmo);
  EXPECT_EQ(CTablaPoema::ColumnCount(), CFilasPoema::kColumnas);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
