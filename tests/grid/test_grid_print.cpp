// Printing the grid: the page split, the colours cells print in, pages
// rendered into images, and whole jobs written as PDF files and read back
// with poppler's pdfinfo and pdftotext.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QWidget>

#include "PoemGrid.h"
#include "grid/GridPrint.h"
#include "grid/VerseCells.h"
#include "platform/GuardaArchivo.h"
#include "platform/QtText.h"

namespace {

// A print job's result, the reason of a failure kept in error.
bool Hecho(const metrova::CResultado& r, QString& error) {
  error = QString::fromUtf8(r.GetRazon());
  return r.IsOk();
}

// --- Reading PDF files back

std::string ShellQuote(const QString& path) {
  std::string s = "'";
  for (char c : QFile::encodeName(path).toStdString()) {
    if (c == '\'')
      s += "'\\''";
    else
      s += c;
  }
  return s + "'";
}

std::string RunCommand(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

// pdfinfo's value for a key ("Pages", "Title", "Page size"), trimmed.
std::string PdfInfo(const QString& path, const std::string& key) {
  const std::string info = RunCommand("pdfinfo " + ShellQuote(path) + " 2>/dev/null");
  const std::string prefix = key + ":";
  size_t pos = info.find("\n" + prefix);
  if (info.compare(0, prefix.size(), prefix) == 0)
    pos = 0;
  else if (pos == std::string::npos)
    return "";
  else
    ++pos;
  size_t start = pos + prefix.size();
  const size_t end = info.find('\n', start);
  while (start < end && info[start] == ' ') ++start;
  return info.substr(start, end - start);
}

// The text of one page (from 1), UTF-8, runs of blanks made one.
std::string PdfPageText(const QString& path, int nPage) {
  const std::string page = std::to_string(nPage);
  const std::string raw =
      RunCommand("pdftotext -f " + page + " -l " + page + " " + ShellQuote(path) + " - 2>/dev/null");
  std::string out;
  for (char c : raw) {
    const char d = (c == '\n' || c == '\t' || c == '\f') ? ' ' : c;
    if (d == ' ' && !out.empty() && out.back() == ' ') continue;
    out += d;
  }
  return out;
}

std::string Utf8(const char* cp1252) { return metrova::ToQString(cp1252).toStdString(); }

// --- Grids

// nVerses verse rows of nRowHeight under one heading row of the same height:
// a fixed column with the row number and two text columns. Row r's verse
// text is "FilaNN".
void Build(CGridModel& grid, int nVerses, int nRowHeight = 20) {
  grid.SetRowCount(nVerses + 1);
  grid.SetColumnCount(3);
  grid.SetFixedRowCount(1);
  grid.SetFixedColumnCount(1);
  grid.SetColumnWidth(0, 30);
  grid.SetColumnWidth(1, 150);
  grid.SetColumnWidth(2, 150);
  for (int r = 0; r <= nVerses; ++r) grid.SetRowHeight(r, nRowHeight);
  grid.SetItemText(0, 1, "Cabecera");
  for (int r = 1; r <= nVerses; ++r) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "Fila%02d", r);
    grid.SetItemText(r, 0, std::to_string(r));
    grid.SetItemText(r, 1, buf);
  }
}

class GridPrintPdf : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
  void TearDown() override { CGridPrint::SetPrintDialogHook({}); }
  QString Path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

  QTemporaryDir m_dir;
};

// --- The page split

struct SplitCase {
  const char* what;
  std::vector<int> heights;
  int nPageHeight;
  std::vector<int> starts;
};

TEST(GridPrintPages, SplitRowsIntoPages) {
  const std::vector<int> ten(10, 20);
  std::vector<int> seventhTaller = ten;
  seventhTaller[6] = 21;
  const SplitCase cases[] = {
      {"seven rows fill the page exactly", ten, 140, {0, 7}},
      {"one unit more moves the row on", seventhTaller, 140, {0, 6}},
      {"everything on one page", ten, 1000, {0}},
      {"no rows still make a page", {}, 140, {0}},
      {"a first row taller than a page", {200, 20, 20}, 140, {0, 1}},
      {"a taller row in the middle", {20, 200, 20}, 140, {0, 1, 2}},
      {"no room at all: a row per page", {20, 20, 20}, 0, {0, 1, 2}},
  };
  for (const SplitCase& c : cases) EXPECT_EQ(SplitPages(c.heights, c.nPageHeight), c.starts) << c.what;
}

