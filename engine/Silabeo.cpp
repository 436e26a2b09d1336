// Normalisation of the verse and its division into syllables inside each
// word: ordered tables claim letters in a mask (M) and frame them as
// syllables in the marked string (S); later passes move stray consonants into
// a neighbouring syllable and join or split vowel pairs.
#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/AlgoritMetrova.h"
#include "engine/Patrones.h"
#include "engine/Tablas.h"
#include "engine/Texto.h"

using namespace metrova;

namespace {

char ToLower1252(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  if (u >= 'A' && u <= 'Z') return static_cast<char>(u + 32);
  if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<char>(u + 32);
  switch (u) {
    case 0x8A: return '\x9A';  // Š
    case 0x8C: return '\x9C';  // Œ
    case 0x8E: return '\x9E';  // Ž
    case 0x9F: return '\xFF';  // Ÿ
    default: return c;
  }
}

// The dieresis letters lose their dots: the notation is the analysis' own.
char SinDieresis(char c) {
  switch (c) {
    case ch::a_uml: return 'a';
    case ch::e_uml: return 'e';
    case ch::i_uml: return 'i';
    case ch::o_uml: return 'o';
    case ch::u_uml: return 'u';
    case ch::y_uml: return 'y';
    default: return c;
  }
}

bool IsKept(char c, bool bIgnoreComas) {
  if ((c >= 'a' && c <= 'z') || c == ' ') return true;
  if (c == ',') return !bIgnoreComas;
  return c == ch::a_acute || c == ch::e_acute || c == ch::i_acute || c == ch::n_tilde || c == ch::o_acute ||
         c == ch::u_acute;
}

// The u and the i of "uir" (huir, construir) stay in separate syllables
// until pass 26 removes the "/". After g or q the u is silent (seguir,
// adquirir) and belongs with the i to "gui" and "qui": no "/" there.
void SeparaUir(std::string& m) {
  int desde = 0;
  for (int p = Find(m, "uir"); p != -1; p = Find(m, "uir", desde)) {
    const bool bMuda = p > 0 && (m[p - 1] == 'g' || m[p - 1] == 'q');
    if (!bMuda) m.insert(static_cast<size_t>(p) + 1, 1, '/');
    desde = p + (bMuda ? 3 : 4);
  }
}

}  // namespace

void CAlgoritMetrova::Normaliza(bool bIgnoreComas) {
  // Lowercase, undotted, only the letters, spaces and commas the analysis
  // reads; runs of spaces made one, no space next to a comma (" , ", ", "
  // and " ," all become ","), none at either end. Removing a space never
  // brings two spaces together, so one pass does it all.
  std::string& t = m_strTrabajo;
  t.clear();
  t.reserve(m_strVerso.size());
  for (char c : m_strVerso) {
    c = SinDieresis(ToLower1252(c));
    if (!IsKept(c, bIgnoreComas)) continue;
    if (c == ' ' && (t.empty() || t.back() == ' ' || t.back() == ',')) continue;
    if (c == ',' && !t.empty() && t.back() == ' ')
      t.back() = ',';
    else
      t += c;
  }
  if (!t.empty() && t.back() == ' ') t.pop_back();
}

