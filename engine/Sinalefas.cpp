// Synalephas: vowel junctions across word boundaries are joined on the marked
// string, then some are undone on the syllable list (the openness valley, the
// main accent and the stress of the last word). An undone synalepha keeps its
// "~" on both halves, so the user can join it again.
#include "engine/AlgoritMetrova.h"
#include "engine/Patrones.h"
#include "engine/Tablas.h"
#include "engine/Texto.h"

#include <algorithm>

using namespace metrova;

void CAlgoritMetrova::MarcaSinalefas() {
  CGramas gramas;
  gramas.Reset(m_strMarcado);
  MarcaSinalefas(gramas);
}

void CAlgoritMetrova::MarcaSinalefas(CGramas& gramas) {
  m_nSinalefas = 0;
  std::string& S = m_strMarcado;
  // Every entry matches at a word boundary ") (": an entry whose letters on
  // both sides of it meet at no boundary of the verse is skipped. Joining
  // removes boundaries and never makes new ones.
  thread_local std::vector<unsigned> fronteras;
  fronteras.clear();
  for (int p = Find(S, ") ("); p != -1; p = Find(S, ") (", p + 1)) {
    if (p == 0 || p + 3 >= static_cast<int>(S.size())) continue;
    const unsigned clave = ClaveIndiceFrontera(ClaveFrontera(S[p - 1], S[p + 3]));
    if (std::find(fronteras.begin(), fronteras.end(), clave) == fronteras.end()) fronteras.push_back(clave);
  }
  if (fronteras.empty()) return;
  const Patrones& t = GetPatrones();
  thread_local std::vector<uint16_t> candidatos;
  t.indiceSinalefas.Candidatos(fronteras.data(), static_cast<int>(fronteras.size()), candidatos);
  for (uint16_t e : candidatos) {
    const int n = ReplaceAll(S, gramas, t.sinalefas[e]);
    m_nTotal -= n;
    m_nSinalefas += n;
  }
}

void CAlgoritMetrova::SplitSinalefasValle() {
  if (m_pPalabras.empty() || m_nPalabras == 0) return;
  bool bSplit = false;
  // The splits below add syllables to the list but leave the per-word lists
  // as the last stress pass made them.
  for (const CMetrovaArr& w : m_pPalabras) {
    if (w.IsEmpty()) continue;
    CSilaba* s = w[w.GetSize() - 1];
    if (!s->m_bSinalefa1) continue;
    const int p = FindValle(s);
    if (p == -1) continue;
    bSplit |= SplitSilaba(s, p, "~", false);
  }
  if (bSplit) ComputeAcentos();
}

// A synalepha whose vowels fall in openness and rise (or stay) again, as in
// "casa y amor" (a, y, a), is read as a hiatus: the result is the position of
// the first "~", where the syllable is split, or -1.
int CAlgoritMetrova::FindValle(const CSilaba* s) const {
  const std::string& t = s->m_strSilaba;
  const int f = Find(t, '~');
  if (f == -1) return -1;
  const int l = static_cast<int>(t.rfind('~'));
  const int n = static_cast<int>(t.size());

  int inicio = f - 1;
  while (inicio >= 0 && (IsVocalValle(t[inicio]) || t[inicio] == 'h')) --inicio;
  ++inicio;
  int fin = l + 1;
  while (fin < n && (IsVocalValle(t[fin]) || t[fin] == '~' || t[fin] == 'h' || t[fin] == '.')) ++fin;

  int k = 0, anterior = 0;
  int d = -1, e = -1;  // first fall, last rise or level
  for (int i = inicio; i < fin; ++i) {
    const char c = t[i];
    if (c == '~' || c == 'h' || c == '.') continue;
    const int abertura = Abertura(c);
    const int dif = k == 0 ? 0 : abertura - anterior;
    if (dif < 0 && d == -1) d = k;
    if (dif >= 0) e = k;
    anterior = abertura;
    ++k;
  }
  return d != -1 && e != -1 && d < e ? f : -1;
}

void CAlgoritMetrova::ApplyAcentoPrincipal() {
  const int K = m_nAcentoPrincipal;
  const int W = m_nPalabras;
  const bool bProtegido =
      K >= 0 && K < m_arrSilaba.GetSize() && m_arrSilaba[K]->m_bAcentoPalabra && !m_arrSilaba[K]->m_bSinalefa1;
  bool bSplit = false;
  // Splits add syllables while the loop runs; the second half of a split is
  // looked at next.
  for (int i = 0; i < m_arrSilaba.GetSize(); ++i) {
    if (bProtegido && i <= K) continue;
    CSilaba* s = m_arrSilaba[i];
    const bool bFinal = s->m_nLastPalabra == W - 1;
    if (i == K || i == K - 1 || bFinal) bSplit |= CheckSinalefaAcento(s, bFinal);
  }
  if (bSplit) ComputeAcentos();
}

bool CAlgoritMetrova::CheckSinalefaAcento(CSilaba* s, bool bFinal) {
  if (!s->m_bSinalefa1) return false;
  const std::string& t = s->m_strSilaba;
  const int L = static_cast<int>(t.size());
  // Both words have their stress in this junction, just before the main accent.
  const bool bAtAccent = s->m_nIndex == m_nAcentoPrincipal - 1 && s->m_bAcentoPalabra && s->m_bAcentoPalabra2;
  if (!bAtAccent && !bFinal) return false;

  if (bAtAccent && !s->m_bSinalefa2) {
    const int p = Find(t, '~');
    if (p != 1 && p != L - 2) return SplitSilaba(s, p, "~", false);
  }
  // The last word's stress position lies after the junction.
  if (!s->m_bAcentoPalabra2 || s->m_bSinalefa2) return false;
  int p = Find(t, '~');
  if (p != -1) {
    const int segunda = Find(t, '~', p + 1);
    if (segunda != -1) p = segunda;
  }
  if (p == 1 || p == L - 2 || p == -1) return false;
  return SplitSilaba(s, p, "~", false);
}
