// The poem read as a whole for the window.
#include "app/LecturaVentana.h"

#include <algorithm>

#include "engine/AlgoritMetrova.h"

void CLecturaVentana::SetOpciones(bool bIgnoreComas, int nAcento) {
  m_op.bIgnoreComas = bIgnoreComas;
  m_op.nAcento = nAcento;
}

void CLecturaVentana::Set(std::size_t i, const CAlgoritMetrova& a) {
  if (i >= m_lector.Size()) {
    Insert(m_lector.Size(), a);
    return;
  }
  m_lector.Set(i, metrova::AporteDe(a, m_op));
}

void CLecturaVentana::Insert(std::size_t i, const CAlgoritMetrova& a) {
  m_lector.Insert(std::min(i, m_lector.Size()), metrova::AporteDe(a, m_op));
}

void CLecturaVentana::Erase(std::size_t i) {
  if (i < m_lector.Size()) m_lector.Erase(i);
}

std::string CLecturaVentana::Letra(int nRow) {
  if (nRow < 1 || static_cast<std::size_t>(nRow) > m_lector.Size()) return std::string();
  return m_lector.Letra(static_cast<std::size_t>(nRow - 1));
}

std::string CLecturaVentana::Resumen() {
  // The scheme of a long poem is cut: the band holds one line.
  return m_lector.Resumen(60);
}

std::string CLecturaVentana::NombreMetros() { return metrova::NombreMetros(m_lector.Metros()); }

bool CLecturaVentana::FueraDeMetro(std::size_t i) {
  if (i >= m_lector.Size()) return false;
  const int metro = m_lector.MetroDe(i);
  const std::vector<int>& metros = m_lector.Metros();
  return metro > 0 && std::find(metros.begin(), metros.end(), metro) == metros.end();
}

metrova::CAjuste CLecturaVentana::Ajusta(const std::string& texto) {
  return metrova::AjustaVerso(texto, m_op, m_lector.Metros());
}

std::string CRimaCell::GetTextAt(int nRow, int nCol) const {
  return m_pLectura != nullptr ? m_pLectura->Letra(nRow) : CGridCell::GetTextAt(nRow, nCol);
}
