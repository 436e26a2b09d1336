#include "engine/Patrones.h"

#include <algorithm>
#include <bit>

#include "engine/Texto.h"

namespace metrova {
namespace {

Patron Compila(std::string_view de, std::string_view a = {}) {
  Patron p;
  p.de = de;
  p.a = a;
  for (size_t i = 1; i < de.size() && p.n < 8; ++i)
    p.h[p.n++] = static_cast<unsigned short>(CPares::H(de[i - 1], de[i]));
  p.ng = static_cast<unsigned char>(CGramas::Claves(de, p.g));
  const size_t b = de.find(") (");
  if (b != std::string_view::npos && b > 0 && b + 3 < de.size()) p.frontera = ClaveFrontera(de[b - 1], de[b + 3]);
  return p;
}

std::vector<Patron> Compila(const std::vector<std::string>& tabla) {
  std::vector<Patron> out;
  for (const std::string& s : tabla) out.push_back(Compila(s));
  return out;
}

std::vector<Patron> Compila(const std::vector<Par>& tabla) {
  std::vector<Patron> out;
  for (const Par& r : tabla) out.push_back(Compila(r.de, r.a));
  return out;
}

CIndice IndicePorPar(const std::vector<Patron>& tabla) {
  CIndice indice;
  for (size_t e = 0; e < tabla.size(); ++e) indice.Add(tabla[e].n > 0 ? tabla[e].h[0] : 0, static_cast<uint16_t>(e));
  return indice;
}

Patrones Build() {
  const Tablas& t = GetTablas();
  Patrones p;
  p.t1 = Compila(t.t1);
  p.t2 = Compila(t.t2);
  p.t3 = Compila(t.t3);
  p.t4 = Compila(t.t4);
  p.t5 = Compila(t.t5);
  p.i1 = IndicePorPar(p.t1);
  p.i3 = IndicePorPar(p.t3);
  p.i4 = IndicePorPar(p.t4);
  p.i5 = IndicePorPar(p.t5);
  for (const auto& pasada : t.reemplazos) p.reemplazos.push_back(Compila(pasada));
  p.p22 = Compila(t.p22);
  p.p23 = Compila(t.p23);
  p.p24 = Compila(t.p24);
  p.p25 = Compila(t.p25);
  p.p27 = Compila(t.p27);
  for (size_t k = 0; k < t.j.size(); ++k)
    for (size_t e = 0; e < t.j[k].size(); ++e) p.j.push_back(Compila(t.j[k][e], t.jUnida[k][e]));
  for (size_t e = 0; e < p.j.size(); ++e) p.ij.Add(ClaveIndiceFrontera(p.j[e].frontera), static_cast<uint16_t>(e));
  for (size_t e = 0; e < t.t30.size(); ++e) p.t30.push_back(Compila(t.t30[e], t.t30Marcada[e]));
  p.t31 = Compila(t.t31);
  p.t32 = Compila(t.t32);
  p.t33 = Compila(t.t33);
  return p;
}

}  // namespace

void CIndice::Candidatos(const unsigned* claves, int n, std::vector<uint16_t>& out) const {
  // A bit per entry: marking and then reading the bits in order gives the
  // entries sorted and without repeats.
  uint64_t bits[(1 << 16) / 64];
  const int nPalabras = (m_nEntradas + 63) / 64;
  std::fill(bits, bits + nPalabras, 0);
  for (int i = 0; i < n; ++i)
    for (uint16_t e : m_grupos[claves[i] % kClaves]) bits[e >> 6] |= uint64_t{1} << (e & 63);
  out.clear();
  for (int w = 0; w < nPalabras; ++w)
    for (uint64_t b = bits[w]; b != 0; b &= b - 1) out.push_back(static_cast<uint16_t>(w * 64 + std::countr_zero(b)));
}

const Patrones& GetPatrones() {
  static const Patrones patrones = Build();
  return patrones;
}

}  // namespace metrova
