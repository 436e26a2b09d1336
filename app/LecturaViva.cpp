// The poem read as a whole for the window.
#include "app/LecturaViva.h"

#include <algorithm>

#include "engine/AlgoritMetrova.h"

void CLecturaViva::SetOpciones(const metrova::COpcionesAnalisis& op) { m_op = op; }

namespace {

// The verse's rhythm over its own count, as its cells show it.
metrova::CRitmo RitmoDe(const CAlgoritMetrova& a) { return metrova::LeeRitmo(a, metrova::CuentaMetrica(a)); }

// A rhythm that names a kind of its metre: not a metre alone, nor a pattern
// that misses an obligatory stress.
bool TieneNombre(const metrova::CRitmo& r) { return !r.strTipo.empty() && r.strTipo.rfind("sin acento", 0) != 0; }

}  // namespace

void CLecturaViva::CuentaRitmo(const metrova::CRitmo& r, int nCambio) {
  if (!TieneNombre(r)) return;
  auto it = m_nombres.emplace(r.strNombre, 0).first;
  it->second += nCambio;
  if (it->second <= 0) m_nombres.erase(it);
}

void CLecturaViva::Set(std::size_t i, const CAlgoritMetrova& a) {
  if (i >= m_lector.Size()) {
    Insert(m_lector.Size(), a);
    return;
  }
  m_lector.Set(i, metrova::AporteDe(a, m_op));
  CuentaRitmo(m_ritmos[i], -1);
  m_ritmos[i] = RitmoDe(a);
  CuentaRitmo(m_ritmos[i], +1);
}

void CLecturaViva::Insert(std::size_t i, const CAlgoritMetrova& a) {
  i = std::min(i, m_lector.Size());
  m_lector.Insert(i, metrova::AporteDe(a, m_op));
  m_ritmos.insert(m_ritmos.begin() + static_cast<long>(i), RitmoDe(a));
  CuentaRitmo(m_ritmos[i], +1);
}

void CLecturaViva::Erase(std::size_t i) {
  if (i >= m_lector.Size()) return;
  m_lector.Erase(i);
  CuentaRitmo(m_ritmos[i], -1);
  m_ritmos.erase(m_ritmos.begin() + static_cast<long>(i));
}

const metrova::CRitmo& CLecturaViva::Ritmo(int nRow) const {
  static const metrova::CRitmo kNinguno;
  if (nRow < 1 || static_cast<std::size_t>(nRow) > m_ritmos.size()) return kNinguno;
  return m_ritmos[static_cast<std::size_t>(nRow - 1)];
}

std::string CLecturaViva::RitmoDominante() const {
  const auto mayor = std::max_element(m_nombres.begin(), m_nombres.end(),
                                      [](const auto& x, const auto& y) { return x.second < y.second; });
  return mayor == m_nombres.end() ? std::string() : mayor->first;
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
