// The bitmap class: layout of the block, the gradient, the palette ramp, the
// relief with its grain, and copying to a drawing context.
#include <gtest/gtest.h>

#include <QPainter>
#include <set>

#include "Pixels.h"
#include "chrome/XDib.h"
#include "platform/DC.h"
#include "platform/Random.h"

namespace {

struct SLayoutCase {
  int nAsked, nBits, nStride, nPalette;
};

TEST(CxDibCreate, RoundsBitCountAndLaysOutTheBlock) {
  // Width 10: stride = ((10 x bits + 31) / 32) x 4.
  const SLayoutCase cases[] = {{0, 1, 4, 2},    {1, 1, 4, 2},   {2, 4, 8, 16},   {4, 4, 8, 16},  {5, 8, 12, 256},
                               {8, 8, 12, 256}, {9, 24, 32, 0}, {24, 24, 32, 0}, {32, 24, 32, 0}};
  for (const SLayoutCase& c : cases) {
    SCOPED_TRACE(c.nAsked);
    CxDib dib;
    const CxDib::SHeader* pHeader = dib.Create(10, 3, c.nAsked);
    ASSERT_NE(pHeader, nullptr);
    EXPECT_EQ(pHeader->nWidth, 10);
    EXPECT_EQ(pHeader->nHeight, 3);
    EXPECT_EQ(pHeader->nPlanes, 1);
    EXPECT_EQ(pHeader->nBitCount, c.nBits);
    EXPECT_EQ(pHeader->nCompression, 0u);
    EXPECT_EQ(dib.GetStride(), c.nStride);
    EXPECT_EQ(pHeader->nSizeImage, static_cast<std::uint32_t>(c.nStride * 3));
    EXPECT_EQ(dib.GetPaletteSize(), c.nPalette);
    EXPECT_EQ(dib.GetPalette() != nullptr, c.nPalette != 0);
    // Header, palette and pixels are one block, in that order.
    const auto* pBase = reinterpret_cast<const std::uint8_t*>(pHeader);
    EXPECT_EQ(dib.GetBits(), pBase + sizeof(CxDib::SHeader) + 4 * c.nPalette);
  }
}

TEST(CxDibCreate, RefusesEmptyAndOversizedPicturesAndDrawsNothing) {
  CxDib dib;
  ASSERT_NE(dib.Create(4, 4, 24), nullptr);
  for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-3, 5}, {100000, 100000}}) {
    EXPECT_EQ(dib.Create(w, h, 24), nullptr) << w << "x" << h;
    EXPECT_FALSE(dib.IsValid());  // the previous picture is gone too
    EXPECT_EQ(dib.GetWidth(), 0);
  }
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::red);
  {
    QPainter painter(&image);
    CDC dc(&painter, CRect(0, 0, 8, 8));
    dib.FillDifuminado(0, 0, 0, 0);
    dib.Draw(dc, 0, 0);
    dib.Draw2(dc, 0, 0, CRect(0, 0, 8, 8));
  }
  EXPECT_EQ(Rgb(PixelAt(image, 3, 3)), Rgb(RGB(255, 0, 0)));
}

TEST(CxDibGradient, TwoByTwoHoldsExactlyTheCorners) {
  CxDib dib;
  ASSERT_NE(dib.Create(2, 2, 24), nullptr);
  dib.FillDifuminado(RGB(1, 2, 3), RGB(250, 128, 7), RGB(64, 64, 64), RGB(140, 198, 255));
  EXPECT_EQ(Rgb(dib.GetPixelColor(0, 0)), Rgb(RGB(1, 2, 3)));
  EXPECT_EQ(Rgb(dib.GetPixelColor(1, 0)), Rgb(RGB(250, 128, 7)));
  EXPECT_EQ(Rgb(dib.GetPixelColor(0, 1)), Rgb(RGB(64, 64, 64)));
  EXPECT_EQ(Rgb(dib.GetPixelColor(1, 1)), Rgb(RGB(140, 198, 255)));
  // Rows are stored bottom-up, blue first: the first stored pixel is the
  // bottom-left one.
  const std::uint8_t* p = dib.GetBits();
  EXPECT_EQ(p[0], 64);
  EXPECT_EQ(p[dib.GetStride() + 3], 7);  // top row, second pixel, blue
  EXPECT_EQ(p[dib.GetStride() + 5], 250);
}

