#include "app/PoemaSalidas.h"

#include <QFile>
#include <QString>
#include <utility>
#include <vector>

#include "app/ExportaHoja.h"
#include "app/FilasPoema.h"
#include "app/Poema.h"
#include "grid/GridPrint.h"
#include "platform/Hoja.h"

namespace metrova {

CResultado GuardaHojaRejilla(const CPoema& poema, const CGridModel& grid, const std::string& strPath) {
  const int nFilas = grid.GetRowCount();
  const int nColumnas = grid.GetColumnCount();
  std::vector<CAlgoritMetrova*> versos;
  versos.reserve(poema.GetSize());
  for (const auto& p : poema.GetVersos()) versos.push_back(p.get());
  std::vector<std::string> textos;
  textos.reserve(static_cast<size_t>(nFilas) * static_cast<size_t>(nColumnas));
  for (int r = 0; r < nFilas; ++r)
    for (int c = 0; c < nColumnas; ++c) textos.push_back(grid.GetItemText(r, c));

  CPoemaHoja hojaPoema;
  CHoja hoja;
  if (!MakePoemaHoja(versos, nFilas, nColumnas, std::move(textos), hojaPoema) || !ExportPoema(hojaPoema, hoja))
    return CResultado::Falla("el poema no cabe en una hoja");
  hojaPoema = CPoemaHoja();  // the sheet holds it all now: free the snapshot before saving
  return hoja.Guarda(strPath);
}

}  // namespace metrova

// The exports lay the poem out in a grid no window shows, as the window
// would on a screen nHorzRes pixels wide.
metrova::CResultado CPoema::GuardaHoja(const std::string& strPath, int nHorzRes) const {
  CGridModel grid;
  CFilasPoema filas(grid, *this, nHorzRes);
  filas.InitGrid();
  return metrova::GuardaHojaRejilla(*this, grid, strPath);
}

metrova::CResultado CPoema::GuardaPdf(const std::string& strPath, int nHorzRes) const {
  CGridModel grid;
  CFilasPoema filas(grid, *this, nHorzRes);
  filas.InitGrid();
  return ImprimePoemaPdf(grid, QFile::decodeName(strPath.c_str()));
}
