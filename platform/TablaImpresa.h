// A table as it prints, in plain terms: no window, no grid, no Qt. A view
// that is no grid (the poem's table) describes itself so, and the printout
// (platform/Impresion.h) turns the description into the drawing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A colour as a table carries it.
struct CColorTabla {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const CColorTabla&) const = default;
};

// A font by its face and its character height in pixels; the rest as the
// system's message font has it.
struct CFuenteTabla {
  std::string strNombre;
  int nAlto = 0;
  bool operator==(const CFuenteTabla&) const = default;
};

// How a cell places its text.
enum class EAlineacion : std::uint8_t {
  Izquierda,  // on one line from the left, cut with an ellipsis
  Centrada,   // centred both ways, cut with an ellipsis
};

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
