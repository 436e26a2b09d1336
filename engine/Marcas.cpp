// Dieresis and syneresis inside words, and the junction toggle.
//
// A diphthong that a dieresis may split is written with the dieresis letter
// and a "." ([bü.e]); a hiatus that a syneresis may join ends one syllable and
// starts the next with "." ([re.][.a]). The unstressed hiatuses of the strong
// vowels are joined at once; the user may split or join any mark, and any
// synalepha, with ToggleSilaba.
#include "engine/AlgoritMetrova.h"

#include <cassert>

#include "engine/Patrones.h"
#include "engine/Tablas.h"
#include "engine/Texto.h"

using namespace metrova;

void CAlgoritMetrova::MarcaSineresis() {
  CGramas gramas;
  gramas.Reset(m_strMarcado);
  MarcaSineresis(gramas);
}

void CAlgoritMetrova::MarcaSineresis(CGramas& gramas) {
  // "a)(e" becomes "a.)(.e": still two syllables.
  for (const Patron& p : GetPatrones().sineresis) m_nSineresis += ReplaceAll(m_strMarcado, gramas, p);
}

void CAlgoritMetrova::MarcaDieresis() {
  CGramas gramas;
  gramas.Reset(m_strMarcado);
  MarcaDieresis(gramas);
}

void CAlgoritMetrova::MarcaDieresis(CGramas& gramas) {
  std::string& S = m_strMarcado;
  const Patrones& c = GetPatrones();
  int cuenta[16] = {};
  for (size_t k = 0; k < c.diptongosContados.size() && k < 16; ++k) {
    const Patron& p = c.diptongosContados[k];
    if (gramas.PuedeContener(p.g, p.ng)) cuenta[k] = Count(S, p.de);
    m_nDieresis += cuenta[k];
  }
  // A diphthong the count did not find is not there to be written out:
  // writing the others makes no new vowel pair.
  for (size_t k = 0; k < c.notacionDieresis.size(); ++k) {
    const Patron& r = c.notacionDieresis[k];
    if (k < c.diptongosContados.size() && k < 16 && c.diptongosContados[k].de == r.de && cuenta[k] == 0) continue;
    ReplaceAll(S, gramas, r);
  }
  // The u of gue, gui, que, qui is silent: no diphthong there.
  if (S.find('<') == std::string::npos) return;  // no written diphthong at all
  for (const Patron& r : c.uMuda)
    if (gramas.PuedeContener(r.g, r.ng)) m_nDieresis -= Count(S, r.de);
  for (const Patron& r : c.uMuda) ReplaceAll(S, gramas, r);
}

namespace {

// Whether r's text followed by q's holds a hiatus pair ("a.][.o"...). A
// syllable text has brackets only at its ends, so a pair can only stand
// across the "][" where the two meet.
bool HayHiato(const Tablas& t, const std::string& r, const std::string& q) {
  if (r.size() < 3 || q.size() < 3) return false;
  for (const std::string& par : t.sineresisPar) {
    // par is "x.][.y": r must end in "x.]" and q start with "[.y".
    if (r.compare(r.size() - 3, 3, par, 0, 3) == 0 && q.compare(0, 3, par, 3, 3) == 0) return true;
  }
  return false;
}

}  // namespace

void CAlgoritMetrova::ApplySineresis() {
  if (m_pPalabras.empty() || m_nPalabras == 0) return;
  const Tablas& t = GetTablas();
  // A join rebuilds the per-word lists, so the word is looked up afresh each time.
  for (size_t i = 0; i < m_pPalabras.size(); ++i) {
    const CMetrovaArr& w = m_pPalabras[i];
    if (w.IsEmpty()) continue;
    for (int j = 1; j < w.GetSize(); ++j) {
      CSilaba* r = w[j - 1];
      CSilaba* q = w[j];
      // The joined forms ("a.o"...) and the hiatus pairs all hold a ".".
      if (r->m_strSilaba.find('.') == std::string::npos) continue;
      bool bUnida = false;
      for (const std::string& f : t.sineresisUnida) bUnida = bUnida || Contains(r->m_strSilaba, f);
      if (bUnida) continue;
      if (!HayHiato(t, r->m_strSilaba, q->m_strSilaba) || r->IsAcentuada() || q->IsAcentuada()) continue;
      JoinSilaba(r, q, ".");
      break;  // one join per word
    }
  }
  // The stress of this list is already known: the stress pass ran before
  // this stage and again after every join, and it depends on nothing but the
  // list. Running it once more at the end would change nothing.
}

bool CAlgoritMetrova::ToggleSilaba(CSilaba* s) {
  [[maybe_unused]] const int nFuera = GetFueraDeLista();
  const bool bCambio = ToggleMarca(s);
  assert(IsListaCoherente(nFuera));
  return bCambio;
}

bool CAlgoritMetrova::ToggleMarca(CSilaba* s) {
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