namespace {

// A claim frames the len letters at pos as one syllable: "(" P ")" in S,
// "(" dashes ")" in M, so that no later pattern finds them again.
void Claim(std::string& M, std::string& S, int& nTotal, int pos, int len) {
  const size_t p = static_cast<size_t>(pos), l = static_cast<size_t>(len);
  M.replace(p, l, l + 2, '-');
  M[p] = '(';
  M[p + l + 1] = ')';
  S.insert(p + l, 1, ')');
  S.insert(p, 1, '(');
  ++nTotal;
}

// Passes 1 to 6, the claiming passes, on M and S (equal on entry); returns
// the syllables they count.
int Reclama(std::string& M, std::string& S) {
  const Patrones& t = GetPatrones();
  int nTotal = 0;
  // Claims only turn letters into dashes and brackets, so no pair of the
  // tables' letters appears in M that was not there at the start.
  CPares pares;
  thread_local std::vector<unsigned> hashes;
  thread_local std::vector<uint16_t> candidatos;
  hashes.resize(M.size() + 1);
  const int nHashes = pares.Reset(M, hashes.data());

  // 1: groups of three or four letters.
  t.indiceGrupos.Candidatos(hashes.data(), nHashes, candidatos);
  for (uint16_t e : candidatos) {
    const Patron& p = t.grupos[e];
    if (!pares.PuedeContener(p.h, p.n)) continue;
    // A claim never makes a new match before it, so the search goes on from there.
    for (int pos = Find(M, p.de); pos != -1; pos = Find(M, p.de, pos))
      Claim(M, S, nTotal, pos, static_cast<int>(p.de.size()));
  }

  // 2: whole one-syllable words; the spaces stay outside the syllable.
  for (const Patron& p : t.monosilabos) {
    if (!pares.PuedeContener(p.h, p.n)) continue;
    for (int pos = Find(M, p.de); pos != -1; pos = Find(M, p.de, pos + 1)) {
      const size_t l = p.de.size();
      M.replace(static_cast<size_t>(pos), l, " (" + std::string(l - 2, '-') + ") ");
      S.replace(static_cast<size_t>(pos), l, " (" + std::string(p.de.substr(1, l - 2)) + ") ");
      ++nTotal;
    }
  }

  // 3: a y after a vowel ends the syllable unless a vowel follows it.
  t.indiceYFinal.Candidatos(hashes.data(), nHashes, candidatos);
  for (uint16_t e : candidatos) {
    const Patron& p = t.yFinal[e];
    if (!pares.PuedeContener(p.h, p.n)) continue;
    for (int pos = Find(M, p.de); pos != -1; pos = Find(M, p.de, pos + 3)) {
      const size_t after = static_cast<size_t>(pos) + 3;
      const char c = after < M.size() ? M[after] : ' ';
      const bool vocal = EsVocal(c, kConAcento);
      if (!vocal) Claim(M, S, nTotal, pos, 3);
    }
  }

  // 4 and 5: consonant + vowel, then vowel + consonant.
  for (const auto& [tabla, indice] : {std::pair{&t.consonanteVocal, &t.indiceConsonanteVocal},
                                      std::pair{&t.vocalConsonante, &t.indiceVocalConsonante}}) {
    indice->Candidatos(hashes.data(), nHashes, candidatos);
    for (uint16_t e : candidatos) {
      const Patron& p = (*tabla)[e];
      if (!pares.PuedeContener(p.h, p.n)) continue;
      const int l = static_cast<int>(p.de.size());
      for (int pos = Find(M, p.de); pos != -1; pos = Find(M, p.de, pos + l + 2)) Claim(M, S, nTotal, pos, l);
    }
  }

  // 6: every vowel still unclaimed is a syllable of its own; S frames them below.
  for (const std::string& v : GetTablas().vocalesSolas) nTotal += ReplaceAll(M, v, ",-");
  return nTotal;
}

bool EsFrontera(char c) { return c == ' ' || c == ','; }

// Occurrences of the vowel pair `par` that stand outside every closed
// syllable. The vowel pass counted both of their vowels already, so
// splitting them makes no new syllable: "(re)ía(me)" is re, í, a, me, and
// in "(re)í)(ao(me)" the second split leaves "(a" and "(o" unclosed, but
// still two syllables.
int ParesFuera(const std::string& S, std::string_view par) {
  int n = 0;
  for (size_t p = S.find(par); p != std::string::npos; p = S.find(par, p + par.size())) {
    const size_t antes = S.find_last_of("()", p);
    const size_t despues = S.find_first_of("()", p + par.size());
    const bool bDentro =
        antes != std::string::npos && S[antes] == '(' && despues != std::string::npos && S[despues] == ')';
    if (!bDentro) ++n;
  }
  return n;
}

// What passes 1 to 6 make of one word.
struct Fragmento {
  std::string m, s;
  int nTotal = 0;
};

// Passes 1 to 6 never reach across a space or a comma: no pattern holds one
// except the whole words of pass 2, which keep their spaces, and the look
// past "ay", "ey", "oy" of pass 3 stops at the next character. Each word
// therefore comes out the same wherever it stands, given the characters on
// both sides of it; books repeat their words, so each is worked out once per
// thread and remembered.
//
// The memory is bounded in bytes, not in words: a text of long words that
// never repeat (a line can be 64 KB of one "word") would otherwise hold
// hundreds of megabytes in a few thousand entries.
//
// It is looked up once per word of every analysis, so its table is flat:
// open addressing over a power-of-two array of slots, each with the key's
// hash beside the entry's number, so that a lookup mostly reads one slot
// and one entry. The entries live in a deque, which never moves them.
class MemoriaPalabras {
 public:
  struct Entrada {
    std::string clave;  // the word with its two neighbours
    Fragmento f;
  };