TEST(GridPrintPages, MarginSettingsKeepWhatIsMinusOne) {
  CGridModel grid;
  CGridPrint print(grid);
  int h, f, l, r, t, b, g;
  print.GetPrintMarginInfo(h, f, l, r, t, b, g);
  EXPECT_EQ(std::vector<int>({h, f, l, r, t, b, g}), std::vector<int>({2, 2, 4, 4, 1, 1, 1}));
  print.SetPrintMarginInfo(5, -1, 10, -2, 0, -1, 5);
  print.GetPrintMarginInfo(h, f, l, r, t, b, g);
  EXPECT_EQ(std::vector<int>({h, f, l, r, t, b, g}), std::vector<int>({5, 2, 10, 4, 0, 1, 5}));
}

// --- Colours on paper

struct ColourCase {
  const char* what;
  int row, col;
  COLORREF back, text;  // the cell's own
  bool bShaded;
  int nColors;
  COLORREF wantBack, wantText;
};

TEST(GridPrintColours, ColoursACellPrintsIn) {
  CGridModel grid;
  Build(grid, 2);
  grid.SetFixedColumnCount(2);
  grid.SetCellType(1, 1, GridCellClass<CPoemaCell>());
  const COLORREF white = grid.GetDefaultCell(false, false)->GetBackClr();
  const COLORREF fixedBack = grid.GetDefaultCell(true, false)->GetBackClr();
  const COLORREF fixedText = grid.GetDefaultCell(true, false)->GetTextClr();
  const COLORREF windowText = grid.GetDefaultCell(false, false)->GetTextClr();
  const COLORREF violet = RGB(128, 64, 255), yellow = RGB(255, 255, 0), green = RGB(0, 128, 0);
  ASSERT_EQ(white, RGB(255, 255, 255));
  ASSERT_NE(fixedBack, CLR_DEFAULT);

  const ColourCase cases[] = {
      {"own text colour, no background", 1, 2, CLR_DEFAULT, violet, true, NUMCOLORS_MANY, CLR_DEFAULT, violet},
      {"two colours: grey text", 1, 2, CLR_DEFAULT, violet, true, 2, CLR_DEFAULT, RGB(38, 37, 28)},
      {"background equal to the default's: no fill", 1, 2, white, CLR_DEFAULT, true, NUMCOLORS_MANY, CLR_DEFAULT,
       CLR_DEFAULT},
      {"own background fills", 1, 2, yellow, green, true, NUMCOLORS_MANY, yellow, green},
      {"two colours with a fill keep the text colour", 1, 2, yellow, violet, true, 2, yellow, violet},
      {"the default text colour prints black", 1, 2, CLR_DEFAULT, windowText, true, NUMCOLORS_MANY, CLR_DEFAULT,
       RGB(0, 0, 0)},
      {"heading cell: the fixed default's colours", 0, 2, CLR_DEFAULT, violet, true, NUMCOLORS_MANY, fixedBack,
       fixedText},
      {"heading cell with its own background", 0, 2, yellow, violet, true, NUMCOLORS_MANY, yellow, violet},
      {"row number in a fixed column", 1, 0, CLR_DEFAULT, CLR_DEFAULT, true, 2, fixedBack, fixedText},
      {"the verse cell prints like a normal cell", 1, 1, CLR_DEFAULT, violet, true, NUMCOLORS_MANY, CLR_DEFAULT,
       violet},
      {"shading off: black on white", 1, 2, yellow, violet, false, NUMCOLORS_MANY, CLR_DEFAULT, RGB(0, 0, 0)},
  };
  for (const ColourCase& c : cases) {
    CGridCellBase* pCell = grid.GetCell(c.row, c.col);
    ASSERT_NE(pCell, nullptr) << c.what;
    pCell->SetBackClr(c.back);
    pCell->SetTextClr(c.text);
    COLORREF back = 0, text = 0;
    GetPrintColours(*pCell, c.row, c.bShaded, c.nColors, back, text);
    EXPECT_EQ(back, c.wantBack) << c.what;
    EXPECT_EQ(text, c.wantText) << c.what;
  }
}

