// The stanza table and the naming of stanzas and poems.
#include "engine/Estrofas.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <map>
#include <bit>
#include <cstdint>
#include <span>
#include <sstream>
#include <string_view>
#include <unordered_map>

#include "engine/Metro.h"

namespace metrova {

namespace {

using T = TipoRima;
using Versos = std::span<const CVersoEsquema>;

// Stanza forms, most specific first: a row with fixed metres comes before
// the general row of the same size. Names in Windows-1252 ("\xE9" is é).
const std::vector<CFormaEstrofa> kEstrofas = {
    {"pareado", 2, "*", "aa", T::Ninguna},
    {"sole\xE1", 3, "8", "a-a", T::Asonante},
    {"terceto", 3, "M", "aba a-a abc aab abb aaa", T::Ninguna},
    {"tercerilla", 3, "m", "aba a-a", T::Consonante},
    {"seguidilla", 4, "7 5/6 7 5/6", "-a-a", T::Ninguna},
    // The seguidilla with its bordón: a five-syllable verse and a closing
    // pair of 7 and 5 rhyming among themselves.
    {"seguidilla con bord\xF3n", 7, "7 5/6 7 5/6 5/6 7 5/6", "-a-ab-b", T::Ninguna},
    {"endecha real", 4, "7 7 7 11", "-a-a", T::Asonante},
    // Three endecasílabos and a pentasílabo adónico, unrhymed: the Latin
    // stanza of Sappho as Villegas and the neoclassics wrote it.
    {"estrofa s\xE1"
     "fica",
     4, "11 11 11 5", "----", T::Ninguna},
    {"cuaderna v\355a", 4, "14", "aaaa", T::Consonante},
    {"cuarteto", 4, "M", "abba", T::Consonante},
    {"serventesio", 4, "M", "abab", T::Consonante},
    {"redondilla", 4, "m", "abba", T::Consonante},
    {"cuarteta", 4, "m", "abab", T::Consonante},
    {"copla", 4, "m", "-a-a", T::Asonante},
    {"cuarteto", 4, "M", "-a-a", T::Asonante},  // the cuarteto asonantado of the moderns
    // Heptasílabos and endecasílabos together ("7+11": both, in any order),
    // rhymed as the lira is.
    {"cuarteto-lira", 4, "7+11", "abab abba", T::Consonante},
    {"lira", 5, "7 11 7 7 11", "ababb", T::Consonante},
    {"quinteto", 5, "M", "ababa abaab abbab aabab aabba", T::Consonante},
    {"quintilla", 5, "m", "ababa abaab abbab aabab aabba", T::Consonante},
    {"copla de pie quebrado", 6, "8 8 4/5 8 8 4/5", "abcabc aabccb", T::Consonante},
    {"sexta rima", 6, "M", "ababcc", T::Consonante},
    {"sextilla", 6, "m", "aabccb ababcc abcabc aabaab", T::Consonante},
    {"sexteto-lira", 6, "7+11", "ababcc abbacc aabccb abcabc aabcbc aabbcc", T::Consonante},
    {"octava real", 8, "11", "abababcc", T::Consonante},
    {"octavilla", 8, "m", "abbcdeec -aab-ccb abbcaddc", T::Consonante},
    {"octava italiana", 8, "M", "abbcdeec abbcaddc", T::Consonante},
    {"copla de arte mayor", 8, "12", "abbaacca abbaacac", T::Consonante},
    // Three octosílabos each echoed by a short verse on its rhyme, then a
    // redondilla whose last verse gathers the three echoes.
    {"ovillejo", 10, "8 3/4/5 8 3/4/5 8 3/4/5 8 8 8 8", "aabbcccddc", T::Consonante},
    {"d\351cima", 10, "8", "abbaaccddc", T::Consonante},  // \351 is é (a hex escape would take the c)
};

// Plurals that are not the name plus "s".
const std::map<std::string, std::string> kPlurales = {
    {"octava real", "octavas reales"},
    {"sexta rima", "sextas rimas"},
    {"copla de pie quebrado", "coplas de pie quebrado"},
    {"sole\xE1", "sole\xE1res"},
    {"octava italiana", "octavas italianas"},
    {"cuarteto-lira", "cuartetos-lira"},
    {"sexteto-lira", "sextetos-lira"},
    {"copla de arte mayor", "coplas de arte mayor"},
    {"seguidilla con bord\xF3n", "seguidillas con bord\xF3n"},
    {"endecha real", "endechas reales"},
    {"estrofa s\xE1"
     "fica",
     "estrofas s\xE1"
     "ficas"},
};

std::string Plural(const std::string& nombre) {
  auto it = kPlurales.find(nombre);
  return it != kPlurales.end() ? it->second : nombre + "s";
}

std::vector<std::string> Palabras(const char* s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// A row's schemes, split once: a long poem asks for them stanza after
// stanza on every keystroke, and splitting a string costs a stream.
const std::vector<std::string>& EsquemasDe(const CFormaEstrofa& f) {
  static const std::vector<std::vector<std::string>> filas = [] {
    std::vector<std::vector<std::string>> v;
    v.reserve(kEstrofas.size());
    for (const CFormaEstrofa& x : kEstrofas) v.push_back(Palabras(x.esquemas));
    return v;
  }();
  return filas[static_cast<size_t>(&f - kEstrofas.data())];
}

// The row leaves some place free ("-a-a").
bool TieneLibres(const CFormaEstrofa& f) { return std::strchr(f.esquemas, '-') != nullptr; }

// "4/5" holds 4 and 5.
bool MetroCasa(const std::string& patron, int m) {
  if (patron == "*") return true;
  if (patron == "M") return EsArteMayor(m);
  if (patron == "m") return !EsArteMayor(m);
  std::istringstream in(patron);
  for (std::string n; std::getline(in, n, '/');)
    if (std::atoi(n.c_str()) == m) return true;
  return false;
}

// Verses of a stanza whose metre its row does not allow; "7+11" also wants
// both metres in it (a stanza all of one of them is another form).
size_t MetrosFuera(const char* metros, Versos v) {
  if (std::string(metros) == "7+11") {
    const auto n7 = std::count_if(v.begin(), v.end(), [](const CVersoEsquema& x) { return x.nMetro == 7; });
    const auto n11 = std::count_if(v.begin(), v.end(), [](const CVersoEsquema& x) { return x.nMetro == 11; });
    return n7 == 0 || n11 == 0 ? v.size() : v.size() - static_cast<size_t>(n7 + n11);
  }
  const std::vector<std::string> p = Palabras(metros);
  size_t fuera = 0;
  for (size_t i = 0; i < v.size(); ++i)
    if (!MetroCasa(p.size() == 1 ? p[0] : p[i], v[i].nMetro)) ++fuera;
  return fuera;
}

bool MetrosCasan(const char* metros, Versos v) { return MetrosFuera(metros, v) == 0; }

std::string Letra(const CVersoEsquema& x) {
  return x.nGrupo < 0 ? std::string(1, '-') : LetraDeGrupo(x.nGrupo, EsArteMayor(x.nMetro));
}

// The letters renamed in order of appearance, small: "CDC" -> "aba".
std::string Renombra(Versos v) {
  std::vector<int> vistos;               // a stanza has few rhymes
  std::unordered_map<int, char> muchos;  // a poem without blank lines may have many
  std::string out;
  for (const CVersoEsquema& x : v) {
    if (x.nGrupo < 0) {
      out += '-';
      continue;
    }
    const size_t n = vistos.size() + muchos.size();
    const char nuevo = static_cast<char>('a' + n % 26);
    if (n < 16 && muchos.empty()) {
      const size_t k = static_cast<size_t>(std::find(vistos.begin(), vistos.end(), x.nGrupo) - vistos.begin());
      if (k == vistos.size()) vistos.push_back(x.nGrupo);
      out += static_cast<char>('a' + k);
      continue;
    }
    if (muchos.empty())
      for (size_t i = 0; i < vistos.size(); ++i) muchos.emplace(vistos[i], static_cast<char>('a' + i));
    vistos.clear();
    out += muchos.emplace(x.nGrupo, nuevo).first->second;
  }
  return out;
}

bool RimaCasa(T tipo, Versos v) {
  if (tipo == T::Ninguna) return true;
  int iguales = 0, rimas = 0;
  for (const CVersoEsquema& x : v) {
    if (x.tipo == T::Ninguna) continue;
    ++rimas;
    if (x.tipo == tipo) ++iguales;
  }
  // The stanza's kind is what most of its rhyming verses do.
  return rimas > 0 && 2 * iguales >= rimas;
}

// How alike two schemes of one size are: of the pairs of verses that rhyme
// in either, the share that rhyme in both (letters compared by place, so
// "abba" and "cddc" are alike).
double Parecido(const std::string& a, const std::string& b) {
  int ambos = 0, alguno = 0;
  for (size_t p = 0; p < a.size(); ++p)
    for (size_t q = p + 1; q < a.size(); ++q) {
      const bool x = a[p] != '-' && a[p] == a[q];
      const bool y = b[p] != '-' && b[p] == b[q];
      ambos += x && y;
      alguno += x || y;
    }
  return alguno == 0 ? 0.0 : static_cast<double>(ambos) / alguno;
}

// A stanza of five verses or more whose rhyme a poet bent, or whose verse
// the reading missed, is still the form it nearly is: all but one verse in
// the row's metres and most of its rhyme pairs. A shorter stanza has too
// few pairs to tell a bent rhyme from another form.
constexpr size_t kMinimoCercano = 5;
constexpr double kParecidoCercano = 0.7;

// A verse where the row expects no rhyme (a copla's or a seguidilla's odd
// verses) may share its vowels with another by chance, as a language of
// five vowels must: the stanza is still the row's when its rhymed places
// rhyme as the row says and every verse at a free place that has a letter
// rhymes only in assonance. A consonant rhyme there is the poet's, and
// makes another form, as do two free places that rhyme with each other
// (ABAB in assonance is a pattern, not chance), except in a stanza that
// rhymes nowhere (the estrofa sáfica): there every assonance is chance.
// esquema: the stanza's renamed letters.
bool CasaConLibres(Versos v, const std::string& esquema, const std::string& fila) {
  if (fila.size() != esquema.size() || fila.find('-') == std::string::npos) return false;
  const bool bSinRima = fila.find_first_not_of('-') == std::string::npos;
  for (size_t p = 0; p < fila.size(); ++p) {
    if (fila[p] == '-') {
      if (esquema[p] == '-') continue;
      if (v[p].tipo != T::Asonante) return false;
      for (size_t q = p + 1; q < fila.size() && !bSinRima; ++q)
        if (fila[q] == '-' && esquema[q] == esquema[p]) return false;
      continue;
    }
    if (esquema[p] == '-') return false;
    for (size_t q = p + 1; q < fila.size(); ++q)
      if (fila[q] != '-' && (fila[p] == fila[q]) != (esquema[p] == esquema[q])) return false;
  }
  return true;
}

// The row's kind of rhyme, in its rhymed places only.
bool RimaCasaSinLibres(const CFormaEstrofa& f, Versos v, const std::string& fila) {
  std::vector<CVersoEsquema> rimados;
  for (size_t p = 0; p < fila.size(); ++p)
    if (fila[p] != '-') rimados.push_back(v[p]);
  return RimaCasa(f.rima, rimados);
}

const CFormaEstrofa* BuscaForma(Versos v, const std::string& esquema) {
  for (const CFormaEstrofa& f : kEstrofas) {
    if (f.nVersos != static_cast<int>(v.size()) || !MetrosCasan(f.metros, v) || !RimaCasa(f.rima, v)) continue;
    const std::vector<std::string>& e = EsquemasDe(f);
    if (std::find(e.begin(), e.end(), esquema) != e.end()) return &f;
  }
  for (const CFormaEstrofa& f : kEstrofas) {
    if (f.nVersos != static_cast<int>(v.size()) || !MetrosCasan(f.metros, v)) continue;
    for (const std::string& e : EsquemasDe(f))
      if (CasaConLibres(v, esquema, e) && RimaCasaSinLibres(f, v, e)) return &f;
  }
  if (v.size() < kMinimoCercano) return nullptr;
  const CFormaEstrofa* mejor = nullptr;
  double nMejor = kParecidoCercano - 1e-9;
  for (const CFormaEstrofa& f : kEstrofas) {
    if (f.nVersos != static_cast<int>(v.size()) || MetrosFuera(f.metros, v) > 1 || !RimaCasa(f.rima, v)) continue;
    for (const std::string& e : EsquemasDe(f)) {
      const double x = Parecido(esquema, e);
      if (x > nMejor) nMejor = x, mejor = &f;
    }
  }
  return mejor;
}

// The places of a stanza of form f whose letter is chance (see
// CasaConLibres), as bits: the verses at the row's free places that share
// vowels with another verse only by chance. esquema: the stanza's renamed
// letters.
uint16_t LibresAlAzar(Versos v, const std::string& esquema, const CFormaEstrofa* f) {
  if (f == nullptr || !TieneLibres(*f)) return 0;
  const std::vector<std::string>& filas = EsquemasDe(*f);
  if (std::find(filas.begin(), filas.end(), esquema) != filas.end()) return 0;
  const auto fila =
      std::find_if(filas.begin(), filas.end(), [&](const std::string& e) { return CasaConLibres(v, esquema, e); });
  if (fila == filas.end()) return 0;
  uint16_t libres = 0;
  for (size_t p = 0; p < fila->size(); ++p)
    if ((*fila)[p] == '-' && v[p].nGrupo >= 0) libres |= static_cast<uint16_t>(1u << p);
  return libres;
}

// A stanza's form depends only on its metres, its renamed letters and the
// kind of its rhymes: a long poem repeats a few such stanzas, so each is
// looked up in the table once per thread. The key is built without touching
// the heap, as a long poem asks for it once per stanza on every keystroke.
struct CFirma {
  std::array<char, 32> c{};
  // Word by word: the array's own comparison calls memcmp, a call per probe.
  bool operator==(const CFirma& o) const {
    uint64_t x = 0;
    for (size_t i = 0; i < c.size(); i += sizeof(uint64_t)) {
      uint64_t a, b;
      std::memcpy(&a, c.data() + i, sizeof a);
      std::memcpy(&b, o.c.data() + i, sizeof b);
      x |= a ^ b;
    }
    return x == 0;
  }
};
// Hashed a word at a time, each word by its own multiplier so that the four
// products do not wait on each other (a chain of dependent multiplications
// was the larger part of a lookup), then mixed once, so that every byte
// reaches the low bits the table is indexed by.
struct CHashFirma {
  size_t operator()(const CFirma& f) const {
    static constexpr uint64_t kPor[] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull,
                                        0xD6E8FEB86659FD93ull};
    static_assert(sizeof kPor == sizeof f.c);
    uint64_t h = 0;
    for (size_t i = 0; i < f.c.size(); i += sizeof(uint64_t)) {
      uint64_t w;
      std::memcpy(&w, f.c.data() + i, sizeof w);
      h += w * kPor[i / sizeof(uint64_t)];
    }
    h ^= h >> 32;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 29;
    return static_cast<size_t>(h);
  }
};

// The stanzas already looked up, in a table of open addressing: a long poem
// asks for thousands on every keystroke, nearly all of them seen before,
// and a probe into one flat array costs less than a node-based map's.
// What is kept of a stanza: its form, and its places whose letter is
// chance (LibresAlAzar), which depend on the same things.
struct CVista {
  const CFormaEstrofa* forma = nullptr;
  uint16_t nLibres = 0;
};

class CFormasVistas {
 public:
  CVista Busca(const CFirma& firma, Versos v) {
    size_t i = CHashFirma()(firma) & (kHuecos - 1);
    for (; m_huecos[i].bLleno; i = (i + 1) & (kHuecos - 1))
      if (m_huecos[i].firma == firma) return m_huecos[i].vista;
    // Half full at most, so that probes stay short; bounded whatever the
    // poems.
    if (m_nLlenos >= kHuecos / 2) {
      m_huecos.assign(kHuecos, CHueco());
      m_nLlenos = 0;
      i = CHashFirma()(firma) & (kHuecos - 1);
    }
    const std::string esquema = Renombra(v);
    const CFormaEstrofa* f = BuscaForma(v, esquema);
    m_huecos[i] = {firma, {f, LibresAlAzar(v, esquema, f)}, true};
    ++m_nLlenos;
    return m_huecos[i].vista;
  }

