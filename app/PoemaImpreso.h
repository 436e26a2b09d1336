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

// How the poem's table is laid out: its columns' widths, its rows' height
// and its fonts (EFuentePoema), in pixels of a screen nHorzRes wide.
struct SDisposicionPoema {
  std::vector<int> anchos;  // one per column of the table
  int nAlto = 0;
  std::vector<CFuenteTabla> fuentes;
};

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
