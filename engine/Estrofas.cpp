// The stanza table and the naming of stanzas and poems.
#include "engine/Estrofas.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <bit>
#include <cstdint>
#include <span>
#include <sstream>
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
    {"cuarteto", 4, "M", "abba", T::Consonante},
    {"serventesio", 4, "M", "abab", T::Consonante},
    {"redondilla", 4, "m", "abba", T::Consonante},
    {"cuarteta", 4, "m", "abab", T::Consonante},
    {"copla", 4, "m", "-a-a", T::Asonante},
    {"cuarteto", 4, "M", "-a-a", T::Asonante},  // the cuarteto asonantado of the moderns
    {"lira", 5, "7 11 7 7 11", "ababb", T::Consonante},
    {"quinteto", 5, "M", "ababa abaab abbab aabab aabba", T::Consonante},
    {"quintilla", 5, "m", "ababa abaab abbab aabab aabba", T::Consonante},
    {"copla de pie quebrado", 6, "8 8 4/5 8 8 4/5", "abcabc aabccb", T::Consonante},
    {"sexta rima", 6, "M", "ababcc", T::Consonante},
    {"sextilla", 6, "m", "aabccb ababcc abcabc aabaab", T::Consonante},
    {"octava real", 8, "11", "abababcc", T::Consonante},
    {"octavilla", 8, "m", "abbcdeec -aab-ccb abbcaddc", T::Consonante},
    {"d\351cima", 10, "8", "abbaaccddc", T::Consonante},  // \351 is é (a hex escape would take the c)
};

