// The poem read as a whole.
#include "engine/LecturaPoema.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <utility>

#include "engine/AlgoritMetrova.h"
#include "engine/Reparto.h"

namespace metrova {

namespace {

// What the scheme needs of each line: its metre, its letters' group and
// kind, its keys (numbered by one CClaves) and its words.
struct CLineas {
  const std::vector<int>& metroDe;
  const CLetras& letras;
  const std::vector<int>& consonantes;
  const std::vector<int>& asonantes;
  const std::vector<uint32_t>& textos;
};

// Written over v in place: a window asks on every keystroke, and the
// vector it keeps already has the room.
void Esquemas(const CLineas& x, std::vector<CVersoEsquema>& v) {
  v.resize(x.metroDe.size());
  for (size_t i = 0; i < v.size(); ++i)
    v[i] = {x.metroDe[i], x.letras.grupos[i], x.letras.tipos[i], x.asonantes[i], x.consonantes[i], x.textos[i]};
}

// The letters as the poem's form reads them (a romance's odd verses free),
// in the letters and in the scheme's verses.
void AplicaLectura(const CEsquema& e, CLetras& l, std::vector<CVersoEsquema>& versos) {
  if (e.grupos.empty()) return;
  for (size_t i = 0; i < versos.size(); ++i) {
    versos[i].nGrupo = l.grupos[i] = e.grupos[i];
    versos[i].tipo = l.tipos[i] = e.tipos[i];
    if (!l.letras.empty() && versos[i].nMetro > 0)
      l.letras[i] = e.grupos[i] < 0 ? std::string(1, '-') : LetraDeGrupo(e.grupos[i], EsArteMayor(versos[i].nMetro));
  }
}

// The verse can be read in metre m: its count, its junctions, a comma or
// its hemistichs reach it.
bool Alcanza(const CCuentaVerso& c, int m) {
  return c.nCuenta == m || (c.nMin <= m && m <= c.nMax) || c.nCompuesto == m || c.nSinComas == m;
}

// The lines of a first block that may be a heading: at most two lines at the
// top, a blank line after them and verses after that. Empty when there is
// no such block.
std::vector<size_t> BloqueInicial(const std::vector<CCuentaVerso>& cuentas) {
  const size_t n = cuentas.size();
  size_t i = 0;
  while (i < n && cuentas[i].nCuenta == 0) ++i;
  size_t j = i;
  while (j < n && cuentas[j].nCuenta > 0) ++j;
  if (j == i || j - i > 2 || j == n) return {};
  size_t k = j;
  while (k < n && cuentas[k].nCuenta == 0) ++k;
  if (k == n) return {};
  std::vector<size_t> bloque;
  for (size_t x = i; x < j; ++x) bloque.push_back(x);
  return bloque;
}

// The poem's metres with the lines of fuera taken as empty.
std::vector<int> MetrosSin(std::vector<CCuentaVerso>& cuentas, const std::vector<char>& fuera) {
  std::vector<std::pair<size_t, int>> guardadas;
  for (size_t i = 0; i < cuentas.size(); ++i) {
    if (!fuera[i]) continue;
    guardadas.emplace_back(i, cuentas[i].nCuenta);
    cuentas[i].nCuenta = 0;
  }
  std::vector<int> metros = MetrosDelPoema(cuentas);
  for (const auto& [i, c] : guardadas) cuentas[i].nCuenta = c;
  return metros;
}

bool CabeEnMetros(const CCuentaVerso& c, const std::vector<int>& metros) {
  return std::any_of(metros.begin(), metros.end(), [&c](int m) { return Alcanza(c, m); });
}

// The rhyme keys of a poem's lines, numbered by one CClaves (-1: none).
struct CClavesLineas {
  const std::vector<int>& consonantes;
  const std::vector<int>& asonantes;
  const std::vector<int>& palabras;
  CClaves& claves;  // the form's reading may number keys of its own
};

// Line i rhymes with a verse of the reading (metroDe > 0): the same sounds
// in another word, or, in a poem that rhymes in assonance, the same vowels.
bool RimaConElResto(size_t i, const std::vector<int>& metroDe, const CClavesLineas& k, TipoRima tipoPoema) {
  if (k.consonantes[i] < 0) return false;
  for (size_t j = 0; j < metroDe.size(); ++j) {
    if (j == i || metroDe[j] <= 0 || k.consonantes[j] < 0) continue;
    const bool otra = k.palabras[i] < 0 || k.palabras[i] != k.palabras[j];
    if (otra && k.consonantes[j] == k.consonantes[i]) return true;
    if (tipoPoema == TipoRima::Asonante && k.asonantes[j] == k.asonantes[i]) return true;
  }
  return false;
}

// The block is a heading: none of its lines fits the metres of the rest,
// and none rhymes with it.
bool EsEncabezadoBloque(const std::vector<size_t>& bloque, const std::vector<CCuentaVerso>& cuentas,
                        const std::vector<int>& metros) {
  return std::none_of(bloque.begin(), bloque.end(), [&](size_t i) { return CabeEnMetros(cuentas[i], metros); });
}
bool BloqueRima(const std::vector<size_t>& bloque, const std::vector<int>& metroDe, const CClavesLineas& k,
                const CLetras& l) {
  const TipoRima tipo = TipoDelPoema(l);
  return std::any_of(bloque.begin(), bloque.end(), [&](size_t i) { return RimaConElResto(i, metroDe, k, tipo); });
}

// Verses a to b (b excluded), seen in place: asked for stanza after stanza
// on every keystroke, they are not copied.
std::span<const CVersoEsquema> Tramo(const std::vector<CVersoEsquema>& v, size_t a, size_t b) {
  return std::span<const CVersoEsquema>(v).subspan(a, b - a);
}

// A verse with no partner, in a stanza that no form names as it stands,
// takes the letter of a rhyme of its stanza or of the stanzas beside it
// whose vowels it shares, when that makes the stanza one the table names:
// the stanza's pattern expects a rhyme there, and the poet bent it. The
// nearest verse of those vowels is tried first. Verses where the form
// expects no rhyme (a copla's odd verses) are not touched, as a named
// stanza is left as it is. True when a verse took a letter.
bool CompletaPorLugar(const std::vector<int>& asonantes, std::vector<CVersoEsquema>& versos, CLetras& l,
                      const CEsquema& e) {
  // A sonnet's stanzas are known by their place already, and its readers
  // letter a verse only for a rhyme bent, not for bare vowels (in the
  // annotated sonnets such a verse is mostly left free).
  if (e.forma == "soneto" || e.forma == "sonetillo") return false;
  bool cambio = false;
  const auto& es = e.estrofas;
  // The scheme named each stanza from these same verses already, unless a
  // romance read its letters anew or a canción renamed its stanzas.
  const bool bNombres = e.grupos.empty() && e.forma != "canci\xF3n";
  for (size_t k = 0; k < es.size(); ++k) {
    const size_t a = static_cast<size_t>(es[k].nPrimero), b = static_cast<size_t>(es[k].nUltimo) + 1;
    if (b - a > 10) continue;  // no form is longer than a décima
    // A stanza with a blank line within was named without it.
    const bool bSeguida = std::all_of(versos.begin() + static_cast<long>(a), versos.begin() + static_cast<long>(b),
                                      [](const CVersoEsquema& v) { return v.nMetro > 0; });
    if (bNombres && bSeguida ? !es[k].forma.empty() : !NombraEstrofa(Tramo(versos, a, b)).empty()) continue;
    const size_t desde = k > 0 ? static_cast<size_t>(es[k - 1].nPrimero) : a;
    const size_t hasta = k + 1 < es.size() ? static_cast<size_t>(es[k + 1].nUltimo) + 1 : b;
    bool nombrada = false;
    for (size_t i = a; i < b && !nombrada; ++i) {
      CVersoEsquema& v = versos[i];
      if (v.nGrupo >= 0 || v.nMetro <= 0 || asonantes[i] < 0) continue;
      for (size_t d = 1; !nombrada && (i >= desde + d || i + d < hasta); ++d) {
        for (const size_t j : {i - d, i + d}) {
          if (nombrada || j < desde || j >= hasta) continue;  // i - d below 0 wraps past hasta
          const CVersoEsquema& w = versos[j];
          if (w.nGrupo < 0 || w.nMetro <= 0 || asonantes[j] != asonantes[i]) continue;
          v.nGrupo = w.nGrupo;
          v.tipo = TipoRima::Asonante;
          nombrada = !NombraEstrofa(Tramo(versos, a, b)).empty();
          if (!nombrada) {
            v.nGrupo = -1;
            v.tipo = TipoRima::Ninguna;
            continue;
          }
          l.grupos[i] = v.nGrupo;
          l.tipos[i] = TipoRima::Asonante;
          l.imperfectas[i] = 1;
          cambio = true;
        }
      }
    }
  }
  return cambio;
}

// The scheme of the poem, with the verses its stanzas' patterns give a
// letter to.
// Then the letters as the poem's form reads them.
CEsquema EsquemaCompleto(const CClavesLineas& k, const std::vector<int>& metroDe, const std::vector<uint32_t>& textos,
                         CLetras& l, std::vector<CVersoEsquema>& versos, bool bTextos) {
  Esquemas({metroDe, l, k.consonantes, k.asonantes, textos}, versos);
  CEsquema e = EsquemaDelPoema(versos, bTextos, &k.claves);
  if (CompletaPorLugar(k.asonantes, versos, l, e)) {
    RenumeraGrupos(metroDe, l);
    // The verses CompletaPorLugar gave a letter carry it already; only the
    // groups' numbers moved.
    for (size_t i = 0; i < versos.size(); ++i) {
      versos[i].nGrupo = l.grupos[i];
      versos[i].tipo = l.tipos[i];
    }
    e = EsquemaDelPoema(versos, bTextos, &k.claves);
  }
  AplicaLectura(e, l, versos);
  return e;
}

// Fills the counts over commas that the poem's reading may ask for: those
// of a heading's lines (whether they fit the metres), and all of them when
// they may decide the poem's main metre, with the heading in or out.
void CompletaSinComas(const std::vector<std::string>& lineas, const COpcionesAnalisis& op, int nMetro,
                      const std::vector<size_t>& bloque, const std::vector<char>& fuera, size_t nHilos,
                      std::vector<CCuentaVerso>& cuentas) {
  for (size_t i : bloque) cuentas[i].nSinComas = CuentaSinComas(lineas[i], op, cuentas[i].nCuenta);
  std::vector<size_t> pendientes;
  for (size_t i = 0; i < cuentas.size(); ++i)
    if (cuentas[i].nCuenta > 0 && !fuera[i] && TieneComas(lineas[i], op)) pendientes.push_back(i);
  if (pendientes.empty() || nMetro > 0) return;
  const int nPendientes = static_cast<int>(pendientes.size());
  bool deciden = DecidenLasComas(cuentas, nPendientes);
  if (!deciden && !bloque.empty()) {
    // Without the heading, as the metres are read when it is left out.
    std::vector<CCuentaVerso> sin(cuentas);
    for (size_t i : bloque) sin[i].nCuenta = 0;
    deciden = DecidenLasComas(sin, nPendientes);
  }
  if (!deciden) return;
  ParaTramos(pendientes.size(), nHilos, 256, [&](size_t desde, size_t hasta) {
    for (size_t k = desde; k < hasta; ++k) {
      const size_t i = pendientes[k];
      cuentas[i].nSinComas = CuentaSinComas(lineas[i], op, cuentas[i].nCuenta);
    }
  });
}

// The endings of the rhyming verses, named.
std::string AcentosDe(const CLetras& l, const std::vector<int>& acentos) {
  int n[3] = {0, 0, 0};
  for (size_t i = 0; i < l.grupos.size(); ++i)
    if (l.grupos[i] >= 0 && acentos[i] >= 0) ++n[std::min(acentos[i], 2)];
  return NombreAcentos(n[0], n[1], n[2]);
}

}  // namespace

std::string NombreAcentos(int nAgudas, int nLlanas, int nEsdrujulas) {
  struct CCuenta {
    int n;
    const char* nombre;
  };
  CCuenta c[] = {{nLlanas, "llana"}, {nAgudas, "aguda"}, {nEsdrujulas, "esdr\xFAjula"}};
  std::stable_sort(std::begin(c), std::end(c), [](const CCuenta& a, const CCuenta& b) { return a.n > b.n; });
  std::vector<const char*> nombres;
  for (const CCuenta& x : c)
    if (x.n > 0) nombres.push_back(x.nombre);
  std::string out;
  for (size_t i = 0; i < nombres.size(); ++i) {
    if (i > 0) out += i + 1 == nombres.size() ? " y " : ", ";
    out += nombres[i];
  }
  return out;
}

std::string ResumenDeLectura(const CLecturaPoema& l) {
  std::string r = ResumenDelPoema(l.esquema, l.metros);
  // A romance's assonance already says where its stress falls.
  if (!r.empty() && !l.acentos.empty() && l.esquema.tiradas.empty()) r += ", " + l.acentos;
  return r;
}

CAporteVerso AporteDe(const CAlgoritMetrova& a, const COpcionesAnalisis& op, bool bSinComas) {
  CAporteVerso r;
  r.cuenta = CuentaVerso(a, op, bSinComas);
  if (r.cuenta.nCuenta > 0) {
    r.rima = RimaDeVerso(a);
    r.nTexto = TextoDeVerso(a.m_strVerso);
  }
  return r;
}

CLecturaPoema LeePoema(const std::vector<std::string>& lineas, const COpcionesAnalisis& op, bool bAjustar, int nMetro,
                       bool bRimas, const CRepartoPoema& reparto) {
  // Runs of lines a thread takes at a time: enough to pay for taking them,
  // few enough that the verses to fit, scattered as they are, even out.
  constexpr size_t kTramo = 256;
  CLecturaPoema l;
  const size_t n = lineas.size();
  std::vector<CCuentaVerso> cuentas(n);
  std::vector<CRima> rimas(bRimas ? n : 0);
  std::vector<uint32_t> textos(n, 0);
  // The counts over commas, one more analysis of every verse with a comma,
  // are left for later: most poems' metres are plain without them.
  ParaTramos(n, reparto.nHilos, kTramo, [&](size_t desde, size_t hasta) {
    CAlgoritMetrova a;
    for (size_t i = desde; i < hasta; ++i) {
      a.ProcessVerso(lineas[i], op.bIgnoreComas, op.nAcento);
      if (bRimas) {
        CAporteVerso ap = AporteDe(a, op, false);
        cuentas[i] = ap.cuenta;
        rimas[i] = std::move(ap.rima);
        textos[i] = ap.nTexto;
      } else {
        cuentas[i] = CuentaVerso(a, op, false);
      }
      if (reparto.alLeer) reparto.alLeer(i, a);
    }
  });
  // The keys are numbered in the lines' order, on one thread, so that the
  // same poem always gets the same numbers.
  std::vector<int> consonantes(n, -1), asonantes(n, -1), palabras(n, -1), acentos(n, -1);
  CClaves claves, clavesPalabras;  // apart, so that the rhyme keys' numbers stay few
  for (size_t i = 0; i < rimas.size(); ++i) {
    if (rimas[i].Vacia()) continue;
    consonantes[i] = claves.Id(rimas[i].consonante);
    asonantes[i] = claves.Id(rimas[i].asonante);
    if (!rimas[i].palabra.empty()) palabras[i] = clavesPalabras.Id(rimas[i].palabra);
    acentos[i] = rimas[i].nAcento;
  }
  const CClavesLineas k{consonantes, asonantes, palabras, claves};

  // Headings are looked for only when the poem's reading is asked for: the
  // lines' own outputs stay as they are without it.
  std::vector<char> fuera(n, 0);
  const std::vector<size_t> bloque = bRimas ? BloqueInicial(cuentas) : std::vector<size_t>();
  for (size_t i : bloque) fuera[i] = 1;
  CompletaSinComas(lineas, op, nMetro, bloque, fuera, reparto.nHilos, cuentas);
  std::vector<int> metroDe(n, 0);
  const auto lee = [&] {
    l.metros = nMetro > 0 ? std::vector<int>{nMetro} : MetrosSin(cuentas, fuera);
    if (!bloque.empty() && fuera[bloque[0]] && !EsEncabezadoBloque(bloque, cuentas, l.metros)) {
      for (size_t i : bloque) fuera[i] = 0;
      if (nMetro <= 0) l.metros = MetrosDelPoema(cuentas);
    }
    l.ajustes.assign(n, CAjuste());
    ParaTramos(n, reparto.nHilos, kTramo, [&](size_t desde, size_t hasta) {
      CAlgoritMetrova a;  // the fitted reading, when the caller wants it
      for (size_t i = desde; i < hasta; ++i) {
        if (cuentas[i].nCuenta == 0) continue;
        const bool bEnMetro = std::find(l.metros.begin(), l.metros.end(), cuentas[i].nCuenta) != l.metros.end();
        if (bAjustar && !bEnMetro && !fuera[i]) {
          l.ajustes[i] = AjustaVerso(lineas[i], op, l.metros, reparto.alAjustar ? &a : nullptr);
          if (reparto.alAjustar) reparto.alAjustar(i, a, l.ajustes[i]);
        } else {
          l.ajustes[i].nMetro = cuentas[i].nCuenta;
        }
      }
    });
    for (size_t i = 0; i < n; ++i) metroDe[i] = fuera[i] ? 0 : l.ajustes[i].nMetro;
    if (bRimas) l.letras = AsignaGrupos(metroDe, consonantes, asonantes, palabras, claves);
  };
  lee();
  if (!bloque.empty() && fuera[bloque[0]] && BloqueRima(bloque, metroDe, k, l.letras)) {
    for (size_t i : bloque) fuera[i] = 0;
    lee();
  }
  if (bRimas) {
    std::vector<CVersoEsquema> versos;
    l.esquema = EsquemaCompleto(k, metroDe, textos, l.letras, versos, true);
    l.encabezados = fuera;
    l.acentos = AcentosDe(l.letras, acentos);
  }
  return l;
}

void CLectorPoema::Reset(const std::vector<CAporteVerso>& aportes) {
  m_cuentas.clear();
  m_consonantes.clear();
  m_asonantes.clear();
  m_textos.clear();
  m_palabras.clear();
  m_acentos.clear();
  m_marcados.clear();
  m_recuento.clear();
  m_bSucio = true;
  for (size_t i = 0; i < aportes.size(); ++i) Insert(i, aportes[i]);
}

namespace {

std::array<int, 5> ClaveDe(const CCuentaVerso& c) { return {c.nCuenta, c.nMin, c.nMax, c.nCompuesto, c.nSinComas}; }

}  // namespace

void CLectorPoema::Cuenta(const CCuentaVerso& c, int nCambio) {
  if (c.nCuenta <= 0) return;
  const auto it = m_recuento.emplace(ClaveDe(c), 0).first;
  it->second += nCambio;
  if (it->second <= 0) m_recuento.erase(it);
}

std::vector<int> CLectorPoema::MetrosSin(const std::vector<char>& fuera) const {
  std::vector<CCuentaVerso> cuentas;
  std::vector<int> veces;
  cuentas.reserve(m_recuento.size());
  veces.reserve(m_recuento.size());
  for (const auto& [k, n] : m_recuento) {
    cuentas.push_back({k[0], k[1], k[2], k[3], k[4]});
    veces.push_back(n);
  }
  // The lines left out (a heading's, a few) come off their counts.
  for (size_t i = 0; i < fuera.size(); ++i) {
    if (!fuera[i] || m_cuentas[i].nCuenta <= 0) continue;
    const auto it = m_recuento.find(ClaveDe(m_cuentas[i]));
    --veces[static_cast<size_t>(std::distance(m_recuento.begin(), it))];
  }
  return MetrosDelPoema(cuentas, veces);
}

void CLectorPoema::Set(size_t i, const CAporteVerso& a) {
  const bool vacia = a.rima.Vacia();
  const int consonante = vacia ? -1 : m_claves.Id(a.rima.consonante);
  const int asonante = vacia ? -1 : m_claves.Id(a.rima.asonante);
  const int palabra = vacia || a.rima.palabra.empty() ? -1 : m_clavesPalabras.Id(a.rima.palabra);
  const auto acento = static_cast<signed char>(vacia ? -1 : std::min(a.rima.nAcento, 2));
  // A key that changes nothing the reading uses (a space, a comma the
  // count ignores) leaves it as it stands.
  if (ClaveDe(m_cuentas[i]) == ClaveDe(a.cuenta) && m_consonantes[i] == consonante && m_asonantes[i] == asonante &&
      m_palabras[i] == palabra && m_acentos[i] == acento && m_textos[i] == a.nTexto)
    return;
  Cuenta(m_cuentas[i], -1);
  Cuenta(a.cuenta, +1);
  m_cuentas[i] = a.cuenta;
  m_consonantes[i] = consonante;
  m_asonantes[i] = asonante;
  m_palabras[i] = palabra;
  m_acentos[i] = acento;
  m_textos[i] = a.nTexto;
  m_bSucio = true;
}

void CLectorPoema::Insert(size_t i, const CAporteVerso& a) {
  const auto at = [i](auto& v) { return v.begin() + static_cast<long>(i); };
  m_cuentas.insert(at(m_cuentas), CCuentaVerso());
  m_consonantes.insert(at(m_consonantes), -1);
  m_asonantes.insert(at(m_asonantes), -1);
  m_textos.insert(at(m_textos), 0);
  m_palabras.insert(at(m_palabras), -1);
  m_acentos.insert(at(m_acentos), -1);
  m_marcados.insert(at(m_marcados), 0);
  Set(i, a);
  m_bSucio = true;  // an empty line comes in as Set finds it: the stanzas move
}

void CLectorPoema::Erase(size_t i) {
  const auto at = [i](auto& v) { return v.begin() + static_cast<long>(i); };
  Cuenta(m_cuentas[i], -1);
  m_cuentas.erase(at(m_cuentas));
  m_consonantes.erase(at(m_consonantes));
  m_asonantes.erase(at(m_asonantes));
  m_textos.erase(at(m_textos));
  m_palabras.erase(at(m_palabras));
  m_acentos.erase(at(m_acentos));
  m_marcados.erase(at(m_marcados));
  m_bSucio = true;
}

void CLectorPoema::SetEncabezado(size_t i, bool bEncabezado) {
  if (i >= m_marcados.size() || (m_marcados[i] != 0) == bEncabezado) return;
  m_marcados[i] = bEncabezado ? 1 : 0;
  m_bSucio = true;
}

void CLectorPoema::Calcula(const std::vector<char>& fuera) {
  const size_t n = m_cuentas.size();
  m_r.metros = MetrosSin(fuera);
  m_r.metroDe.assign(n, 0);
  for (size_t i = 0; i < n; ++i) {
    const CCuentaVerso& c = m_cuentas[i];
    if (c.nCuenta == 0 || fuera[i]) continue;
    int metro = c.nCuenta;
    for (int m : m_r.metros) {
      if (m == c.nCuenta) {
        metro = m;
        break;
      }
      if (Alcanza(c, m) && (metro == c.nCuenta || std::abs(m - c.nCuenta) < std::abs(metro - c.nCuenta))) metro = m;
    }
    m_r.metroDe[i] = metro;
  }
  m_r.letras = AsignaGrupos(m_r.metroDe, m_consonantes, m_asonantes, m_palabras, m_claves, false);
}

const CLectorPoema::CCalculado& CLectorPoema::Actualiza() {
  if (!m_bSucio) return m_r;
  const size_t n = m_cuentas.size();
  // Lines the caller marked are left out; without marks, a first block that
  // reads as a heading.
  std::vector<char>& fuera = m_r.encabezados;
  fuera.assign(n, 0);
  bool marcados = false;
  for (size_t i = 0; i < n; ++i) {
    fuera[i] = m_marcados[i] && m_cuentas[i].nCuenta > 0;
    marcados = marcados || fuera[i];
  }
  const std::vector<size_t> bloque = marcados ? std::vector<size_t>() : BloqueInicial(m_cuentas);
  for (size_t i : bloque) fuera[i] = 1;
  Calcula(fuera);
  if (!bloque.empty()) {
    const CClavesLineas k{m_consonantes, m_asonantes, m_palabras, m_claves};
    if (!EsEncabezadoBloque(bloque, m_cuentas, m_r.metros) || BloqueRima(bloque, m_r.metroDe, k, m_r.letras)) {
      for (size_t i : bloque) fuera[i] = 0;
      Calcula(fuera);
    }
  }
  const CClavesLineas k{m_consonantes, m_asonantes, m_palabras, m_claves};
  m_r.esquema = EsquemaCompleto(k, m_r.metroDe, m_textos, m_r.letras, m_r.versos, false);
  int acentos[3] = {0, 0, 0};
  for (size_t i = 0; i < n; ++i)
    if (m_r.letras.grupos[i] >= 0 && m_acentos[i] >= 0) ++acentos[m_acentos[i]];
  m_r.acentos = NombreAcentos(acentos[0], acentos[1], acentos[2]);
  m_bSucio = false;
  return m_r;
}

std::string CLectorPoema::Letra(size_t i) {
  const CCalculado& r = Actualiza();
  if (r.metroDe[i] <= 0) return std::string();
  const int g = r.letras.grupos[i];
  return g < 0 ? std::string(1, '-') : LetraDeGrupo(g, EsArteMayor(r.metroDe[i]));
}

std::string CLectorPoema::Resumen(size_t nMax) {
  const CCalculado& r = Actualiza();
  std::string s = ResumenDelPoema(r.esquema, r.metros, EsquemaTexto(r.versos, r.esquema, nMax));
  if (!s.empty() && !r.acentos.empty() && r.esquema.tiradas.empty()) s += ", " + r.acentos;
  return s;
}

}  // namespace metrova