 private:
  static constexpr size_t kHuecos = 8192;  // a power of two
  struct CHueco {
    CFirma firma;
    CVista vista;
    bool bLleno = false;
  };
  std::vector<CHueco> m_huecos = std::vector<CHueco>(kHuecos);
  size_t m_nLlenos = 0;
};

CFormasVistas& FormasVistas() {
  thread_local CFormasVistas vistas;
  return vistas;
}

CVista VistaDe(Versos v) {
  // No table row is longer than a décima: longer stanzas need no lookup.
  if (v.size() > 10) return {};
  CFirma firma;
  std::array<int, 10> vistos{};
  size_t nVistos = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    const CVersoEsquema& x = v[i];
    char letra = '-';
    if (x.nGrupo >= 0) {
      size_t k = 0;
      while (k < nVistos && vistos[k] != x.nGrupo) ++k;
      if (k == nVistos) vistos[nVistos++] = x.nGrupo;
      letra = static_cast<char>('a' + k);
    }
    firma.c[3 * i] = letra;
    firma.c[3 * i + 1] = static_cast<char>(std::clamp(x.nMetro, 0, 200) + 32);
    firma.c[3 * i + 2] = static_cast<char>('0' + static_cast<int>(x.tipo));
  }
  return FormasVistas().Busca(firma, v);
}

const CFormaEstrofa* FormaDe(Versos v) { return VistaDe(v).forma; }

std::string LetrasDe(Versos v) {
  std::string s;
  for (const CVersoEsquema& x : v)
    if (x.nMetro > 0) s += Letra(x);
  return s;
}

Versos Tramo(Versos v, size_t desde, size_t n) { return v.subspan(desde, n); }

bool Igual(const CVersoEsquema& a, const CVersoEsquema& b) { return a.nGrupo >= 0 && a.nGrupo == b.nGrupo; }

// How many verses of a poem have each metre (longer ones counted with 63):
// the tests on the whole poem's metres read it, once counted, instead of
// going over every verse of a long poem again, on every keystroke.
struct CCenso {
  std::array<size_t, 64> veces{};
  size_t n = 0;

