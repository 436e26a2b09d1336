// Dieresis and syneresis inside words, and the junction toggle.
//
// A diphthong that a dieresis may split is written with the dieresis letter
// and a "." ([bü.e]); a hiatus that a syneresis may join ends one syllable and
// starts the next with "." ([re.][.a]). The unstressed hiatuses of the strong
// vowels are joined at once; the user may split or join any mark, and any
// synalepha, with ToggleSilaba.
#include "engine/AlgoritMetrova.h"
#include "engine/Tablas.h"
#include "engine/Texto.h"

using namespace metrova;

void CAlgoritMetrova::MarcaSineresis() {
  for (const std::string& p : GetTablas().t30) {
    // "a)(e" becomes "a.)(.e": still two syllables.
    const std::string marcado = p.substr(0, 1) + ".)(." + p.substr(p.size() - 1);
    m_nSineresis += ReplaceAll(m_strMarcado, p, marcado);
  }
}

void CAlgoritMetrova::MarcaDieresis() {
  const Tablas& t = GetTablas();
  std::string& S = m_strMarcado;
  for (const std::string& p : t.t31) m_nDieresis += Count(S, p);
  for (const Par& r : t.t32) ReplaceAll(S, r.de, r.a);
  // The u of gue, gui, que, qui is silent: no diphthong there.
  for (const Par& r : t.t33) m_nDieresis -= Count(S, r.de);
  for (const Par& r : t.t33) ReplaceAll(S, r.de, r.a);
}

void CAlgoritMetrova::ApplySineresis() {
  if (m_pPalabras.empty() || m_nPalabras == 0) return;
  const Tablas& t = GetTablas();
  bool bAlguna = false;
  // A join rebuilds the per-word lists, so the word is looked up afresh each time.
  for (size_t i = 0; i < m_pPalabras.size(); ++i) {
    const CMetrovaArr& w = m_pPalabras[i];
    if (w.IsEmpty()) continue;
    bAlguna = true;
    for (int j = 1; j < w.GetSize(); ++j) {
      CSilaba* r = w[j - 1];
      CSilaba* q = w[j];
      bool bUnida = false;
      for (const std::string& f : t.sineresisUnida) bUnida = bUnida || Contains(r->m_strSilaba, f);
      if (bUnida) continue;
      const std::string par = r->m_strSilaba + q->m_strSilaba;
      bool bHiato = false;
      for (const std::string& f : t.sineresisPar) bHiato = bHiato || Contains(par, f);
      if (!bHiato || r->IsAcentuada() || q->IsAcentuada()) continue;
      JoinSilaba(r, q, ".");
      break;  // one join per word
    }
  }
  if (bAlguna) ComputeAcentos();
}

bool CAlgoritMetrova::ToggleSilaba(CSilaba* s) {
  if (s == nullptr || s->m_pAlgorit != this) return false;
  std::string marca;
  int p = s->FindInnerMarca(marca);
  if (p != -1) return SplitSilaba(s, p, marca, true);

  p = s->FindEdgeMarca(marca);
  if (p == -1) return false;
  const int i = s->m_nIndex;
  if (p == 1) {
    return i > 0 && JoinSilaba(m_arrSilaba[i - 1], s, marca);
  }
  return i + 1 < m_arrSilaba.GetSize() && JoinSilaba(s, m_arrSilaba[i + 1], marca);
}
