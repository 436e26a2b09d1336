#include "app/Poema.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "app/PoemaTexto.h"
#include "app/TablaPoema.h"
#include "engine/AcentoPrincipal.h"

int CPoema::AcentoDeSilaba(int nSilaba) { return metrova::AcentoDeSilaba(nSilaba).value_or(metrova::kSinAcento); }

int CPoema::ColumnaAcento(int nAcento) { return CTablaPoema::ColumnaSilaba(nAcento); }

void CPoema::SetOpciones(bool bHiato, int nAcento) {
  if (!metrova::IsAcentoValido(nAcento)) nAcento = metrova::kSinAcento;
  m_bHiato = bHiato;
  m_nAcento = nAcento;
  m_Lectura.SetOpciones(GetOpcionesAnalisis());
  ReanalyseVersos();
}

const CAlgoritMetrova& CPoema::GetVerso(std::size_t i) const {
  assert(i < m_Versos.size() && m_Versos[i]);
  return *m_Versos[i];
}

metrova::COpcionesAnalisis CPoema::GetOpcionesAnalisis() const {
  // The check box keeps a comma as a hiatus; the analysis is told to take
  // the commas out when it does not.
  return metrova::COpcionesAnalisis{!m_bHiato, m_nAcento};
}

std::unique_ptr<CAlgoritMetrova> CPoema::Analyse(const std::string& strTexto) const {
  const metrova::COpcionesAnalisis op = GetOpcionesAnalisis();
  auto pVerso = std::make_unique<CAlgoritMetrova>();
  pVerso->ProcessVerso(strTexto, op.bIgnoreComas, op.nAcento);
  return pVerso;
}

void CPoema::Avisa(ECambio nCambio, std::size_t i) {
  CAlgoritMetrova* pVerso = m_Versos[i].get();
  assert(pVerso);
  switch (nCambio) {
    case ECambio::Analizado: m_Lectura.Set(i, *pVerso); break;
    case ECambio::Insertado: m_Lectura.Insert(i, *pVerso); break;
    case ECambio::Borrado: m_Lectura.Erase(i); break;
    case ECambio::Vaciado: break;
  }
  assert(m_Lectura.GetSize() == m_Versos.size() - (nCambio == ECambio::Borrado ? 1 : 0));
  if (m_fnCambio) m_fnCambio(nCambio, i, pVerso);
  // Shown and toggled from now on, never analysed again.
  if (nCambio != ECambio::Borrado) pVerso->ReleaseWork();
}

bool CPoema::SetVerso(std::size_t i, const std::string& strTexto) {
  if (i >= m_Versos.size()) return false;
  m_Versos[i] = Analyse(strTexto);
  Avisa(ECambio::Analizado, i);
  return true;
}

std::size_t CPoema::InsertVerso(std::size_t i, const std::string& strTexto) {
  if (i > m_Versos.size()) i = m_Versos.size();
  m_Versos.insert(m_Versos.begin() + static_cast<std::ptrdiff_t>(i), Analyse(strTexto));
  Avisa(ECambio::Insertado, i);
  return i;
}

bool CPoema::EraseVerso(std::size_t i) {
  if (i >= m_Versos.size()) return false;
  Avisa(ECambio::Borrado, i);
  m_Versos.erase(m_Versos.begin() + static_cast<std::ptrdiff_t>(i));
  return true;
}

void CPoema::Clear() {
  if (m_fnCambio) m_fnCambio(ECambio::Vaciado, 0, nullptr);
  m_Versos.clear();
  m_Lectura.Clear();
}

void CPoema::LoadVersos(std::vector<std::string> versos) {
  Clear();
  m_Versos.reserve(versos.size());
  for (std::string& strLinea : versos) {
    m_Versos.push_back(Analyse(strLinea));
    // Each line lives on in its verse's analysis: a second copy would only
    // take memory.
    std::string().swap(strLinea);
    Avisa(ECambio::Insertado, m_Versos.size() - 1);
  }
  CheckInvariants();
}

void CPoema::LoadTexto(const std::string& strTexto) { LoadVersos(metrova::SplitVersos(strTexto)); }

void CPoema::ReanalyseVersos() {
  for (std::size_t i = 0; i < m_Versos.size(); ++i) {
    // The text first: the old analysis goes as the new one comes in.
    const std::string strTexto = m_Versos[i]->m_strVerso;
    m_Versos[i] = Analyse(strTexto);
    Avisa(ECambio::Analizado, i);
  }
  CheckInvariants();
}

std::vector<std::size_t> CPoema::Ajusta() {
  std::vector<std::size_t> cambiados;
  const metrova::COpcionesAnalisis op = GetOpcionesAnalisis();
  // The metres as the poem stands before any verse is fitted: fitting moves
  // verses into them, never the metres themselves.
  const std::vector<int> metros = m_Lectura.Metros();
  for (std::size_t i = 0; i < m_Versos.size(); ++i) {
    const std::string strTexto = m_Versos[i]->m_strVerso;
    // A verse that already counts one of the metres (alone, or as the
    // person toggled it) stays as it is.
    const int nCuenta = metrova::CuentaMetrica(*m_Versos[i]);
    if (nCuenta == 0 || std::find(metros.begin(), metros.end(), nCuenta) != metros.end()) continue;
    const metrova::CAjuste aj = metrova::AjustaVerso(strTexto, op, metros);
    if (!aj.bAjustado || (aj.nLicencias & ~metrova::kLicenciaComa) != 0) continue;
    auto pVerso = std::make_unique<CAlgoritMetrova>();
    metrova::ApplyAjuste(*pVerso, strTexto, op, aj);
    m_Versos[i] = std::move(pVerso);
    Avisa(ECambio::Analizado, i);
    cambiados.push_back(i);
  }
  CheckInvariants();
  return cambiados;
}

bool CPoema::ToggleSilaba(std::size_t nVerso, int nSilaba) {
  if (nVerso >= m_Versos.size() || nSilaba < 0) return false;
  CAlgoritMetrova& verso = *m_Versos[nVerso];
  if (nSilaba >= verso.m_arrSilaba.GetSize()) return false;
  CSilaba* pSilaba = verso.m_arrSilaba[nSilaba];
  assert(pSilaba && pSilaba->m_pAlgorit == &verso);
  if (!verso.ToggleSilaba(pSilaba)) return false;
  Avisa(ECambio::Analizado, nVerso);
  return true;
}

std::vector<std::string> CPoema::GetLineas() const {
  std::vector<std::string> lineas;
  lineas.reserve(m_Versos.size());
  for (const auto& p : m_Versos) lineas.push_back(p->m_strVerso);
  return lineas;
}

std::string CPoema::GetTexto(const char* pszFinLinea) const {
  std::string strTexto;
  for (const auto& p : m_Versos) strTexto += p->m_strVerso + pszFinLinea;
  return strTexto;
}

metrova::CResultado CPoema::Lee(const std::string& strPath, std::size_t* pLineaNul) {
  std::vector<std::string> versos;
  metrova::CResultado res = metrova::LeeArchivoPoema(strPath, versos, pLineaNul);
  if (res) LoadVersos(std::move(versos));
  return res;
}

metrova::CResultado CPoema::Guarda(const std::string& strPath) const {
  return metrova::GuardaPoema(strPath, GetLineas());
}

void CPoema::CheckInvariants() const {
#ifndef NDEBUG
  for (const auto& p : m_Versos) assert(p != nullptr);
#endif
}
