// The poem read as a whole.
#include "engine/LecturaPoema.h"

#include <cstdlib>

#include "engine/AlgoritMetrova.h"

namespace metrova {

namespace {

std::vector<CVersoEsquema> Esquemas(const std::vector<int>& metroDe, const CLetras& l) {
  std::vector<CVersoEsquema> v(metroDe.size());
  for (size_t i = 0; i < v.size(); ++i) v[i] = {metroDe[i], l.letras[i], l.tipos[i], l.grupos[i]};
  return v;
}

CLetras LetrasDe(const std::vector<int>& metroDe, const std::vector<CRima>& rimas) {
  std::vector<CVersoRima> v(metroDe.size());
  for (size_t i = 0; i < v.size(); ++i) v[i] = {rimas[i], metroDe[i]};
  return AsignaRimas(v);
}

}  // namespace

CAporteVerso AporteDe(const CAlgoritMetrova& a, const COpcionesAnalisis& op) {
  CAporteVerso r;
  r.cuenta = CuentaVerso(a, op);
  if (r.cuenta.nCuenta > 0) r.rima = RimaDeVerso(a);
  return r;
}

CLecturaPoema LeePoema(const std::vector<std::string>& lineas, const COpcionesAnalisis& op, bool bAjustar,
                       int nMetro, bool bRimas) {
  CLecturaPoema l;
  const size_t n = lineas.size();
  std::vector<CCuentaVerso> cuentas(n);
  std::vector<CRima> rimas(n);
  {
    CAlgoritMetrova a;
    for (size_t i = 0; i < n; ++i) {
      a.ProcessVerso(lineas[i], op.bIgnoreComas, op.nAcento);
      const CAporteVerso ap = AporteDe(a, op);
      cuentas[i] = ap.cuenta;
      rimas[i] = ap.rima;
    }
  }
  l.metros = nMetro > 0 ? std::vector<int>{nMetro} : MetrosDelPoema(cuentas);
  l.ajustes.resize(n);
  std::vector<int> metroDe(n, 0);
  for (size_t i = 0; i < n; ++i) {
    if (cuentas[i].nCuenta == 0) continue;
    if (bAjustar) {
      l.ajustes[i] = AjustaVerso(lineas[i], op, l.metros);
    } else {
      l.ajustes[i].nMetro = cuentas[i].nCuenta;
    }
    metroDe[i] = l.ajustes[i].nMetro;
  }
  if (bRimas) {
    l.letras = LetrasDe(metroDe, rimas);
    l.esquema = EsquemaDelPoema(Esquemas(metroDe, l.letras));
  }
  return l;
}

const CLectorPoema::CResultado& CLectorPoema::Actualiza() {
  if (!m_bSucio) return m_r;
  const size_t n = m_aportes.size();
  std::vector<CCuentaVerso> cuentas(n);
  std::vector<CRima> rimas(n);
  for (size_t i = 0; i < n; ++i) {
    cuentas[i] = m_aportes[i].cuenta;
    rimas[i] = m_aportes[i].rima;
  }
  m_r.metros = MetrosDelPoema(cuentas);
  m_r.metroDe.assign(n, 0);
  for (size_t i = 0; i < n; ++i) {
    const CCuentaVerso& c = cuentas[i];
    if (c.nCuenta == 0) continue;
    int metro = c.nCuenta;
    for (int m : m_r.metros) {
      const bool alcanza = (c.nMin <= m && m <= c.nMax) || c.nCompuesto == m || c.nSinComas == m;
      if (m == c.nCuenta || (alcanza && (metro == c.nCuenta || std::abs(m - c.nCuenta) < std::abs(metro - c.nCuenta))))
        metro = m;
      if (m == c.nCuenta) break;
    }
    m_r.metroDe[i] = metro;
  }
  m_r.letras = LetrasDe(m_r.metroDe, rimas);
  m_r.esquema = EsquemaDelPoema(Esquemas(m_r.metroDe, m_r.letras));
  m_bSucio = false;
  return m_r;
}

}  // namespace metrova
