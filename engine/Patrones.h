// The pattern tables in the form the passes run them: each pattern with its
// replacement and the hashed letter groups that CPares and CGramas test,
// worked out once.
// Same tables, same order as in Tablas.h.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Tablas.h"
#include "engine/Texto.h"

namespace metrova {

struct Patron {
  std::string_view de;           // the pattern
  std::string_view a;            // what it becomes (replacing passes)
  unsigned short h[8];           // hashes of its letter pairs (CPares)
  unsigned char n = 0;           // how many
  uint16_t g[CGramas::kClaves];  // its keys in CGramas
  unsigned char ng = 0;          // how many
  unsigned frontera = 0;         // synalepha entries: ClaveFrontera of their boundary
};

// The entries of a table grouped by a key below kClaves (the hash of their
// first letter pair, or of their word boundary), so that a verse visits only
// the entries that may match it. Candidates come back in table order.
class CIndice {
 public:
  static constexpr unsigned kClaves = 1024;
  CIndice() : m_grupos(kClaves) {}
  void Add(unsigned clave, uint16_t entrada) {
    m_grupos[clave % kClaves].push_back(entrada);
    m_nEntradas = std::max<int>(m_nEntradas, entrada + 1);
  }
  // The entries of every key in `claves`, each once, in table order.
  void Candidatos(const unsigned* claves, int n, std::vector<uint16_t>& out) const;

 private:
  std::vector<std::vector<uint16_t>> m_grupos;
  int m_nEntradas = 0;
};

// The key of a word boundary in CIndice (ClaveFrontera folded).
inline unsigned ClaveIndiceFrontera(unsigned frontera) { return (frontera * 2654435761u >> 16) % CIndice::kClaves; }

struct Patrones {
  std::vector<Patron> grupos, monosilabos, yFinal, consonanteVocal, vocalConsonante;
  // By first letter pair.
  CIndice indiceGrupos, indiceYFinal, indiceConsonanteVocal, indiceVocalConsonante;
  std::vector<Patron> sinalefas;  // the five tables one after the other
  CIndice indiceSinalefas;        // by word boundary
  std::vector<std::vector<Patron>> reemplazos;
  std::vector<Patron> diptongos, hiatosAcentuados, consonantesDobles, iuUi, uey;
  std::vector<Patron> sineresis, diptongosContados, notacionDieresis, uMuda;
};

const Patrones& GetPatrones();

}  // namespace metrova