  void Cuenta(int nMetro) {
    ++veces[static_cast<size_t>(std::clamp(nMetro, 0, 63))];
    ++n;
  }
  size_t De(int nMetro) const { return veces[static_cast<size_t>(nMetro)]; }
  size_t Mayores() const {
    size_t m = 0;
    for (int k = 0; k < 64; ++k)
      if (EsArteMayor(k)) m += veces[static_cast<size_t>(k)];
    return m;
  }
  // Bit m: some verse of m syllables.
  uint64_t Bits() const {
    uint64_t b = 0;
    for (size_t k = 0; k < 64; ++k)
      if (veces[k] > 0) b |= uint64_t{1} << k;
    return b;
  }
};

// Heptasílabos and endecasílabos, both, in nine verses of ten or more: the
// metres of the silva, the lira and the canción.
bool SieteYOnce(const CCenso& c) {
  const size_t n7 = c.De(7), n11 = c.De(11);
  return n7 > 0 && n11 > 0 && 10 * (n7 + n11) >= 9 * c.n;
}

// ABA BCB CDC ... : the middle verse of each tercet rhymes with the outer
// verses of the next. nMayores: how many of v are of arte mayor.
bool Encadenados(Versos v, size_t nMayores) {
  // They close with one verse on the last middle rhyme (or a quatrain,
  // the same count): 3k + 1 verses.
  const size_t n = v.size();
  if (n < 7 || n % 3 != 1 || 10 * nMayores < 9 * n) return false;
  // A rhyme the poet bent, or a verse the reading missed, does not unmake
  // the chain: four links in five hold.
  size_t enlaces = 0, bien = 0;
  for (size_t i = 0; i + 3 < n; i += 3) {
    enlaces += 2;
    bien += static_cast<size_t>(Igual(v[i], v[i + 2])) + static_cast<size_t>(Igual(v[i + 1], v[i + 3]));
  }
  return 5 * bien >= 4 * enlaces;
}

// ---------------------------------------------------------------------------
// The romance family.
//
// The even verses carry one assonance, the odd ones are free, and every
// verse has one metre (the endecha real: three heptasílabos and an
// endecasílabo, over and over). A long romance may change its assonance
// after a run of verses (each run a "tirada"), and an even verse here and
// there may miss it; the odd verses share vowels with each other by chance
// alone, as a language of five vowels must.

// Even verses in one assonance that make a run; fewer are a copla's worth.
constexpr size_t kTiradaMinima = 4;

struct CTramoPar {
  size_t nPrimero, nUltimo;  // verses (0-based), both even places
  int nAsonante;
  size_t nCasan;  // even verses in its assonance
};

// A verse's assonance: its key, or, where the caller numbered no keys, its
// letters' group (in a poem that rhymes in assonance the groups are the
// assonances).
int Vocales(const CVersoEsquema& x, bool bGrupos) { return bGrupos ? x.nGrupo : x.nAsonante; }

// Whether the assonance comes back within the next two even verses: one or
// two verses out of it do not end a run.
bool Vuelve(Versos v, size_t i, int asonante, bool bGrupos) {
  return (i + 2 < v.size() && Vocales(v[i + 2], bGrupos) == asonante) ||
         (i + 4 < v.size() && Vocales(v[i + 4], bGrupos) == asonante);
}

std::vector<CTramoPar> TramosPares(Versos v, bool bGrupos) {
  std::vector<CTramoPar> tramos;
  for (size_t i = 1; i < v.size(); i += 2) {
    const int a = Vocales(v[i], bGrupos);
    if (!tramos.empty() && a == tramos.back().nAsonante) {
      tramos.back().nUltimo = i;
      ++tramos.back().nCasan;
    } else if (!(!tramos.empty() && Vuelve(v, i, tramos.back().nAsonante, bGrupos)) && a >= 0) {
      tramos.push_back({i, i, a, 1});
    }
  }
  // Runs too short to be a tirada are verses out of the one around them;
  // what remains joins up where the same assonance goes on.
  std::vector<CTramoPar> largos;
  for (const CTramoPar& t : tramos) {
    if (t.nCasan < kTiradaMinima) continue;
    if (!largos.empty() && largos.back().nAsonante == t.nAsonante) {
      largos.back().nUltimo = t.nUltimo;
      largos.back().nCasan += t.nCasan;
    } else {
      largos.push_back(t);
    }
  }
  return largos;
}

// The metre of a romance: one for four verses in five, or the endecha
// real's; 0 when the poem has neither.
int MetroDeRomance(Versos v, const CCenso& censo, bool& bReal) {
  const auto& cuenta = censo.veces;
  const size_t m = static_cast<size_t>(std::max_element(cuenta.begin(), cuenta.end()) - cuenta.begin());
  bReal = false;
  if (5 * cuenta[m] >= 4 * v.size()) return static_cast<int>(m);
  // Four verses in five in their place: more than a fifth out, and it is
  // none (a long poem of other metres is told at its first verses).
  size_t fuera = 0;
  for (size_t i = 0; i < v.size() && 5 * fuera <= v.size(); ++i) fuera += v[i].nMetro != (i % 4 == 3 ? 11 : 7);
  bReal = 5 * fuera <= v.size();
  return bReal ? 7 : 0;
}

std::string NombreRomance(int nMetro, bool bReal) {
  if (bReal) return "endecha real";
  if (nMetro == 11) return "romance heroico";
  if (nMetro == 6 || nMetro == 7) return "endecha";
  return nMetro < 8 ? "romancillo" : "romance";
}

// Reads the verses as a romance: its runs (verse indices) and its name, or
// false when they are not one.
bool LeeRomance(Versos v, const CCenso& censo, std::vector<CTirada>& tiradas, std::string& forma, bool& bGrupos) {
  const size_t n = v.size();
  if (n < 2 * kTiradaMinima) return false;
  bool bReal = false;
  const int nMetro = MetroDeRomance(v, censo, bReal);
  if (nMetro == 0) return false;
  bGrupos = std::none_of(v.begin(), v.end(), [](const CVersoEsquema& x) { return x.nAsonante >= 0; });
  const std::vector<CTramoPar> tramos = TramosPares(v, bGrupos);
  size_t casan = 0;
  for (const CTramoPar& t : tramos) casan += t.nCasan;
  // Four even verses in five carry the runs' assonance.
  if (tramos.empty() || 5 * casan < 4 * (n / 2)) return false;

  std::vector<CTirada> t(tramos.size());
  for (size_t k = 0; k < tramos.size(); ++k) {
    t[k].nPrimero = k == 0 ? 0 : t[k - 1].nUltimo + 1;
    t[k].nUltimo = k + 1 == tramos.size() ? static_cast<int>(n) - 1 : static_cast<int>(tramos[k].nUltimo);
    t[k].nAsonante = tramos[k].nAsonante;
  }
  // The odd verses are free: not in the run's assonance (a poem whose every
  // verse shares it is monorhymed), nor rhymed with the next odd verse as
  // the serventesio and the cuarteta rhyme.
  size_t impares = 0, enAsonancia = 0, rimadas = 0;
  for (const CTirada& x : t)
    for (int i = x.nPrimero + (x.nPrimero % 2); i <= x.nUltimo; i += 2) {
      const size_t u = static_cast<size_t>(i);
      ++impares;
      enAsonancia += Vocales(v[u], bGrupos) == x.nAsonante;
      rimadas += u + 2 < n && Igual(v[u], v[u + 2]);
    }
  if (2 * enAsonancia > impares || 4 * rimadas > impares) return false;
  tiradas = std::move(t);
  forma = NombreRomance(nMetro, bReal);
  return true;
}

// The romance's letters: one per assonance, in order of appearance, on the
// even verses that carry it; every other verse free.
void LetrasDeRomance(const std::vector<CTirada>& tiradas, bool bGrupos, std::vector<CVersoEsquema>& v) {
  std::vector<int> asonancias;
  for (const CTirada& t : tiradas) {
    const auto it = std::find(asonancias.begin(), asonancias.end(), t.nAsonante);
    const int g = static_cast<int>(it - asonancias.begin());
    if (it == asonancias.end()) asonancias.push_back(t.nAsonante);
    for (int i = t.nPrimero; i <= t.nUltimo; ++i) {
      CVersoEsquema& x = v[static_cast<size_t>(i)];
      const bool lleva = i % 2 == 1 && Vocales(x, bGrupos) == t.nAsonante;
      x.nGrupo = lleva ? g : -1;
      x.tipo = lleva ? T::Asonante : T::Ninguna;
    }
  }
}

// "á-a" for the vowels "aa": the stressed one with its accent.
std::string Asonancia(const std::string& vocales) {
  std::string out;
  for (size_t i = 0; i < vocales.size(); ++i) {
    if (i > 0) out += '-';
    const char c = vocales[i];
    if (i > 0) {
      out += c;
      continue;
    }
    switch (c) {
      case 'a': out += '\xE1'; break;
      case 'e': out += '\xE9'; break;
      case 'i': out += '\xED'; break;
      case 'o': out += '\xF3'; break;
      case 'u': out += '\xFA'; break;
      default: out += c; break;
    }
  }
  return out;
}

// ---------------------------------------------------------------------------
// Stanzas without blank lines.

// A way to cut a poem: the stanzas' sizes in verses, and the poem's form
// when the cut itself shows it (a glosa, a sextina, a refrain's poem).
struct CCorte {
  std::vector<size_t> largos;
  std::string forma;
  // The form of each stanza of the cut taken (largos, or the blank lines'
  // when largos is empty), when the cut already looked them up; empty
  // otherwise.
  std::vector<const CFormaEstrofa*> formas;
};

// Stanzas looked at to find a poem's period: a long poem costs no more.
constexpr size_t kMuestra = 24;
// The longest stanza a period may have: a canción's estancias reach twenty.
constexpr size_t kPeriodoMaximo = 24;

// The share of verses, in the first s stanzas of k verses, whose metre is
// the one most of those stanzas have at that place.
double MetrosRepetidos(Versos v, size_t k, size_t s) {
  size_t iguales = 0;
  std::array<uint8_t, 64> cuenta{};
  for (size_t p = 0; p < k; ++p) {
    cuenta.fill(0);
    uint8_t mejor = 0;
    for (size_t b = 0; b < s; ++b)
      mejor = std::max(mejor, ++cuenta[static_cast<size_t>(std::clamp(v[b * k + p].nMetro, 0, 63))]);
    iguales += mejor;
  }
  return static_cast<double>(iguales) / static_cast<double>(k * s);
}

// How alike the first s stanzas of k verses rhyme: the pairs of places that
// rhyme in most of them are the stanza's shape, and each stanza is compared
// with it (Parecido's measure); the mean.
double RimasRepetidas(Versos v, size_t k, size_t s) {
  thread_local std::vector<uint8_t> cuenta;
  cuenta.assign(k * k, 0);
  for (size_t b = 0; b < s; ++b)
    for (size_t p = 0; p < k; ++p)
      for (size_t q = p + 1; q < k; ++q) cuenta[p * k + q] += Igual(v[b * k + p], v[b * k + q]);
  std::vector<char> rimada(k, 0);  // places the shape rhymes
  bool hay = false;
  for (size_t p = 0; p < k; ++p)
    for (size_t q = p + 1; q < k; ++q)
      if (2 * cuenta[p * k + q] > s) hay = true, rimada[p] = rimada[q] = 1;
  // A shape that leaves most places free is no stanza (the seguidilla's
  // and the copla's half is the least).
  if (!hay || 2 * static_cast<size_t>(std::count(rimada.begin(), rimada.end(), 1)) < k) return 0.0;
  double suma = 0;
  for (size_t b = 0; b < s; ++b) {
    int ambos = 0, alguno = 0;
    for (size_t p = 0; p < k; ++p)
      for (size_t q = p + 1; q < k; ++q) {
        const bool x = Igual(v[b * k + p], v[b * k + q]);
        const bool y = 2 * cuenta[p * k + q] > s;
        ambos += x && y;
        alguno += x || y;
      }
    suma += alguno == 0 ? 0.0 : static_cast<double>(ambos) / alguno;
  }
  return suma / static_cast<double>(s);
}

// A period shows when nine verses in ten keep the metre of their place and
// the stanzas rhyme alike (seven pairs in ten on the mean); of two periods
// as good the shorter (redondillas also repeat every eight verses).
constexpr double kMetrosPeriodo = 0.9;
constexpr double kRimasPeriodo = 0.7;
constexpr double kMejorPeriodo = 0.05;

size_t BuscaPeriodo(Versos v) {
  const size_t n = v.size();
  size_t mejor = 0;
  double nMejor = kRimasPeriodo - 1e-9;
  for (size_t k = 3; k <= kPeriodoMaximo && 2 * k <= n; ++k) {
    const size_t s = std::min(n / k, kMuestra);
    if (MetrosRepetidos(v, k, s) < kMetrosPeriodo) continue;
    const double x = RimasRepetidas(v, k, s);
    if (x > nMejor + (mejor == 0 ? 0.0 : kMejorPeriodo)) nMejor = x, mejor = k;
  }
  return mejor;
}

// The same verse: its words, or (unknown) its end word.
bool Mismo(const CVersoEsquema& a, const CVersoEsquema& b) {
  if (a.nTexto != 0 || b.nTexto != 0) return a.nTexto == b.nTexto;
  return a.nConsonante >= 0 && a.nConsonante == b.nConsonante;
}

// Glosa: a cabeza of c verses, then c décimas, each closing with one of
// its verses in order.
CCorte Glosa(Versos v) {
  const size_t n = v.size();
  for (size_t c = 2; c <= 6; ++c) {
    if (n != 11 * c) continue;
    for (size_t j = 0; j < c; ++j)
      if (!Mismo(v[j], v[c + 10 * j + 9])) return {};
    CCorte r{{c}, "glosa", {}};
    r.largos.insert(r.largos.end(), c, 10);
    return r;
  }
  return {};
}

// Sextina: six stanzas of six verses on the same six end words, each stanza
// taking them in the order 6 1 5 2 4 3 of the one before, and a tornada of
// three.
CCorte Sextina(Versos v) {
  const size_t n = v.size();
  if (n != 36 && n != 39) return {};
  for (size_t p = 0; p < 6; ++p)
    for (size_t q = p + 1; q < 6; ++q)
      if (v[p].nConsonante < 0 || v[p].nConsonante == v[q].nConsonante) return {};
  constexpr std::array<size_t, 6> kOrden = {5, 0, 4, 1, 3, 2};
  size_t bien = 0;
  for (size_t s = 1; s < 6; ++s)
    for (size_t p = 0; p < 6; ++p) bien += v[6 * s + p].nConsonante == v[6 * (s - 1) + kOrden[p]].nConsonante;
  if (5 * bien < 4 * 30) return {};
  CCorte r{std::vector<size_t>(6, 6), "sextina", {}};
  if (n == 39) r.largos.push_back(3);
  return r;
}

// The poems of a refrain (estribillo): a verse repeated word for word,
// apart. Heading the poem and heard once more after its stanza (mudanza
// and vuelta), it is a villancico's; closing stanza after stanza, a
// letrilla's. Each of its returns closes a stanza. Refrain poems are short songs: a long poem is
// not searched for one.
constexpr size_t kEstribilloMaximo = 300;

CCorte Estribillo(Versos v, const std::vector<size_t>& blancos) {
  const size_t n = v.size();
  if (n > kEstribilloMaximo) return {};
  size_t veces = 0;
  uint32_t texto = 0;
  for (size_t i = 0; i < n; ++i) {
    if (v[i].nTexto == 0) continue;
    size_t c = 0;
    for (size_t j = i; j < n; ++j) c += v[j].nTexto == v[i].nTexto;
    if (c > veces) veces = c, texto = v[i].nTexto;
  }
  if (veces < 2) return {};
  std::vector<size_t> donde;
  for (size_t i = 0; i < n; ++i)
    if (v[i].nTexto == texto) donde.push_back(i);
  for (size_t k = 1; k < donde.size(); ++k)
    if (donde[k] - donde[k - 1] < 3) return {};  // a verse said twice in a row is not a refrain
  const bool bCabeza = donde[0] < 4;
  if (!bCabeza && veces < 3) return {};
  // It closes the poem, and where the poet put blank lines, its stanzas.
  if (donde.back() + 2 < n) return {};
  if (blancos.size() > 1) {
    std::vector<char> cierra(n, 0);
    size_t fin = 0;
    for (size_t b : blancos) {
      fin += b;
      cierra[fin - 1] = 1;
      if (b > 1) cierra[fin - 2] = 1;
    }
    for (size_t k = 1; k < donde.size(); ++k)
      if (!cierra[donde[k]]) return {};
    // Heading the poem, it stands apart: the estribillo's few verses.
    if (bCabeza && blancos[0] > 4) return {};
  }
  CCorte r;
  r.forma = veces == 2 ? "villancico" : "letrilla";
  size_t desde = 0;
  for (size_t d : donde) {
    r.largos.push_back(d + 1 - desde);
    desde = d + 1;
  }
  if (desde < n) r.largos.push_back(n - desde);
  return r;
}

// The quatrains of a sonnet written without blank lines must show
// themselves: two stanzas of four that close their rhymes.
bool CuartetosDeSoneto(Versos v) {
  return v.size() >= 14 && FormaDe(Tramo(v, 0, 4)) != nullptr && FormaDe(Tramo(v, 4, 4)) != nullptr;
}

// The estrambote the Golden Age added to a sonnet, once or twice: after its
// fourteen verses, three more, mostly a heptasílabo on the sonnet's last
// rhyme and a couplet of endecasílabos (the moderns' alejandrinos take
// heptasílabos and alejandrinos), every one of them rhymed.
bool Estrambote(Versos v) {
  const size_t n = v.size();
  if (n != 17 && n != 20) return false;
  for (size_t i = 14; i < n; ++i) {
    const int m = v[i].nMetro;
    if ((m != 7 && m != 11 && m != 14) || v[i].nGrupo < 0) return false;
  }
  return true;
}

// Sizes of the stanzas of a poem written without blank lines, when a fixed
// form shows them; empty when none does.
std::vector<size_t> CortesSinBlancos(Versos v, const CCenso& censo) {
  const size_t n = v.size();
  if ((n == 14 || Estrambote(v)) && CuartetosDeSoneto(v)) {
    std::vector<size_t> soneto = {4, 4, 3, 3};
    soneto.resize(4 + (n - 14) / 3, 3);
    return soneto;
  }
  // Longest first, so that a stanza is not read as its halves; the couplet
  // last, for a poem in pareados whose pairs make no stanza of four.
  for (size_t largo : {10, 8, 6, 5, 4, 2}) {
    if (n % largo != 0 || n / largo < 2) continue;
    const CFormaEstrofa* primera = FormaDe(Tramo(v, 0, largo));
    bool ok = primera != nullptr;
    for (size_t i = largo; ok && i < n; i += largo) ok = FormaDe(Tramo(v, i, largo)) == primera;
    if (ok) return std::vector<size_t>(n / largo, largo);
  }
  if (Encadenados(v, censo.Mayores())) {
    std::vector<size_t> cortes((n - 1) / 3, 3);
    cortes.back() += n - 3 * cortes.size();  // the closing verse or quatrain
    return cortes;
  }
  // A stanza repeated: its metres and rhymes come back every k verses; what
  // is left at the end is a closing stanza of its own (a canción's envío).
  const size_t k = BuscaPeriodo(v);
  if (k == 0) return {};
  std::vector<size_t> cortes(n / k, k);
  if (n % k != 0) cortes.push_back(n % k);
  return cortes;
}

// The share of the stanzas that are forms of the table; four in five make
// a poem of stanzas.
constexpr double kNombradas = 0.8;

// The form of each stanza of a cut, in order (null: none of the table).
std::vector<const CFormaEstrofa*> FormasDe(Versos v, const std::vector<size_t>& largos) {
  std::vector<const CFormaEstrofa*> formas;
  formas.reserve(largos.size());
  size_t i = 0;
  for (size_t largo : largos) {
    formas.push_back(FormaDe(Tramo(v, i, largo)));
    i += largo;
  }
  return formas;
}

double Nombradas(const std::vector<const CFormaEstrofa*>& formas) {
  const auto nombradas =
      std::count_if(formas.begin(), formas.end(), [](const CFormaEstrofa* f) { return f != nullptr; });
  return formas.empty() ? 0.0 : static_cast<double>(nombradas) / static_cast<double>(formas.size());
}

CCorte Cortes(Versos v, const CCenso& censo, const std::vector<size_t>& blancos) {
  for (CCorte (*forma)(Versos) : {Glosa, Sextina}) {
    CCorte c = forma(v);
    if (c.forma.empty()) continue;
    // Blank lines, where the poet put them, stay the stanzas.
    if (blancos.size() > 1) c.largos.clear();
    return c;
  }
  // Blank lines agree with the rhymes unless a cut of their own names more
  // of the stanzas, and most of them. Fourteen verses keep theirs: a
  // sonnet's poet may set its close as 4 2 or 2 4 as well as 3 3, and a
  // bent quatrain is still its cuarteto.
  const bool bSoneto = blancos == std::vector<size_t>{4, 4, 3, 3} || (blancos.size() > 1 && v.size() == 14);
  // Each stanza's form is looked up once: a long poem has thousands, and
  // the same stanzas are weighed more than once below.
  std::vector<const CFormaEstrofa*> formasBlancos;
  bool bFormasBlancos = false;
  const auto nombradasBlancos = [&] {
    if (!bFormasBlancos) formasBlancos = FormasDe(v, blancos), bFormasBlancos = true;
    return Nombradas(formasBlancos);
  };
  std::vector<size_t> largos;
  std::vector<const CFormaEstrofa*> formas;
  if (blancos.size() <= 1) {
    largos = CortesSinBlancos(v, censo);
  } else if (!bSoneto && nombradasBlancos() < 1.0) {
    largos = CortesSinBlancos(v, censo);
    if (!largos.empty()) formas = FormasDe(v, largos);
    const double nuevas = largos.empty() ? 0.0 : Nombradas(formas);
    if (nuevas < kNombradas || nuevas <= nombradasBlancos()) largos.clear();
  }
  if (largos.empty()) {
    if (!bSoneto) nombradasBlancos();  // asked for below, and by the caller
    formas = std::move(formasBlancos);
  } else if (formas.empty()) {
    formas = FormasDe(v, largos);
  }
  // A verse repeated where a fixed stanza repeats it (the lira's refrain of
  // San Juan) leaves the stanzas as they are; in stanzas of no fixed form
  // it is the refrain of a villancico or a letrilla.
  if (!bSoneto && Nombradas(formas) < kNombradas) {
    CCorte c = Estribillo(v, blancos);
    if (!c.forma.empty()) {
      if (blancos.size() > 1) c.largos.clear();
      return c;
    }
  }
  return {largos, std::string(), bSoneto && largos.empty() ? std::vector<const CFormaEstrofa*>() : std::move(formas)};
}

// The verses at a stanza's free places that share vowels by chance only
// (CasaConLibres) lose their letter, as a scholar leaves them "-"; the
// groups are then numbered again in order of appearance, and a group left
// with one verse is none. True when a verse lost its letter.
bool LiberaAlAzar(std::vector<CVersoEsquema>& versos, const std::vector<size_t>& largos,
                  const std::vector<const CFormaEstrofa*>& formas) {
  bool cambio = false;
  size_t i = 0;
  for (size_t k = 0; k < largos.size(); i += largos[k], ++k) {
    // The places are kept with the stanza's form, looked up as it was.
    if (formas[k] == nullptr || !TieneLibres(*formas[k])) continue;
    const uint16_t libres = VistaDe(Tramo(versos, i, largos[k])).nLibres;
    for (size_t p = 0; p < largos[k]; ++p) {
      if (!(libres & (1u << p))) continue;
      versos[i + p].nGrupo = -1;
      versos[i + p].tipo = T::Ninguna;
      cambio = true;
    }
  }
  if (!cambio) return false;
  // Per group, as groups are small numbers from 0: its verses, then its new
  // number.
  int nGrupos = 0;
  for (const CVersoEsquema& x : versos) nGrupos = std::max(nGrupos, x.nGrupo + 1);
  std::vector<int> miembros(static_cast<size_t>(nGrupos), 0), nuevo(static_cast<size_t>(nGrupos), -1);
  for (const CVersoEsquema& x : versos)
    if (x.nGrupo >= 0) ++miembros[static_cast<size_t>(x.nGrupo)];
  int nNuevos = 0;
  for (CVersoEsquema& x : versos) {
    if (x.nGrupo < 0) continue;
    if (miembros[static_cast<size_t>(x.nGrupo)] < 2) {
      x.nGrupo = -1;
      x.tipo = T::Ninguna;
      continue;
    }
    int& g = nuevo[static_cast<size_t>(x.nGrupo)];
    if (g == -1) g = nNuevos++;
    x.nGrupo = g;
  }
  return true;
}

std::string Capital(std::string s) {
  if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
  return s;
}

// The form most stanzas have, when four in five have it (a stanza whose
// rhyme a poet bent past the table's reach does not unmake the poem);
// forms of one family (the seguidilla with and without its bordón) count
// together when no one of them has the poem alone.
std::string FormaDeLasEstrofas(const std::vector<CEstrofa>& es) {
  const auto domina = [&es](auto clave) {
    // A poem has few forms of stanza and many stanzas, mostly one after
    // another of the same form: counted in a short list, the last one first.
    std::vector<std::pair<std::string_view, size_t>> cuenta;
    for (const CEstrofa& x : es) {
      if (x.forma.empty()) continue;
      const std::string_view k = clave(x.forma);
      auto it = !cuenta.empty() && cuenta.back().first == k
                    ? cuenta.end() - 1
                    : std::find_if(cuenta.begin(), cuenta.end(), [k](const auto& c) { return c.first == k; });
      if (it == cuenta.end()) it = cuenta.insert(cuenta.end(), {k, 0});
      ++it->second;
      if (it + 1 != cuenta.end()) std::iter_swap(it, cuenta.end() - 1);
    }
    // At most one form can have four stanzas in five.
    for (const auto& [forma, c] : cuenta)
      if (5 * c >= 4 * es.size() && (c >= 2 || es.size() == 1)) return std::string(forma);
    return std::string();
  };
  std::string f = domina([](const std::string& x) { return std::string_view(x); });
  if (f.empty()) f = domina([](const std::string& x) { return std::string_view(x).substr(0, x.find(" con ")); });
  if (f.empty()) return f;
  return es.size() == 1 ? f : Plural(f);
}

// A madrigal is a silva of a few verses; the manuals' longest run to fifteen.
constexpr size_t kMadrigalMaximo = 15;

// Canción: estancias of one free shape of heptasílabos and endecasílabos,
// seven verses or more that no row of the table names, and a shorter
// envío at the end, when the poet wrote one.
bool EsCancion(const std::vector<CEstrofa>& es, const std::vector<size_t>& largos, const CCenso& censo) {
  if (es.size() < 2 || !SieteYOnce(censo)) return false;
  const size_t k = largos[0];
  size_t libres = 0;
  for (size_t j = 0; j < es.size(); ++j) {
    const size_t l = largos[j];
    if (l > k || (l != k && j + 1 < es.size())) return false;
    libres += es[j].forma.empty();
  }
  return k >= 7 && 2 * libres >= es.size();
}

// largos: each stanza's verses (a blank line within one is not counted).
std::string FormaDelPoema(const CEsquema& e, const std::vector<size_t>& largos, Versos versos, const CCenso& censo) {
  const size_t n = versos.size();
  const auto& es = e.estrofas;
  const int rimadas = static_cast<int>(
      std::count_if(versos.begin(), versos.end(), [](const CVersoEsquema& v) { return v.nGrupo >= 0; }));
  const size_t nMayores = censo.Mayores();

  // Soneto: two quatrains and two tercets, of arte mayor (sonetillo: of
  // arte menor), most verses rhymed; a stanza whose rhyme a poet bent does
  // not unmake it.
  const bool bEstrambote = Estrambote(versos);
  // The estrambote's stanzas are its three verses or a blank line's.
  if ((n == 14 ? es.size() == 4 : bEstrambote && es.size() > 4) && 2 * rimadas >= static_cast<int>(n)) {
    bool ok = true;
    for (size_t k = 0; k < 4; ++k) ok = ok && largos[k] == (k < 2 ? 4u : 3u);
    // Arte mayor or menor by the sonnet's own verses, not its estrambote's.
    const auto nMayorSoneto = std::count_if(versos.begin(), versos.begin() + 14,
                                            [](const CVersoEsquema& x) { return EsArteMayor(x.nMetro); });
    if (ok)
      return std::string(4 * nMayorSoneto >= 3 * 14 ? "soneto" : "sonetillo") + (bEstrambote ? " con estrambote" : "");
  }
  if (Encadenados(versos, nMayores)) return "tercetos encadenados";

  // Heptasílabos and endecasílabos in couplets throughout are the silva de
  // pareados, a silva still (below).
  const std::string estrofas = FormaDeLasEstrofas(es);
  if (!estrofas.empty() && !(estrofas == "pareados" && SieteYOnce(censo))) return estrofas;
  if (EsCancion(es, largos, censo)) return "canci\xF3n";

  // Silva: heptasílabos and endecasílabos at will, most of them rhymed; a
  // short one is a madrigal.
  if (SieteYOnce(censo) && 2 * rimadas >= static_cast<int>(n) && e.rima == T::Consonante)
    return n <= kMadrigalMaximo ? "madrigal" : "silva";

  if (4 * rimadas < static_cast<int>(n)) return std::has_single_bit(censo.Bits()) ? "versos blancos" : "verso libre";
  return "estrofas libres";
}

}  // namespace

