#include "engine/Analisis.h"

#include "engine/AlgoritMetrova.h"

namespace metrova {

CAnalisis AnalisisDe(const CAlgoritMetrova& a) {
  CAnalisis r;
  r.verso = a.m_strVerso;
  r.marcado = a.m_strMarcado;
  r.silabas.reserve(static_cast<size_t>(a.m_arrSilaba.GetSize()));
  for (const CSilaba* s : a.m_arrSilaba)
    r.silabas.push_back({s->m_strTexto, s->IsAcentuada(), s->m_nFirstPalabra, UnionDe(s->m_strTexto)});
  r.nTotal = a.m_nTotal;
  r.nFinal = a.m_nFinal;
  r.nPalabras = a.m_nPalabras;
  r.nSinalefas = a.m_nSinalefas;
  r.nDieresis = a.m_nDieresis;
  r.nSineresis = a.m_nSineresis;
  r.nMin = a.m_nMin;
  r.nMax = a.m_nMax;
  r.nAcentoPrincipal = a.m_nAcentoPrincipal;
  return r;
}

CAnalisis Analiza(const std::string& verso, const COpcionesAnalisis& op, const std::vector<int>& toggles) {
  CAlgoritMetrova a;
  a.ProcessVerso(verso, op.bIgnoreComas, op.nAcento);
  for (const int t : toggles)
    if (t >= 0 && t < a.m_arrSilaba.GetSize()) a.ToggleSilaba(a.m_arrSilaba[t]);
  return AnalisisDe(a);
}

}  // namespace metrova