// Plurals that are not the name plus "s".
const std::map<std::string, std::string> kPlurales = {
    {"octava real", "octavas reales"},
    {"sexta rima", "sextas rimas"},
    {"copla de pie quebrado", "coplas de pie quebrado"},
    {"sole\xE1", "sole\xE1res"},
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

bool MetrosCasan(const char* metros, Versos v) {
  const std::vector<std::string> p = Palabras(metros);
  for (size_t i = 0; i < v.size(); ++i)
    if (!MetroCasa(p.size() == 1 ? p[0] : p[i], v[i].nMetro)) return false;
  return true;
}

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

const CFormaEstrofa* BuscaForma(Versos v, const std::string& esquema) {
  for (const CFormaEstrofa& f : kEstrofas) {
    if (f.nVersos != static_cast<int>(v.size()) || !MetrosCasan(f.metros, v) || !RimaCasa(f.rima, v)) continue;
    const std::vector<std::string> e = Palabras(f.esquemas);
    if (std::find(e.begin(), e.end(), esquema) != e.end()) return &f;
  }
  return nullptr;
}

// A stanza's form depends only on its metres, its renamed letters and the
// kind of its rhymes: a long poem repeats a few such stanzas, so each is
// looked up in the table once per thread. The key is built without touching
// the heap, as a long poem asks for it once per stanza on every keystroke.
struct CFirma {
  std::array<char, 32> c{};
  bool operator==(const CFirma& o) const { return c == o.c; }
};
struct CHashFirma {
  size_t operator()(const CFirma& f) const {
    size_t h = 1469598103934665603ull;
    for (char x : f.c) h = (h ^ static_cast<unsigned char>(x)) * 1099511628211ull;
    return h;
  }
};

const CFormaEstrofa* FormaDe(Versos v) {
  // No table row is longer than a décima: longer stanzas need no lookup.
  if (v.size() > 10) return nullptr;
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
  thread_local std::unordered_map<CFirma, const CFormaEstrofa*, CHashFirma> vistas;
  if (vistas.size() > 4096) vistas.clear();  // bounded whatever the poems
  auto it = vistas.find(firma);
  if (it == vistas.end()) it = vistas.emplace(firma, BuscaForma(v, Renombra(v))).first;
  return it->second;
}

std::string LetrasDe(Versos v) {
  std::string s;
  for (const CVersoEsquema& x : v) s += Letra(x);
  return s;
}

Versos Tramo(Versos v, size_t desde, size_t n) { return v.subspan(desde, n); }

bool Igual(const CVersoEsquema& a, const CVersoEsquema& b) { return a.nGrupo >= 0 && a.nGrupo == b.nGrupo; }

// ABA BCB CDC ... : the middle verse of each tercet rhymes with the outer
// verses of the next.
bool Encadenados(Versos v) {
  // They close with one verse on the last middle rhyme (or a quatrain,
  // the same count): 3k + 1 verses.
  const size_t n = v.size();
  if (n < 7 || n % 3 != 1 ||
      !std::all_of(v.begin(), v.end(), [](const CVersoEsquema& x) { return EsArteMayor(x.nMetro); }))
    return false;
  for (size_t i = 0; i + 3 < n; i += 3)
    if (!Igual(v[i], v[i + 2]) || !Igual(v[i + 1], v[i + 3])) return false;
  return true;
}

// Romance: one metre, the even verses in one rhyme, most odd ones free.
bool EsRomance(Versos v) {
  const size_t n = v.size();
  if (n < 8) return false;
  if (!std::all_of(v.begin(), v.end(), [&](const CVersoEsquema& x) { return x.nMetro == v[0].nMetro; })) return false;
  int libres = 0;
  for (size_t i = 0; i < n; ++i) {
    if (i % 2 == 1 && !Igual(v[1], v[i])) return false;
    if (i % 2 == 0 && v[i].nGrupo < 0) ++libres;
  }
  return 2 * libres >= static_cast<int>(n / 2);
}

// Sizes of the stanzas of a poem written without blank lines, when a fixed
// form shows them; empty when none does.
std::vector<size_t> CortesSinBlancos(Versos v) {
  const size_t n = v.size();
  if (EsRomance(v)) return {};
  if (n == 14) {
    const std::vector<size_t> soneto = {4, 4, 3, 3};
    size_t i = 0;
    bool ok = true;
    // The quatrains must show themselves: two stanzas of four that close
    // their rhymes.
    for (size_t k = 0; k < 2 && ok; ++k) {
      ok = FormaDe(Tramo(v, i, soneto[k])) != nullptr;
      i += soneto[k];
    }
    if (ok) return soneto;
  }
  for (size_t largo : {10, 8, 6, 5, 4}) {
    if (n % largo != 0 || n / largo < 2) continue;
    const CFormaEstrofa* primera = FormaDe(Tramo(v, 0, largo));
    bool ok = primera != nullptr;
    for (size_t i = largo; ok && i < n; i += largo) ok = FormaDe(Tramo(v, i, largo)) == primera;
    if (ok) return std::vector<size_t>(n / largo, largo);
  }
  if (Encadenados(v)) {
    std::vector<size_t> cortes((n - 1) / 3, 3);
    cortes.back() += n - 3 * cortes.size();  // the closing verse or quatrain
    return cortes;
  }
  return {};
}

std::string Capital(std::string s) {
  if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
  return s;
}

std::string FormaDelPoema(const CEsquema& e, Versos versos) {
  const size_t n = versos.size();
  const auto& es = e.estrofas;
  uint64_t metros = 0;  // bit m: some verse of m syllables (longer ones share bit 63)
  int rimadas = 0;
  for (const CVersoEsquema& v : versos) {
    metros |= uint64_t{1} << std::clamp(v.nMetro, 0, 63);
    if (v.nGrupo >= 0) ++rimadas;
  }
  const int nMayor = static_cast<int>(
      std::count_if(versos.begin(), versos.end(), [](const CVersoEsquema& x) { return EsArteMayor(x.nMetro); }));
  const bool mayor = 4 * nMayor >= 3 * static_cast<int>(n);

  // Soneto: two quatrains and two tercets, of arte mayor (sonetillo: of
  // arte menor), most verses rhymed; a stanza whose rhyme a poet bent does
  // not unmake it.
  if (n == 14 && es.size() == 4 && 2 * rimadas >= static_cast<int>(n)) {
    bool ok = true;
    for (size_t k = 0; k < 4; ++k) ok = ok && es[k].nUltimo - es[k].nPrimero + 1 == (k < 2 ? 4 : 3);
    if (ok) return mayor ? "soneto" : "sonetillo";
  }
  if (Encadenados(versos)) return "tercetos encadenados";

  if (EsRomance(versos)) {
    const int m = versos[0].nMetro;
    return m < 8 ? "romancillo" : m == 11 ? "romance heroico" : "romance";
  }

  // Stanzas all of one form.
  if (!es.empty() && !es[0].forma.empty() &&
      std::all_of(es.begin(), es.end(), [&](const CEstrofa& x) { return x.forma == es[0].forma; }))
    return es.size() == 1 ? es[0].forma : Plural(es[0].forma);

  // Silva: heptasílabos and endecasílabos at will, most of them rhymed.
  if (metros == ((uint64_t{1} << 7) | (uint64_t{1} << 11)) && 2 * rimadas >= static_cast<int>(n) &&
      e.rima == T::Consonante)
    return "silva";

  if (4 * rimadas < static_cast<int>(n)) return std::has_single_bit(metros) ? "versos blancos" : "verso libre";
  return "estrofas libres";
}

}  // namespace

