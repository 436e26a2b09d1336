// CFilasPoema: paints the poem's table (CTablaPoema) into a grid, one verse
// per row. Row 0 holds the headings; verse i fills row i + 1, one cell per
// column of the table, each cell of the class that draws its column (the
// number, the verse, the count, the syllables with their junction boxes,
// the rhyme letter and the rhythm, these three read from the poem as they
// are drawn). The window writes into its grid control; the printout into a
// grid of its own that no window shows.
//
// Every size is scaled from a screen 800 pixels wide to nHorzRes, as the
// window's layout is. The syllable cells link to their syllable by its place
// in the verse's list (the cell's data word holds place + 1, 0 for none):
// the analysis behind them is replaced on every key, and the link is only
// followed through the poem as it stands.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Numeracion.h"
#include "app/TablaPoema.h"
#include "grid/GridModel.h"

class CPoema;

class CFilasPoema {
 public:
  // Where the table's columns stand in the grid: the grid shows them all,
  // in the table's order.
  static inline const int kSilabaCols = CTablaPoema::SilabaCount();
  static inline const int kColNumero = CTablaPoema::ColumnaDe(EColumna::Numero);
  static inline const int kColVerso = CTablaPoema::ColumnaDe(EColumna::Verso);
  static inline const int kColCuenta = CTablaPoema::ColumnaDe(EColumna::Cuenta);
  static inline const int kColRima = CTablaPoema::ColumnaDe(EColumna::Rima);
  static inline const int kColRitmo = CTablaPoema::ColumnaDe(EColumna::Ritmo);
  static inline const int kColumnas = CTablaPoema::ColumnCount();

  CFilasPoema(CGridModel& grid, const CPoema& poema, int nHorzRes);
  ~CFilasPoema();
  CFilasPoema(const CFilasPoema&) = delete;
  CFilasPoema& operator=(const CFilasPoema&) = delete;

  int ScaleToScreen(int n) const { return n * m_nHorzRes / 800; }

  // The grid frames the column of the main stress as the poem's option has
  // it (InitGrid does this too).
  void ApplyAcento();
  // The whole grid afresh: columns, headings, and one row per verse.
  void InitGrid();
  // Writes verse nIndex into row nIndex + 1: texts, colours, marks, links,
  // the font rule. Nothing for a row or verse that is not there.
  void ShowVerso(int nIndex);
  // Row nRow's cells made the verse cells again (a row the grid has just
  // inserted has plain ones), then ShowVerso.
  void RefreshVerso(int nRow);
  // True when the verse numbers moved since the last call. The number
  // column widens when the largest number no longer fits it.
  bool NumberVersos();
  // True once after NumberVersos changed the number column's width: the
  // columns to its right moved.
  bool TakeAnchoCambiado();
  // While many rows change, RefreshVerso leaves the numbering alone: the
  // caller numbers once at the end.
  void SetEnLote(bool bEnLote) { m_bEnLote = bEnLote; }
  bool IsEnLote() const { return m_bEnLote; }
  // The font rule: the verse column and short texts in the verse font, the rest in
  // the long-text font, verse numbers in the number font.
  void ApplyFontRule(int nRow);

  // The verse numbering and the out-of-metre marks keep one flag per verse:
  // in step with the poem.
  void InsertNumero(std::size_t i) {
    m_Numeracion.Insert(i, false);
    if (i <= m_FueraDeMetro.size()) m_FueraDeMetro.insert(m_FueraDeMetro.begin() + static_cast<long>(i), 0);
  }
  void EraseNumero(std::size_t i) {
    m_Numeracion.Erase(i);
    if (i < m_FueraDeMetro.size()) m_FueraDeMetro.erase(m_FueraDeMetro.begin() + static_cast<long>(i));
  }
  void ClearNumeros() {
    m_Numeracion.Clear();
    m_FueraDeMetro.clear();
  }
  // The counts of the verses that no reading brings to the poem's metre
  // turn red, the others back: the rows whose mark changed. The poem read as
  // a whole may move any verse's mark, so this is asked for after changes,
  // not per row.
  std::vector<int> UpdateMarcas();

  // The syllable a cell of row nRow, column nCol links to: its place in
  // its verse's list, or -1 for none.
  int GetSilabaIndex(int nRow, int nCol) const;

 private:
  // Row nRow's cells made of the classes that draw their columns; a cell
  // already of its class is kept.
  void SetCellTypes(int nRow);
  // One cell of the table written into its grid cell.
  static void WriteCelda(CGridCellBase* pCell, EColumna nTipo, const SCelda& celda);
  // Columns grow to show their whole heading, and the number column its
  // largest number; none is made narrower than the layout's width. Without
  // a screen to measure on, the layout's widths stand.
  void FitHeadings();
  void FitNumberColumn();

  CGridModel& m_Grid;
  const CPoema& m_Poema;
  int m_nHorzRes;
  bool m_bEnLote = false;
  int m_nDigitos = 0;  // of the largest verse number the number column was fitted to
  bool m_bAnchoCambiado = false;
  CNumeracion m_Numeracion;             // one flag per verse of the poem
  std::vector<char> m_FueraDeMetro;     // one flag per verse, as its count cell shows it
  std::vector<char> m_Fuera;            // scratch: the marks as they should stand
  std::vector<CFuenteTabla> m_Fuentes;  // of the rows, by EFuentePoema
};
