// A poem as the program shows it, saved for people to look at, with the
// marks checked where the analysis put them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

#include "PoemGrid.h"
#include "platform/DC.h"

TEST(GridScreenshot, APoemWithItsMarks) {
  constexpr int kScreen = 1280;
  CGridCtrl grid;
  grid.setFrameShape(QFrame::NoFrame);
  const auto analyses = poemgrid::Fill(grid, poemgrid::SamplePoem(), kScreen);
  const int nHeight = poemgrid::Scale(17, kScreen) * (static_cast<int>(poemgrid::SamplePoem().size()) + 2);
  grid.resize(1900, nHeight);
  grid.SetFocusCell(2, 3);
  grid.SetSelectedRange(2, 3, 2, 24);
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  QApplication::processEvents();

  QImage img = grid.viewport()->grab().toImage();
  const QString path = QString(METROVA_TEST_OUTPUT_DIR) + "/poem_grid.png";
  ASSERT_TRUE(img.save(path)) << path.toStdString();

  // Every synalepha the analysis found has its red box on screen.
  int nBoxes = 0;
  for (int r = 1; r < grid.GetRowCount(); ++r) {
    for (int c = 3; c < 3 + poemgrid::kSilabaCols; ++c) {
      auto* pCell = static_cast<CSilabaCell*>(grid.GetCell(r, c));
      CRect rc;
      if (!pCell->m_bSinalefa || !grid.GetCellRect(r, c, rc)) continue;
      ++nBoxes;
      const QRgb p = img.pixel(rc.left, rc.top);
      EXPECT_EQ(qRgb(qRed(p), qGreen(p), qBlue(p)), qRgb(255, 0, 0)) << r << "," << c;
      // The cell names the syllable of the verse's analysis it shows.
      const int k = pCell->GetSilabaIndex();
      ASSERT_GE(k, 0);
      const CMetrovaArr& silabas = analyses[static_cast<size_t>(r - 1)]->m_arrSilaba;
      ASSERT_LT(k, silabas.GetSize());
      EXPECT_NE(silabas[k]->m_strTexto.find('~'), std::string::npos);
    }
  }
  EXPECT_GT(nBoxes, 3);
}
