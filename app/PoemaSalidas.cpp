#include "app/PoemaSalidas.h"

#include <QFile>
#include <QString>
#include <future>
#include <memory>
#include <utility>
#include <vector>

#include "app/ExportaHoja.h"
#include "app/FilasPoema.h"
#include "app/Poema.h"
#include "grid/GridPrint.h"
#include "platform/Hoja.h"

namespace metrova {

CResultado FotoHoja(const CPoema& poema, const CGridModel& grid, CPoemaHoja& foto) {
  const int nFilas = grid.GetRowCount();
  const int nColumnas = grid.GetColumnCount();
  std::vector<CAlgoritMetrova*> versos;
  versos.reserve(poema.GetSize());
  for (const auto& p : poema.GetVersos()) versos.push_back(p.get());
  std::vector<std::string> textos;
  textos.reserve(static_cast<size_t>(nFilas) * static_cast<size_t>(nColumnas));
  for (int r = 0; r < nFilas; ++r)
    for (int c = 0; c < nColumnas; ++c) textos.push_back(grid.GetItemText(r, c));
  if (!MakePoemaHoja(versos, nFilas, nColumnas, std::move(textos), foto))
    return CResultado::Falla("el poema no cabe en una hoja");
  // The count cells the grid shows red.
  if (static_cast<size_t>(nFilas - 1) == poema.GetSize()) poema.GetLectura().FueraDeMetro(foto.m_arrFueraDeMetro);
  return CResultado::Bien();
}

CResultado HojaDeFoto(CPoemaHoja foto, CHoja& hoja) {
  if (!ExportPoema(foto, hoja)) return CResultado::Falla("el poema no cabe en una hoja");
  hoja.FreeIndice();
  return CResultado::Bien();  // the snapshot goes here: the sheet holds it all now
}

CResultado GuardaHojaRejilla(const CPoema& poema, const CGridModel& grid, const std::string& strPath) {
  CPoemaHoja foto;
  if (CResultado tomada = FotoHoja(poema, grid, foto); !tomada) return tomada;
  CHoja hoja;
  if (CResultado hecha = HojaDeFoto(std::move(foto), hoja); !hecha) return hecha;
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

CSalidasPoema CPoema::GuardaSalidas(const std::string& strPdf, const std::string& strXlsx, int nHorzRes) const {
  CSalidasPoema hechas;
  // One grid for both: laying the poem out is a good part of either.
  CGridModel grid;
  CFilasPoema filas(grid, *this, nHorzRes);
  filas.InitGrid();

  // The workbook takes what it needs of the poem and the grid here, then is
  // made and written to its temporary file on a second thread while the PDF
  // is drawn on this one: the thread owns what it was given and touches
  // nothing else. It is put in place only after the PDF, so that a failed
  // PDF leaves no workbook, as when one followed the other.
  metrova::CArchivoNuevo archivo;
  std::future<metrova::CResultado> escrita;
  if (!strXlsx.empty()) {
    auto pFoto = std::make_unique<CPoemaHoja>();
    hechas.hoja = metrova::FotoHoja(*this, grid, *pFoto);
    if (hechas.hoja) {
      escrita = std::async(std::launch::async, [pFoto = std::move(pFoto), &archivo, &strXlsx] {
        CHoja hoja;
        if (metrova::CResultado hecha = metrova::HojaDeFoto(std::move(*pFoto), hoja); !hecha) return hecha;
        return hoja.Prepara(archivo, strXlsx);
      });
    }
  }
  if (!strPdf.empty()) hechas.pdf = ImprimePoemaPdf(grid, QFile::decodeName(strPdf.c_str()));
  if (escrita.valid()) {
    hechas.hoja = escrita.get();
    if (!hechas.pdf)
      hechas.hoja = metrova::CResultado::Cancelado();  // archivo leaves nothing behind
    else if (hechas.hoja)
      hechas.hoja = CHoja::Coloca(archivo);
  }
  return hechas;
}
