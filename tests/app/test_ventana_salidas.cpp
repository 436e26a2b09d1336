// The poem's ways out besides text: the printout (through the print dialog,
// or as a PDF file), the workbook, and the web page of F10.
#include <QPrinter>
#include <QProcess>

#include "VentanaFixture.h"
#include "grid/GridPrint.h"

namespace {

// Runs a program of poppler-utils and returns what it printed.
QString Salida(const QString& strPrograma, const QStringList& args) {
  QProcess p;
  p.start(strPrograma, args);
  if (!p.waitForFinished(30000)) return QString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(Ventana, PrintCommandUsesTheDialogAndLandscape) {
  Load({"Sobre la roca el faro se levanta", "", "y gira su pupila sin descanso"});
  const QString strPdf = QString::fromStdString(Path("dialogo.pdf"));
  bool bPreguntado = false;
  CGridPrint::SetPrintDialogHook([&](QPrinter& printer) {
    bPreguntado = true;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(strPdf);
    return true;
  });
  Key(Qt::Key_P, Qt::ControlModifier);
  CGridPrint::SetPrintDialogHook({});
  EXPECT_TRUE(bPreguntado);
  const QString info = Salida("pdfinfo", {strPdf});
  EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1"))) << info.toStdString();
  const QString texto = Salida("pdftotext", {"-layout", strPdf, "-"});
  EXPECT_TRUE(texto.contains("Versificaci\u00f3n del Poema")) << texto.toStdString();
  EXPECT_TRUE(texto.contains("P\u00e1gina 1 de 1"));
  EXPECT_TRUE(metrova::AskedMessages().isEmpty());
}

TEST_F(Ventana, CancelledPrintSaysNothing) {
  Load({"amor"});
  CGridPrint::SetPrintDialogHook([](QPrinter&) { return false; });
  Key(Qt::Key_P, Qt::ControlModifier);
  CGridPrint::SetPrintDialogHook({});
  EXPECT_TRUE(metrova::AskedMessages().isEmpty());
}

// A job that fails says so once: the file the dialog chose, then why, in
// one sentence; nothing is left where the file would go.
TEST_F(Ventana, FailedPrintNamesTheFileAndTheReasonOnce) {
  Load({"amor"});
  const QString strPdf = QString::fromStdString(Path("no/existe/dialogo.pdf"));
  CGridPrint::SetPrintDialogHook([&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(strPdf);
    return true;
  });
  Key(Qt::Key_P, Qt::ControlModifier);
  CGridPrint::SetPrintDialogHook({});
  ASSERT_EQ(metrova::AskedMessages().size(), 1);
  EXPECT_EQ(metrova::AskedMessages().front(),
            QStringLiteral("No se puede imprimir el poema en \u00AB%1\u00BB: la carpeta no existe.").arg(strPdf));
  EXPECT_EQ(metrova::AskedTypes().front(), metrova::MB_OK | metrova::MB_ICONEXCLAMATION);
  EXPECT_FALSE(QFileInfo::exists(strPdf));
}

TEST_F(Ventana, PdfAndWorkbookFilesOfThePoem) {
  Load({"casa y amor", "", "Érase una nariz superlativa"});
  const QString strPdf = QString::fromStdString(Path("poema.pdf"));
  const metrova::CResultado pdf = Dlg().GuardaPdf(strPdf);
  ASSERT_TRUE(pdf) << pdf.GetRazon();
  EXPECT_TRUE(Salida("pdftotext", {strPdf, "-"}).contains("casa y amor"));
  const QString strXlsx = QString::fromStdString(Path("poema.xlsx"));
  const metrova::CResultado hoja = Dlg().GuardaHoja(strXlsx);
  ASSERT_TRUE(hoja) << hoja.GetRazon();
  EXPECT_GT(QFileInfo(strXlsx).size(), 1000);
  const metrova::CResultado mal = Dlg().GuardaPdf(QString::fromStdString(Path("no/existe/poema.pdf")));
  EXPECT_FALSE(mal);
  EXPECT_FALSE(mal.GetRazon().empty());
}

// The workbook colours a count as the grid does: red for a verse that no
// reading of the poem's metres reaches.
TEST_F(Ventana, TheWorkbookShowsOutOfMetreCountsRed) {
  Load({"la luna sube lenta por el cielo", "y deja su reflejo sobre el suelo", "la luz",
        "camino de la noche voy cantando"});
  const COLORREF rojo = Grid().GetItemBkColour(3, 2), verde = Grid().GetItemBkColour(1, 2);
  ASSERT_NE(rojo, verde) << "the grid marks the short verse";
  const QString strXlsx = QString::fromStdString(Path("fuera.xlsx"));
  const metrova::CResultado hoja = Dlg().GuardaHoja(strXlsx);
  ASSERT_TRUE(hoja) << hoja.GetRazon();
  const QString leida = Salida(METROVA_PYTHON3, {METROVA_LEE_HOJA, strXlsx});
  ASSERT_TRUE(leida.contains("C2 fill")) << leida.toStdString();
  for (int r = 1; r <= 4; ++r) {
    const QString strCelda = QStringLiteral("C%1 fill ").arg(r + 1);
    const bool bRoja = Grid().GetItemBkColour(r, 2) == rojo;
    EXPECT_TRUE(leida.contains(strCelda + (bRoja ? "FF8080" : "CCFFCC"))) << "row " << r;
  }
}

class VentanaConPagina : public Ventana {
  void SetUpSettings() override {
    QSettings s(QSettings::NativeFormat, QSettings::UserScope, "Metrova", "Metrova");
    s.setValue("Configuracion/PaginaWeb", "https://example.org/mi-pagina");
  }
};

TEST_F(Ventana, F10OpensTheUserGuide) {
  metrova::SetHeadless(true);
  Key(Qt::Key_F10);
  ASSERT_EQ(metrova::OpenedDocuments().size(), 1);
  const QUrl url(metrova::OpenedDocuments().back());
  EXPECT_TRUE(url.isLocalFile());
  EXPECT_TRUE(url.toLocalFile().endsWith("guia/index.html")) << url.toString().toStdString();
  EXPECT_TRUE(QFileInfo::exists(url.toLocalFile()));
}

// With no browser to open the page, the message says where it is, so that
// the person can open it by hand: the guide's file, or the stored address.
TEST_F(Ventana, F10WithoutABrowserSaysWhereTheGuideIs) {
  metrova::SetHeadless(true);
  metrova::SetDocumentsOpen(false);
  Key(Qt::Key_F10);
  ASSERT_EQ(metrova::OpenedDocuments().size(), 1);
  const QString strGuia = QDir::toNativeSeparators(QUrl(metrova::OpenedDocuments().back()).toLocalFile());
  ASSERT_TRUE(strGuia.endsWith("index.html")) << strGuia.toStdString();
  ASSERT_EQ(metrova::AskedMessages().size(), 1);
  const QString strMensaje = metrova::AskedMessages().front();
  EXPECT_TRUE(strMensaje.startsWith("No se puede abrir la p\u00e1gina web.")) << strMensaje.toStdString();
  EXPECT_TRUE(strMensaje.contains(strGuia)) << strMensaje.toStdString();
  EXPECT_EQ(metrova::AskedTypes().front(), metrova::MB_OK | metrova::MB_ICONEXCLAMATION);
}

TEST_F(VentanaConPagina, F10WithoutABrowserGivesTheStoredAddress) {
  metrova::SetHeadless(true);
  metrova::SetDocumentsOpen(false);
  Key(Qt::Key_F10);
  ASSERT_EQ(metrova::AskedMessages().size(), 1);
  EXPECT_TRUE(metrova::AskedMessages().front().contains("https://example.org/mi-pagina"))
      << metrova::AskedMessages().front().toStdString();
}

TEST_F(VentanaConPagina, F10OpensTheStoredPage) {
  metrova::SetHeadless(true);
  Key(Qt::Key_F10);
  ASSERT_FALSE(metrova::OpenedDocuments().isEmpty());
  EXPECT_EQ(metrova::OpenedDocuments().back(), "https://example.org/mi-pagina");
}

}  // namespace

namespace {

// Printing, like Open and Save, leaves the verse being edited open: a
// cancelled print dialog, and the keys go on into the line.
TEST_F(Ventana, PrintKeepsTheVerseBeingEdited) {
  Load({"Sobre la roca", "el faro"});
  Grid().OnEditCell(1, 1, -1);
  ASSERT_TRUE(Dlg().IsEditorActive());
  Type(QStringLiteral(" alta"));
  CGridPrint::SetPrintDialogHook([](QPrinter&) { return false; });
  Key(Qt::Key_P, Qt::ControlModifier);
  CGridPrint::SetPrintDialogHook({});
  ASSERT_TRUE(Dlg().IsEditorActive());
  EXPECT_EQ(Editor()->m_nRow, 1);
  EXPECT_EQ(QApplication::focusWidget(), Editor());
  Type(QStringLiteral(" y sola"));
  EXPECT_EQ(Text(1, 1), "Sobre la roca alta y sola");

  // What is printed is the line as typed so far.
  const QString strPdf = QString::fromStdString(Path("editando.pdf"));
  CGridPrint::SetPrintDialogHook([&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(strPdf);
    return true;
  });
  Key(Qt::Key_P, Qt::ControlModifier);
  CGridPrint::SetPrintDialogHook({});
  EXPECT_TRUE(Salida("pdftotext", {strPdf, "-"}).contains("Sobre la roca alta y sola"));
  EXPECT_TRUE(Dlg().IsEditorActive());
  Type(QStringLiteral("!"));
  EXPECT_EQ(Text(1, 1), "Sobre la roca alta y sola!");
}

}  // namespace
