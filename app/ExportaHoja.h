// The poem as a worksheet: the poem table's texts in the same rows and columns,
// with a colouring of their own (verse and number columns, headings,
// syllable counts, stressed syllables, junction marks, the count columns)
// and a frame around the verses. The caller saves the sheet with
// CHoja::Guarda and opens the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/TablaPoema.h"
#include "platform/Hoja.h"
#include "platform/Resultado.h"

class CAlgoritMetrova;

// What a column of the sheet shows, as the poem's table defines it.
struct SColumnaHoja {
  EColumna nTipo = EColumna::Verso;
  int nSilaba = -1;         // the syllable (0-based) of a syllable column
  bool bComoTexto = false;  // its texts are kept as text, never read as numbers or dates
};

// The junction marks of a syllable shown, as bits.
constexpr std::uint8_t kMarcaSinalefa = 1;
constexpr std::uint8_t kMarcaDieresis = 2;

// What the export reads of the main window, taken at once so that the sheet
// can be built from plain data.
struct CPoemaHoja {
  int m_nFilas = 0;     // table rows, the heading row included
  int m_nColumnas = 0;  // table columns
  int m_nSilabaCols = 16;
  std::vector<SColumnaHoja> m_arrColumnas;  // m_nColumnas entries, left to right
  std::vector<std::string> m_arrTextos;     // m_nFilas x m_nColumnas, row by row; Windows-1252
  // One entry per verse row (grid row v + 1): IsAcentuada() of each syllable
  // of the verse's analysis, all of them.
  std::vector<std::vector<bool>> m_arrAcentos;
  // One entry per verse row, 1 when no reading of the poem's metres reaches
  // the verse: its count cell is red, as the grid shows it. Empty: none is.
  std::vector<char> m_arrFueraDeMetro;
  // One entry per verse row: the junction marks (kMarca...) of each
  // syllable column, left to right. Empty: no syllable is marked.
  std::vector<std::vector<std::uint8_t>> m_arrMarcas;

  const std::string& GetTexto(int nFila, int nColumna) const {
    return m_arrTextos[static_cast<size_t>(nFila) * m_nColumnas + nColumna];
  }
  // The sizes agree: at least one row and no more than a sheet has, at least
  // the count columns, one definition per column, one text per cell, one
  // stress list per verse row, and no marks or one per verse row.
  bool IsValid() const;
};

// The snapshot from the verse list (entry v for table row v + 1, none null),
// the columns, and the table's texts (row by row, nFilas x the columns;
// moved in when the caller can spare them). A failure, and poema left
// empty, when the sizes disagree or an entry is null; its reason is "el
// poema no cabe en una hoja" when there are more rows than a sheet has.
metrova::CResultado MakePoemaHoja(const std::vector<CAlgoritMetrova*>& arrVersos, std::vector<SColumnaHoja> columnas,
                                  int nFilas, std::vector<std::string> arrTextos, CPoemaHoja& poema);

// Writes the poem into an empty sheet. A failure, with the sheet untouched
// and MakePoemaHoja's reasons, when the snapshot is not valid.
metrova::CResultado ExportPoema(const CPoemaHoja& poema, CHoja& hoja);