TEST(CxDibGradient, MiddlesAreTruncatedMeans) {
  CxDib dib;
  ASSERT_NE(dib.Create(3, 3, 24), nullptr);
  dib.FillDifuminado(RGB(255, 255, 255), RGB(128, 128, 128), RGB(64, 64, 64), RGB(140, 198, 255));
  EXPECT_EQ(Rgb(dib.GetPixelColor(1, 0)), Rgb(RGB(191, 191, 191)));
  EXPECT_EQ(Rgb(dib.GetPixelColor(1, 2)), Rgb(RGB(102, 131, 159)));
  EXPECT_EQ(Rgb(dib.GetPixelColor(0, 1)), Rgb(RGB(159, 159, 159)));
  // The centre mixes the two edge midpoints: (191+102)/2, (191+131)/2, (191+159)/2.
  EXPECT_EQ(Rgb(dib.GetPixelColor(1, 1)), Rgb(RGB(146, 161, 175)));
}

TEST(CxDibGradient, AllBitsSetCountsAsWhite) {
  CxDib dib;
  ASSERT_NE(dib.Create(5, 4, 24), nullptr);
  dib.FillDifuminado(RGB(230, 230, 230), RGB(192, 192, 192), 0xFFFFFFFF, RGB(128, 128, 128));
  EXPECT_EQ(Rgb(dib.GetPixelColor(0, 3)), Rgb(RGB(255, 255, 255)));
  EXPECT_EQ(Rgb(dib.GetPixelColor(4, 3)), Rgb(RGB(128, 128, 128)));
}

TEST(CxDibGradient, CornersHoldForDialogSizes) {
  const COLORREF tl = RGB(255, 255, 255), tr = RGB(128, 128, 128), bl = RGB(64, 64, 64), br = RGB(140, 198, 255);
  for (int w : {1, 2, 7, 100, 670, 683, 799, 1024, 1366, 1920}) {
    for (int h : {1, 3, 494, 570, 1048}) {
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
      CxDib dib;
      ASSERT_NE(dib.Create(w, h, 24), nullptr);
      dib.FillDifuminado(tl, tr, bl, br);
      EXPECT_EQ(Rgb(dib.GetPixelColor(0, 0)), Rgb(tl));
      // With one column (row) the last is the first and keeps its colour.
      EXPECT_EQ(Rgb(dib.GetPixelColor(w - 1, 0)), Rgb(w > 1 ? tr : tl));
      EXPECT_EQ(Rgb(dib.GetPixelColor(0, h - 1)), Rgb(h > 1 ? bl : tl));
      if (w > 1 && h > 1) {
        EXPECT_EQ(Rgb(dib.GetPixelColor(w - 1, h - 1)), Rgb(br));
      }
    }
  }
}

TEST(CxDibPalette, RampsFromDarkToLight) {
  CxDib dib;
  ASSERT_NE(dib.Create(4, 4, 8), nullptr);
  dib.ConstructPalette(RGB(102, 152, 204), RGB(204, 254, 255));
  const CxDib::SPaletteEntry* pal = dib.GetPalette();
  auto entry = [&](int i) { return RGB(pal[i].byRed, pal[i].byGreen, pal[i].byBlue); };
  EXPECT_EQ(Rgb(entry(0)), Rgb(RGB(102, 152, 204)));
  EXPECT_EQ(Rgb(entry(255)), Rgb(RGB(204, 254, 255)));
  // t = 51/255 = 0.2: 102 + 0.2 x 102 = 122.4, 152 + 20.4, 204 + 10.2.
  EXPECT_EQ(Rgb(entry(51)), Rgb(RGB(122, 172, 214)));
}

