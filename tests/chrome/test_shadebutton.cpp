// The shaded button: its colours, its three pictures, and what it paints in
// the normal, hot, pressed and disabled states.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QTest>
#include <QWidget>

#include "Pixels.h"
#include "chrome/ShadeButtonST.h"
#include "platform/Random.h"
#include "platform/System.h"

namespace {

// Six expected palette ends for one base colour. In every row, the hot and normal dark ends are
// the base scaled by 0.6 and 0.8, truncated: 255 gives 153 and 204, and 128 gives 76 and 102.
struct SShadeCase {
  COLORREF crBase;
  COLORREF crHotDark, crHotLight, crNormalDark, crNormalLight, crDisabledDark, crDisabledLight;
};

// The program's base colours and the six colours each must give.
const SShadeCase g_shades[] = {
    {RGB(255, 255, 128), RGB(153, 153, 76), RGB(255, 255, 178), RGB(204, 204, 102), RGB(255, 255, 204),
     RGB(153, 153, 128), RGB(204, 204, 179)},
    {RGB(128, 255, 128), RGB(76, 153, 76), RGB(178, 255, 178), RGB(102, 204, 102), RGB(204, 255, 204),
     RGB(128, 153, 128), RGB(179, 204, 179)},
    {RGB(128, 191, 255), RGB(76, 114, 153), RGB(178, 216, 255), RGB(102, 152, 204), RGB(204, 254, 255),
     RGB(128, 140, 153), RGB(179, 191, 204)},
    {RGB(192, 192, 192), RGB(115, 115, 115), RGB(217, 217, 217), RGB(153, 153, 153), RGB(255, 255, 255),
     RGB(140, 140, 140), RGB(192, 192, 192)},
    {RGB(128, 128, 255), RGB(76, 76, 153), RGB(178, 178, 255), RGB(102, 102, 204), RGB(204, 204, 255),
     RGB(128, 128, 153), RGB(179, 179, 204)},
    {RGB(128, 128, 128), RGB(76, 76, 76), RGB(178, 178, 178), RGB(102, 102, 102), RGB(204, 204, 204),
     RGB(128, 128, 128), RGB(179, 179, 179)},
};

// i must lie within the 256 entries of an 8-bit picture; the callers use only 0 and 255.
COLORREF PaletteEntry(const CxDib* pDib, int i) {
  const CxDib::SPaletteEntry& e = pDib->GetPalette()[i];
  return RGB(e.byRed, e.byGreen, e.byBlue);
}

// Each channel is a × c1 + b × c2, clamped to 0..255. For example, 255 × 0.8 + 255 × 0.4 = 306,
// which gives 255; 200 × -1 = -200, which gives 0; and 10 × 0.5 + 100 × 0.5 = 55.
TEST(CShadeButtonColors, MediaColorMixesAndClamps) {
  EXPECT_EQ(Rgb(CShadeButtonST::GetMediaColor(RGB(255, 255, 255), RGB(255, 255, 255), 0.8f, 0.4f)),
            Rgb(RGB(255, 255, 255)));
  EXPECT_EQ(Rgb(CShadeButtonST::GetMediaColor(RGB(200, 10, 0), RGB(0, 0, 0), -1.0f, 0.5f)), Rgb(RGB(0, 0, 0)));
  EXPECT_EQ(Rgb(CShadeButtonST::GetMediaColor(RGB(10, 20, 30), RGB(100, 200, 250), 0.5f, 0.5f)),
            Rgb(RGB(55, 110, 140)));
}

// Each base colour gives its six colours, and they end up as the two ends
// of the three pictures' palettes.
TEST(CShadeButtonColors, ShadeFromColorMakesThreePicturesWithTheirRamps) {
  for (const SShadeCase& c : g_shades) {
    SCOPED_TRACE(Rgb(c.crBase));
    CShadeButtonST button;
    button.resize(84, 21);
    // The border is switched off first, so that GetDrawBorder afterwards proves SetShadeFromColor
    // turns it back on.
    button.SetDrawBorder(false);
    button.SetShadeFromColor(c.crBase);
    EXPECT_TRUE(button.GetDrawBorder());
    EXPECT_EQ(button.GetShadeType(), SHADE_RELIEF);
    EXPECT_EQ(button.GetGranularity(), 8);
    const struct {
      CShadeButtonST::EState nState;
      COLORREF crDark, crLight;
    } pictures[] = {{CShadeButtonST::STATE_HOT, c.crHotDark, c.crHotLight},
                    {CShadeButtonST::STATE_NORMAL, c.crNormalDark, c.crNormalLight},
                    {CShadeButtonST::STATE_DISABLED, c.crDisabledDark, c.crDisabledLight}};
    // Each picture matches the button's current size and is 8-bit, so its two ends can be read
    // from palette entries 0 and 255.
    for (const auto& p : pictures) {
      const CxDib* pDib = button.GetPicture(p.nState);
      ASSERT_NE(pDib, nullptr);
      EXPECT_EQ(pDib->GetWidth(), 84);
      EXPECT_EQ(pDib->GetHeight(), 21);
      EXPECT_EQ(pDib->GetBitCount(), 8);
      EXPECT_EQ(Rgb(PaletteEntry(pDib, 0)), Rgb(p.crDark));
      EXPECT_EQ(Rgb(PaletteEntry(pDib, 255)), Rgb(p.crLight));
    }
  }
}

TEST(CShadeButtonColors, EachPictureHasItsOwnGrainAndFollowsResizes) {
  CShadeButtonST button;
  button.resize(60, 20);
  // A fixed seed keeps the grain, and so the difference count, the same on every run.
  metrova::SRand(11);
  button.SetShadeFromColor(RGB(128, 255, 128));
  const CxDib* pNormal = button.GetPicture(CShadeButtonST::STATE_NORMAL);
  const CxDib* pHot = button.GetPicture(CShadeButtonST::STATE_HOT);
  int nDiffer = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 60; ++x) nDiffer += pNormal->GetPixelIndex(x, y) != pHot->GetPixelIndex(x, y);
  // If both pictures shared one grain, only the palette would differ and the indices would all
  // agree.
  EXPECT_GT(nDiffer, 600);  // of 1200: the grain is drawn anew for each

