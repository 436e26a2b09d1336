// The program's own PDF writer, read back with poppler (pdftotext, pdfinfo,
// pdftoppm) and checked with qpdf.
#include <gtest/gtest.h>

#include <QFile>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextLayout>

#include <functional>
#include <optional>

#include "platform/PdfLigero.h"

namespace {

// Runs a tool; its standard output, or nullopt when it failed.
std::optional<QByteArray> Ejecuta(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return std::nullopt;
  return p.readAllStandardOutput();
}

// One point per device pixel, no margins: device and page coordinates agree
// (y down from the top of the page).
QPageLayout Pagina() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

class PdfLigero : public ::testing::Test {
 protected:
  QString Path(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)); }
  // Ends the painter, writes the file; false when the document failed.
  bool Termina(QPainter& p, CPdfLigero& pdf, const QString& path) {
    if (!p.end()) return false;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    const std::string& doc = pdf.GetDocumento();
    return f.write(doc.data(), static_cast<qint64>(doc.size())) == static_cast<qint64>(doc.size());
  }
  QTemporaryDir m_dir;
};

struct Palabra {
  QString strTexto;
  double x0, y0, x1, y1;
};

// The words of page 1 with their boxes, in points.
std::vector<Palabra> Palabras(const QString& path) {
  std::vector<Palabra> out;
  const auto html = Ejecuta("pdftotext", {"-bbox", "-f", "1", "-l", "1", path, "-"});
  if (!html) return out;
  static const QRegularExpression re(
      QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
  for (auto it = re.globalMatch(QString::fromUtf8(*html)); it.hasNext();) {
    const auto m = it.next();
    out.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                   m.captured(4).toDouble()});
  }
  return out;
}

TEST_F(PdfLigero, SpanishTextReadsBackInAValidFile) {
  CPdfLigero pdf(Pagina(), 72);
  pdf.SetTitulo(QStringLiteral("Poema de prueba \u00f1"));
  QPainter p(&pdf);
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(14);
  p.setFont(font);
  p.drawText(QPointF(50, 50), QStringLiteral("Versificaci\u00f3n del Poema"));
  p.drawText(QPointF(50, 80), QStringLiteral("la ma\u00f1ana del \u00e1rbol (dijo) \\ \u00bfqui\u00e9n?"));
  ASSERT_TRUE(pdf.NewPage());
  font.setBold(true);
  p.setFont(font);
  p.drawText(QPointF(50, 50), QStringLiteral("Segunda p\u00e1gina \u20ac"));
  const QString path = Path("texto.pdf");
  ASSERT_TRUE(Termina(p, pdf, path));
  EXPECT_TRUE(pdf.GetResultado()) << pdf.GetResultado().GetRazon();

  ASSERT_TRUE(Ejecuta("qpdf", {"--check", path})) << "qpdf finds the file damaged";
  const QString info = QString::fromUtf8(Ejecuta("pdfinfo", {path}).value_or(QByteArray()));
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("Poema de prueba \u00f1"))) << info.toStdString();
  const QString text = QString::fromUtf8(Ejecuta("pdftotext", {path, "-"}).value_or(QByteArray()));
  EXPECT_TRUE(text.contains(QStringLiteral("Versificaci\u00f3n del Poema"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("la ma\u00f1ana del \u00e1rbol (dijo) \\ \u00bfqui\u00e9n?")))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Segunda p\u00e1gina \u20ac"))) << text.toStdString();
  const QString fonts = QString::fromUtf8(Ejecuta("pdffonts", {path}).value_or(QByteArray()));
  EXPECT_TRUE(fonts.contains(QStringLiteral("Helvetica-Bold"))) << fonts.toStdString();
}

