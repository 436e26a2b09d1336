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
#include <memory>
#include <utility>

#include "engine/AlgoritMetrova.h"
#include "engine/Ritmo.h"
#include "engine/Silaba.h"
#include "engine/TallerMetrova.h"
#include "engine/Texto.h"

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

bool TieneComas(const std::string& verso, const COpcionesAnalisis& op) {
  return !op.bIgnoreComas && verso.find(',') != std::string::npos;
}

int CuentaSinComas(const std::string& verso, const COpcionesAnalisis& op, int nCuenta) {
  if (nCuenta == 0 || !TieneComas(verso, op)) return 0;
  CAlgoritMetrova b;
  b.ProcessVerso(verso, true, op.nAcento);
  const int n = CuentaMetrica(b);
  return n != nCuenta ? n : 0;
}

CCuentaVerso CuentaVerso(const CAlgoritMetrova& a, const COpcionesAnalisis& op, bool bSinComas) {
  CCuentaVerso v;
  v.nCuenta = CuentaMetrica(a);
  if (v.nCuenta == 0) return v;
  v.nMin = a.m_nMin + a.m_nFinal;
  v.nMax = a.m_nMax + a.m_nFinal;
  v.nCompuesto = CuentaCompuesta(a);
  if (bSinComas) v.nSinComas = CuentaSinComas(a.m_strVerso, op, v.nCuenta);
  return v;
}

namespace {

constexpr int kMaxMetro = 40;
using CPorMetro = std::array<int, kMaxMetro + 2>;

// The verses by their counts: exact, by hemistichs, over commas. Verses
// without syllables are left out; nVersos says how many are in.
struct CRecuento {
  CPorMetro exactos{};
  CPorMetro compuestos{};
  CPorMetro sinComas{};
  int nVersos = 0;
};

// peso(i): how many verses versos[i] stands for.
template <typename Peso>
CRecuento Recuenta(const std::vector<CCuentaVerso>& versos, Peso peso) {
  CRecuento r;
  for (size_t i = 0; i < versos.size(); ++i) {
    const CCuentaVerso& v = versos[i];
    if (v.nCuenta <= 0) continue;
    const int p = peso(i);
    r.nVersos += p;
    r.exactos[std::min(v.nCuenta, kMaxMetro)] += p;
    if (v.nCompuesto != 0 && v.nCompuesto != v.nCuenta) r.compuestos[std::min(v.nCompuesto, kMaxMetro)] += p;
    if (v.nSinComas > 0) r.sinComas[std::min(v.nSinComas, kMaxMetro)] += p;
  }
  return r;
}

CRecuento Recuenta(const std::vector<CCuentaVerso>& versos) {
  return Recuenta(versos, [](size_t) { return 1; });
}

// A metre's claim to be the main one: exact counts, a verse one off
// counting half.
int Puntos(const CRecuento& r, int m) {
  return 2 * (r.exactos[m] + r.compuestos[m]) + r.sinComas[m] + r.exactos[m - 1] + r.exactos[m + 1];
}

}  // namespace

bool DecidenLasComas(const std::vector<CCuentaVerso>& versos, int nPendientes) {
  if (nPendientes == 0) return false;
  const CRecuento r = Recuenta(versos);
  if (r.nVersos == 0) return false;
  int primero = 0, segundo = 0;  // the two highest claims
  for (int m = 1; m <= kMaxMetro; ++m) {
    const int p = Puntos(r, m);
    if (p > primero) {
      segundo = primero;
      primero = p;
    } else if (p > segundo) {
      segundo = p;
    }
  }
  return primero <= segundo + nPendientes;
}

