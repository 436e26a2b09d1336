#include "app/ExportaHoja.h"

#include <algorithm>
#include <utility>

#include "engine/AlgoritMetrova.h"

bool CPoemaHoja::IsValid() const {
  // A row past the sheet's last would be lost without a word.
  return m_nFilas >= 1 && m_nFilas <= kHojaFilas && m_nSilabaCols >= 0 && m_nColumnas >= m_nSilabaCols + 3 &&
         m_arrColumnas.size() == static_cast<size_t>(m_nColumnas) &&
         m_arrTextos.size() == static_cast<size_t>(m_nFilas) * static_cast<size_t>(m_nColumnas) &&
         m_arrAcentos.size() == static_cast<size_t>(m_nFilas - 1) &&
         (m_arrFueraDeMetro.empty() || m_arrFueraDeMetro.size() == m_arrAcentos.size()) &&
         (m_arrMarcas.empty() || m_arrMarcas.size() == m_arrAcentos.size());
}

namespace {

// Why a snapshot is not valid. The one a person can meet is a poem longer
// than a sheet; the sizes disagree otherwise only by the caller's mistake.
metrova::CResultado FallaFoto(int nFilas) {
  if (nFilas > kHojaFilas) return metrova::CResultado::Falla("el poema no cabe en una hoja");
  return metrova::CResultado::Falla("las filas del poema no concuerdan con sus versos");
}

}  // namespace

metrova::CResultado MakePoemaHoja(const std::vector<CAlgoritMetrova*>& arrVersos, std::vector<SColumnaHoja> columnas,
                                  int nFilas, std::vector<std::string> arrTextos, CPoemaHoja& poema) {
  poema = CPoemaHoja();
  if (nFilas < 1 || arrVersos.size() != static_cast<size_t>(nFilas - 1)) return FallaFoto(nFilas);
  CPoemaHoja p;
  p.m_nFilas = nFilas;
  p.m_nColumnas = static_cast<int>(columnas.size());
  p.m_arrColumnas = std::move(columnas);
  p.m_arrTextos = std::move(arrTextos);
  for (const CAlgoritMetrova* pVerso : arrVersos) {
    if (!pVerso) return FallaFoto(nFilas);
    std::vector<bool>& arrAcentos = p.m_arrAcentos.emplace_back();
    for (const CSilaba* s : pVerso->m_arrSilaba) arrAcentos.push_back(s->IsAcentuada());
  }
  if (!p.IsValid()) return FallaFoto(nFilas);
  poema = std::move(p);
  return metrova::CResultado::Bien();
}

namespace {

// Fill colours and frames as the sheet's palette indexes.
constexpr int kGrisClaro = 15, kVerdeClaro = 35, kAmarilloClaro = 36, kAzulPalido = 37, kGrisMedio = 48, kNegro = 1,
              kRojo = 3, kVerde = 10;
// The palette's light red (coral), nearest the grid's out-of-metre count.
constexpr int kRojoClaro = 22;

// A cell by its column and its row as the sheet numbers rows, from 1.
CRangoHoja Celda(CHoja& hoja, int nColumna, int nFila) { return hoja.Cell(nFila - 1, nColumna); }

void Rellena(const CRangoHoja& r, int nColor) {
  r.Interior().SetColorIndex(nColor);
  r.Interior().SetPatternColor(1);
  r.Interior().SetPatternColorIndex(kHojaColorAutomatico);
}

void Enmarca(const CRangoHoja& r, int nEstilo, int nColor) { r.BorderAround(nEstilo, kHojaGrosorFino, nColor, nColor); }

}  // namespace

namespace {

// The first column of the kind, -1 when there is none.
int Columna(const CPoemaHoja& poema, EColumna nTipo) {
  for (int j = 0; j < poema.m_nColumnas; ++j)
    if (poema.m_arrColumnas[static_cast<size_t>(j)].nTipo == nTipo) return j;
  return -1;
}

// Whole columns, "B:B" or "C:Y".
std::string Columnas(int nDesde, int nHasta) { return HojaColumnName(nDesde) + ":" + HojaColumnName(nHasta); }

// The columns right of the syllables: the counts, the rhyme and the rhythm.
bool IsCuenta(EColumna nTipo) {
  return nTipo != EColumna::Numero && nTipo != EColumna::Verso && nTipo != EColumna::Cuenta &&
         nTipo != EColumna::Silaba;
}

}  // namespace

