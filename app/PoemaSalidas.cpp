#include "app/PoemaSalidas.h"

#include <cstdint>
#include <future>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "app/ExportaHoja.h"
#include "app/FilasPoema.h"
#include "app/Poema.h"
#include "app/TablaPoema.h"
#include "grid/GridPrint.h"
#include "platform/Hoja.h"

namespace metrova {

bool CabeEnHoja(std::size_t nVersos) { return nVersos < static_cast<std::size_t>(kHojaFilas); }

std::string TextoNoCabeEnHoja() {
  return "el poema no cabe en una hoja (tiene m\xC3\xA1s versos que filas la hoja, 1.048.575)";
}

namespace {

// The sheet's columns as the poem's table defines them.
std::vector<SColumnaHoja> ColumnasHoja() {
  std::vector<SColumnaHoja> columnas;
  for (const SColumna& c : CTablaPoema::Columnas()) columnas.push_back({c.nTipo, c.nSilaba, c.bCuentaComoTexto});
  return columnas;
}

// The junction marks of a row's syllable cells, left to right.
std::vector<std::uint8_t> MarcasDe(const SFila& fila) {
  std::vector<std::uint8_t> marcas;
  const std::vector<SColumna>& columnas = CTablaPoema::Columnas();
  for (std::size_t c = 0; c < columnas.size(); ++c) {
    if (columnas[c].nTipo != EColumna::Silaba) continue;
    const SCelda& celda = fila.celdas[c];
    marcas.push_back(
        static_cast<std::uint8_t>((celda.bSinalefa ? kMarcaSinalefa : 0) | (celda.bDieresis ? kMarcaDieresis : 0)));
  }
  return marcas;
}

}  // namespace

CResultado FotoHoja(const CPoema& poema, CPoemaHoja& foto, std::size_t* pCortadas) {
  std::vector<SFila> filas = CTablaPoema::Make(poema).TakeFilas();
  const int nFilas = static_cast<int>(filas.size());
  const int nColumnas = CTablaPoema::ColumnCount();
  std::vector<CAlgoritMetrova*> versos;
  versos.reserve(poema.GetSize());
  for (const auto& p : poema.GetVersos()) versos.push_back(p.get());
  std::vector<std::string> textos;
  textos.reserve(static_cast<size_t>(nFilas) * static_cast<size_t>(nColumnas));
  std::size_t nCortadas = 0;
  std::vector<char> fuera;
  fuera.reserve(poema.GetSize());
  std::vector<std::vector<std::uint8_t>> marcas;
  marcas.reserve(poema.GetSize());
  for (std::size_t f = 0; f < filas.size(); ++f) {
    if (f > 0) {
      fuera.push_back(filas[f].bFueraDeMetro);
      marcas.push_back(MarcasDe(filas[f]));
    }
    for (SCelda& celda : filas[f].celdas) {
      textos.push_back(std::move(celda.strTexto));
      // One byte is one character here (Windows-1252): a verse too long
      // for its cell keeps what fits rather than losing the whole workbook.
      if (textos.back().size() > kHojaCaracteresCelda) {
        textos.back().resize(kHojaCaracteresCelda);
        ++nCortadas;
      }
    }
    std::vector<SCelda>().swap(filas[f].celdas);  // its texts are in the snapshot now
  }
  if (pCortadas != nullptr) *pCortadas = nCortadas;
  if (CResultado hecha = MakePoemaHoja(versos, ColumnasHoja(), nFilas, std::move(textos), foto); !hecha) return hecha;
  // The count cells the grid shows red, and the syllables' junctions.
  foto.m_arrFueraDeMetro = std::move(fuera);
  foto.m_arrMarcas = std::move(marcas);
  return CResultado::Bien();
}

CResultado HojaDeFoto(CPoemaHoja foto, CHoja& hoja) {
  if (CResultado hecha = ExportPoema(foto, hoja); !hecha) return hecha;
  hoja.FreeIndice();
  return CResultado::Bien();  // the snapshot goes here: the sheet holds it all now
}

CResultado GuardaHojaPoema(const CPoema& poema, const std::string& strPath) {
  CPoemaHoja foto;
  if (CResultado tomada = FotoHoja(poema, foto); !tomada) return tomada;
  CHoja hoja;
  if (CResultado hecha = HojaDeFoto(std::move(foto), hoja); !hecha) return hecha;
  return hoja.Guarda(strPath);
}

}  // namespace metrova