  // Laid out anew once shown, as a dialog's start-up may do.
  button.show();
  // The resize comes after show, as a dialog's start-up may do it, and all three pictures must be
  // rebuilt at 90 x 30.
  button.resize(90, 30);
  for (auto nState : {CShadeButtonST::STATE_NORMAL, CShadeButtonST::STATE_HOT, CShadeButtonST::STATE_DISABLED}) {
    EXPECT_EQ(button.GetPicture(nState)->GetWidth(), 90);
    EXPECT_EQ(button.GetPicture(nState)->GetHeight(), 30);
  }
}

// A shaded button in an active window, drawn into images.
class CShadeButtonPaint : public ::testing::Test {
 protected:
  static constexpr int W = 80;
  static constexpr int H = 24;

  // The host is activated because a button in an inactive window does not light up (see the last
  // test). A failed ASSERT in SetUp skips the test body.
  void SetUp() override {
    m_host.resize(200, 100);
    m_pButton = new CShadeButtonST(QStringLiteral("Aceptar"), &m_host);
    m_pButton->setGeometry(10, 10, W, H);
    m_pButton->SetShadeFromColor(RGB(128, 191, 255));
    m_host.show();
    m_host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_host));
  }

  // Only the button is rendered, at W x H from its own origin.
  QImage Shot() {
    QImage image(W, H, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    m_pButton->render(&image);
    return image;
  }

  // A synthetic enter event at the centre marks the pointer as over the button without moving a
  // real pointer; the local and scene points are the same because the event goes straight to the
  // button.
  void Enter() {
    const QPointF pt(W / 2, H / 2);
    QEnterEvent event(pt, pt, m_pButton->mapToGlobal(pt));
    QApplication::sendEvent(m_pButton, &event);
  }
  void Leave() {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(m_pButton, &event);
  }

  // Dereferenced without a check; it is valid only after SetShadeFromColor, which SetUp has done.
  const CxDib& Picture(CShadeButtonST::EState nState) { return *m_pButton->GetPicture(nState); }

  // Every inner pixel away from the caption shows the picture, moved by d.
  void ExpectRelief(const QImage& image, const CxDib& dib, int d) {
    // The columns 2..6 and 73..77 (for W = 80) skip the frame and the centred caption. With d = 1,
    // image pixel (x,y) must equal picture pixel (x-1,y-1).
    for (int y = 2; y < H - 2; ++y)
      for (int x : {2, 3, 4, 5, 6, W - 7, W - 6, W - 5, W - 4, W - 3})
        ASSERT_EQ(Rgb(PixelAt(image, x, y)), Rgb(dib.GetPixelColor(x - d, y - d))) << x << "," << y;
  }

  // The frame: top and left in one colour, bottom and right in the other.
  void ExpectFrame(const QImage& image, COLORREF crTopLeft, COLORREF crBottomRight) {
    // The top row and left column stop one pixel short, because the corners (W-1,0) and (0,H-1)
    // belong to the right and bottom edges, which are checked over their full length.
    for (int x = 0; x < W - 1; ++x) ASSERT_EQ(Rgb(PixelAt(image, x, 0)), Rgb(crTopLeft)) << x;
    for (int y = 0; y < H - 1; ++y) ASSERT_EQ(Rgb(PixelAt(image, 0, y)), Rgb(crTopLeft)) << y;
    for (int x = 0; x < W; ++x) ASSERT_EQ(Rgb(PixelAt(image, x, H - 1)), Rgb(crBottomRight)) << x;
    for (int y = 0; y < H; ++y) ASSERT_EQ(Rgb(PixelAt(image, W - 1, y)), Rgb(crBottomRight)) << y;
  }

  // The box around the pixels that differ from the picture (moved by d):
  // the caption's ink.
  QRect Ink(const QImage& image, const CxDib& dib, int d) {
    // Each differing pixel widens the box by union with its 1 x 1 rectangle; the outer frame row
    // and column are excluded.
    QRect box;
    for (int y = 1; y < H - 1; ++y)
      for (int x = 1; x < W - 1; ++x)
        if (PixelAt(image, x, y) != dib.GetPixelColor(x - d, y - d)) box |= QRect(x, y, 1, 1);
    return box;
  }

  QWidget m_host;
  CShadeButtonST* m_pButton = nullptr;
  // The system colours are read once, when the fixture is built.
  const COLORREF m_crLight = metrova::GetSysColor(COLOR_3DHILIGHT);
  const COLORREF m_crShadow = metrova::GetSysColor(COLOR_BTNSHADOW);
};

