// The poem read as a whole for the window.
#include "app/LecturaViva.h"

#include <algorithm>

#include "engine/AlgoritMetrova.h"

void CLecturaViva::SetOpciones(bool bIgnoreComas, int nAcento) {
  m_op.bIgnoreComas = bIgnoreComas;
  m_op.nAcento = nAcento;
}

void CLecturaViva::Set(std::size_t i, const CAlgoritMetrova& a) {
  if (i >= m_lector.Size()) {
    Insert(m_lector.Size(), a);
    return;
  }
  m_lector.Set(i, metrova::AporteDe(a, m_op));
}

void CLecturaViva::Insert(std::size_t i, const CAlgoritMetrova& a) {
  m_lector.Insert(std::min(i, m_lector.Size()), metrova::AporteDe(a, m_op));
}

void CLecturaViva::Erase(std::size_t i) {
  if (i < m_lector.Size()) m_lector.Erase(i);
}

void CLecturaViva::SetEncabezados(const std::vector<std::size_t>& lineas) {
  for (std::size_t i = 0; i < m_lector.Size(); ++i) m_lector.SetEncabezado(i, false);
  for (std::size_t i : lineas) m_lector.SetEncabezado(i, true);
}

std::string CLecturaViva::Letra(int nRow) {
  if (nRow < 1 || static_cast<std::size_t>(nRow) > m_lector.Size()) return std::string();
  return m_lector.Letra(static_cast<std::size_t>(nRow - 1));
}

std::string CLecturaViva::Resumen() {
  // The scheme of a long poem is cut: the band holds one line.
  return m_lector.Resumen(60);
}

std::string CLecturaViva::NombreMetros() { return metrova::NombreMetros(m_lector.Metros()); }

bool CLecturaViva::FueraDeMetro(std::size_t i) {
  if (i >= m_lector.Size()) return false;
  const int metro = m_lector.MetroDe(i);
  const std::vector<int>& metros = m_lector.Metros();
  return metro > 0 && std::find(metros.begin(), metros.end(), metro) == metros.end();
}

void CLecturaViva::FueraDeMetro(std::vector<char>& fuera) {
  const std::size_t n = m_lector.Size();
  fuera.assign(n, 0);
  if (n == 0) return;
  // The poem's metres as a set of bits (no metre has more than 63 syllables
  // worth telling apart here).
  unsigned long long metros = 0;
  for (int m : m_lector.Metros()) metros |= 1ull << std::min(m, 63);
  for (std::size_t i = 0; i < n; ++i) {
    const int metro = m_lector.MetroDe(i);
    fuera[i] = metro > 0 && !(metros & (1ull << std::min(metro, 63)));
  }
}

std::string CRimaCell::GetTextAt(int nRow, int nCol) const {
  return m_pLectura != nullptr ? m_pLectura->Letra(nRow) : CGridCell::GetTextAt(nRow, nCol);
}
