// The poem read as a whole.
#include "engine/LecturaPoema.h"

#include <algorithm>
#include <cstdlib>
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

std::vector<CVersoEsquema> Esquemas(const CLineas& x) {
  std::vector<CVersoEsquema> v(x.metroDe.size());
  for (size_t i = 0; i < v.size(); ++i)
    v[i] = {x.metroDe[i], x.letras.grupos[i], x.letras.tipos[i], x.asonantes[i], x.consonantes[i], x.textos[i]};
  return v;
}

CLetras LetrasDe(const std::vector<int>& metroDe, const std::vector<CRima>& rimas) {
  std::vector<CVersoRima> v(metroDe.size());
  for (size_t i = 0; i < v.size(); ++i) v[i] = {rimas[i], metroDe[i]};
  return AsignaRimas(v);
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

}  // namespace

CAporteVerso AporteDe(const CAlgoritMetrova& a, const COpcionesAnalisis& op) {
  CAporteVerso r;
  r.cuenta = CuentaVerso(a, op);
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
  std::vector<uint32_t> textos(bRimas ? n : 0, 0);
  ParaTramos(n, reparto.nHilos, kTramo, [&](size_t desde, size_t hasta) {
    CAlgoritMetrova a;
    for (size_t i = desde; i < hasta; ++i) {
      a.ProcessVerso(lineas[i], op.bIgnoreComas, op.nAcento);
      if (bRimas) {
        CAporteVerso ap = AporteDe(a, op);
        cuentas[i] = ap.cuenta;
        rimas[i] = std::move(ap.rima);
        textos[i] = ap.nTexto;
      } else {
        cuentas[i] = CuentaVerso(a, op);
      }
      if (reparto.alLeer) reparto.alLeer(i, a);
    }
  });
  l.metros = nMetro > 0 ? std::vector<int>{nMetro} : MetrosDelPoema(cuentas);
  l.ajustes.resize(n);
  ParaTramos(n, reparto.nHilos, kTramo, [&](size_t desde, size_t hasta) {
    for (size_t i = desde; i < hasta; ++i) {
      if (cuentas[i].nCuenta == 0) continue;
      const bool bEnMetro = std::find(l.metros.begin(), l.metros.end(), cuentas[i].nCuenta) != l.metros.end();
      if (bAjustar && !bEnMetro)
        l.ajustes[i] = AjustaVerso(lineas[i], op, l.metros);
      else
        l.ajustes[i].nMetro = cuentas[i].nCuenta;
    }
  });
  if (bRimas) {
    std::vector<int> metroDe(n, 0);
    for (size_t i = 0; i < n; ++i) metroDe[i] = l.ajustes[i].nMetro;
    l.letras = LetrasDe(metroDe, rimas);
    CClaves claves;
    std::vector<int> consonantes(n, -1), asonantes(n, -1);
    for (size_t i = 0; i < n; ++i) {
      if (rimas[i].Vacia()) continue;
      consonantes[i] = claves.Id(rimas[i].consonante);
      asonantes[i] = claves.Id(rimas[i].asonante);
    }
    std::vector<CVersoEsquema> versos = Esquemas({metroDe, l.letras, consonantes, asonantes, textos});
    l.esquema = EsquemaDelPoema(versos, true, &claves);
    AplicaLectura(l.esquema, l.letras, versos);
  }
  return l;
}

void CLectorPoema::Reset(const std::vector<CAporteVerso>& aportes) {
  m_cuentas.clear();
  m_consonantes.clear();
  m_asonantes.clear();
  m_textos.clear();
  m_bSucio = true;
  for (size_t i = 0; i < aportes.size(); ++i) Insert(i, aportes[i]);
}

void CLectorPoema::Set(size_t i, const CAporteVerso& a) {
  m_cuentas[i] = a.cuenta;
  m_consonantes[i] = a.rima.Vacia() ? -1 : m_claves.Id(a.rima.consonante);
  m_asonantes[i] = a.rima.Vacia() ? -1 : m_claves.Id(a.rima.asonante);
  m_textos[i] = a.nTexto;
  m_bSucio = true;
}

void CLectorPoema::Insert(size_t i, const CAporteVerso& a) {
  const auto at = [i](auto& v) { return v.begin() + static_cast<long>(i); };
  m_cuentas.insert(at(m_cuentas), CCuentaVerso());
  m_consonantes.insert(at(m_consonantes), -1);
  m_asonantes.insert(at(m_asonantes), -1);
  m_textos.insert(at(m_textos), 0);
  Set(i, a);
}

void CLectorPoema::Erase(size_t i) {
  const auto at = [i](auto& v) { return v.begin() + static_cast<long>(i); };
  m_cuentas.erase(at(m_cuentas));
  m_consonantes.erase(at(m_consonantes));
  m_asonantes.erase(at(m_asonantes));
  m_textos.erase(at(m_textos));
  m_bSucio = true;
}

const CLectorPoema::CResultado& CLectorPoema::Actualiza() {
  if (!m_bSucio) return m_r;
  const size_t n = m_cuentas.size();
  m_r.metros = MetrosDelPoema(m_cuentas);
  m_r.metroDe.assign(n, 0);
  for (size_t i = 0; i < n; ++i) {
    const CCuentaVerso& c = m_cuentas[i];
    if (c.nCuenta == 0) continue;
    int metro = c.nCuenta;
    for (int m : m_r.metros) {
      if (m == c.nCuenta) {
        metro = m;
        break;
      }
      const bool alcanza = (c.nMin <= m && m <= c.nMax) || c.nCompuesto == m || c.nSinComas == m;
      if (alcanza && (metro == c.nCuenta || std::abs(m - c.nCuenta) < std::abs(metro - c.nCuenta))) metro = m;
    }
    m_r.metroDe[i] = metro;
  }
  m_r.letras = AsignaGrupos(m_r.metroDe, m_consonantes, m_asonantes, m_claves, false);
  m_r.versos = Esquemas({m_r.metroDe, m_r.letras, m_consonantes, m_asonantes, m_textos});
  m_r.esquema = EsquemaDelPoema(m_r.versos, false, &m_claves);
  AplicaLectura(m_r.esquema, m_r.letras, m_r.versos);
  m_bSucio = false;
  return m_r;
}

std::string CLectorPoema::Letra(size_t i) {
  const CResultado& r = Actualiza();
  if (r.metroDe[i] <= 0) return std::string();
  const int g = r.letras.grupos[i];
  return g < 0 ? std::string(1, '-') : LetraDeGrupo(g, EsArteMayor(r.metroDe[i]));
}

std::string CLectorPoema::Resumen(size_t nMax) {
  const CResultado& r = Actualiza();
  return ResumenDelPoema(r.esquema, r.metros, EsquemaTexto(r.versos, r.esquema, nMax));
}

}  // namespace metrova