TEST(GridPrintColours, NothingPrintsWithoutGridContextOrRoom) {
  CGridModel grid;
  Build(grid, 1);
  QImage img(100, 100, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter painter(&img);
  CPrintDC dc(&painter, CSize(100, 100));
  CGridCell loose;
  loose.SetText("x");
  EXPECT_FALSE(PrintCell(loose, &dc, 1, 1, CRect(0, 0, 50, 20)));
  CGridCellBase* pCell = grid.GetCell(1, 1);
  EXPECT_FALSE(PrintCell(*pCell, nullptr, 1, 1, CRect(0, 0, 50, 20)));
  EXPECT_FALSE(PrintCell(*pCell, &dc, 1, 1, CRect(10, 0, 10, 20)));
  EXPECT_FALSE(PrintCell(*pCell, &dc, 1, 1, CRect(0, 5, 50, 4)));
  EXPECT_TRUE(PrintCell(*pCell, &dc, 1, 1, CRect(0, 0, 50, 20)));
}

// --- Pages rendered into images through the printing code

// Page 1 of a grid, without side margins, into an image exactly twice the
// logical page (400 units high), so that each logical unit is a 2 x 2 block
// of pixels. The image starts magenta, which no printout draws, to tell
// fills from bare paper.
class RenderedPage {
 public:
  RenderedPage(CGridPrint& print, CGridModel& grid, int nColors) {
    print.SetPrintMarginInfo(-1, -1, 0, 0, -1, -1, -1);
    m_img = QImage(2 * grid.GetVirtualWidth(), 2 * 400, QImage::Format_RGB32);
    m_img.fill(kPaper);
    QPainter p(&m_img);
    m_bRendered = print.RenderPage(&p, CSize(m_img.width(), m_img.height()), nColors, 1);
    int h, f, l, r, t, b, g;
    print.GetPrintMarginInfo(h, f, l, r, t, b, g);
    m_nBodyTop = (h + g) * print.GetCharSize().cy + grid.GetFixedRowHeight();
  }
  bool Rendered() const { return m_bRendered; }
  // The colour at logical (x, y), y counted from the top of the page's
  // first verse row.
  QRgb Body(int x, int y) const { return m_img.pixel(2 * x, 2 * (m_nBodyTop + y)) & 0xFFFFFF; }
  QRgb Page(int x, int y) const { return m_img.pixel(2 * x, 2 * y) & 0xFFFFFF; }
  // Pixels of exactly this colour in the logical rectangle of the body.
  int Count(const CRect& rc, QRgb rgb) const {
    int n = 0;
    for (int y = 2 * (m_nBodyTop + rc.top); y < 2 * (m_nBodyTop + rc.bottom); ++y)
      for (int x = 2 * rc.left; x < 2 * rc.right; ++x)
        if ((m_img.pixel(x, y) & 0xFFFFFF) == rgb) ++n;
    return n;
  }
  const QImage& Image() const { return m_img; }

  static constexpr QRgb kPaper = 0xFF00FF;

 private:
  QImage m_img;
  int m_nBodyTop = 0;
  bool m_bRendered = false;
};

QRgb Rgb(COLORREF cr) { return qRgb(GetRValue(cr), GetGValue(cr), GetBValue(cr)) & 0xFFFFFF; }

TEST(GridPrintRender, FillsOnlyWhereTheCellHasItsOwnBackground) {
  CGridModel grid;
  Build(grid, 3);
  for (int r = 1; r <= 3; ++r) {
    grid.SetItemText(r, 0, "");
    grid.SetItemText(r, 1, "");
  }
  grid.SetItemBkColour(1, 1, grid.GetDefaultCell(false, false)->GetBackClr());
  grid.SetItemBkColour(2, 1, RGB(255, 255, 0));
  CGridPrint print(grid);
  RenderedPage page(print, grid, NUMCOLORS_MANY);
  ASSERT_TRUE(page.Rendered());
  const QRgb fixedBack = Rgb(grid.GetDefaultCell(false, true)->GetBackClr());

  // Columns: 0..29 row numbers, 30..179 and 180..329 text; rows of 20.
  EXPECT_EQ(page.Body(60, 8), RenderedPage::kPaper) << "background equal to the default's";
  EXPECT_EQ(page.Body(60, 28), Rgb(RGB(255, 255, 0))) << "own background";
  EXPECT_EQ(page.Body(60, 48), RenderedPage::kPaper) << "default background";
  EXPECT_EQ(page.Body(12, 8), fixedBack) << "row number cell";
  EXPECT_EQ(page.Body(170, -10), fixedBack) << "heading cell";
  // Grid lines in black along the bottom and right edges of each cell.
  EXPECT_EQ(page.Body(60, 39), 0u);
  EXPECT_EQ(page.Body(179, 28), 0u);
  EXPECT_EQ(page.Body(329, 48), 0u);
  // The bottom band's line lies its height above the logical page's bottom.
  int h, f, l, r, t, b, g;
  print.GetPrintMarginInfo(h, f, l, r, t, b, g);
  const int nFooterTop = 400 - f * print.GetCharSize().cy;
  EXPECT_EQ(page.Page(100, nFooterTop), 0u);
  EXPECT_EQ(page.Page(100, nFooterTop - 2), RenderedPage::kPaper);
}

TEST(GridPrintRender, TwoColourPrintersGetGreyText) {
  CGridModel grid;
  Build(grid, 1, 40);
  LOGFONT lf = *grid.GetItemFont(1, 2);
  lf.lfHeight = -30;
  lf.lfWeight = FW_BOLD;
  grid.SetItemFont(1, 2, &lf);
  grid.SetItemText(1, 2, "MMMM");
  grid.SetItemFgColour(1, 2, RGB(128, 64, 255));
  const CRect cell(180, 0, 329, 39);
  const QRgb violet = Rgb(RGB(128, 64, 255)), grey = Rgb(RGB(38, 37, 28));

  struct Case {
    int nColors;
    bool bGrey;
  } const cases[] = {{2, true}, {NUMCOLORS_MANY, false}};
  for (const Case& c : cases) {
    CGridPrint print(grid);
    RenderedPage page(print, grid, c.nColors);
    ASSERT_TRUE(page.Rendered());
    EXPECT_EQ(page.Count(cell, grey) > 50, c.bGrey) << c.nColors;
    EXPECT_EQ(page.Count(cell, violet) > 50, !c.bGrey) << c.nColors;
  }
}

TEST(GridPrintRender, OnlyPagesTheGridHas) {
  CGridModel grid;
  Build(grid, 2);
  CGridPrint print(grid);
  QImage img(600, 400, QImage::Format_RGB32);
  QPainter p(&img);
  EXPECT_TRUE(print.RenderPage(&p, CSize(600, 400), NUMCOLORS_MANY, 1));
  EXPECT_FALSE(print.RenderPage(&p, CSize(600, 400), NUMCOLORS_MANY, 0));
  EXPECT_FALSE(print.RenderPage(&p, CSize(600, 400), NUMCOLORS_MANY, 2));
  EXPECT_FALSE(print.RenderPage(nullptr, CSize(600, 400), NUMCOLORS_MANY, 1));
}

// --- Whole jobs into PDF files

// The footer's date now, blanks made one.
std::string DateNow() {
  std::string out;
  for (char c : FooterDateTime(QDateTime::currentDateTime()).toStdString()) {
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out += c;
  }
  return out;
}

// The footer's date is Spanish whatever the user's locale.
TEST(GridPrintFooter, DateAndTimeInSpanish) {
  EXPECT_EQ(FooterDateTime(QDateTime(QDate(2026, 12, 15), QTime(6, 20, 45))),
            QStringLiteral("martes, 15 de diciembre de 2026, 06:20:45"));
  EXPECT_EQ(FooterDateTime(QDateTime(QDate(2025, 8, 2), QTime(23, 5, 0))),
            QStringLiteral("s\u00e1bado, 2 de agosto de 2025, 23:05:00"));
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(GridPrintPdf, SevenRowsOnTheFirstPageThreeOnTheSecond) {
  CGridModel grid;
  Build(grid, 10);
  CGridPrint print(grid);
  print.SetPrintMarginInfo(5, 5, 0, 0, -1, -1, 5);
  const QString path = Path("ejemplo.pdf");
  ASSERT_TRUE(print.PrintToPdf(path, DMORIENT_LANDSCAPE, "Ejemplo", "Poema"));

  // Widen the grid until the logical page leaves 140 units to the rows:
  // the page less the heading row and 20 character heights of bands.
  const int nTarget = 140 + 20 + 20 * print.GetCharSize().cy;
  const CSize paper = print.GetPaperSize();
  ASSERT_GT(paper.cx, paper.cy);
  int nWidth = nTarget * paper.cx / paper.cy - 3;
  while (std::lround(static_cast<double>(nWidth) * paper.cy / paper.cx) != nTarget) ++nWidth;
  grid.SetColumnWidth(2, nWidth - 180);

  const std::string before = DateNow();
  QString error;
  ASSERT_TRUE(Hecho(print.PrintToPdf(path, DMORIENT_LANDSCAPE, "Ejemplo", "Poema"), error)) << error.toStdString();
  const std::string after = DateNow();
  EXPECT_EQ(print.GetLogicalPageSize().cy, nTarget);
  EXPECT_EQ(print.GetPageHeight(), 140);
  EXPECT_EQ(print.GetPageCount(), 2);
  EXPECT_EQ(print.GetFirstRowOfPage(2), 8);

  EXPECT_EQ(PdfInfo(path, "Pages"), "2");
  EXPECT_EQ(PdfInfo(path, "Title"), "Poema");
  const std::string pages[] = {PdfPageText(path, 1), PdfPageText(path, 2)};
  for (int r = 1; r <= 10; ++r) {
    char row[16];
    std::snprintf(row, sizeof row, "Fila%02d", r);
    const int nPage = r <= 7 ? 0 : 1;
    EXPECT_TRUE(Has(pages[nPage], row)) << row << " on page " << nPage + 1;
    EXPECT_FALSE(Has(pages[1 - nPage], row)) << row << " also on page " << 2 - nPage;
  }
  for (int i = 0; i < 2; ++i) {
    const std::string& text = pages[i];
    EXPECT_TRUE(Has(text, "Ejemplo")) << text;
    EXPECT_TRUE(Has(text, "Cabecera")) << text;
    EXPECT_TRUE(Has(text, Utf8("P\xE1gina ") + std::to_string(i + 1) + " de 2")) << text;
    EXPECT_TRUE(Has(text, before) || Has(text, after)) << text << " / " << before;
  }
}

TEST_F(GridPrintPdf, NoVerseRowsGiveOnePageWithoutBottomBand) {
  CGridModel grid;
  Build(grid, 0);
  CGridPrint print(grid);
  const QString path = Path("vacio.pdf");
  ASSERT_TRUE(print.PrintToPdf(path, DMORIENT_LANDSCAPE, "Sin versos", "Poema"));
  EXPECT_EQ(print.GetPageCount(), 1);
  EXPECT_EQ(PdfInfo(path, "Pages"), "1");
  const std::string text = PdfPageText(path, 1);
  EXPECT_TRUE(Has(text, "Sin versos")) << text;
  EXPECT_TRUE(Has(text, "Cabecera")) << text;
  EXPECT_FALSE(Has(text, Utf8("P\xE1gina"))) << text;
}

TEST_F(GridPrintPdf, APoemAsTheProgramPrintsIt) {
  CGridCtrl grid;
  std::vector<std::string> versos;
  for (int i = 0; i < 8; ++i) versos.insert(versos.end(), poemgrid::SamplePoem().begin(), poemgrid::SamplePoem().end());
  const auto analyses = poemgrid::Fill(grid, versos, 1280);
  const QString path = Path("poema.pdf");
  QString error;
  ASSERT_TRUE(Hecho(ImprimePoemaPdf(grid, path), error)) << error.toStdString();

  const std::string pages = PdfInfo(path, "Pages");
  ASSERT_FALSE(pages.empty());
  const int nPages = std::stoi(pages);
  EXPECT_GE(nPages, 2);
  EXPECT_EQ(PdfInfo(path, "Title"), "Poema");
  int w = 0, h = 0;
  ASSERT_EQ(std::sscanf(PdfInfo(path, "Page size").c_str(), "%d x %d", &w, &h), 2);
  EXPECT_GT(w, h) << "landscape";

  const std::string first = PdfPageText(path, 1);
  EXPECT_TRUE(Has(first, Utf8(kTituloImpresion))) << first;
  EXPECT_TRUE(Has(first, Utf8("la luz de una ma\xF1"
                              "ana que no llega,")))
      << first;
  EXPECT_TRUE(Has(first, Utf8("S\xEDlabas"))) << first;
  const std::string last = PdfPageText(path, nPages);
  EXPECT_TRUE(Has(last, Utf8("P\xE1gina ") + pages + " de " + pages)) << last;
  EXPECT_TRUE(Has(last, "y vuelve siempre al pie de nuestro ocaso.")) << last;

  // For people to look at.
  const QString png = QString(METROVA_TEST_OUTPUT_DIR) + "/poem_print";
  QFile::remove(png + ".pdf");
  QFile::copy(path, png + ".pdf");
  RunCommand("pdftoppm -png -r 60 -f 1 -l 1 -singlefile " + ShellQuote(path) + " " + ShellQuote(png));
}

TEST_F(GridPrintPdf, ThePrintDialogForcesLandscapeAndTakesTheWindowTitle) {
  CGridModel grid;
  Build(grid, 3);
  QWidget window;
  window.setWindowTitle("Ventana del poema[*]");
  QWidget child(&window);
  CGridPrint print(grid, &child);
  const QString path = Path("dialogo.pdf");
  QPageLayout::Orientation shown = QPageLayout::Portrait;
  CGridPrint::SetPrintDialogHook([&](QPrinter& printer) {
    shown = printer.pageLayout().orientation();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageOrientation(QPageLayout::Portrait);  // the user's choice
    return true;
  });
  QString error;
  ASSERT_TRUE(Hecho(print.Print(DMORIENT_LANDSCAPE, "", "Documento"), error)) << error.toStdString();
  EXPECT_EQ(shown, QPageLayout::Landscape);
  EXPECT_EQ(print.GetPrintTitle(), "Ventana del poema");
  EXPECT_EQ(PdfInfo(path, "Title"), "Documento");
  int w = 0, h = 0;
  ASSERT_EQ(std::sscanf(PdfInfo(path, "Page size").c_str(), "%d x %d", &w, &h), 2);
  EXPECT_GT(w, h);
  EXPECT_TRUE(Has(PdfPageText(path, 1), "Ventana del poema"));

  // No window with a title: the title band keeps only its line.
  QWidget lone;
  CGridPrint untitled(grid, &lone);
  ASSERT_TRUE(untitled.Print(DMORIENT_LANDSCAPE, "", "Documento"));
  EXPECT_EQ(untitled.GetPrintTitle(), "");
  // A title given wins over the window's.
  ASSERT_TRUE(print.Print(DMORIENT_LANDSCAPE, "Propio", "Documento"));
  EXPECT_EQ(print.GetPrintTitle(), "Propio");
}

TEST_F(GridPrintPdf, CancellingTheDialogPrintsNothing) {
  CGridModel grid;
  Build(grid, 3);
  CGridPrint print(grid);
  const QString path = Path("cancelado.pdf");
  CGridPrint::SetPrintDialogHook([&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return false;
  });
  QString error = "sin tocar";
  EXPECT_FALSE(Hecho(print.Print(DMORIENT_LANDSCAPE, "T", "D"), error));
  EXPECT_TRUE(error.isEmpty());
  EXPECT_FALSE(QFile::exists(path));
}

TEST_F(GridPrintPdf, AFailedWriteLeavesNothingBehind) {
  CGridModel grid;
  Build(grid, 3);
  CGridPrint print(grid);

  QString error;
  const QString missing = Path("no/existe/poema.pdf");
  EXPECT_FALSE(Hecho(print.PrintToPdf(missing, DMORIENT_LANDSCAPE, "T", "D"), error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(QFile::exists(missing));

  // A folder where the file should go stays a folder, with no leftovers.
  ASSERT_TRUE(QDir(m_dir.path()).mkdir("carpeta.pdf"));
  error.clear();
  EXPECT_FALSE(Hecho(print.PrintToPdf(Path("carpeta.pdf"), DMORIENT_LANDSCAPE, "T", "D"), error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{"carpeta.pdf"});
}

TEST_F(GridPrintPdf, AnExistingFileIsReplacedWhole) {
  CGridModel grid;
  Build(grid, 3);
  CGridPrint print(grid);
  const QString path = Path("viejo.pdf");
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(std::string(200000, 'x').c_str());
  }
  ASSERT_TRUE(print.PrintToPdf(path, DMORIENT_LANDSCAPE, "T", "D"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
  EXPECT_EQ(bytes.indexOf("xxxx"), -1);
  EXPECT_EQ(PdfInfo(path, "Pages"), "1");
}

// The disk fills up while the PDF is written.
ssize_t DiscoLleno(int, const void*, std::size_t) {
  errno = ENOSPC;
  return -1;
}

TEST_F(GridPrintPdf, ThePdfIsSavedTheSafeWay) {
  CGridModel grid;
  Build(grid, 3);
  CGridPrint print(grid);
  auto contenido = [](const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no se lee)");
  };

  // A full disk: a Spanish reason, and the old file as it was.
  const QString viejo = Path("viejo.pdf");
  {
    QFile f(viejo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("impresi\xC3\xB3n anterior");
  }
  QString error;
  metrova::SetFuncionEscritura(DiscoLleno);
  EXPECT_FALSE(Hecho(print.PrintToPdf(viejo, DMORIENT_LANDSCAPE, "T", "D"), error));
  metrova::SetFuncionEscritura(nullptr);
  EXPECT_EQ(error, QStringLiteral("no queda espacio en el disco"));
  EXPECT_EQ(contenido(viejo), QByteArray("impresi\xC3\xB3n anterior"));

  // A FIFO is refused, not replaced by a file.
  const QString fifo = Path("tuberia.pdf");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
  error.clear();
  EXPECT_FALSE(Hecho(print.PrintToPdf(fifo, DMORIENT_LANDSCAPE, "T", "D"), error));
  EXPECT_EQ(error, QStringLiteral("es una tuber\u00EDa (FIFO), no un archivo normal"));
  struct stat st;
  ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));

  // Through a link: the link stays, the file it names is the PDF, and a
  // private file stays private.
  ASSERT_EQ(::chmod(QFile::encodeName(viejo).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(QStringLiteral("viejo.pdf"), Path("enlace.pdf")));
  error.clear();
  ASSERT_TRUE(Hecho(print.PrintToPdf(Path("enlace.pdf"), DMORIENT_LANDSCAPE, "T", "D"), error)) << error.toStdString();
  EXPECT_TRUE(QFileInfo(Path("enlace.pdf")).isSymLink());
  EXPECT_TRUE(contenido(viejo).startsWith("%PDF"));
  ASSERT_EQ(::stat(QFile::encodeName(viejo).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
            (QStringList{"enlace.pdf", "tuberia.pdf", "viejo.pdf"}));
}

}  // namespace
