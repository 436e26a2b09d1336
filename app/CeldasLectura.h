// The grid cells that show the poem's reading: they keep no text, and ask
// the reading for it each time they are drawn.
#pragma once

#include <string>

#include "app/LecturaViva.h"
#include "grid/GridCell.h"

// A cell of the "Rima" column: its text is its row's rhyme letter, asked
// for when it is shown; it keeps none of its own.
class CRimaCell : public CGridCell {
 public:
  void SetLectura(CLecturaViva* p) { m_pLectura = p; }
  std::string GetTextAt(int nRow, int nCol) const override;

 private:
  CLecturaViva* m_pLectura = nullptr;
};

// A cell of the "Ritmo" column: the stressed positions of its row's verse,
// and the rhythm's name as its tip; it keeps no text of its own.
class CRitmoCell : public CGridCell {
 public:
  void SetLectura(const CLecturaViva* p) { m_pLectura = p; }
  std::string GetTextAt(int nRow, int nCol) const override;
  std::string GetTipTextAt(int nRow, int nCol) const override;

 private:
  const CLecturaViva* m_pLectura = nullptr;
};
