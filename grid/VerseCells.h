// The cells that show a verse: one per syllable, the verse text, and the
// syllable count. They draw as standard cells plus their own marks.
#pragma once

#include "grid/GridCell.h"

// One metrical syllable. A red dotted box marks a synalepha, a green one a
// possible dieresis or syneresis; red wins when both apply. The data word
// links the cell to the syllable it shows by the syllable's place in its
// verse's list, never by its address: the verse's analysis is replaced on
// every key, and a place is only looked up in the analysis that stands.
class CSilabaCell : public CGridCell {
 public:
  bool m_bSinalefa = false;
  bool m_bDieresis = false;

  // The syllable's place in its verse (0-based), -1 for none.
  int GetSilabaIndex() const { return static_cast<int>(GetData()) - 1; }
  void SetSilabaIndex(int k) { SetData(k >= 0 ? k + 1 : 0); }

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
