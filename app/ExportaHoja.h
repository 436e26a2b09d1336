// The poem as a worksheet: the grid's texts in the same rows and columns,
// with a colouring of their own (verse and number columns, headings,
// syllable counts, stressed syllables, junction marks, the count columns)
// and a frame around the verses. The caller saves the sheet with
// CHoja::Guarda and opens the file.
#pragma once

#include <string>
#include <vector>

#include "platform/Hoja.h"
#include "platform/Resultado.h"

class CAlgoritMetrova;

// What the export reads of the main window, taken at once so that the sheet
// can be built from plain data.
struct CPoemaHoja {
  int m_nFilas = 0;     // grid rows, the heading row included
  int m_nColumnas = 0;  // grid columns
  int m_nSilabaCols = 16;
  std::vector<std::string> m_arrTextos;  // m_nFilas x m_nColumnas, row by row; Windows-1252
  // One entry per verse row (grid row v + 1): IsAcentuada() of each syllable
  // of the verse's analysis, all of them.
  std::vector<std::vector<bool>> m_arrAcentos;
  // One entry per verse row, 1 when no reading of the poem's metres reaches
  // the verse: its count cell is red, as the grid shows it. Empty: none is.
  std::vector<char> m_arrFueraDeMetro;

  const std::string& GetTexto(int nFila, int nColumna) const {
    return m_arrTextos[static_cast<size_t>(nFila) * m_nColumnas + nColumna];
  }
  // The sizes agree: at least one row and no more than a sheet has, at least
  // the count columns, one text per cell, one stress list per verse row and
  // no marks or one per verse row.
  bool IsValid() const;
};

// The snapshot from the verse list (entry v for grid row v + 1, none null)
// and the grid's texts (row by row, nFilas x nColumnas; moved in when the
// caller can spare them). A failure, and poema left empty, when the sizes
// disagree or an entry is null; its reason is "el poema no cabe en una
// hoja" when there are more rows than a sheet has.
metrova::CResultado MakePoemaHoja(const std::vector<CAlgoritMetrova*>& arrVersos, int nFilas, int nColumnas,
                                  std::vector<std::string> arrTextos, CPoemaHoja& poema);

// Writes the poem into an empty sheet. A failure, with the sheet untouched
// and MakePoemaHoja's reasons, when the snapshot is not valid.
metrova::CResultado ExportPoema(const CPoemaHoja& poema, CHoja& hoja);
