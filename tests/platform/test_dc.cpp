// The drawing context's pixel rules, checked on images.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QString>

#include "platform/DC.h"
#include "platform/FontData.h"
#include "platform/System.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

COLORREF PixelAt(const QImage& image, int x, int y) {
  const QRgb p = image.pixel(x, y);
  return RGB(qRed(p), qGreen(p), qBlue(p));
}

// An image and a context drawing on it; the painter ends before reading.
class Canvas {
 public:
  Canvas(int w, int h) : m_image(w, h, QImage::Format_RGB32) {
    m_image.fill(Qt::white);
    m_pPainter = std::make_unique<QPainter>(&m_image);
    m_pDC = std::make_unique<CDC>(m_pPainter.get(), CRect(0, 0, w, h));
  }
  CDC& dc() { return *m_pDC; }
  const QImage& Done() {
    m_pDC.reset();
    m_pPainter.reset();
    return m_image;
  }
  // The bounding box of pixels that are not white; empty when none.
  CRect Ink() {
    const QImage& img = Done();
    CRect r(img.width(), img.height(), -1, -1);
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (PixelAt(img, x, y) != kWhite) {
          r.left = std::min(r.left, x);
          r.top = std::min(r.top, y);
          r.right = std::max(r.right, x + 1);
          r.bottom = std::max(r.bottom, y + 1);
        }
    return r.right < 0 ? CRect() : r;
  }

 private:
  QImage m_image;
  std::unique_ptr<QPainter> m_pPainter;
  std::unique_ptr<CDC> m_pDC;
};

}  // namespace

TEST(DrawingContext, FillsAndFramesExcludeRightAndBottom) {
  Canvas c(20, 20);
  c.dc().FillSolidRect(CRect(2, 3, 6, 8), kRed);
  CBrush blue(kBlue);
  c.dc().FrameRect(CRect(10, 10, 15, 14), &blue);
  c.dc().FillSolidRect(CRect(5, 15, 5, 19), kRed);  // empty: nothing
  const QImage& img = c.Done();
  EXPECT_EQ(PixelAt(img, 2, 3), kRed);
  EXPECT_EQ(PixelAt(img, 5, 7), kRed);
  EXPECT_EQ(PixelAt(img, 6, 7), kWhite);
  EXPECT_EQ(PixelAt(img, 5, 8), kWhite);
  EXPECT_EQ(PixelAt(img, 10, 10), kBlue);
  EXPECT_EQ(PixelAt(img, 14, 13), kBlue);
  EXPECT_EQ(PixelAt(img, 15, 13), kWhite);
  EXPECT_EQ(PixelAt(img, 14, 14), kWhite);
  EXPECT_EQ(PixelAt(img, 12, 12), kWhite);  // a frame, not a fill
  EXPECT_EQ(PixelAt(img, 5, 16), kWhite);
}

TEST(DrawingContext, LinesStopBeforeTheirEndPoint) {
  struct Case {
    CPoint from, to;
    CPoint firstDrawn, lastDrawn, notDrawn;
  };
  const Case cases[] = {
      {{2, 5}, {9, 5}, {2, 5}, {8, 5}, {9, 5}},  // rightwards
      {{9, 6}, {2, 6}, {9, 6}, {3, 6}, {2, 6}},  // leftwards
      {{4, 1}, {4, 9}, {4, 1}, {4, 8}, {4, 9}},  // downwards
      {{6, 9}, {6, 1}, {6, 9}, {6, 2}, {6, 1}},  // upwards
      {{1, 1}, {8, 8}, {1, 1}, {7, 7}, {8, 8}},  // diagonal
  };
  for (const Case& k : cases) {
    Canvas c(12, 12);
    CPen pen(PS_SOLID, 1, kRed);
    c.dc().SelectObject(&pen);
    c.dc().MoveTo(k.from);
    c.dc().LineTo(k.to);
    EXPECT_EQ(c.dc().GetCurrentPosition(), k.to);
    const QImage& img = c.Done();
    EXPECT_EQ(PixelAt(img, k.firstDrawn.x, k.firstDrawn.y), kRed) << k.from.x << "," << k.from.y;
    EXPECT_EQ(PixelAt(img, k.lastDrawn.x, k.lastDrawn.y), kRed) << k.from.x << "," << k.from.y;
    EXPECT_EQ(PixelAt(img, k.notDrawn.x, k.notDrawn.y), kWhite) << k.from.x << "," << k.from.y;
  }
}