namespace {

template <typename Peso>
std::vector<int> MetrosPesados(const std::vector<CCuentaVerso>& versos, Peso peso) {
  constexpr int kMax = kMaxMetro;
  const CRecuento r = Recuenta(versos, peso);
  const int n = r.nVersos;
  const CPorMetro& exactos = r.exactos;
  std::vector<int> metros;
  if (n == 0) return metros;

  // The main metre: exact counts, a verse one off counting half.
  int principal = 0, mejor = -1;
  for (int m = 1; m <= kMax; ++m) {
    const int puntos = Puntos(r, m);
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
    for (size_t i = 0; i < versos.size(); ++i) {
      const CCuentaVerso& v = versos[i];
      if (v.nCuenta <= 0) continue;
      const bool cabe = std::any_of(metros.begin(), metros.end(), [&v](int x) { return v.nMin <= x && x <= v.nMax; });
      if (cabe) continue;
      const int p = peso(i);
      sueltos[std::min(v.nCuenta, kMax)] += p;
      if (v.nCompuesto != 0 && v.nCompuesto != v.nCuenta) sueltos[std::min(v.nCompuesto, kMax)] += p;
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

}  // namespace

std::vector<int> MetrosDelPoema(const std::vector<CCuentaVerso>& versos) {
  return MetrosPesados(versos, [](size_t) { return 1; });
}

std::vector<int> MetrosDelPoema(const std::vector<CCuentaVerso>& cuentas, const std::vector<int>& veces) {
  return MetrosPesados(cuentas, [&veces](size_t i) { return veces[i]; });
}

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

namespace {

// The hemistichs of the compound metres: 6, 7, 8 and 9 syllables.
constexpr int kHemistiquios = 4;
int IndiceHemistiquio(int h) { return h - 6; }

// One reading of the verse as the search saw it: its count and, for each
// hemistich length, where a caesura falls (-1 for nowhere).
struct CMedida {
  int nCuenta = 0;
  std::array<int, kHemistiquios> cesuras{};
};

struct CCandidato {
  int nIndice;
  int nDelta;
  int nCoste;
  CMedida medida;  // the reading with this toggle alone
};

struct CLectura {
  int nLicencias = 0;
  std::vector<int> toggles;  // descending: every index is one of the untouched analysis
  int nCoste = 0;
  int nCesura = -1;
  bool bRitmica = false;  // its rhythm carries the metre's obligatory stresses
};

// The toggles applied in order to an analysis; false when one of them does
// nothing (the reading is then not the one it claims to be).
bool AplicaToggles(CAlgoritMetrova& a, const std::vector<int>& toggles) {
  for (int i : toggles) {
    if (i < 0 || i >= a.m_arrSilaba.GetSize() || !a.ToggleSilaba(a.m_arrSilaba[i])) return false;
  }
  return true;
}

// The verse analysed with the reading's licences and toggles; false when a
// toggle does nothing.
bool Analiza(CAlgoritMetrova& a, const std::string& verso, const COpcionesAnalisis& op, int nLicencias,
             const std::vector<int>& toggles) {
  if (nLicencias & ~kLicenciaComa)
    a.ProcessVerso(TextoConLicencias(verso, nLicencias), op.bIgnoreComas || (nLicencias & kLicenciaComa), op.nAcento);
  else
    a.ProcessVerso(verso, op.bIgnoreComas || (nLicencias & kLicenciaComa), op.nAcento);
  return AplicaToggles(a, toggles);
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

CMedida Mide(const CAlgoritMetrova& a) {
  CMedida m;
  m.nCuenta = CuentaMetrica(a);
  for (int i = 0; i < kHemistiquios; ++i) m.cesuras[static_cast<size_t>(i)] = BuscaCesura(a, i + 6);
  return m;
}

// Whether a reading reaches metre `t` (of hemistich h, 0 for a simple
// metre), and where its caesura falls: a compound metre is reached by its
// hemistichs or by the whole count.
bool Alcanza(const CMedida& m, int t, int h, int& nCesura) {
  if (h != 0) {
    nCesura = m.cesuras[static_cast<size_t>(IndiceHemistiquio(h))];
    if (nCesura >= 0) return true;
  }
  return m.nCuenta == t;
}

// What the search of one verse learns once and asks again: per set of
// licences, the untouched reading and its single toggles. Every metre and
// every bound on the toggles searches the same readings, so each is measured
// only the first time it is needed. A reading with toggles starts from a
// copy of the untouched one instead of analysing the verse again.
class CBusqueda {
 public:
  CBusqueda(const std::string& verso, const COpcionesAnalisis& op) : m_verso(verso), m_op(op) {}

  const CMedida& Base(int nLicencias) {
    CPorLicencias& p = Por(nLicencias);
    if (!p.bBase) {
      p.base = Mide(Lee(nLicencias));
      p.bBase = true;
    }
    return p.base;
  }

  // The reading `aj` describes, made in `a`.
  void Lectura(const CAjuste& aj, CAlgoritMetrova& a) {
    CTallerMetrova::CopyFrom(a, Lee(aj.nLicencias));
    AplicaToggles(a, aj.toggles);
  }

  // The toggles that change the count, each with its reading.
  const std::vector<CCandidato>& Candidatos(int nLicencias) {
    CPorLicencias& p = Por(nLicencias);
    if (p.bCandidatos) return p.candidatos;
    const int cuenta = Base(nLicencias).nCuenta;
    const CAlgoritMetrova& base = Lee(nLicencias);
    std::vector<CCandidato> costes;
    for (int i = 0; i < base.m_arrSilaba.GetSize(); ++i) {
      const int c = CosteToggle(*base.m_arrSilaba[i]);
      if (c >= 0) costes.push_back({i, 0, c, {}});
    }
    for (CCandidato& c : costes) {
      CTallerMetrova::CopyFrom(m_a, base);
      if (!AplicaToggles(m_a, {c.nIndice})) continue;
      c.medida = Mide(m_a);
      c.nDelta = c.medida.nCuenta - cuenta;
      if (c.nDelta != 0) p.candidatos.push_back(c);
    }
    p.bCandidatos = true;
    return p.candidatos;
  }

  // Whether the reading with these toggles carries the obligatory stresses
  // of metre t, its caesura at nCesura.
  bool Ritmica(int nLicencias, const std::vector<int>& toggles, int t, int nCesura) {
    CTallerMetrova::CopyFrom(m_a, Lee(nLicencias));
    return AplicaToggles(m_a, toggles) && LlevaAcentosDelMetro(m_a, t, nCesura);
  }

  // The reading with several toggles, analysed; false when one does nothing.
  bool MideCon(int nLicencias, const std::vector<int>& toggles, CMedida& m) {
    CTallerMetrova::CopyFrom(m_a, Lee(nLicencias));
    if (!AplicaToggles(m_a, toggles)) return false;
    m = Mide(m_a);
    return true;
  }

 private:
  struct CPorLicencias {
    bool bBase = false;
    bool bCandidatos = false;
    CMedida base;
    std::vector<CCandidato> candidatos;
    // The untouched reading with these licences, once analysed: the search
    // goes back to a set of licences for each metre it tries, and the
    // reading it keeps is made from one.
    std::unique_ptr<CAlgoritMetrova> lectura;
  };
  const std::string& m_verso;
  const COpcionesAnalisis& m_op;
  CAlgoritMetrova m_a;                        // the readings with toggles, made one after another
  std::vector<CPorLicencias> m_porLicencias;  // by the licences' bits

  CPorLicencias& Por(int nLicencias) {
    const size_t i = static_cast<size_t>(nLicencias);
    if (i >= m_porLicencias.size()) m_porLicencias.resize(i + 1);
    return m_porLicencias[i];
  }

  // The untouched reading with these licences, analysed the first time it is asked for.
  const CAlgoritMetrova& Lee(int nLicencias) {
    std::unique_ptr<CAlgoritMetrova>& l = Por(nLicencias).lectura;
    if (!l) {
      l = std::make_unique<CAlgoritMetrova>();
      Analiza(*l, m_verso, m_op, nLicencias, {});
    }
    return *l;
  }
};

constexpr int kMaxToggles = 3;

// What `acepta` makes of a set of toggles.
enum class Oferta { kNo, kVale, kBasta };

// Every set of up to kMaxToggles candidates whose changes add up to
// nBuscado (give or take nHolgura), fewest first and then cheapest, is
// offered to `acepta` (as positions in `cands`, in the order of the list)
// until it takes one for good (kBasta), or the sets of one size are
// through and it took one for want of better (kVale).
template <class Acepta>
bool Combina(const std::vector<CCandidato>& cands, int nBuscado, int nHolgura, int nMax, Acepta&& acepta) {
  const int n = static_cast<int>(cands.size());
  for (int k = 1; k <= nMax && k <= n; ++k) {
    struct Conjunto {
      int coste;
      std::vector<int> sel;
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
      if (std::abs(delta - nBuscado) <= nHolgura) conjuntos.push_back({coste, sel});
      int j = k - 1;
      while (j >= 0 && sel[static_cast<size_t>(j)] == n - k + j) --j;
      if (j < 0) break;
      ++sel[static_cast<size_t>(j)];
      for (int i = j + 1; i < k; ++i) sel[static_cast<size_t>(i)] = sel[static_cast<size_t>(i) - 1] + 1;
    }
    std::stable_sort(conjuntos.begin(), conjuntos.end(),
                     [](const Conjunto& x, const Conjunto& y) { return x.coste < y.coste; });
    bool bVale = false;
    int nCosteVale = -1;
    for (const Conjunto& c : conjuntos) {
      if (bVale && c.coste != nCosteVale) return true;
      const Oferta o = acepta(c.sel, c.coste);
      if (o == Oferta::kVale && !bVale) nCosteVale = c.coste;
      if (o == Oferta::kBasta) return true;
      bVale = bVale || o == Oferta::kVale;
    }
    if (bVale) return true;
  }
  return false;
}

// The cheapest reading of the verse with the given licences that reaches
// metre `t` with at most nMax toggles. Among the readings with as many
// toggles, the cheapest whose rhythm carries the metre's obligatory
// stresses comes first: where a verse can be read in more than one way with
// the metre's count, the reader takes the one whose stresses fall on the
// metre's rhythmic positions.
bool BuscaLectura(CBusqueda& b, int t, int nLicencias, int nMax, CLectura& out) {
  const int h = Hemistiquio(t);
  CLectura l;
  l.nLicencias = nLicencias;
  const CMedida base = b.Base(nLicencias);
  if (Alcanza(base, t, h, l.nCesura)) {
    l.bRitmica = b.Ritmica(nLicencias, {}, t, l.nCesura);
    out = l;
    return true;
  }
  if (nMax <= 0) return false;
  const std::vector<CCandidato>& cands = b.Candidatos(nLicencias);
  bool bHay = false;  // out holds a reading without the metre's stresses
  // A first hemistich ending in an aguda or esdrújula moves the whole
  // count one away from the metre.
  return Combina(cands, t - base.nCuenta, h != 0 ? 1 : 0, nMax, [&](const std::vector<int>& sel, int coste) {
    l.toggles.clear();
    for (int i : sel) l.toggles.push_back(cands[static_cast<size_t>(i)].nIndice);
    std::sort(l.toggles.rbegin(), l.toggles.rend());
    l.nCoste = coste;
    l.nCesura = -1;
    // A single toggle was read when it became a candidate.
    CMedida m;
    if (sel.size() == 1)
      m = cands[static_cast<size_t>(sel[0])].medida;
    else if (!b.MideCon(nLicencias, l.toggles, m))
      return Oferta::kNo;
    if (!Alcanza(m, t, h, l.nCesura)) return Oferta::kNo;
    l.bRitmica = b.Ritmica(nLicencias, l.toggles, t, l.nCesura);
    if (l.bRitmica) {
      out = l;
      return Oferta::kBasta;
    }
    if (!bHay) out = l;
    bHay = true;
    return Oferta::kVale;
  });
}

// The licences that count as changes: the written dieresis is the text's
// own reading, no change to it.
int Bits(int n) { return std::popcount(static_cast<unsigned>(n & ~kLicenciaDieresis)); }

bool Mejor(const CLectura& x, const CLectura& y) {
  // Fewer changes first, each licence one of them; then the one with the
  // metre's rhythm; then the cheaper; then the reading the text writes.
  const size_t cx = x.toggles.size() + Bits(x.nLicencias), cy = y.toggles.size() + Bits(y.nLicencias);
  if (cx != cy) return cx < cy;
  const int kx = x.nCoste + 2 * Bits(x.nLicencias), ky = y.nCoste + 2 * Bits(y.nLicencias);
  if (kx != ky) return kx < ky;
  if (x.bRitmica != y.bRitmica) return x.bRitmica;
  return (x.nLicencias & kLicenciaDieresis) > (y.nLicencias & kLicenciaDieresis);
}

// The verse's own text, capitals included. Of the dieresis letters only ü,
// Ü: that one is spelling (pingüino); an ï or an ö is the poet's mark of a
// licence, which the fitting weighs apart (kLicenciaDieresis).
bool EsVocal(char c) { return metrova::EsVocal(c, kConAcento | kConMayuscula) || c == ch::u_uml || c == '\xDC'; }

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

namespace {

CAjuste Ajusta(CBusqueda& busqueda, const std::string& verso, const COpcionesAnalisis& op,
               const std::vector<int>& metros) {
  CAjuste aj;
  const int cuenta = busqueda.Base(0).nCuenta;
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
        // With no toggle to spare, only the untouched reading with these
        // licences could win, on cost alone or by a tie; when the best so
        // far is cheaper than the licences themselves, it cannot.
        if (hay && nMax == 0 && mejor.nCoste + 2 * Bits(mejor.nLicencias) < 2 * Bits(licencias)) continue;
        CLectura l;
        if (BuscaLectura(busqueda, t, licencias, nMax, l) && (!hay || Mejor(l, mejor))) {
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

}  // namespace

CAjuste AjustaVerso(const std::string& verso, const COpcionesAnalisis& op, const std::vector<int>& metros,
                    CAlgoritMetrova* pLectura) {
  CBusqueda busqueda(verso, op);
  CAjuste aj = Ajusta(busqueda, verso, op, metros);
  if (pLectura != nullptr) busqueda.Lectura(aj, *pLectura);
  return aj;
}

void ApplyAjuste(CAlgoritMetrova& a, const std::string& verso, const COpcionesAnalisis& op, const CAjuste& aj) {
  Analiza(a, verso, op, aj.nLicencias, aj.toggles);
}

}  // namespace metrova
