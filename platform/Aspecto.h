// A colour and a font in plain terms, as the application carries them: no
// Win32-named type. The grid, the chrome and the printout turn them into
// their own at their edges.
#pragma once

#include <cstdint>
#include <string>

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