TEST(DrawingContext, DottedPenDrawsEveryOtherPixelAcrossConnectedLines) {
  Canvas c(12, 12);
  CPen pen(PS_DOT, 1, kRed);
  c.dc().SelectObject(&pen);
  c.dc().MoveTo(0, 0);
  c.dc().LineTo(5, 0);  // pixels 0..4: on off on off on
  c.dc().LineTo(5, 4);  // continues: (5,0) off, (5,1) on, (5,2) off, (5,3) on
  const QImage& img = c.Done();
  const bool expectedTop[] = {true, false, true, false, true};
  for (int x = 0; x < 5; ++x) EXPECT_EQ(PixelAt(img, x, 0) == kRed, expectedTop[x]) << x;
  EXPECT_EQ(PixelAt(img, 5, 0), kWhite);
  EXPECT_EQ(PixelAt(img, 5, 1), kRed);
  EXPECT_EQ(PixelAt(img, 5, 2), kWhite);
  EXPECT_EQ(PixelAt(img, 5, 3), kRed);
  EXPECT_EQ(PixelAt(img, 5, 4), kWhite);
}

// A closed dotted box drawn as a grid cell draws it (right, down, then back
// left and back up, odd and even sides), and a diagonal after it: every pixel
// of the image must match a pixel-by-pixel walk that carries the phase.
TEST(DrawingContext, DottedBoxMatchesAPixelWalkInEveryDirection) {
  const CPoint corners[][5] = {{{1, 1}, {8, 1}, {8, 6}, {1, 6}, {1, 1}},
                               {{2, 3}, {9, 3}, {9, 10}, {2, 10}, {2, 3}},
                               {{10, 10}, {3, 10}, {3, 2}, {10, 2}, {10, 10}}};
  for (const auto& box : corners) {
    Canvas c(14, 14);
    CPen pen(PS_DOT, 1, kRed);
    c.dc().SelectObject(&pen);
    c.dc().MoveTo(box[0]);
    for (int i = 1; i < 5; ++i) c.dc().LineTo(box[i]);
    c.dc().LineTo(12, 13);  // a diagonal, still on the same phase
    bool expected[14][14] = {};
    int phase = 0;
    auto walk = [&](CPoint a, CPoint b) {
      const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
      const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
      int err = dx + dy;
      while (a != b) {
        if ((phase++ & 1) == 0) expected[a.y][a.x] = true;
        const int e2 = 2 * err;
        if (e2 >= dy) {
          err += dy;
          a.x += sx;
        }
        if (e2 <= dx) {
          err += dx;
          a.y += sy;
        }
      }
    };
    for (int i = 1; i < 5; ++i) walk(box[i - 1], box[i]);
    walk(box[4], CPoint(12, 13));
    const QImage& img = c.Done();
    for (int y = 0; y < 14; ++y)
      for (int x = 0; x < 14; ++x)
        ASSERT_EQ(PixelAt(img, x, y), expected[y][x] ? kRed : kWhite) << x << "," << y << " box " << box[0].x;
  }
}

TEST(DrawingContext, NullPenDrawsNothingButMoves) {
  Canvas c(10, 10);
  c.dc().SelectObject(static_cast<CPen*>(nullptr));
  c.dc().MoveTo(0, 0);
  c.dc().LineTo(9, 9);
  EXPECT_EQ(c.dc().GetCurrentPosition(), CPoint(9, 9));
  EXPECT_TRUE(c.Ink().IsRectNull());
}