const std::vector<CFormaEstrofa>& TablaEstrofas() { return kEstrofas; }

std::string NombraEstrofa(std::span<const CVersoEsquema> versos) {
  const CFormaEstrofa* f = FormaDe(versos);
  return f != nullptr ? f->nombre : std::string();
}

std::string EsquemaTexto(const std::vector<CVersoEsquema>& lineas, const CEsquema& e, size_t nMax) {
  std::string out;
  for (const CEstrofa& est : e.estrofas) {
    if (!out.empty()) out += ' ';
    if (out.size() >= nMax) {
      out += "\x85";  // …
      break;
    }
    out += LetrasDe(
        Versos(lineas).subspan(static_cast<size_t>(est.nPrimero), static_cast<size_t>(est.nUltimo - est.nPrimero + 1)));
  }
  return out;
}

uint32_t TextoDeVerso(const std::string& verso) {
  uint32_t h = 2166136261u;
  bool letras = false;
  for (char ch : verso) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) c = static_cast<unsigned char>(c + 0x20);  // Á -> á, Ñ -> ñ
    if (!((c >= 'a' && c <= 'z') || c >= 0xDF)) continue;
    letras = true;
    h = (h ^ c) * 16777619u;
  }
  return !letras ? 0 : h == 0 ? 1 : h;
}