const std::vector<CFormaEstrofa>& TablaEstrofas() { return kEstrofas; }

std::string NombraEstrofa(const std::vector<CVersoEsquema>& versos) {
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

CEsquema EsquemaDelPoema(const std::vector<CVersoEsquema>& lineas, bool bTextos) {
  CEsquema e;
  e.estrofaDe.assign(lineas.size(), -1);

  // The blank-line groups, as line ranges.
  std::vector<std::pair<size_t, size_t>> grupos;
  for (size_t i = 0; i < lineas.size();) {
    if (lineas[i].nMetro <= 0) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < lineas.size() && lineas[j].nMetro > 0) ++j;
    grupos.emplace_back(i, j);
    i = j;
  }
  std::vector<CVersoEsquema> versos;
  versos.reserve(lineas.size());
  for (const auto& [a, b] : grupos)
    for (size_t i = a; i < b; ++i) versos.push_back(lineas[i]);
  if (versos.empty()) return e;

  if (grupos.size() == 1) {
    const std::vector<size_t> cortes = CortesSinBlancos(versos);
    if (!cortes.empty()) {
      const size_t inicio = grupos[0].first;
      grupos.clear();
      size_t i = inicio;
      for (size_t c : cortes) {
        grupos.emplace_back(i, i + c);
        i += c;
      }
    }
  }

  for (const auto& [a, b] : grupos) {
    CEstrofa est;
    est.nPrimero = static_cast<int>(a);
    est.nUltimo = static_cast<int>(b) - 1;
    const Versos v = Tramo(lineas, a, b - a);
    const CFormaEstrofa* f = FormaDe(v);
    if (f != nullptr) est.forma = f->nombre;
    for (size_t i = a; i < b; ++i) e.estrofaDe[i] = static_cast<int>(e.estrofas.size());
    if (bTextos) {
      est.esquema = LetrasDe(v);
      if (!e.esquema.empty()) e.esquema += ' ';
      e.esquema += est.esquema;
    }
    e.estrofas.push_back(est);
  }
  CLetras l;
  for (const CVersoEsquema& v : versos) {
    l.tipos.push_back(v.tipo);
    l.grupos.push_back(v.nGrupo);
  }
  e.rima = TipoDelPoema(l);
  e.forma = FormaDelPoema(e, versos);
  // A sonnet's stanzas are known by their place: its tercets rhyme across
  // each other (CDE CDE), and a quatrain whose rhyme the poet bent is still
  // one of its cuartetos.
  if (e.forma == "soneto")
    for (CEstrofa& est : e.estrofas)
      if (est.forma.empty()) est.forma = est.nUltimo - est.nPrimero == 3 ? "cuarteto" : "terceto";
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
  std::string out = Capital(e.forma) + raya + metro + raya + esquema + raya;
  switch (e.rima) {
    case T::Consonante: out += "rima consonante"; break;
    case T::Asonante: out += "rima asonante"; break;
    case T::Ninguna: out += "sin rima"; break;
  }
  return out;
}

}  // namespace metrova