TEST(DrawingContext, SunkenInnerEdgeIsDarkTopLeftAndLightBottomRight) {
  Canvas c(20, 20);
  CRect rc(2, 2, 12, 10);
  c.dc().DrawEdge(rc, BDR_SUNKENINNER, BF_RECT | BF_ADJUST);
  EXPECT_EQ(rc, CRect(3, 3, 11, 9));
  const QImage& img = c.Done();
  const COLORREF dark = metrova::GetSysColor(COLOR_3DDKSHADOW);
  const COLORREF light = metrova::GetSysColor(COLOR_3DLIGHT);
  EXPECT_EQ(PixelAt(img, 2, 2), dark);
  EXPECT_EQ(PixelAt(img, 10, 2), dark);
  EXPECT_EQ(PixelAt(img, 2, 8), dark);
  EXPECT_EQ(PixelAt(img, 11, 2), light);  // far corners go to the light side
  EXPECT_EQ(PixelAt(img, 11, 9), light);
  EXPECT_EQ(PixelAt(img, 2, 9), light);
  EXPECT_EQ(PixelAt(img, 12, 5), kWhite);
  EXPECT_EQ(PixelAt(img, 6, 6), kWhite);
}

TEST(DrawingContext, InvertTwiceGivesThePixelsBack) {
  Canvas c(10, 10);
  c.dc().FillSolidRect(CRect(0, 0, 10, 10), RGB(10, 200, 30));
  c.dc().InvertRect(CRect(2, 2, 6, 6));
  c.dc().InvertRect(CRect(4, 4, 8, 8));
  const QImage& img = c.Done();
  EXPECT_EQ(PixelAt(img, 3, 3), RGB(245, 55, 225));
  EXPECT_EQ(PixelAt(img, 5, 5), RGB(10, 200, 30));
  EXPECT_EQ(PixelAt(img, 7, 7), RGB(245, 55, 225));
  EXPECT_EQ(PixelAt(img, 8, 8), RGB(10, 200, 30));
}

TEST(DrawingContext, SaveAndRestoreBringBackColoursModesAndObjects) {
  Canvas c(4, 4);
  CDC& dc = c.dc();
  CPen pen(PS_SOLID, 1, kRed);
  CFont font;
  LOGFONT lf = metrova::GetMessageFont();
  font.CreateFontIndirect(&lf);
  dc.SetTextColor(kBlue);
  const int nSaved = dc.SaveDC();
  dc.SetTextColor(kRed);
  dc.SetBkMode(TRANSPARENT);
  dc.SelectObject(&pen);
  dc.SelectObject(&font);
  EXPECT_TRUE(dc.RestoreDC(nSaved));
  EXPECT_EQ(dc.GetTextColor(), kBlue);
  EXPECT_EQ(dc.GetBkMode(), OPAQUE);
  EXPECT_EQ(dc.GetCurrentFont(), nullptr);
  EXPECT_FALSE(dc.RestoreDC(nSaved));  // already restored
}

class DrawTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LOGFONT lf = metrova::GetMessageFont();
    lf.lfHeight = -14;
    m_font.CreateFontIndirect(&lf);
  }
  CFont m_font;
};

TEST_F(DrawTextTest, CalcRectMeasuresWithoutDrawing) {
  Canvas c(200, 60);
  c.dc().SelectObject(&m_font);
  const CSize extent = c.dc().GetTextExtent(std::string_view("Verde que te quiero"));
  CRect rc(5, 7, 6, 8);
  const int nHeight = c.dc().DrawText(std::string_view("Verde que te quiero"), rc, DT_SINGLELINE | DT_CALCRECT);
  EXPECT_EQ(rc, CRect(5, 7, 5 + extent.cx, 7 + extent.cy));
  EXPECT_EQ(nHeight, extent.cy);
  EXPECT_TRUE(c.Ink().IsRectNull());
}

