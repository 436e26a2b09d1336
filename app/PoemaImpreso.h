// The poem's table as it prints: CTablaPoema's rows in the terms of a
// printed table (platform/TablaImpresa.h), laid out as the window shows
// them. The printout of the window and the one made without a window are
// both drawn from it; no grid is made.
//
// Each cell looks as the poem grid draws it: the heading row and the
// number and count columns framed as headings, the verse on its own fill,
// texts of four characters or more in a smaller font, verse numbers in a
// smaller one still.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/TablaPoema.h"
#include "platform/TablaImpresa.h"

class CPoema;

// The fonts of the poem's rows, by their place in SDisposicionPoema::fuentes.
enum class EFuentePoema : int { Verso = 0, Largo = 1, Numero = 2 };

// How the poem's table is laid out: its columns' widths, its rows' height
// and its fonts, in pixels of a screen nHorzRes wide.
struct SDisposicionPoema {
  std::vector<int> anchos;  // one per column of the table
  int nAlto = 0;
  std::vector<CFuenteTabla> fuentes;
};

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

// The poem laid out as a window nHorzRes pixels wide first lays it out:
// the table's widths scaled, each widened to show its whole heading, the
// number column to show its largest number.
SDisposicionPoema DisposicionPoema(const CPoema& poema, int nHorzRes);
// The width a heading or number cell needs to show strTexto whole in the
// font: the text, the cell's margins and its raised edge. -1 without a
// screen to measure on.
int AnchoCabecera(const CFuenteTabla& fuente, const std::string& strTexto);

class CPoemaImpreso : public CTablaImpresa {
 public:
  CPoemaImpreso(const CPoema& poema, SDisposicionPoema disposicion);

  int GetFilaCount() const override;
  int GetColumnaCount() const override;
  int GetFilasFijas() const override { return 1; }
  int GetColumnasFijas() const override;
  int GetAlto(int nFila) const override;
  int GetAncho(int nColumna) const override;
  const std::vector<CFuenteTabla>& GetFuentes() const override { return m_Disposicion.fuentes; }
  void GetCelda(int nFila, int nColumna, CCeldaImpresa& celda) override;

 private:
  // Row nFila of the table, made when first asked for; a page's rows are
  // kept while it prints.
  const SFila& Fila(int nFila);

  const CPoema& m_Poema;
  SDisposicionPoema m_Disposicion;
  std::vector<char> m_Fuera;   // one flag per verse: out of the poem's metre
  std::vector<int> m_Numeros;  // one per verse: its number, 0 for none
  std::unordered_map<int, SFila> m_Filas;
};