// Each text spans the width Qt laid it out in, whatever the standard font's
// own widths: centred and right-aligned text stays in place.
TEST_F(PdfLigero, TextSpansTheWidthQtLaidOut) {
  struct Caso {
    const char* pszFamilia;
    bool bNegrita, bCursiva;
  };
  const Caso casos[] = {{"Comic Neue", false, false},
                        {"Liberation Sans", true, false},
                        {"Liberation Serif", false, true},
                        {"Liberation Mono", false, false}};
  CPdfLigero pdf(Pagina(), 72);
  QPainter p(&pdf);
  const QString palabra = QStringLiteral("Versificaci\u00f3n");
  std::vector<double> anchos;
  double y = 40;
  for (const Caso& c : casos) {
    QFont font(QString::fromUtf8(c.pszFamilia));
    font.setPixelSize(20);
    font.setBold(c.bNegrita);
    font.setItalic(c.bCursiva);
    p.setFont(font);
    p.drawText(QPointF(100, y), palabra);
    anchos.push_back(QFontMetricsF(p.font(), &pdf).horizontalAdvance(palabra));
    y += 40;
  }
  // Straight to the device, as the grid's printing draws: 300 units wide.
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(12);
  pdf.Text(p.combinedTransform(), font, QStringLiteral("ca\u00f1\u00f3n"), QPointF(100, y), 300, qRgb(0, 0, 0),
           nullptr);
  anchos.push_back(300);
  const QString path = Path("anchos.pdf");
  ASSERT_TRUE(Termina(p, pdf, path));

  const std::vector<Palabra> palabras = Palabras(path);
  ASSERT_EQ(palabras.size(), anchos.size());
  for (size_t i = 0; i < anchos.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(palabras[i].x0, 100, 0.05);
    EXPECT_NEAR(palabras[i].x1 - palabras[i].x0, anchos[i], 0.05);
  }
  EXPECT_EQ(palabras.back().strTexto, QStringLiteral("ca\u00f1\u00f3n"));
}

// The page rendered back: fills in their colours and places under the
// painter's scaling, lines and curves filled as outlines.
TEST_F(PdfLigero, FillsLinesAndPathsLandWhereDrawn) {
  CPdfLigero pdf(Pagina(), 72);
  QPainter p(&pdf);
  // Half scale, as a printout maps its logical page onto the paper.
  p.setWindow(0, 0, 2 * pdf.width(), 2 * pdf.height());
  p.setViewport(0, 0, pdf.width(), pdf.height());
  p.fillRect(QRect(200, 200, 200, 100), QColor(255, 0, 0));
  p.fillRect(QRect(400, 200, 200, 100), QColor(0, 0, 255));
  p.setPen(QPen(QColor(0, 128, 0), 20));
  p.drawLine(QPoint(200, 500), QPoint(800, 500));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0));
  p.drawEllipse(QRect(1000, 200, 200, 200));
  const QString path = Path("dibujo.pdf");
  ASSERT_TRUE(Termina(p, pdf, path));

  ASSERT_TRUE(Ejecuta("pdftoppm", {"-r", "72", "-png", "-singlefile", path, Path("dibujo")}));
  QImage img(Path("dibujo.png"));
  ASSERT_FALSE(img.isNull());
  auto at = [&](int x, int y) { return img.pixelColor(x, y).rgb() & RGB_MASK; };
  EXPECT_EQ(at(101, 101), qRgb(255, 0, 0) & RGB_MASK);
  EXPECT_EQ(at(198, 148), qRgb(255, 0, 0) & RGB_MASK);
  EXPECT_EQ(at(201, 101), qRgb(0, 0, 255) & RGB_MASK);
  EXPECT_EQ(at(299, 148), qRgb(0, 0, 255) & RGB_MASK);
  EXPECT_EQ(at(98, 101), qRgb(255, 255, 255) & RGB_MASK);
  EXPECT_EQ(at(301, 101), qRgb(255, 255, 255) & RGB_MASK);
  EXPECT_EQ(at(101, 152), qRgb(255, 255, 255) & RGB_MASK);
  EXPECT_EQ(at(250, 250), qRgb(0, 128, 0) & RGB_MASK);
  EXPECT_EQ(at(250, 238), qRgb(255, 255, 255) & RGB_MASK);
  EXPECT_EQ(at(550, 150), qRgb(0, 0, 0) & RGB_MASK);        // the circle's centre
  EXPECT_EQ(at(503, 103), qRgb(255, 255, 255) & RGB_MASK);  // outside it, in its corner
}