TEST_F(DrawTextTest, WordBreakWrapsAtSpacesAndKeepsLongWordsWhole) {
  Canvas c(200, 200);
  CDC& dc = c.dc();
  dc.SelectObject(&m_font);
  const CSize word = dc.GetTextExtent(std::string_view("verde"));
  const CSize line = dc.GetTextExtent(std::string_view("verde verde"));
  // Room for one word a line: three lines.
  CRect rc(0, 0, word.cx + 2, 0);
  dc.DrawText(std::string_view("verde verde verde"), rc, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_EQ(rc.Height(), 3 * word.cy);
  EXPECT_LE(rc.Width(), word.cx + 2);
  // Room for two words: two lines.
  rc = CRect(0, 0, line.cx + 1, 0);
  dc.DrawText(std::string_view("verde verde verde"), rc, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_EQ(rc.Height(), 2 * word.cy);
  // A word longer than the line is not split; line feeds always break.
  rc = CRect(0, 0, 5, 0);
  dc.DrawText(std::string_view("verdísimo"), rc, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_EQ(rc.Height(), word.cy);
  rc = CRect(0, 0, 500, 0);
  dc.DrawText(std::string_view("uno\r\ndos\ntres"), rc, DT_CALCRECT);
  EXPECT_EQ(rc.Height(), 3 * word.cy);
}

TEST_F(DrawTextTest, PrefixMarksAreDroppedUnlessNoPrefix) {
  Canvas c(200, 40);
  CDC& dc = c.dc();
  dc.SelectObject(&m_font);
  CRect plain(0, 0, 0, 0), prefixed(0, 0, 0, 0), raw(0, 0, 0, 0);
  dc.DrawText(std::string_view("Abrir & cerrar"), plain, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
  dc.DrawText(std::string_view("&Abrir && cerrar"), prefixed, DT_SINGLELINE | DT_CALCRECT);
  dc.DrawText(std::string_view("&Abrir && cerrar"), raw, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
  EXPECT_EQ(prefixed.Width(), plain.Width());
  EXPECT_GT(raw.Width(), plain.Width());
}

TEST_F(DrawTextTest, TextStaysInsideItsRectangleUnlessNoClip) {
  const std::string_view text("Por una mirada, un mundo; por una sonrisa, un cielo");
  const CRect box(10, 10, 60, 30);
  {
    Canvas c(300, 40);
    c.dc().SelectObject(&m_font);
    CRect rc = box;
    c.dc().DrawText(text, rc, DT_SINGLELINE | DT_VCENTER);
    const CRect ink = c.Ink();
    EXPECT_FALSE(ink.IsRectNull());
    EXPECT_GE(ink.left, box.left);
    EXPECT_LE(ink.right, box.right);
  }
  {
    Canvas c(300, 40);
    c.dc().SelectObject(&m_font);
    CRect rc = box;
    c.dc().DrawText(text, rc, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
    EXPECT_GT(c.Ink().right, box.right + 50);
  }
  {
    // The ellipsis shortens the text to the rectangle by itself.
    Canvas c(300, 40);
    c.dc().SelectObject(&m_font);
    CRect rc = box;
    c.dc().DrawText(text, rc, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP | DT_END_ELLIPSIS);
    const CRect ink = c.Ink();
    EXPECT_FALSE(ink.IsRectNull());
    EXPECT_LE(ink.right, box.right);
  }
}

TEST_F(DrawTextTest, CentringPlacesTheTextInTheMiddle) {
  Canvas c(200, 60);
  c.dc().SelectObject(&m_font);
  c.dc().SetTextColor(RGB(0, 0, 0));
  CRect rc(0, 0, 200, 60);
  c.dc().DrawText(std::string_view("mar"), rc, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  const CRect ink = c.Ink();
  const int nMidX = (ink.left + ink.right) / 2, nMidY = (ink.top + ink.bottom) / 2;
  EXPECT_NEAR(nMidX, 100, 3);
  EXPECT_NEAR(nMidY, 30, 5);
}

TEST_F(DrawTextTest, OpaqueModeFillsBehindTheTextWithTheBackgroundColour) {
  Canvas c(100, 30);
  c.dc().SelectObject(&m_font);
  c.dc().SetBkMode(OPAQUE);
  c.dc().SetBkColor(kBlue);
  CRect rc(0, 0, 100, 30);
  c.dc().DrawText(std::string_view("sol"), rc, DT_SINGLELINE);
  const CSize extent = c.dc().GetTextExtent(std::string_view("sol"));
  const QImage& img = c.Done();
  EXPECT_EQ(PixelAt(img, 0, extent.cy - 1), kBlue);
  EXPECT_EQ(PixelAt(img, extent.cx + 2, 2), kWhite);
}

TEST_F(DrawTextTest, MetricsMatchTheExtentsAndMeasuringNeedsNoPainter) {
  std::unique_ptr<CDC> pDC = CDC::CreateMeasureDC();
  ASSERT_NE(pDC, nullptr);
  pDC->SelectObject(&m_font);
  TEXTMETRIC tm;
  ASSERT_TRUE(pDC->GetTextMetrics(tm));
  EXPECT_EQ(pDC->GetTextExtent(std::string_view("Xy")).cy, tm.tmHeight);
  EXPECT_GE(tm.tmOverhang, 0);
  EXPECT_GE(tm.tmHeight, 14);
  CRect rc(0, 0, 100, 20);
  EXPECT_EQ(pDC->DrawText(std::string_view("nada"), rc, DT_SINGLELINE), tm.tmHeight);
  CRect none;
  EXPECT_FALSE(pDC->GetClipBox(none));
}

// Text drawn from kept images must give exactly the pixels of text drawn
// glyph by glyph: in several fonts, with accents, descenders and capitals,
// in cells from roomy to tighter than the line (clipped), aligned left,
// centred and right, shortened with an ellipsis, on two kinds of image.
TEST(DrawingContextTextImages, SamePixelsAsGlyphs) {
  const char* textos[] = {"Camina el agua lenta por la vega", "ÁRBOL", "ñu", "güe", "¿Qué?", "jopy", "sa~a", "12",
                          "¡Ay, Júpiter, cuánta agua!",       "f",     "l"};
  const unsigned formatos[] = {DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS,
                               DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX,
                               DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX};
  int nCasos = 0, nConImagen = 0;
  for (int nAltura : {-12, -15, -19})
    for (int nPeso : {400, 700})
      for (int bCursiva : {0, 1}) {
        LOGFONT lf = metrova::GetMessageFont();
        lf.lfHeight = nAltura;
        lf.lfWeight = nPeso;
        lf.lfItalic = static_cast<unsigned char>(bCursiva);
        CFont font(lf);
        for (const char* t : textos)
          for (unsigned nFormato : formatos)
            for (int nAlto : {10, 14, 17, 24})
              for (QImage::Format f : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
                const QString texto = QString::fromUtf8(t);
                QImage imagenes[2];
                for (int bImagenes = 0; bImagenes < 2; ++bImagenes) {
                  QImage& img = imagenes[bImagenes];
                  img = QImage(260, 40, f);
                  img.fill(Qt::white);
                  QPainter painter(&img);
                  CDC dc(&painter, CRect(0, 0, 260, 40));
                  dc.EnableTextImages(bImagenes == 1);
                  dc.SelectObject(&font);
                  dc.SetBkMode(TRANSPARENT);
                  dc.SetTextColor(RGB(20, 30, 160));
                  // The same cell twice: the second one draws from the kept image.
                  for (int x : {3, 131}) {
                    dc.FillSolidRect(CRect(x, 5, x + 126, 5 + nAlto + 4), RGB(255, 255, 224));
                    CRect rc(x + 2, 7, x + 124, 7 + nAlto);
                    dc.DrawText(texto, rc, nFormato);
                  }
                }
                ++nCasos;
                ASSERT_EQ(imagenes[0], imagenes[1]) << t << " " << nAltura << " " << nPeso << " " << bCursiva
                                                    << " format " << nFormato << " height " << nAlto;
                if (!font.GetData().Run(texto, -1).images.empty()) ++nConImagen;
              }
      }
  // Most cases must have gone through the images for the comparison to mean anything.
  EXPECT_GT(nConImagen, nCasos / 2) << nConImagen << " of " << nCasos;
}

// Whatever is drawn between the fill and the text stays under the text.
TEST(DrawingContextTextImages, DrawingAfterTheFillIsKept) {
  LOGFONT lf = metrova::GetMessageFont();
  lf.lfHeight = -15;
  CFont font(lf);
  auto dibuja = [&](bool bImagenes, int nEntre) {
    QImage img(120, 30, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter painter(&img);
    CDC dc(&painter, CRect(0, 0, 120, 30));
    dc.EnableTextImages(bImagenes);
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    for (int vez = 0; vez < 2; ++vez) {  // the second time the image is kept
      dc.FillSolidRect(CRect(0, 0, 120, 30), RGB(240, 240, 255));
      if (nEntre == 0) {
        CPen pen(PS_SOLID, 1, kRed);
        dc.SelectObject(&pen);
        dc.MoveTo(0, 15);
        dc.LineTo(120, 15);
      } else if (nEntre == 1) {
        dc.GetPainter()->fillRect(QRect(10, 5, 30, 20), Qt::green);
      } else {
        dc.FillSolidRect(CRect(0, 0, 120, 30), RGB(240, 240, 255));
        dc.InvertRect(CRect(5, 5, 60, 25));
      }
      CRect rc(2, 2, 118, 28);
      dc.DrawText(QString::fromUtf8("Mármol y hierba"), rc, DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    painter.end();
    return img;
  };
  for (int nEntre = 0; nEntre < 3; ++nEntre) EXPECT_EQ(dibuja(false, nEntre), dibuja(true, nEntre)) << nEntre;
}

// A printing context keeps a page's fills and texts and draws them when the
// page ends or the painter is used directly: the same pixels as a context
// that draws each call at once, through changes of font and colour (the
// text laid out in one font is not reused in another), fills over text,
// clipped text, the painter used directly in between, a scaled page, and
// texts drawn again after a flush, from the layouts kept.
TEST(DrawingContextPrinting, SamePixelsAsDrawingEachCallAtOnce) {
  LOGFONT lf = metrova::GetMessageFont();
  lf.lfHeight = -13;
  CFont pequena(lf);
  lf.lfHeight = -21;
  lf.lfWeight = 700;
  CFont grande(lf);
  auto dibuja = [&](bool bImprimiendo, double dEscala) {
    QImage img(static_cast<int>(240 * dEscala), static_cast<int>(120 * dEscala), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter painter(&img);
    painter.scale(dEscala, dEscala);
    CDC dc(&painter, CRect(0, 0, 240, 120), bImprimiendo);
    dc.SetBkMode(TRANSPARENT);
    for (int vez = 0; vez < 2; ++vez) {
      const int y = vez * 60;
      dc.SelectObject(&pequena);
      dc.SetTextColor(kBlue);
      CRect rc(4, y + 2, 120, y + 22);
      dc.DrawText(std::string_view("Mimbre"), rc, DT_SINGLELINE | DT_NOPREFIX);
      dc.SelectObject(&grande);  // the same text in another font
      rc = CRect(4, y + 20, 120, y + 44);
      dc.DrawText(std::string_view("Mimbre"), rc, DT_SINGLELINE | DT_NOPREFIX);
      dc.SetTextColor(kRed);  // and in another colour
      rc = CRect(120, y + 20, 236, y + 44);
      dc.DrawText(std::string_view("Mimbre"), rc, DT_SINGLELINE | DT_NOPREFIX);
      // A fill over part of a text, then a line over the fill.
      dc.FillSolidRect(CRect(30, y + 5, 60, y + 40), RGB(200, 240, 200));
      CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
      dc.SelectObject(&pen);
      dc.MoveTo(0, y + 30);
      dc.LineTo(240, y + 30);
      // A text too wide for its rectangle is clipped to it.
      rc = CRect(150, y + 2, 190, y + 18);
      dc.DrawText(std::string_view("Golondrina oscura"), rc, DT_SINGLELINE | DT_NOPREFIX);
      // The painter used directly covers what was drawn before it.
      dc.GetPainter()->fillRect(QRect(100, y + 8, 20, 10), Qt::yellow);
      dc.SetBkMode(OPAQUE);
      dc.SetBkColor(RGB(255, 220, 220));
      rc = CRect(200, y + 46, 238, y + 58);
      dc.DrawText(std::string_view("ola"), rc, DT_SINGLELINE | DT_NOPREFIX);
      dc.SetBkMode(TRANSPARENT);
      dc.Flush();
    }
    painter.end();
    return img;
  };
  for (double dEscala : {1.0, 2.0}) {
    const QImage antes = dibuja(false, dEscala), despues = dibuja(true, dEscala);
    EXPECT_EQ(antes, despues) << dEscala;
    EXPECT_NE(antes.pixel(static_cast<int>(110 * dEscala), static_cast<int>(12 * dEscala)), QColor(Qt::white).rgb());
  }
}

// What a printing context has kept is drawn when it goes, too.
TEST(DrawingContextPrinting, NothingKeptIsLost) {
  QImage img(40, 20, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter painter(&img);
    CDC dc(&painter, CRect(0, 0, 40, 20), true);
    dc.FillSolidRect(CRect(0, 0, 10, 10), kRed);
  }
  EXPECT_EQ(PixelAt(img, 5, 5), kRed);
}