  const Entrada* Busca(std::string_view clave, size_t hash) const {
    if (m_slots.empty()) return nullptr;
    const size_t mascara = m_slots.size() - 1;
    for (size_t i = hash & mascara;; i = (i + 1) & mascara) {
      const Slot& s = m_slots[i];
      if (s.nEntrada == 0) return nullptr;
      const Entrada& e = m_entradas[s.nEntrada - 1];
      if (s.nHash == static_cast<uint32_t>(hash) && e.clave == clave) return &e;
    }
  }

  const Entrada& Agrega(std::string clave, Fragmento f, size_t hash) {
    if (2 * (m_entradas.size() + 1) > m_slots.size()) Crece();
    m_entradas.push_back({std::move(clave), std::move(f)});
    Coloca({static_cast<uint32_t>(hash), static_cast<uint32_t>(m_entradas.size())});
    return m_entradas.back();
  }

  size_t Palabras() const { return m_entradas.size(); }
  size_t nBytes = 0;  // what the entries take, as Coste counts it

 private:
  struct Slot {
    uint32_t nHash = 0;     // the key's hash, its low half
    uint32_t nEntrada = 0;  // 1-based number in m_entradas; 0 for an empty slot
  };

  void Coloca(Slot s) {
    const size_t mascara = m_slots.size() - 1;
    size_t i = s.nHash & mascara;
    while (m_slots[i].nEntrada != 0) i = (i + 1) & mascara;
    m_slots[i] = s;
  }

  // Twice the slots (at least 64); the entries stay where they are.
  void Crece() {
    std::vector<Slot> viejos(std::max<size_t>(64, 2 * m_slots.size()));
    viejos.swap(m_slots);
    for (const Slot& s : viejos)
      if (s.nEntrada != 0) Coloca(s);
  }

  std::deque<Entrada> m_entradas;
  std::vector<Slot> m_slots;  // at most half of them full

