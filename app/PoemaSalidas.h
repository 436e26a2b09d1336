// The poem's workbook, made from the poem's table, and its printout, drawn
// from a grid that shows it: the window's own, or one the poem fills for an
// export without a window.
#pragma once

#include <cstddef>
#include <string>

#include "platform/Resultado.h"

class CHoja;
class CPoema;
struct CPoemaHoja;

namespace metrova {

// Whether a poem of nVersos verses fits a sheet (a heading row, then one
// row per verse); TextoNoCabeEnHoja says why when it does not (UTF-8).
bool CabeEnHoja(std::size_t nVersos);
std::string TextoNoCabeEnHoja();

// The workbook of the poem, written from its table, saved at strPath.
CResultado GuardaHojaPoema(const CPoema& poema, const std::string& strPath);
// The same workbook made in memory, in two steps: what it takes of the
// poem's table, taken while the poem is at hand; then the sheet made of
// that alone, on any thread.
// A text longer than a cell holds is cut to what it holds; *pCortadas,
// when given, counts the cells cut.
CResultado FotoHoja(const CPoema& poema, CPoemaHoja& foto, std::size_t* pCortadas = nullptr);
CResultado HojaDeFoto(CPoemaHoja foto, CHoja& hoja);

}  // namespace metrova