// A 100 x 256 relief with granularity 8 at hand-computed points: each pixel
// is the level before noise, clamped to 8..247, plus noise in -8..8.
TEST(CxDibRelief, LevelsAtKnownPoints) {
  CxDib dib;
  ASSERT_NE(dib.Create(100, 256, 8), nullptr);
  metrova::SRand(7);
  ASSERT_TRUE(dib.ConstructBitmap(SHADE_RELIEF, 8));
  struct SPoint {
    int x, y, nLevel;
    const char* pszWhere;
  };
  // Picture row 127 is stored row 128, where a = 0.
  const SPoint points[] = {
      {0, 0, 247, "top-left, lightest (clamped)"},   {99, 255, 8, "bottom-right, darkest (clamped)"},
      {0, 127, 247, "left edge, b = 128 (clamped)"}, {99, 127, 17, "right edge, b = -125"},
      {50, 127, 128, "centre, a = b = 0"},           {25, 127, 143, "b = 64"},
  };
  for (const SPoint& p : points) {
    SCOPED_TRACE(p.pszWhere);
    const int n = dib.GetPixelIndex(p.x, p.y);
    EXPECT_GE(n, p.nLevel - 8);
    EXPECT_LE(n, p.nLevel + 8);
  }
}

TEST(CxDibRelief, GrainCoversItsWholeRange) {
  // In a 2 x 2 relief the top-right pixel sits at a = b = 0, level 128.
  CxDib dib;
  ASSERT_NE(dib.Create(2, 2, 8), nullptr);
  metrova::SRand(1);
  std::set<int> seen;
  for (int i = 0; i < 50000; ++i) {
    dib.ConstructBitmap(SHADE_RELIEF, 8);
    seen.insert(dib.GetPixelIndex(1, 0));
  }
  EXPECT_EQ(*seen.begin(), 120);
  EXPECT_EQ(*seen.rbegin(), 136);
  EXPECT_EQ(seen.size(), 17u);
}

TEST(CxDibRelief, NoGranularityNeverWrapsPastTheLightestEntry) {
  // 4 x 4, granularity 0: the top-left pixel's level is 255 and it takes
  // the 13th value of the sequence; find a seed that makes that value the
  // largest, which adds one step of noise.
  unsigned nSeed = 0;
  for (;; ++nSeed) {
    metrova::SRand(nSeed);
    for (int i = 0; i < 12; ++i) metrova::Rand();
    if (metrova::Rand() == metrova::RAND_MAXIMUM) break;
    ASSERT_LT(nSeed, 1u << 24);
  }
  CxDib dib;
  ASSERT_NE(dib.Create(4, 4, 8), nullptr);
  metrova::SRand(nSeed);
  ASSERT_TRUE(dib.ConstructBitmap(SHADE_RELIEF, 0));
  EXPECT_EQ(dib.GetPixelIndex(0, 0), 255);
}

TEST(CxDibRelief, OnlyEightBitPicturesTakeARelief) {
  CxDib dib;
  ASSERT_NE(dib.Create(4, 4, 24), nullptr);
  EXPECT_FALSE(dib.ConstructBitmap(SHADE_RELIEF, 8));
  CxDib empty;
  EXPECT_FALSE(empty.ConstructBitmap(SHADE_RELIEF, 8));
}

TEST(CxDibDraw, CopiesOneToOneThroughThePalette) {
  CxDib dib;
  ASSERT_NE(dib.Create(6, 5, 8), nullptr);
  dib.ConstructPalette(RGB(0, 0, 90), RGB(255, 200, 100));
  metrova::SRand(3);
  dib.ConstructBitmap(SHADE_RELIEF, 8);

  QImage image(20, 20, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    CDC dc(&painter, CRect(0, 0, 20, 20));
    dib.Draw(dc, 3, 2);
    dib.Draw2(dc, 12, 10, CRect(2, 1, 5, 4));  // a 3 x 3 part
  }
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x)
      ASSERT_EQ(Rgb(PixelAt(image, x + 3, y + 2)), Rgb(dib.GetPixelColor(x, y))) << x << "," << y;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) ASSERT_EQ(Rgb(PixelAt(image, 12 + x, 10 + y)), Rgb(dib.GetPixelColor(2 + x, 1 + y)));
  EXPECT_EQ(Rgb(PixelAt(image, 2, 2)), Rgb(RGB(255, 255, 255)));    // left of the picture
  EXPECT_EQ(Rgb(PixelAt(image, 15, 10)), Rgb(RGB(255, 255, 255)));  // right of the part
  EXPECT_EQ(Rgb(PixelAt(image, 12, 13)), Rgb(RGB(255, 255, 255)));  // below the part
}

}  // namespace
