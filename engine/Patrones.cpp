/*
 * Turns the raw tables from GetTablas into Patron records once: each pattern keeps its
 * replacement, the hashes of its letter pairs, its CGramas keys and, for synalephas, its boundary
 * key. Four tables are also indexed by first letter pair and the synalephas by word boundary, so
 * CIndice::Candidatos can hand a verse only the entries that may match. GetPatrones builds
 * everything on its first call and returns the same object after that.
 */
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
  // Only the first 8 letter pairs are hashed, so in a pattern of 10 letters the last pair is not
  // tested by CPares.
  for (size_t i = 1; i < de.size() && p.n < 8; ++i)
    p.h[p.n++] = static_cast<unsigned short>(CPares::H(de[i - 1], de[i]));
  p.ng = static_cast<unsigned char>(CGramas::Claves(de, p.g));
  const size_t b = de.find(") (");
  // Needs a letter on each side of ") (": in "a) (e", b is 1 and the key is built from 'a' and
  // 'e'.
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
  // A one-letter pattern has no pairs and is filed under key 0.
  for (size_t e = 0; e < tabla.size(); ++e) indice.Add(tabla[e].n > 0 ? tabla[e].h[0] : 0, static_cast<uint16_t>(e));
  return indice;
}

Patrones Build() {
  const Tablas& t = GetTablas();
  Patrones p;
  p.grupos = Compila(t.grupos);
  p.monosilabos = Compila(t.monosilabos);
  p.yFinal = Compila(t.yFinal);
  p.consonanteVocal = Compila(t.consonanteVocal);
  p.vocalConsonante = Compila(t.vocalConsonante);
  p.indiceGrupos = IndicePorPar(p.grupos);
  p.indiceYFinal = IndicePorPar(p.yFinal);
  p.indiceConsonanteVocal = IndicePorPar(p.consonanteVocal);
  p.indiceVocalConsonante = IndicePorPar(p.vocalConsonante);
  for (const auto& pasada : t.reemplazos) p.reemplazos.push_back(Compila(pasada));
  p.diptongos = Compila(t.diptongos);
  p.hiatosAcentuados = Compila(t.hiatosAcentuados);
  p.consonantesDobles = Compila(t.consonantesDobles);
  p.iuUi = Compila(t.iuUi);
  p.uey = Compila(t.uey);
  for (size_t k = 0; k < t.sinalefas.size(); ++k)
    for (size_t e = 0; e < t.sinalefas[k].size(); ++e)
      p.sinalefas.push_back(Compila(t.sinalefas[k][e], t.sinalefasUnidas[k][e]));
  for (size_t e = 0; e < p.sinalefas.size(); ++e)
    p.indiceSinalefas.Add(ClaveIndiceFrontera(p.sinalefas[e].frontera), static_cast<uint16_t>(e));
  for (size_t e = 0; e < t.sineresis.size(); ++e)
    p.sineresis.push_back(Compila(t.sineresis[e], t.sineresisMarcadas[e]));
  p.diptongosContados = Compila(t.diptongosContados);
  p.notacionDieresis = Compila(t.notacionDieresis);
  p.uMuda = Compila(t.uMuda);
  return p;
}

}  // namespace

void CIndice::Candidatos(const unsigned* claves, int n, std::vector<uint16_t>& out) const {
  // A bit per entry: marking and then reading the bits in order gives the
  // entries sorted and without repeats.
  uint64_t bits[(1 << 16) / 64];
  // Only the words that can hold a bit up to m_nEntradas are cleared and read.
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