 public:
  // What one slot takes: a table between a quarter and half full holds up to
  // four per entry.
  static constexpr size_t kBytesSlots = 4 * sizeof(Slot);
};

MemoriaPalabras& Memoria() {
  thread_local MemoriaPalabras memoria;
  return memoria;
}

// The heap bytes a string holds beyond its own object; short strings live
// inside it.
size_t Monton(const std::string& s) {
  static const size_t kInterno = std::string().capacity();
  return s.capacity() > kInterno ? s.capacity() + 1 : 0;
}

// An estimate of what one entry takes: the entry, its slots, and the three
// strings' heap bytes.
size_t Coste(const std::string& clave, const Fragmento& f) {
  return sizeof(MemoriaPalabras::Entrada) + MemoriaPalabras::kBytesSlots + Monton(clave) + Monton(f.m) + Monton(f.s);
}

const Fragmento& ReclamaPalabra(const std::string& M, size_t desde, size_t hasta) {
  MemoriaPalabras& memoria = Memoria();
  const std::string_view clave(M.data() + desde - 1, hasta - desde + 2);  // the word with its two neighbours
  const size_t hash = std::hash<std::string_view>()(clave);
  if (const MemoriaPalabras::Entrada* e = memoria.Busca(clave, hash)) return e->f;
  Fragmento f;
  f.m = clave;
  f.s = clave;
  f.nTotal = Reclama(f.m, f.s);
  // The neighbours are left as they were; only the word's part is kept.
  f.m = f.m.substr(1, f.m.size() - 2);
  f.s = f.s.substr(1, f.s.size() - 2);
  std::string copia(clave);
  const size_t coste = Coste(copia, f);
  if (memoria.nBytes + coste > CAlgoritMetrova::kMaxBytesPalabras) CAlgoritMetrova::ForgetPalabras();
  memoria.nBytes += coste;
  return memoria.Agrega(std::move(copia), std::move(f), hash).f;
}

}  // namespace

void CAlgoritMetrova::ForgetPalabras() {
  // A fresh table: emptying it would keep the slots of the largest it ever was.
  Memoria() = MemoriaPalabras();
}

size_t CAlgoritMetrova::PalabrasRecordadas() { return Memoria().Palabras(); }

size_t CAlgoritMetrova::BytesRecordados() { return Memoria().nBytes; }

void CAlgoritMetrova::Silabea() {
  CGramas gramas;
  Silabea(gramas);
}

void CAlgoritMetrova::Silabea(CGramas& gramas) {
  const Patrones& t = GetPatrones();
  std::string& M = m_strMascara;
  std::string& S = m_strMarcado;
  std::string entrada = " " + m_strTrabajo + " ";
  SeparaUir(entrada);

  // 1 to 6, word by word.
  M.clear();
  S.clear();
  for (size_t k = 0; k < entrada.size();) {
    if (EsFrontera(entrada[k])) {
      M += entrada[k];
      S += entrada[k];
      ++k;
      continue;
    }
    size_t fin = k;
    while (fin < entrada.size() && !EsFrontera(entrada[fin])) ++fin;
    const Fragmento& f = ReclamaPalabra(entrada, k, fin);
    M += f.m;
    S += f.s;
    m_nTotal += f.nTotal;
    k = fin;
  }

  // 7 to 21.
  gramas.Reset(S);
  for (const auto& pasada : t.reemplazos)
    for (const Patron& r : pasada) ReplaceAll(S, gramas, r);

  // 22: diphthongs, 23: hiatus of an accented weak vowel, 24: cc and rr split.
  for (const Patron& r : t.diptongos) m_nTotal -= ReplaceAll(S, gramas, r);
  for (const Patron& r : t.hiatosAcentuados) {
    if (!gramas.PuedeContener(r.g, r.ng)) continue;
    const int nFuera = ParesFuera(S, r.de);
    m_nTotal += ReplaceAllCribado(S, gramas, r.de, r.a) - nFuera;
  }
  for (const Patron& r : t.consonantesDobles) ReplaceAll(S, gramas, r);
  // 25: iu and ui.
  for (const Patron& r : t.iuUi) m_nTotal -= ReplaceAll(S, gramas, r);
  // 26.
  ReplaceAll(S, gramas, "/", "");
  ReplaceAll(M, "/", "");
  // 27.
  for (const Patron& r : t.uey) m_nTotal -= ReplaceAll(S, gramas, r);
}

void CAlgoritMetrova::FormaFinal() {
  std::string& S = m_strMarcado;
  ReplaceAll(S, "<u>", "");
  ReplaceAll(S, "</u>", "");
  for (char& c : S) {
    if (c == '(')
      c = '[';
    else if (c == ')')
      c = ']';
  }
  Trim(S);
}
