// The poem's workbook and printout, made from a grid that shows it: the
// window's own, or one the poem fills for an export without a window.
#pragma once

#include <string>

#include "platform/Resultado.h"

class CGridModel;
class CHoja;
class CPoema;

namespace metrova {

// The workbook of the poem shown in grid (one row per verse, as CFilasPoema
// writes it), saved at strPath.
CResultado GuardaHojaRejilla(const CPoema& poema, const CGridModel& grid, const std::string& strPath);
// The same workbook made in memory, not saved.
CResultado HojaRejilla(const CPoema& poema, const CGridModel& grid, CHoja& hoja);

}  // namespace metrova
