// Metre names, the poem's metre and the fitting of a verse to it.
//
// Fitting works only with what a person could do by hand: the junction
// toggles of the analysis, and two licences a reader takes without thinking
// that the toggles cannot express: a synalepha across a comma (the option
// "Hiato entre coma" blocks it, the metre may ask for it), and, in compound
// metres, the measure by hemistichs.
#include "engine/Metro.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/AlgoritMetrova.h"
#include "engine/Silaba.h"

namespace metrova {

int CuentaMetrica(const CAlgoritMetrova& a) { return a.m_nTotal == 0 ? 0 : a.m_nTotal + a.m_nFinal; }

namespace {

// Windows-1252: "\xED" is í.
constexpr std::array<const char*, 20> kNombres = {
    "",
    "",
    "bis\xEDlabo",
    "tris\xEDlabo",
    "tetras\xEDlabo",
    "pentas\xEDlabo",
    "hexas\xEDlabo",
    "heptas\xEDlabo",
    "octos\xEDlabo",
    "eneas\xEDlabo",
    "decas\xEDlabo",
    "endecas\xEDlabo",
    "dodecas\xEDlabo",
    "tridecas\xEDlabo",
    "alejandrino",
    "pentadecas\xEDlabo",
    "hexadecas\xEDlabo",
    "heptadecas\xEDlabo",
    "octodecas\xEDlabo",
    "eneadecas\xEDlabo",
};

std::string Plural(int n) {
  if (n >= 2 && n < static_cast<int>(kNombres.size())) return std::string(kNombres[n]) + "s";
  return "versos de " + std::to_string(n) + " s\xEDlabas";
}

char Mayuscula(char c) {
  // The names start with a plain ASCII letter.
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

std::string NombreMetro(int n) {
  if (n < 2) return std::string();
  if (n < static_cast<int>(kNombres.size())) return kNombres[n];
  return "verso de " + std::to_string(n) + " s\xEDlabas";
}

std::string NombreMetros(const std::vector<int>& metros) {
  std::string out;
  for (size_t i = 0; i < metros.size(); ++i) {
    if (i > 0) out += i + 1 == metros.size() ? " y " : ", ";
    out += Plural(metros[i]);
  }
  if (!out.empty()) out[0] = Mayuscula(out[0]);
  return out;
}

int Hemistiquio(int n) {
  switch (n) {
    case 12:
    case 14:
    case 16:
    case 18: return n / 2;
    default: return 0;
  }
}

namespace {

// The first hemistich's adjustment when it ends with syllable `ultima`:
// +1 after a stressed last syllable, -1 after an esdrújula, else 0.
int AjusteHemistiquio(const CAlgoritMetrova& a, int ultima) {
  const CSilaba* s = a.m_arrSilaba[ultima];
  if (s->IsAcentuada()) return 1;
  if (ultima >= 2 && !a.m_arrSilaba[ultima - 1]->IsAcentuada() && a.m_arrSilaba[ultima - 2]->IsAcentuada() &&
      a.m_arrSilaba[ultima - 2]->m_nLastPalabra == s->m_nFirstPalabra)
    return -1;
  return 0;
}

// Syllable k starts a word and k - 1 ends one: a caesura may fall between.
bool LimitePalabras(const CAlgoritMetrova& a, int k) {
  return a.m_arrSilaba[k]->m_bBeginsPalabra && a.m_arrSilaba[k - 1]->m_bEndsPalabra;
}

}  // namespace

int CuentaCompuesta(const CAlgoritMetrova& a) {
  const int n = a.m_arrSilaba.GetSize();
  for (int m : {12, 14, 16, 18}) {
    const int h = m / 2;
    for (int k = std::max(1, h - 2); k <= std::min(n - 1, h + 1); ++k) {
      // Between syllables k - 1 and k ...
      if (LimitePalabras(a, k) && k + AjusteHemistiquio(a, k - 1) == h && n - k + a.m_nFinal == h) return m;
      // ... or inside syllable k - 1, a synalepha that the caesura undoes.
      const CSilaba* s = a.m_arrSilaba[k - 1];
      if (s->IsMultiPalabra() && s->m_strSilaba.find('~') != std::string::npos) {
        const int ajuste = s->m_bAcento ? 1 : 0;
        if (k + ajuste == h && n - k + 1 + a.m_nFinal == h) return m;
      }
    }
  }
  return 0;
}

CCuentaVerso CuentaVerso(const CAlgoritMetrova& a, const COpcionesAnalisis& op) {
  CCuentaVerso v;
  v.nCuenta = CuentaMetrica(a);
  if (v.nCuenta == 0) return v;
  v.nMin = a.m_nMin + a.m_nFinal;
  v.nMax = a.m_nMax + a.m_nFinal;
  v.nCompuesto = CuentaCompuesta(a);
  if (!op.bIgnoreComas && a.m_strVerso.find(',') != std::string::npos) {
    CAlgoritMetrova b;
    b.ProcessVerso(a.m_strVerso, true, op.nAcento);
    const int n = CuentaMetrica(b);
    if (n != v.nCuenta) v.nSinComas = n;
  }
  return v;
}

std::vector<int> MetrosDelPoema(const std::vector<CCuentaVerso>& versos) {
  constexpr int kMax = 40;
  std::array<int, kMax + 2> exactos{};
  std::array<int, kMax + 2> compuestos{};
  std::array<int, kMax + 2> sinComas{};
  int n = 0;
  for (const CCuentaVerso& v : versos) {
    if (v.nCuenta <= 0) continue;
    ++n;
    exactos[std::min(v.nCuenta, kMax)] += 1;
    if (v.nCompuesto != 0 && v.nCompuesto != v.nCuenta) compuestos[std::min(v.nCompuesto, kMax)] += 1;
    if (v.nSinComas > 0) sinComas[std::min(v.nSinComas, kMax)] += 1;
  }
  std::vector<int> metros;
  if (n == 0) return metros;

  // The main metre: exact counts, a verse one off counting half.
  int principal = 0, mejor = -1;
  for (int m = 1; m <= kMax; ++m) {
    const int puntos = 2 * (exactos[m] + compuestos[m]) + sinComas[m] + exactos[m - 1] + exactos[m + 1];
    if (puntos > mejor || (puntos == mejor && exactos[m] > exactos[principal])) {
      mejor = puntos;
      principal = m;
    }
  }
  metros.push_back(principal);

  // Further metres, each from the verses that the ones chosen cannot hold.
  const int minimo = std::max(2, (15 * n + 99) / 100);
  for (;;) {
    // Per length, the verses that reach it exactly and no chosen metre.
    std::array<int, kMax + 2> sueltos{};
    for (const CCuentaVerso& v : versos) {
      if (v.nCuenta <= 0) continue;
      const bool cabe = std::any_of(metros.begin(), metros.end(), [&v](int x) { return v.nMin <= x && x <= v.nMax; });
      if (cabe) continue;
      sueltos[std::min(v.nCuenta, kMax)] += 1;
      if (v.nCompuesto != 0 && v.nCompuesto != v.nCuenta) sueltos[std::min(v.nCompuesto, kMax)] += 1;
    }
    int candidato = 0, apoyo = 0;
    for (int m = 1; m <= kMax; ++m) {
      const bool lejos = std::all_of(metros.begin(), metros.end(), [m](int x) { return std::abs(x - m) >= 2; });
      if (lejos && sueltos[m] > apoyo) {
        apoyo = sueltos[m];
        candidato = m;
      }
    }
    if (apoyo < minimo) break;
    metros.push_back(candidato);
  }
  std::sort(metros.begin(), metros.end());
  return metros;
}

namespace {

// How much a reader resists a toggle: the lower, the sooner it is made.
// A synalepha is formed before a syneresis, a syneresis before a hiatus,
// and a dieresis, the rarest licence, comes last.
int CosteToggle(const CSilaba& s) {
  std::string marca;
  const int dentro = s.FindInnerMarca(marca);
  const std::string& t = s.m_strSilaba;
  if (dentro != -1) {
    if (marca == "~") return 3;  // a hiatus between words
    const unsigned char antes = static_cast<unsigned char>(t[static_cast<size_t>(dentro) - 1]);
    const bool dieresis = antes == 0xE4 || antes == 0xEB || antes == 0xEF || antes == 0xF6 || antes == 0xFC;
    return dieresis ? 4 : 2;  // a dieresis, or a syneresis undone
  }
  if (s.FindEdgeMarca(marca) == -1) return -1;
  if (marca == "~") return 1;  // a synalepha the rules had undone
  // A syneresis; over an accented weak vowel (oído, país) it is rare.
  const bool debil = t.find('\xED') != std::string::npos || t.find('\xFA') != std::string::npos;
  return debil ? 4 : 2;
}

struct CCandidato {
  int nIndice;
  int nDelta;
  int nCoste;
};

struct CLectura {
  int nLicencias = 0;
  std::vector<int> toggles;  // descending: every index is one of the untouched analysis
  int nCoste = 0;
  int nCesura = -1;
};

// The verse analysed with the reading's toggles; false when one of them
// does nothing (the reading is then not the one it claims to be).
bool Analiza(CAlgoritMetrova& a, const std::string& verso, const COpcionesAnalisis& op, int nLicencias,
             const std::vector<int>& toggles) {
  if (nLicencias & ~kLicenciaComa)
    a.ProcessVerso(TextoConLicencias(verso, nLicencias), op.bIgnoreComas || (nLicencias & kLicenciaComa), op.nAcento);
  else
    a.ProcessVerso(verso, op.bIgnoreComas || (nLicencias & kLicenciaComa), op.nAcento);
  for (int i : toggles) {
    if (i < 0 || i >= a.m_arrSilaba.GetSize() || !a.ToggleSilaba(a.m_arrSilaba[i])) return false;
  }
  return true;
}

// Where the second hemistich starts when the verse splits into two of `h`
// syllables each at a word boundary, the first adjusted for its last stress
// like a verse end; -1 when there is no such place.
int BuscaCesura(const CAlgoritMetrova& a, int h) {
  const int n = a.m_arrSilaba.GetSize();
  for (int k = std::max(1, h - 2); k <= std::min(n - 1, h + 1); ++k)
    if (LimitePalabras(a, k) && k + AjusteHemistiquio(a, k - 1) == h && n - k + a.m_nFinal == h) return k;
  return -1;
}

// The single toggles of an analysis, with what each does to the count.
std::vector<CCandidato> Candidatos(CAlgoritMetrova& a, const std::string& verso, const COpcionesAnalisis& op,
                                   int nLicencias) {
  Analiza(a, verso, op, nLicencias, {});
  const int cuenta = CuentaMetrica(a);
  std::vector<CCandidato> costes;
  for (int i = 0; i < a.m_arrSilaba.GetSize(); ++i) {
    const int c = CosteToggle(*a.m_arrSilaba[i]);
    if (c >= 0) costes.push_back({i, 0, c});
  }
  std::vector<CCandidato> out;
  for (CCandidato& c : costes) {
    if (!Analiza(a, verso, op, nLicencias, {c.nIndice})) continue;
    c.nDelta = CuentaMetrica(a) - cuenta;
    if (c.nDelta != 0) out.push_back(c);
  }
  return out;
}

constexpr int kMaxToggles = 3;

// Every set of up to kMaxToggles candidates whose changes add up to
// nBuscado (give or take nHolgura), fewest first and then cheapest, is
// offered to `acepta` until it accepts one.
template <class Acepta>
bool Combina(const std::vector<CCandidato>& cands, int nBuscado, int nHolgura, int nMax, Acepta&& acepta) {
  const int n = static_cast<int>(cands.size());
  for (int k = 1; k <= nMax && k <= n; ++k) {
    struct Conjunto {
      int coste;
      std::vector<int> indices;
    };
    std::vector<Conjunto> conjuntos;
    std::vector<int> sel(static_cast<size_t>(k));
    // Enumerate k-subsets of the candidates.
    for (int i = 0; i < k; ++i) sel[static_cast<size_t>(i)] = i;
    for (;;) {
      int delta = 0, coste = 0;
      for (int i : sel) {
        delta += cands[static_cast<size_t>(i)].nDelta;
        coste += cands[static_cast<size_t>(i)].nCoste;
      }
      if (std::abs(delta - nBuscado) <= nHolgura) {
        Conjunto c{coste, {}};
        for (int i : sel) c.indices.push_back(cands[static_cast<size_t>(i)].nIndice);
        std::sort(c.indices.rbegin(), c.indices.rend());
        conjuntos.push_back(std::move(c));
      }
      int j = k - 1;
      while (j >= 0 && sel[static_cast<size_t>(j)] == n - k + j) --j;
      if (j < 0) break;
      ++sel[static_cast<size_t>(j)];
      for (int i = j + 1; i < k; ++i) sel[static_cast<size_t>(i)] = sel[static_cast<size_t>(i) - 1] + 1;
    }
    std::stable_sort(conjuntos.begin(), conjuntos.end(),
                     [](const Conjunto& x, const Conjunto& y) { return x.coste < y.coste; });
    for (const Conjunto& c : conjuntos)
      if (acepta(c.indices, c.coste)) return true;
  }
  return false;
}

// The cheapest reading of the verse with the given licences that reaches
// metre `t` with at most nMax toggles.
bool BuscaLectura(const std::string& verso, const COpcionesAnalisis& op, int t, int nLicencias, int nMax,
                  CLectura& out) {
  CAlgoritMetrova a;
  const int h = Hemistiquio(t);
  auto alcanza = [&](CLectura& l) {
    if (h != 0) {
      l.nCesura = BuscaCesura(a, h);
      if (l.nCesura >= 0) return true;
    }
    return CuentaMetrica(a) == t;
  };
  CLectura l;
  l.nLicencias = nLicencias;
  Analiza(a, verso, op, nLicencias, {});
  const int cuenta = CuentaMetrica(a);
  if (alcanza(l)) {
    out = l;
    return true;
  }
  if (nMax <= 0) return false;
  const std::vector<CCandidato> cands = Candidatos(a, verso, op, nLicencias);
  // A first hemistich ending in an aguda or esdrújula moves the whole
  // count one away from the metre.
  return Combina(cands, t - cuenta, h != 0 ? 1 : 0, nMax, [&](const std::vector<int>& indices, int coste) {
    l.toggles = indices;
    l.nCoste = coste;
    if (!Analiza(a, verso, op, nLicencias, indices) || !alcanza(l)) return false;
    out = l;
    return true;
  });
}

// The licences that count as changes: the written dieresis is the text's
// own reading, no change to it.
int Bits(int n) { return std::popcount(static_cast<unsigned>(n & ~kLicenciaDieresis)); }

bool Mejor(const CLectura& x, const CLectura& y) {
  // Fewer changes first, each licence one of them; then the cheaper; then
  // the reading the text writes.
  const size_t cx = x.toggles.size() + Bits(x.nLicencias), cy = y.toggles.size() + Bits(y.nLicencias);
  if (cx != cy) return cx < cy;
  const int kx = x.nCoste + 2 * Bits(x.nLicencias), ky = y.nCoste + 2 * Bits(y.nLicencias);
  if (kx != ky) return kx < ky;
  return (x.nLicencias & kLicenciaDieresis) > (y.nLicencias & kLicenciaDieresis);
}

bool EsVocal(char c) {
  switch (c) {
    case 'a':
    case 'e':
    case 'i':
    case 'o':
    case 'u':
    case 'A':
    case 'E':
    case 'I':
    case 'O':
    case 'U':
    case '\xE1':
    case '\xE9':
    case '\xED':
    case '\xF3':
    case '\xFA':
    case '\xC1':
    case '\xC9':
    case '\xCD':
    case '\xD3':
    case '\xDA':
    case '\xFC':
    case '\xDC': return true;
    default: return false;
  }
}

// The plain lowercase vowel of a vowel letter, accents dropped.
char VocalBase(char c) {
  switch (c) {
    case 'A':
    case '\xE1':
    case '\xC1': return 'a';
    case 'E':
    case '\xE9':
    case '\xC9': return 'e';
    case 'I':
    case '\xED':
    case '\xCD': return 'i';
    case 'O':
    case '\xF3':
    case '\xD3': return 'o';
    case 'U':
    case '\xFA':
    case '\xDA':
    case '\xFC':
    case '\xDC': return 'u';
    default: return c;
  }
}

bool EsAcentuada(char c) { return c != VocalBase(c) && c != 'A' && c != 'E' && c != 'I' && c != 'O' && c != 'U'; }

// The licences that could change this verse at all.
int LicenciasPosibles(const std::string& verso, const COpcionesAnalisis& op) {
  int n = 0;
  if (!op.bIgnoreComas && verso.find(',') != std::string::npos) n |= kLicenciaComa;
  if (TextoConLicencias(verso, kLicenciaHache) != verso) n |= kLicenciaHache;
  if (TextoConLicencias(verso, kLicenciaIguales) != verso) n |= kLicenciaIguales;
  if (TextoConLicencias(verso, kLicenciaDieresis) != verso) n |= kLicenciaDieresis;
  return n;
}

// The vowel a written dieresis stands on, when it stands beside another
// vowel (ruïdo, süave), as the plain vowel; 0 otherwise. The ü of "güe",
// "güi" only says that the u is heard, and splits nothing.
char VocalConDieresis(const std::string& t, size_t i) {
  char v = 0;
  switch (t[i]) {
    case '\xEF': v = 'i'; break;
    case '\xCF': v = 'I'; break;
    case '\xFC': v = 'u'; break;
    case '\xDC': v = 'U'; break;
    default: return 0;
  }
  const bool junto = (i + 1 < t.size() && EsVocal(t[i + 1])) || (i > 0 && EsVocal(t[i - 1]));
  const bool trasG = i > 0 && (t[i - 1] == 'g' || t[i - 1] == 'G' || t[i - 1] == 'q' || t[i - 1] == 'Q');
  return junto && !trasG ? v : 0;
}

}  // namespace

std::string TextoConLicencias(const std::string& verso, int nLicencias) {
  std::string t = verso;
  if (nLicencias & kLicenciaHache) {
    // Vowel, h, vowel inside a word; "ch" is a letter of its own.
    std::string out;
    for (size_t i = 0; i < t.size(); ++i) {
      const bool muda =
          (t[i] == 'h' || t[i] == 'H') && i > 0 && i + 1 < t.size() && EsVocal(t[i - 1]) && EsVocal(t[i + 1]);
      if (!muda) out += t[i];
    }
    t = out;
  }
  if (nLicencias & kLicenciaIguales) {
    // The second of two like vowels goes; an accent on it moves to the first.
    std::string out;
    for (size_t i = 0; i < t.size(); ++i) {
      if (!out.empty() && EsVocal(t[i]) && EsVocal(out.back()) && VocalBase(t[i]) == VocalBase(out.back()) &&
          VocalBase(t[i]) != 'u' && VocalBase(t[i]) != 'i') {
        if (EsAcentuada(t[i])) out.back() = t[i];
        continue;
      }
      out += t[i];
    }
    t = out;
  }
  if (nLicencias & kLicenciaDieresis) {
    // The analysis reads every dieresis as the plain vowel; a silent h
    // between the two vowels keeps them in syllables of their own, and the
    // word's stress where it was (ru-hi-do, su-ha-ve). Last, so that the
    // silent-h licence does not take it away again.
    std::string out;
    for (size_t i = 0; i < t.size(); ++i) {
      const char v = VocalConDieresis(t, i);
      if (v == 0) {
        out += t[i];
      } else if (i + 1 < t.size() && EsVocal(t[i + 1])) {
        out += v;
        out += 'h';
      } else {
        out += 'h';
        out += v;
      }
    }
    t = out;
  }
  return t;
}

CAjuste AjustaVerso(const std::string& verso, const COpcionesAnalisis& op, const std::vector<int>& metros) {
  CAjuste aj;
  CAlgoritMetrova a;
  a.ProcessVerso(verso, op.bIgnoreComas, op.nAcento);
  const int cuenta = CuentaMetrica(a);
  aj.nMetro = cuenta;
  if (cuenta == 0 || metros.empty()) return aj;

  // Metres by distance from the count; the nearest reachable one wins.
  std::vector<int> orden(metros);
  std::stable_sort(orden.begin(), orden.end(),
                   [cuenta](int x, int y) { return std::abs(x - cuenta) < std::abs(y - cuenta); });
  const int posibles = LicenciasPosibles(verso, op);
  for (size_t i = 0; i < orden.size();) {
    // All metres at the same distance compete.
    size_t j = i;
    bool hay = false;
    CLectura mejor;
    int metro = 0;
    while (j < orden.size() && std::abs(orden[j] - cuenta) == std::abs(orden[i] - cuenta)) {
      const int t = orden[j++];
      if (std::abs(t - cuenta) > kMaxToggles + 1 && Hemistiquio(t) == 0) continue;
      for (int licencias = 0; licencias <= posibles; ++licencias) {
        if ((licencias & posibles) != licencias) continue;
        // A reading can only beat the best so far with as many changes or
        // fewer, each licence one of them: no longer searches are made.
        int nMax = kMaxToggles;
        if (hay)
          nMax = std::min(nMax, static_cast<int>(mejor.toggles.size()) + Bits(mejor.nLicencias) - Bits(licencias));
        if (nMax < 0) continue;
        CLectura l;
        if (BuscaLectura(verso, op, t, licencias, nMax, l) && (!hay || Mejor(l, mejor))) {
          mejor = l;
          metro = t;
          hay = true;
        }
      }
    }
    if (hay) {
      aj.nMetro = metro;
      aj.nLicencias = mejor.nLicencias;
      aj.toggles = mejor.toggles;
      aj.nCesura = mejor.nCesura;
      aj.bAjustado = metro != cuenta || !mejor.toggles.empty() || mejor.nLicencias != 0;
      return aj;
    }
    i = j;
  }
  aj.bAjustable = false;
  return aj;
}

void ApplyAjuste(CAlgoritMetrova& a, const std::string& verso, const COpcionesAnalisis& op, const CAjuste& aj) {
  Analiza(a, verso, op, aj.nLicencias, aj.toggles);
}

}  // namespace metrova