// The exports lay the poem out in a grid no window shows, as the window
// would on a screen nHorzRes pixels wide.
metrova::CResultado CPoema::GuardaHoja(const std::string& strPath, int /*nHorzRes*/) const {
  // The workbook's widths are its own: it is written from the poem's table.
  return metrova::GuardaHojaPoema(*this, strPath);
}

metrova::CResultado CPoema::GuardaPdf(const std::string& strPath, int nHorzRes) const {
  CGridModel grid;
  CFilasPoema filas(grid, *this, nHorzRes);
  filas.InitGrid();
  return ImprimePoemaPdf(grid, strPath, nullptr);
}

namespace {

// Runs f on a thread of its own, or, when the system gives no more threads
// (a limit on processes or on memory), later on the thread that asks for
// its result.
template <class F>
std::future<metrova::CResultado> EnOtroHilo(F f) {
  try {
    return std::async(std::launch::async, f);
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, f);
  }
}

}  // namespace

CSalidasPoema CPoema::GuardaSalidas(const std::string& strPdf, const std::string& strXlsx, int nHorzRes) const {
  CSalidasPoema hechas;
  const bool bPdf = !strPdf.empty(), bHoja = !strXlsx.empty();
  // A poem longer than a sheet is turned away before it is laid out or
  // drawn: a great poem would take minutes and gigabytes to fail.
  if (bHoja && !metrova::CabeEnHoja(GetSize())) {
    hechas.hoja = metrova::CResultado::Falla(metrova::TextoNoCabeEnHoja());
    hechas.pdf = metrova::CResultado::Cancelado();
    return hechas;
  }
  // One grid for both: laying the poem out is a good part of either.
  CGridModel grid;
  CFilasPoema filas(grid, *this, nHorzRes);
  filas.InitGrid();
  if (!bHoja) {
    if (bPdf) hechas.pdf = ImprimePoemaPdf(grid, strPdf, nullptr);
    return hechas;
  }

  // The workbook takes what it needs of the poem and the grid here, then is
  // made and written to its temporary file on a second thread while the PDF
  // is drawn to its own on this one: the thread owns what it was given and
  // touches nothing else. Both are put in place only once both are written.
  auto pFoto = std::make_shared<CPoemaHoja>();
  hechas.hoja = metrova::FotoHoja(*this, *pFoto, &hechas.nCeldasCortadas);
  if (!hechas.hoja) {
    hechas.pdf = metrova::CResultado::Cancelado();
    return hechas;
  }
  metrova::CArchivoNuevo archivoHoja, archivoPdf;  // each leaves nothing behind unless put in place
  std::future<metrova::CResultado> escrita = EnOtroHilo([pFoto, &archivoHoja, &strXlsx] {
    CHoja hoja;
    if (metrova::CResultado hecha = metrova::HojaDeFoto(std::move(*pFoto), hoja); !hecha) return hecha;
    return hoja.Prepara(archivoHoja, strXlsx);
  });
  pFoto.reset();
  if (bPdf) hechas.pdf = ImprimePoemaPdf(grid, strPdf, &archivoPdf);
  if (!hechas.pdf) {
    hechas.hoja = metrova::CResultado::Cancelado();
    return hechas;  // the workbook's thread is waited for, its file removed
  }
  hechas.hoja = escrita.get();
  if (!hechas.hoja) {
    if (bPdf) hechas.pdf = metrova::CResultado::Cancelado();
    return hechas;
  }
  if (!bPdf) {
    hechas.hoja = CHoja::Coloca(archivoHoja);
    return hechas;
  }
  int nCual = 0;
  if (const metrova::CResultado colocados = metrova::ColocaJuntos(archivoPdf, archivoHoja, &nCual); !colocados) {
    metrova::CResultado& fallida = nCual == 0 ? hechas.pdf : hechas.hoja;
    metrova::CResultado& otra = nCual == 0 ? hechas.hoja : hechas.pdf;
    fallida = colocados;
    otra = metrova::CResultado::Cancelado();
  }
  return hechas;
}