// A text's clip and the painter's own clip both hold on paper.
TEST_F(PdfLigero, ClipsHoldOnPaper) {
  CPdfLigero pdf(Pagina(), 72);
  QPainter p(&pdf);
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(40);
  const QRectF clip(100, 100, 100, 60);
  // Stretched to 400 units, clipped to its first 100.
  pdf.Text(p.combinedTransform(), font, QStringLiteral("MMMMMMMM"), QPointF(100, 100), 400, qRgb(0, 0, 0), &clip);
  p.setClipRect(QRect(100, 300, 50, 50));
  p.fillRect(QRect(50, 250, 200, 200), QColor(0, 0, 255));
  p.setClipping(false);
  p.fillRect(QRect(400, 300, 10, 10), QColor(255, 0, 0));
  const QString path = Path("recorte.pdf");
  ASSERT_TRUE(Termina(p, pdf, path));

  ASSERT_TRUE(Ejecuta("pdftoppm", {"-r", "72", "-png", "-singlefile", path, Path("recorte")}));
  QImage img(Path("recorte.png"));
  ASSERT_FALSE(img.isNull());
  auto oscuros = [&](int x0, int x1, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += qGray(img.pixel(x, y)) < 128;
    return n;
  };
  EXPECT_GT(oscuros(100, 200, 100, 160), 500);  // inside the clip: ink
  EXPECT_EQ(oscuros(202, 500, 90, 170), 0);     // the rest of the text: none
  auto at = [&](int x, int y) { return img.pixelColor(x, y).rgb() & RGB_MASK; };
  EXPECT_EQ(at(125, 325), qRgb(0, 0, 255) & RGB_MASK);
  EXPECT_EQ(at(90, 325), qRgb(255, 255, 255) & RGB_MASK);
  EXPECT_EQ(at(160, 325), qRgb(255, 255, 255) & RGB_MASK);
  EXPECT_EQ(at(125, 290), qRgb(255, 255, 255) & RGB_MASK);
  EXPECT_EQ(at(405, 305), qRgb(255, 0, 0) & RGB_MASK);  // after the clip is gone
}

// What the file cannot hold fails the document, with a reason, rather than
// leaving a page with something missing.
TEST_F(PdfLigero, WhatItCannotDrawFailsTheDocument) {
  const std::function<void(QPainter&)> casos[] = {
      [](QPainter& p) {
        QImage img(10, 10, QImage::Format_RGB32);
        img.fill(Qt::red);
        p.drawImage(QPoint(10, 10), img);
      },
      [](QPainter& p) {
        QLinearGradient g(0, 0, 100, 0);
        g.setColorAt(0, Qt::red);
        g.setColorAt(1, Qt::blue);
        p.fillRect(QRect(0, 0, 100, 100), QBrush(g));
      },
      [](QPainter& p) {
        QTextLayout layout(QStringLiteral("glifos"), p.font());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun& run : layout.glyphRuns()) p.drawGlyphRun(QPointF(10, 10), run);
      },
  };
  for (size_t i = 0; i < std::size(casos); ++i) {
    SCOPED_TRACE(i);
    CPdfLigero pdf(Pagina(), 72);
    QPainter p(&pdf);
    p.fillRect(QRect(0, 0, 10, 10), Qt::black);
    casos[i](p);
    EXPECT_FALSE(p.end());
    const metrova::CResultado res = pdf.GetResultado();
    EXPECT_FALSE(res);
    EXPECT_EQ(res.GetRazon().rfind("el PDF no puede llevar ", 0), 0u) << res.GetRazon();
    EXPECT_TRUE(pdf.GetDocumento().empty());
  }
}

}  // namespace