CEsquema EsquemaDelPoema(const std::vector<CVersoEsquema>& lineas, bool bTextos, const CClaves* claves) {
  CEsquema e;
  e.estrofaDe.assign(lineas.size(), -1);

  // The verses, the line each stands on, and the blank-line groups' sizes.
  std::vector<CVersoEsquema> versos;
  std::vector<size_t> linea;
  std::vector<size_t> largos;
  CCenso censo;
  versos.reserve(lineas.size());
  linea.reserve(lineas.size());
  for (size_t i = 0; i < lineas.size(); ++i) {
    if (lineas[i].nMetro <= 0) continue;
    if (i == 0 || lineas[i - 1].nMetro <= 0) largos.push_back(0);
    ++largos.back();
    versos.push_back(lineas[i]);
    linea.push_back(i);
    censo.Cuenta(lineas[i].nMetro);
  }
  if (versos.empty()) return e;
  const auto aLinea = [&linea](int v) { return static_cast<int>(linea[static_cast<size_t>(v)]); };

  // A romance has no stanzas but the blank lines' (its quatrains, in some
  // editions): it is read whole, and reads its letters anew. Blank lines
  // that make a sonnet's quatrains and tercets make a sonnet, whatever
  // its even verses share.
  std::string forma;
  std::vector<const CFormaEstrofa*> formas;  // each stanza's, in order
  bool bGrupos = false;
  if (largos != std::vector<size_t>{4, 4, 3, 3} && LeeRomance(versos, censo, e.tiradas, forma, bGrupos)) {
    LetrasDeRomance(e.tiradas, bGrupos, versos);
    e.grupos.assign(lineas.size(), -1);
    e.tipos.assign(lineas.size(), T::Ninguna);
    for (size_t i = 0; i < versos.size(); ++i) {
      e.grupos[linea[i]] = versos[i].nGrupo;
      e.tipos[linea[i]] = versos[i].tipo;
    }
    for (CTirada& t : e.tiradas) {
      t.nPrimero = aLinea(t.nPrimero);
      t.nUltimo = aLinea(t.nUltimo);
      if (bGrupos) t.nAsonante = -1;  // a group, not a key: nothing to name it by
      if (claves != nullptr && t.nAsonante >= 0) t.asonancia = Asonancia(claves->Texto(t.nAsonante));
    }
  } else {
    CCorte c = Cortes(versos, censo, largos);
    if (!c.largos.empty()) largos = std::move(c.largos);
    forma = std::move(c.forma);
    formas = std::move(c.formas);
  }
  if (formas.size() != largos.size()) formas = FormasDe(versos, largos);
  if (e.tiradas.empty() && largos != std::vector<size_t>{4, 4, 3, 3} && LiberaAlAzar(versos, largos, formas)) {
    e.grupos.assign(lineas.size(), -1);
    e.tipos.assign(lineas.size(), T::Ninguna);
    for (size_t k = 0; k < versos.size(); ++k) {
      e.grupos[linea[k]] = versos[k].nGrupo;
      e.tipos[linea[k]] = versos[k].tipo;
    }
  }

  size_t i = 0;
  e.estrofas.reserve(largos.size());
  for (size_t largo : largos) {
    CEstrofa est;
    est.nPrimero = aLinea(static_cast<int>(i));
    est.nUltimo = aLinea(static_cast<int>(i + largo - 1));
    const Versos v = Tramo(versos, i, largo);
    const CFormaEstrofa* f = formas[e.estrofas.size()];
    if (f != nullptr) est.forma = f->nombre;
    for (size_t k = i; k < i + largo; ++k) e.estrofaDe[linea[k]] = static_cast<int>(e.estrofas.size());
    if (bTextos) {
      est.esquema = LetrasDe(v);
      if (!e.esquema.empty()) e.esquema += ' ';
      e.esquema += est.esquema;
    }
    e.estrofas.push_back(std::move(est));
    i += largo;
  }
  if (!e.tiradas.empty()) {
    e.rima = T::Asonante;
    e.forma = forma;
    return e;
  }
  e.rima = TipoDeLosVersos(
      versos.size(), [&versos](size_t i) { return versos[i].nGrupo; }, [&versos](size_t i) { return versos[i].tipo; });
  e.forma = !forma.empty() ? forma : FormaDelPoema(e, largos, versos, censo);
  // A canción's stanzas are its estancias and the envío that closes it.
  if (e.forma == "canci\xF3n")
    for (size_t k = 0; k < e.estrofas.size(); ++k)
      e.estrofas[k].forma = largos[k] == largos[0] ? "estancia" : "env\xEDo";
  // A sonnet's stanzas are known by their place: its tercets rhyme across
  // each other (CDE CDE), and a quatrain whose rhyme the poet bent is still
  // one of its cuartetos.
  // A quatrain on one rhyme, or with a heptasílabo among its verses, is
  // no cuaderna vía or cuarteto-lira there.
  if (e.forma == "soneto")
    for (size_t k = 0; k < e.estrofas.size(); ++k) {
      std::string& f = e.estrofas[k].forma;
      if (f.empty() || f == "cuaderna v\355a" || f == "cuarteto-lira") f = largos[k] == 4 ? "cuarteto" : "terceto";
    }
  return e;
}

