#include "app/PoemaSalidas.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "app/ExportaHoja.h"
#include "app/Poema.h"
#include "app/TablaPoema.h"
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
  const int nFilas = static_cast<int>(poema.GetSize()) + 1;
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
  // Row by row: the snapshot keeps the texts and marks, never the table.
  bool bCabecera = true;
  CTablaPoema::ForEachFila(poema, [&](SFila& fila) {
    if (!bCabecera) {
      fuera.push_back(fila.bFueraDeMetro);
      marcas.push_back(MarcasDe(fila));
    }
    bCabecera = false;
    for (SCelda& celda : fila.celdas) {
      textos.push_back(std::move(celda.strTexto));
      // One byte is one character here (Windows-1252): a verse too long
      // for its cell keeps what fits rather than losing the whole workbook.
      if (textos.back().size() > kHojaCaracteresCelda) {
        textos.back().resize(kHojaCaracteresCelda);
        ++nCortadas;
      }
    }
  });
  if (pCortadas != nullptr) *pCortadas = nCortadas;
  if (CResultado hecha = MakePoemaHoja(versos, ColumnasHoja(), nFilas, std::move(textos), foto); !hecha) return hecha;
  // The count cells the grid shows red, and the syllables' junctions.
  foto.m_arrFueraDeMetro = std::move(fuera);
  foto.m_arrMarcas = std::move(marcas);
  return CResultado::Bien();
}

CResultado HojaDeFoto(CPoemaHoja foto, CHoja& hoja) {
  // The snapshot goes at the end: the sheet holds it all now.
  return ExportPoema(foto, hoja);
}

CResultado GuardaHojaPoema(const CPoema& poema, const std::string& strPath) {
  CPoemaHoja foto;
  if (CResultado tomada = FotoHoja(poema, foto); !tomada) return tomada;
  CHoja hoja;
  if (CResultado hecha = HojaDeFoto(std::move(foto), hoja); !hecha) return hecha;
  return hoja.Guarda(strPath);
}

}  // namespace metrova

metrova::CResultado CPoema::GuardaHoja(const std::string& strPath, int /*nHorzRes*/) const {
  // The workbook's widths are its own: it is written from the poem's table.
  return metrova::GuardaHojaPoema(*this, strPath);
}