TEST_F(CShadeButtonPaint, NormalShowsTheNormalReliefInARaisedFrame) {
  const QImage image = Shot();
  ExpectRelief(image, Picture(CShadeButtonST::STATE_NORMAL), 0);
  ExpectFrame(image, m_crLight, m_crShadow);
  const QRect ink = Ink(image, Picture(CShadeButtonST::STATE_NORMAL), 0);
  ASSERT_FALSE(ink.isEmpty());
  // Centred both ways, within a pixel or two.
  EXPECT_LE(std::abs(ink.left() - (W - 1 - ink.right())), 2);
  EXPECT_LE(std::abs(ink.top() - (H - 1 - ink.bottom())), 3);
}

TEST_F(CShadeButtonPaint, HotShowsTheHotReliefUntilThePointerLeaves) {
  Enter();
  ASSERT_TRUE(m_pButton->IsHot());
  QImage image = Shot();
  ExpectRelief(image, Picture(CShadeButtonST::STATE_HOT), 0);
  ExpectFrame(image, m_crLight, m_crShadow);

  // Once the pointer leaves, the button draws its normal picture again.
  Leave();
  EXPECT_FALSE(m_pButton->IsHot());
  ExpectRelief(Shot(), Picture(CShadeButtonST::STATE_NORMAL), 0);
}