std::string ResumenDelPoema(const CEsquema& e, const std::vector<int>& metros) {
  return ResumenDelPoema(e, metros, e.esquema);
}

std::string ResumenDelPoema(const CEsquema& e, const std::vector<int>& metros, const std::string& esquema) {
  if (e.estrofas.empty()) return std::string();
  const std::string raya = " \x97 ";  // em dash
  std::string metro = NombreMetros(metros);
  if (!metro.empty()) metro[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(metro[0])));
  // A romance is named by its assonance, run after run: its letters say
  // no more than "-a-a-a-a".
  std::string asonancias;
  for (size_t k = 0; k < e.tiradas.size(); ++k) {
    if (e.tiradas[k].asonancia.empty()) {
      asonancias.clear();
      break;
    }
    if (k > 0) asonancias += k + 1 == e.tiradas.size() ? " y " : ", ";
    asonancias += e.tiradas[k].asonancia;
  }
  if (!asonancias.empty()) return Capital(e.forma) + raya + metro + raya + "asonante en " + asonancias;
  std::string out = Capital(e.forma) + raya + metro + raya + esquema + raya;
  switch (e.rima) {
    case T::Consonante: out += "rima consonante"; break;
    case T::Asonante: out += "rima asonante"; break;
    case T::Ninguna: out += "sin rima"; break;
  }
  return out;
}

}  // namespace metrova
