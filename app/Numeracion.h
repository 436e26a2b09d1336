// The verse numbers of the poem grid.
//
// Verse i (grid row i + 1) takes a number when it has syllables, and the
// numbers count only such verses, so typing the first letter on an empty
// line moves every number below it. Storing the numbers would cost a write
// per row on that key; instead one flag per verse is kept, the numbers are
// counted again from the flags the first time one is asked for after a
// change, and the number column's cells (CNumeroCell) show them without
// keeping any text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "grid/GridCell.h"

class CNumeracion {
 public:
  void Clear();
  // Verse i has syllables (true) or not; the list grows to reach i.
  void Set(std::size_t i, bool bNumerado);
  // A verse comes in at i (i past the end appends) or goes; verses after it move.
  void Insert(std::size_t i, bool bNumerado);
  void Erase(std::size_t i);
  std::size_t GetSize() const { return m_bNumerado.size(); }

  // Verse i's number, 0 when it has none.
  int Numero(std::size_t i) const;
  // What grid row nRow shows: its verse's number, or "" for none.
  std::string Texto(int nRow) const;
  // The largest number shown: how many verses have one.
  int GetMaximo() const;

  // True once after the numbers, or the rows they stand on, changed.
  bool TakeChanged();

 private:
  std::vector<std::uint8_t> m_bNumerado;
  mutable std::vector<int> m_nNumero;  // counted from m_bNumerado
  mutable int m_nMaximo = 0;           // counted with m_nNumero
  mutable bool m_bContar = false;      // m_nNumero is out of date
  bool m_bCambio = false;

  void Count() const;
};

// A cell of the number column: its text is its row's number, read from the
// numbering when it is shown; it keeps none of its own.
class CNumeroCell : public CGridCell {
 public:
  void SetNumeracion(const CNumeracion* p) { m_pNumeracion = p; }
  std::string GetTextAt(int nRow, int nCol) const override;

 private:
  const CNumeracion* m_pNumeracion = nullptr;
};
