// A table as it prints, in plain terms: no window, no grid, no Qt. A view
// that is no grid (the poem's table) describes itself so, and the printout
// (platform/Impresion.h) turns the description into the drawing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Aspecto.h"

// One cell as a table prints it.
struct CCeldaImpresa {
  std::string strTexto;                // Windows-1252
  std::optional<CColorTabla> crFondo;  // none: the position's
  std::optional<CColorTabla> crTexto;  // none: the position's
  int nFuente = 0;                     // of the table's Fuentes()
  EAlineacion nAlineacion = EAlineacion::Izquierda;
  int nMargen = -1;     // on either side; -1 the default font's space
  bool bFija = false;   // in a heading row or column, whose default is the button face
  bool bMarco = false;  // framed and filled as a heading (a fixed cell that is not edited)
};

// A table described without a grid: its shape and, cell by cell, what it
// prints. Cells are asked for page by page, in any order within a page and
// possibly more than once.
class CTablaImpresa {
 public:
  virtual ~CTablaImpresa() = default;
  virtual int GetFilaCount() const = 0;
  virtual int GetColumnaCount() const = 0;
  virtual int GetFilasFijas() const = 0;
  virtual int GetColumnasFijas() const = 0;
  virtual int GetAlto(int nFila) const = 0;
  virtual int GetAncho(int nColumna) const = 0;
  virtual const std::vector<CFuenteTabla>& GetFuentes() const = 0;
  virtual void GetCelda(int nFila, int nColumna, CCeldaImpresa& celda) = 0;
};