TEST_F(CShadeButtonPaint, PressedWhileHotMovesReliefAndCaptionAndSinksTheFrame) {
  Enter();
  // The caption's box is measured before the press, so the pressed box can be compared with it
  // shifted by (1,1).
  const QRect inkUp = Ink(Shot(), Picture(CShadeButtonST::STATE_HOT), 0);
  QTest::mousePress(m_pButton, Qt::LeftButton, {}, QPoint(W / 2, H / 2));
  ASSERT_TRUE(m_pButton->IsPressed());
  const QImage image = Shot();
  ExpectRelief(image, Picture(CShadeButtonST::STATE_HOT), 1);
  ExpectFrame(image, m_crShadow, m_crLight);
  EXPECT_EQ(Ink(image, Picture(CShadeButtonST::STATE_HOT), 1), inkUp.translated(1, 1));

  int nClicks = 0;
  // Connected after the press, so only the release's click is counted.
  QObject::connect(m_pButton, &QPushButton::clicked, [&] { ++nClicks; });
  QTest::mouseRelease(m_pButton, Qt::LeftButton, {}, QPoint(W / 2, H / 2));
  EXPECT_EQ(nClicks, 1);
  // After the release the pointer is still over the button, so the hot picture returns unshifted.
  ExpectRelief(Shot(), Picture(CShadeButtonST::STATE_HOT), 0);
}

TEST_F(CShadeButtonPaint, DisabledShowsTheDisabledReliefAndAnEmbossedCaption) {
  // A disabled button keeps its hot flag (checked below) but must still draw the disabled picture.
  for (bool bHot : {false, true}) {
    SCOPED_TRACE(bHot ? "pointer over it" : "pointer away");
    if (bHot) Enter();
    m_pButton->setEnabled(false);
    ASSERT_EQ(m_pButton->IsHot(), bHot);
    const QImage image = Shot();
    const CxDib& dib = Picture(CShadeButtonST::STATE_DISABLED);
    ExpectRelief(image, dib, 0);
    const QRect ink = Ink(image, dib, 0);
    ASSERT_FALSE(ink.isEmpty());
    // Embossed: lighter than the picture's lightest entry in places (the
    // highlight copy), and nowhere near the black of an enabled caption.
    int nLighter = 0, nBlack = 0;
    for (int y = ink.top(); y <= ink.bottom(); ++y)
      for (int x = ink.left(); x <= ink.right(); ++x) {
        const COLORREF c = PixelAt(image, x, y);
        // For base (128,191,255) the disabled lightest entry is (179,191,204), below each of the
        // thresholds 200, 210 and 220, so only the highlight copy can pass.
        nLighter += GetRValue(c) > 200 && GetGValue(c) > 210 && GetBValue(c) > 220;
        nBlack += GetRValue(c) < 60 && GetGValue(c) < 60 && GetBValue(c) < 60;
      }
    EXPECT_GT(nLighter, 5);
    EXPECT_EQ(nBlack, 0);
    // The button is re-enabled and the pointer removed, so the next round starts from the normal
    // state.
    m_pButton->setEnabled(true);
    Leave();
  }
}

TEST_F(CShadeButtonPaint, EnabledCaptionIsDrawnInTheButtonTextColour) {
  const QImage image = Shot();
  const QRect ink = Ink(image, Picture(CShadeButtonST::STATE_NORMAL), 0);
  const COLORREF crText = metrova::GetSysColor(COLOR_BTNTEXT);
  int nText = 0;
  for (int y = ink.top(); y <= ink.bottom(); ++y)
    for (int x = ink.left(); x <= ink.right(); ++x) nText += PixelAt(image, x, y) == crText;
  // At least a few exact matches are required, since the caption's edge pixels are blended with
  // the picture.
  EXPECT_GT(nText, 5);
}

TEST_F(CShadeButtonPaint, WithoutPicturesThePlainFaceIsDrawn) {
  // Without SetShadeFromColor the button has no pictures.
  CShadeButtonST plain(QString(), &m_host);
  plain.setGeometry(10, 50, 40, 20);
  plain.show();
  QImage image(40, 20, QImage::Format_RGB32);
  image.fill(QColor(255, 0, 255));
  plain.render(&image);
  EXPECT_EQ(Rgb(PixelAt(image, 20, 10)), Rgb(metrova::GetSysColor(COLOR_BTNFACE)));
  EXPECT_EQ(Rgb(PixelAt(image, 0, 0)), Rgb(m_crLight));  // the frame is on from construction
}

// Another window takes activation, so the host is inactive when the enter event arrives.
TEST_F(CShadeButtonPaint, AnInactiveWindowsButtonDoesNotLightUp) {
  QWidget other;
  other.resize(50, 50);
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  Enter();
  EXPECT_FALSE(m_pButton->IsHot());
  ExpectRelief(Shot(), Picture(CShadeButtonST::STATE_NORMAL), 0);
}

}  // namespace
