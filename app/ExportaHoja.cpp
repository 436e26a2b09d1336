#include "app/ExportaHoja.h"

#include <algorithm>
#include <utility>

#include "engine/AlgoritMetrova.h"

bool CPoemaHoja::IsValid() const {
  // A row past the sheet's last would be lost without a word.
  return m_nFilas >= 1 && m_nFilas <= kHojaFilas && m_nSilabaCols >= 0 && m_nColumnas >= m_nSilabaCols + 3 &&
         m_arrTextos.size() == static_cast<size_t>(m_nFilas) * static_cast<size_t>(m_nColumnas) &&
         m_arrAcentos.size() == static_cast<size_t>(m_nFilas - 1) &&
         (m_arrFueraDeMetro.empty() || m_arrFueraDeMetro.size() == m_arrAcentos.size());
}

namespace {

// Why a snapshot is not valid. The one a person can meet is a poem longer
// than a sheet; the sizes disagree otherwise only by the caller's mistake.
metrova::CResultado FallaFoto(int nFilas) {
  if (nFilas > kHojaFilas) return metrova::CResultado::Falla("el poema no cabe en una hoja");
  return metrova::CResultado::Falla("las filas del poema no concuerdan con sus versos");
}

}  // namespace

metrova::CResultado MakePoemaHoja(const std::vector<CAlgoritMetrova*>& arrVersos, int nFilas, int nColumnas,
                                  std::vector<std::string> arrTextos, CPoemaHoja& poema) {
  poema = CPoemaHoja();
  if (nFilas < 1 || arrVersos.size() != static_cast<size_t>(nFilas - 1)) return FallaFoto(nFilas);
  CPoemaHoja p;
  p.m_nFilas = nFilas;
  p.m_nColumnas = nColumnas;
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

std::string Celda(int nColumna, int nFila) { return HojaColumnName(nColumna) + std::to_string(nFila); }

void Rellena(const CRangoHoja& r, int nColor) {
  r.Interior().SetColorIndex(nColor);
  r.Interior().SetPatternColor(1);
  r.Interior().SetPatternColorIndex(kHojaColorAutomatico);
}

void Enmarca(const CRangoHoja& r, int nEstilo, int nColor) { r.BorderAround(nEstilo, kHojaGrosorFino, nColor, nColor); }

}  // namespace

metrova::CResultado ExportPoema(const CPoemaHoja& poema, CHoja& hoja) {
  if (!poema.IsValid()) return FallaFoto(poema.m_nFilas);
  const int R = poema.m_nFilas, K = poema.m_nColumnas, C = poema.m_nSilabaCols;
  const std::string strR = std::to_string(R);

  // The layout: number and verse columns, headings, narrow centred columns.
  CRangoHoja r = hoja.Range("A:A");
  r.SetColumnWidth(2.43);
  r.SetHorizontalAlignment(kHojaAlineaCentro);

  r = hoja.Range("B2:B" + strR);
  Rellena(r, kAmarilloClaro);
  r.Borders().SetColorIndex(kGrisMedio);
  r.Borders().SetLineStyle(kHojaLineaContinua);

  r = hoja.Range("A2:A" + strR);
  Rellena(r, kGrisClaro);
  r.Borders().SetLineStyle(kHojaLineaContinua);

  const std::string strUltima = HojaColumnName(K - 1);
  r = hoja.Range("B1:" + strUltima + "1");
  Rellena(r, kGrisClaro);
  r.Borders().SetLineStyle(kHojaLineaContinua);

  hoja.Range("B:B").SetColumnWidth(42.14);

  r = hoja.Range("C:" + strUltima);
  r.SetColumnWidth(6.0);
  r.SetHorizontalAlignment(kHojaAlineaCentro);

  for (int f = 1; f < R; ++f) {
    if (poema.GetTexto(f, 2).empty()) continue;
    r = hoja.Range(Celda(2, f + 1));
    const size_t v = static_cast<size_t>(f - 1);
    const bool bFuera = v < poema.m_arrFueraDeMetro.size() && poema.m_arrFueraDeMetro[v];
    Rellena(r, bFuera ? kRojoClaro : kVerdeClaro);
    r.Borders().SetLineStyle(kHojaLineaContinua);
    r.Borders().SetColorIndex(kGrisClaro);
  }

  // The texts. The apostrophe keeps counts such as "10+1" or "7-1" as text
  // instead of letting the spreadsheet read a sum or a date into them.
  for (int i = 0; i < R; ++i)
    for (int j = 0; j < K; ++j) {
      // The counts: the verse's, the minimum and the maximum; and the
      // rhythm's positions, which a lone stress ("10") would make a number.
      const bool bTexto = j == 2 || j == C + 7 || j == C + 8 || j == C + 10;
      hoja.Range(Celda(j, i + 1)).SetValue((bTexto ? "'" : "") + poema.GetTexto(i, j));
    }

  // Stressed syllables, then the junction marks, which frame over them.
  for (int v = 0; v + 1 < R; ++v) {
    const std::vector<bool>& arrAcentos = poema.m_arrAcentos[static_cast<size_t>(v)];
    const int n = std::min(static_cast<int>(arrAcentos.size()), C);
    for (int k = 0; k < n; ++k) {
      if (!arrAcentos[static_cast<size_t>(k)]) continue;
      r = hoja.Range(Celda(3 + k, v + 2));
      Rellena(r, kAzulPalido);
      Enmarca(r, kHojaLineaContinua, kGrisClaro);
    }
  }
  for (int v = 0; v + 1 < R; ++v) {
    const int n = std::min(static_cast<int>(poema.m_arrAcentos[static_cast<size_t>(v)].size()), C);
    for (int k = 0; k < n; ++k) {
      const std::string& strTexto = poema.GetTexto(v + 1, k + 3);
      const bool bSinalefa = strTexto.find('~') != std::string::npos;
      const bool bDieresis = strTexto.find('.') != std::string::npos;
      if (!bSinalefa && !bDieresis) continue;
      // A syllable with both marks is framed green here.
      Enmarca(hoja.Range(Celda(3 + k, v + 2)), kHojaLineaPuntos, bSinalefa && !bDieresis ? kRojo : kVerde);
    }
  }

  // Word and junction counts, minimum and maximum.
  for (int f = 1; f < R; ++f)
    for (int j = C + 3; j < K; ++j) {
      if (poema.GetTexto(f, j).empty()) continue;
      r = hoja.Range(Celda(j, f + 1));
      Rellena(r, kVerdeClaro);
      Enmarca(r, kHojaLineaContinua, kGrisClaro);
    }

  hoja.Range("A:" + HojaColumnName(K)).Font().SetName("Comic Sans MS");
  Enmarca(hoja.Range("B2:" + HojaColumnName(K - 1) + strR), kHojaLineaContinua, kNegro);
  return metrova::CResultado::Bien();
}
