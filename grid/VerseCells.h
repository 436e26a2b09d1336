// The cells that show a verse: one per syllable, the verse text, and the
// syllable count. They draw as standard cells plus their own marks.
#pragma once

#include "grid/GridCell.h"

class CSilaba;

// One metrical syllable. A red dotted box marks a synalepha, a green one a
// possible dieresis or syneresis; red wins when both apply. The data word
// holds the syllable shown, which the cell does not own.
class CSilabaCell : public CGridCell {
 public:
  bool m_bSinalefa = false;
  bool m_bDieresis = false;

  CSilaba* GetSilaba() const { return reinterpret_cast<CSilaba*>(GetData()); }
  void SetSilaba(CSilaba* pSilaba) { SetData(reinterpret_cast<std::intptr_t>(pSilaba)); }

  bool Draw(CDC* pDC, int nRow, int nCol, CRect rect, bool bEraseBkgnd = true) override;
};

// The verse text: the one cell of a row that is edited, though it lies in a
// fixed column. Edged on the right, bottom and left.
class CPoemaCell : public CGridCell {
 public:
  bool IsPoema() const override { return true; }
  bool Draw(CDC* pDC, int nRow, int nCol, CRect rect, bool bEraseBkgnd = true) override;
};

// The verse's syllable count, edged like the verse text in grey.
class CNSilCell : public CGridCell {
 public:
  bool Draw(CDC* pDC, int nRow, int nCol, CRect rect, bool bEraseBkgnd = true) override;
};
