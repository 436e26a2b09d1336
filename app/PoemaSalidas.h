// The poem's workbook and printout, made from a grid that shows it: the
// window's own, or one the poem fills for an export without a window.
#pragma once

#include <cstddef>
#include <string>

#include "platform/Resultado.h"

class CGridModel;
class CHoja;
class CPoema;
struct CPoemaHoja;

namespace metrova {

// Whether a poem of nVersos verses fits a sheet (a heading row, then one
// row per verse); TextoNoCabeEnHoja says why when it does not (UTF-8).
bool CabeEnHoja(std::size_t nVersos);
std::string TextoNoCabeEnHoja();

// The workbook of the poem shown in grid (one row per verse, as CFilasPoema
// writes it), saved at strPath.
CResultado GuardaHojaRejilla(const CPoema& poema, const CGridModel& grid, const std::string& strPath);
// The same workbook made in memory, in two steps: what it takes of the poem
// and its grid, taken while they are at hand; then the sheet made of that
// alone, on any thread.
// A text longer than a cell holds is cut to what it holds; *pCortadas,
// when given, counts the cells cut.
CResultado FotoHoja(const CPoema& poema, const CGridModel& grid, CPoemaHoja& foto, std::size_t* pCortadas = nullptr);
CResultado HojaDeFoto(CPoemaHoja foto, CHoja& hoja);

}  // namespace metrova
