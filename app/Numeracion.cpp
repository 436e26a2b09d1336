#include "app/Numeracion.h"

void CNumeracion::Clear() {
  m_bNumerado.clear();
  m_nNumero.clear();
  m_nMaximo = 0;
  m_bContar = false;
  m_bCambio = true;
}

void CNumeracion::Set(std::size_t i, bool bNumerado) {
  if (i >= m_bNumerado.size()) m_bNumerado.resize(i + 1, 0);
  const std::uint8_t b = bNumerado ? 1 : 0;
  if (m_bNumerado[i] == b) return;
  m_bNumerado[i] = b;
  m_bContar = m_bCambio = true;
}

void CNumeracion::Insert(std::size_t i, bool bNumerado) {
  if (i > m_bNumerado.size()) i = m_bNumerado.size();
  m_bNumerado.insert(m_bNumerado.begin() + static_cast<std::ptrdiff_t>(i), bNumerado ? 1 : 0);
  m_bContar = m_bCambio = true;
}

void CNumeracion::Erase(std::size_t i) {
  if (i >= m_bNumerado.size()) return;
  m_bNumerado.erase(m_bNumerado.begin() + static_cast<std::ptrdiff_t>(i));
  m_bContar = m_bCambio = true;
}

void CNumeracion::Count() const {
  if (!m_bContar && m_nNumero.size() == m_bNumerado.size()) return;
  // One pass over a byte per verse: some microseconds for a long poem.
  m_nNumero.resize(m_bNumerado.size());
  int n = 0;
  for (std::size_t k = 0; k < m_bNumerado.size(); ++k) m_nNumero[k] = m_bNumerado[k] ? ++n : 0;
  m_nMaximo = n;
  m_bContar = false;
}

int CNumeracion::Numero(std::size_t i) const {
  if (i >= m_bNumerado.size()) return 0;
  Count();
  return m_nNumero[i];
}

int CNumeracion::GetMaximo() const {
  Count();
  return m_nMaximo;
}

std::string CNumeracion::Texto(int nRow) const {
  if (nRow < 1) return std::string();
  const int n = Numero(static_cast<std::size_t>(nRow - 1));
  return n ? std::to_string(n) : std::string();
}

bool CNumeracion::TakeChanged() {
  const bool b = m_bCambio;
  m_bCambio = false;
  return b;
}

std::string CNumeroCell::GetTextAt(int nRow, int nCol) const {
  return m_pNumeracion ? m_pNumeracion->Texto(nRow) : CGridCell::GetTextAt(nRow, nCol);
}