metrova::CResultado ExportPoema(const CPoemaHoja& poema, CHoja& hoja) {
  if (!poema.IsValid()) return FallaFoto(poema.m_nFilas);
  const int R = poema.m_nFilas, K = poema.m_nColumnas;
  const std::string strR = std::to_string(R);
  const int nNumero = std::max(Columna(poema, EColumna::Numero), 0);
  const int nVerso = std::max(Columna(poema, EColumna::Verso), 0);
  const int nCuenta = std::max(Columna(poema, EColumna::Cuenta), 0);
  const std::string strNumero = HojaColumnName(nNumero), strVerso = HojaColumnName(nVerso);
  // The column of each syllable shown, in order.
  std::vector<int> silabas;
  for (int j = 0; j < K; ++j) {
    const SColumnaHoja& c = poema.m_arrColumnas[static_cast<size_t>(j)];
    if (c.nTipo != EColumna::Silaba || c.nSilaba < 0) continue;
    if (silabas.size() <= static_cast<size_t>(c.nSilaba)) silabas.resize(static_cast<size_t>(c.nSilaba) + 1, -1);
    silabas[static_cast<size_t>(c.nSilaba)] = j;
  }
  const int C = static_cast<int>(silabas.size());

  // The layout: number and verse columns, headings, narrow centred columns.
  CRangoHoja r = hoja.Range(Columnas(nNumero, nNumero));
  r.SetColumnWidth(2.43);
  r.SetHorizontalAlignment(kHojaAlineaCentro);

  r = hoja.Range(strVerso + "2:" + strVerso + strR);
  Rellena(r, kAmarilloClaro);
  r.Borders().SetColorIndex(kGrisMedio);
  r.Borders().SetLineStyle(kHojaLineaContinua);

  r = hoja.Range(strNumero + "2:" + strNumero + strR);
  Rellena(r, kGrisClaro);
  r.Borders().SetLineStyle(kHojaLineaContinua);

  const std::string strUltima = HojaColumnName(K - 1);
  r = hoja.Range(strVerso + "1:" + strUltima + "1");
  Rellena(r, kGrisClaro);
  r.Borders().SetLineStyle(kHojaLineaContinua);

  hoja.Range(Columnas(nVerso, nVerso)).SetColumnWidth(42.14);

  r = hoja.Range(HojaColumnName(nCuenta) + ":" + strUltima);
  r.SetColumnWidth(6.0);
  r.SetHorizontalAlignment(kHojaAlineaCentro);

  for (int f = 1; f < R; ++f) {
    if (poema.GetTexto(f, nCuenta).empty()) continue;
    r = Celda(hoja, nCuenta, f + 1);
    const size_t v = static_cast<size_t>(f - 1);
    const bool bFuera = v < poema.m_arrFueraDeMetro.size() && poema.m_arrFueraDeMetro[v];
    Rellena(r, bFuera ? kRojoClaro : kVerdeClaro);
    r.Borders().SetLineStyle(kHojaLineaContinua);
    r.Borders().SetColorIndex(kGrisClaro);
  }

  // The texts. The apostrophe keeps counts such as "10+1" or "7-1", and the
  // rhythm's positions, which a lone stress ("10") would make a number, as
  // text instead of letting the spreadsheet read a sum or a date into them.
  for (int i = 0; i < R; ++i)
    for (int j = 0; j < K; ++j) {
      const bool bTexto = poema.m_arrColumnas[static_cast<size_t>(j)].bComoTexto;
      Celda(hoja, j, i + 1).SetValue((bTexto ? "'" : "") + poema.GetTexto(i, j));
    }

  // Stressed syllables, then the junction marks, which frame over them.
  for (int v = 0; v + 1 < R; ++v) {
    const std::vector<bool>& arrAcentos = poema.m_arrAcentos[static_cast<size_t>(v)];
    const int n = std::min(static_cast<int>(arrAcentos.size()), C);
    for (int k = 0; k < n; ++k) {
      if (!arrAcentos[static_cast<size_t>(k)] || silabas[static_cast<size_t>(k)] < 0) continue;
      r = Celda(hoja, silabas[static_cast<size_t>(k)], v + 2);
      Rellena(r, kAzulPalido);
      Enmarca(r, kHojaLineaContinua, kGrisClaro);
    }
  }
  for (int v = 0; v + 1 < R && static_cast<size_t>(v) < poema.m_arrMarcas.size(); ++v) {
    const std::vector<std::uint8_t>& marcas = poema.m_arrMarcas[static_cast<size_t>(v)];
    const int n = std::min(
        {static_cast<int>(poema.m_arrAcentos[static_cast<size_t>(v)].size()), C, static_cast<int>(marcas.size())});
    for (int k = 0; k < n; ++k) {
      const bool bSinalefa = marcas[static_cast<size_t>(k)] & kMarcaSinalefa;
      const bool bDieresis = marcas[static_cast<size_t>(k)] & kMarcaDieresis;
      if ((!bSinalefa && !bDieresis) || silabas[static_cast<size_t>(k)] < 0) continue;
      // A syllable with both marks is framed green here.
      Enmarca(Celda(hoja, silabas[static_cast<size_t>(k)], v + 2), kHojaLineaPuntos,
              bSinalefa && !bDieresis ? kRojo : kVerde);
    }
  }

  // Word and junction counts, minimum and maximum, rhyme and rhythm.
  for (int f = 1; f < R; ++f)
    for (int j = 0; j < K; ++j) {
      if (!IsCuenta(poema.m_arrColumnas[static_cast<size_t>(j)].nTipo) || poema.GetTexto(f, j).empty()) continue;
      r = Celda(hoja, j, f + 1);
      Rellena(r, kVerdeClaro);
      Enmarca(r, kHojaLineaContinua, kGrisClaro);
    }

  hoja.Range(HojaColumnName(0) + ":" + HojaColumnName(K)).Font().SetName("Comic Sans MS");
  Enmarca(hoja.Range(strVerso + "2:" + HojaColumnName(K - 1) + strR), kHojaLineaContinua, kNegro);
  return metrova::CResultado::Bien();
}
