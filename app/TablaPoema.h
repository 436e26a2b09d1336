// CTablaPoema: the poem as every view of it shows it, with no view: a
// heading row, then one row per verse, each row one cell per column.
// The grid paints it, the workbook writes it and the clipboard copies it;
// what a column is (its heading, its width, how a sheet keeps its text)
// is written once, in Columnas(), and nowhere else.
//
// A cell holds its text (Windows-1252) and what the views draw around it:
// its colours as the screen shows them, whether its syllable is stressed,
// the junction marks, and the syllable it links to. Nothing is ever read
// back out of a cell's text: the marks are fields.
//
// A row is made from the poem as it stands (MakeFila: one verse, cheap
// enough for every key) or the whole table at once (Make).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Aspecto.h"

class CPoema;

// What a column shows.
enum class EColumna : std::uint8_t {
  Numero,    // the verse's number, when it has syllables
  Verso,     // the verse's text, the one the person edits
  Cuenta,    // its syllable count, "10+1"
  Silaba,    // one syllable (SColumna::nSilaba)
  Palabras,  // the counts of words, synalephas, dieresis and syneresis
  Sinalefas,
  Dieresis,
  Sineresis,
  Minimo,  // the fewest and most syllables a reading can give
  Maximo,
  Rima,   // the verse's rhyme letter
  Ritmo,  // its stressed positions, "2-6-10"
};

struct SColumna {
  EColumna nTipo;
  int nSilaba;            // the syllable (0-based) of a Silaba column; -1 otherwise
  const char* pszTitulo;  // the heading (Windows-1252); null for a syllable's number
  int nAncho;             // the width on a screen 800 pixels wide
  bool bCuentaComoTexto;  // a sheet keeps its text as text: "10+1", "7-1", "10" are not numbers
  bool bFija;             // left of the scrolling cells
  bool bSilabaColor;      // coloured as the syllable columns, dark blue and dark red by turns
};

struct SCelda {
  std::string strTexto;
  // The cell's own colours; a colour not set leaves the view's as it was.
  CColorTabla crFondo{255, 255, 255};
  CColorTabla crTexto{0, 0, 0};
  bool bFondo = false;
  bool bColorTexto = false;
  bool bAcentuada = false;  // a stressed syllable
  bool bSinalefa = false;   // a syllable made of a synalepha
  bool bDieresis = false;   // a syllable split by a dieresis or joined by a syneresis
  int nSilaba = -1;         // the syllable (0-based) the cell shows, -1 for none
};

struct SFila {
  std::vector<SCelda> celdas;  // one per column
  bool bNumerado = false;      // the verse has syllables: it takes a number
  bool bFueraDeMetro = false;  // no reading brings it to the poem's metre
};

// The fonts of the poem's rows, by their place in FuentesPoema().
enum class EFuentePoema : int { Verso = 0, Largo = 1, Numero = 2 };

// The poem's fonts on a screen nHorzRes pixels wide.
std::vector<CFuenteTabla> FuentesPoema(int nHorzRes);
// A size on a screen 800 pixels wide, on one nHorzRes wide.
inline int EscalaPantalla(int n, int nHorzRes) { return n * nHorzRes / 800; }
// The font of a cell: strGuardado is the text the cell keeps (none for the
// cells that read theirs from the poem as they are drawn), bNumerado
// whether its row's verse takes a number.
EFuentePoema FuenteCelda(EColumna nTipo, bool bCabecera, const std::string& strGuardado, bool bNumerado);
// Whether a cell keeps no text of its own: the numbering, the rhyme and the
// rhythm are read from the poem when they are shown.
bool EsViva(EColumna nTipo);
// Whether a verse row's cell centres its text: every column but the verse
// and the number, once the table gives it a colour.
bool EsCentrada(EColumna nTipo, const SCelda& celda);

class CTablaPoema {
 public:
  // The columns, left to right: the one definition of the table.
  static const std::vector<SColumna>& Columnas();
  static int ColumnCount() { return static_cast<int>(Columnas().size()); }
  // The first column of the given kind, -1 when there is none.
  static int ColumnaDe(EColumna nTipo);
  // The column of syllable k (0-based), -1 when the table has none.
  static int ColumnaSilaba(int k);
  // How many syllables have a column.
  static int SilabaCount();
  // The fixed columns: the number, the verse and its count.
  static int FixedColumnCount();

  // The heading row's cells.
  static SFila MakeCabecera();
  // Verse i of the poem as a row; bFueraDeMetro and nNumero are the poem's
  // reading of it (the number is written when the verse has syllables).
  // Without bLectura the rhyme and rhythm texts are left empty: a view
  // whose cells read them from the poem as they are drawn (the grid's) does
  // not make the poem's reading work them out at every key.
  static SFila MakeFila(const CPoema& poema, std::size_t i, bool bFueraDeMetro, int nNumero, bool bLectura = true);
  // The fill of a verse's count: out of the poem's metre or not.
  static CColorTabla FondoCuenta(bool bFueraDeMetro);

  // The whole poem: the heading, then one row per verse.
  static CTablaPoema Make(const CPoema& poema);
  // The same rows, handed to fn one at a time (fn may take them apart): a
  // caller that keeps only part of each never holds the whole table.
  static void ForEachFila(const CPoema& poema, const std::function<void(SFila&)>& fn);

  std::size_t GetFilaCount() const { return m_Filas.size(); }
  const SFila& GetFila(std::size_t f) const { return m_Filas[f]; }
  const std::vector<SFila>& GetFilas() const { return m_Filas; }
  // The rows moved out, for a caller that keeps their texts elsewhere.
  std::vector<SFila> TakeFilas() { return std::move(m_Filas); }

 private:
  std::vector<SFila> m_Filas;  // row 0 is the heading
};
