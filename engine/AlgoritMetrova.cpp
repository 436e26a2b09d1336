// The stages of ProcessVerso, the building of the syllable list and the two
// list operations every later stage uses: splitting a syllable at a junction
// mark and joining two syllables across their marks.
#include "engine/AlgoritMetrova.h"

#include <cassert>
#include <memory>
#include <vector>

#include "engine/Texto.h"

using namespace metrova;

void CAlgoritMetrova::ProcessVerso(const std::string& verso, bool bIgnoreComas, int nAcento) {
  m_nAcentoPrincipal = nAcento;
  // A verse without words sets no verse-end adjustment: it must not keep
  // the one of the verse analysed before in this object.
  m_nPalabras = m_nTotal = m_nSinalefas = m_nDieresis = m_nSineresis = m_nMin = m_nMax = m_nFinal = 0;
  m_strVerso = verso;

  // The marked string.
  Normaliza(bIgnoreComas);
  metrova::CGramas gramas;
  Silabea(gramas);
  MarcaSinalefas(gramas);
  MarcaSineresis(gramas);
  MarcaDieresis(gramas);
  FormaFinal();

  // The syllable list.
  BuildLista();
  ComputeAcentos();
  ApplySineresis();
  SplitSinalefasValle();
  ApplyAcentoPrincipal();
  UpdateTextos();
  m_nMin = m_nTotal - m_nSineresis;
  m_nMax = m_nTotal + m_nSinalefas + m_nDieresis;
  assert(GetFueraDeLista() >= 0 && IsListaCoherente(GetFueraDeLista()));
}

bool CAlgoritMetrova::IsListaCoherente(int nFuera) const {
  if (m_arrSilaba.GetSize() + nFuera != m_nTotal) return false;
  for (int i = 0; i < m_arrSilaba.GetSize(); ++i) {
    const CSilaba* s = m_arrSilaba[i];
    if (s == nullptr || s->m_nIndex != i || s->m_pAlgorit != this) return false;
  }
  return true;
}

void CAlgoritMetrova::ReleaseWork() {
  std::string().swap(m_strTrabajo);
  std::string().swap(m_strMascara);
  std::string().swap(m_strMarcado);
  // ComputeAcentos makes them again when a toggle needs them.
  std::vector<CMetrovaArr>().swap(m_pPalabras);
}

void CAlgoritMetrova::CopyFrom(const CAlgoritMetrova& o) {
  if (this == &o) return;
  ClearLista();
  m_strVerso = o.m_strVerso;
  m_strTrabajo = o.m_strTrabajo;
  m_strMascara = o.m_strMascara;
  m_strMarcado = o.m_strMarcado;
  m_nPalabras = o.m_nPalabras;
  m_nTotal = o.m_nTotal;
  m_nSinalefas = o.m_nSinalefas;
  m_nDieresis = o.m_nDieresis;
  m_nSineresis = o.m_nSineresis;
  m_nMin = o.m_nMin;
  m_nMax = o.m_nMax;
  m_nFinal = o.m_nFinal;
  m_nAcentoPrincipal = o.m_nAcentoPrincipal;
  m_arrSilaba.Reserve(o.m_arrSilaba.GetSize());
  for (const CSilaba* s : o.m_arrSilaba) {
    std::unique_ptr<CSilaba> q = s->Clone();
    q->m_strTexto = s->m_strTexto;
    q->m_pAlgorit = this;
    m_arrSilaba.Add(std::move(q));
  }
  // The per-word lists point at o's syllables; here they point at the
  // copies in the same places. A stage may have left them as they were
  // before a split (they never hold a syllable that is gone), so each
  // syllable is found by its place in o's list, not by its index.
  auto copia = [&](const CSilaba* s) -> CSilaba* {
    for (int i = 0; i < o.m_arrSilaba.GetSize(); ++i)
      if (o.m_arrSilaba[i] == s) return m_arrSilaba[i];
    return nullptr;
  };
  m_pPalabras.resize(o.m_pPalabras.size());
  for (size_t w = 0; w < o.m_pPalabras.size(); ++w) {
    CMetrovaArr& lista = m_pPalabras[w];
    lista.RemoveAll();
    lista.m_bAbsorbida = o.m_pPalabras[w].m_bAbsorbida;
    for (const CSilaba* s : o.m_pPalabras[w])
      if (CSilaba* q = copia(s)) lista.Add(q);
  }
}

void CAlgoritMetrova::ClearLista() {
  m_arrSilaba.RemoveAll();
  m_pPalabras.clear();
}

void CAlgoritMetrova::Reindex() {
  for (int i = 0; i < m_arrSilaba.GetSize(); ++i) m_arrSilaba[i]->m_nIndex = i;
}

void CAlgoritMetrova::UpdateTextos() {
  for (CSilaba* s : m_arrSilaba) {
    s->m_strTexto.clear();
    for (char c : s->m_strSilaba)
      if (c != '[' && c != ']') s->m_strTexto += c;
  }
}

namespace {

// The letters that make a run outside the brackets a syllable. The vowel
// pass counts every vowel the tables left unclaimed, y included, but a few
// words leave them unframed ("[o]íd", "[cre]ed", "ly[da]"); such a run is the
// syllable that was counted.
bool EsVocalDeSilaba(char c) { return c == 'y' || EsVocal(c, kConAcento | kConDieresis); }

// True when a comma at `i` stands between two syllables. A comma before the
// first syllable or after the last one separates no words: counting it would
// add an empty word and lose the verse-end adjustment of the last word.
bool ComaSepara(const std::string& m, int i, int nSilabasAntes) {
  if (nSilabasAntes == 0) return false;
  for (size_t k = static_cast<size_t>(i) + 1; k < m.size(); ++k)
    if (m[k] == '[' || EsVocalDeSilaba(m[k])) return true;
  return false;
}

}  // namespace

void CAlgoritMetrova::BuildLista() {
  ClearLista();
  m_nPalabras = 0;
  const std::string& m = m_strMarcado;
  if (m.empty()) return;

  int w = 0, k = 0;
  CSilaba* s = nullptr;  // the open syllable
  std::string texto;
  const int n = static_cast<int>(m.size());

  // A new syllable at the end of the list, open.
  auto abre = [&](bool bEmpieza) {
    std::unique_ptr<CSilaba> nueva(new CSilaba);
    s = nueva.get();
    s->m_pAlgorit = this;
    s->m_nIndex = k++;
    s->m_bBeginsPalabra = bEmpieza;
    m_arrSilaba.Add(std::move(nueva));
  };

  auto cierra = [&](int i) {
    texto += ']';
    s->m_strSilaba = texto;
    s->m_nFirstPalabra = s->m_nLastPalabra = w;
    int tilde = Find(texto, '~');
    if (tilde != -1) {
      s->m_bSinalefa1 = s->m_bBeginsPalabra = s->m_bEndsPalabra = true;
      s->m_nLastPalabra = ++w;
      if (Find(texto, '~', tilde + 1) != -1) {
        s->m_bSinalefa2 = true;
        s->m_nMiddlePalabra = w++;
        s->m_nLastPalabra = w;
      }
    }
    s->SetAcentoGrafico();
    if (i >= 0 && i + 1 < n && m[i + 1] == ' ') s->m_bEndsPalabra = true;
    s = nullptr;
  };

  // The vowel pass counted each vowel it found unclaimed as a syllable, and
  // the tables frame nearly all of them; the few they leave stay outside
  // the brackets ("[o]íd", "[cre]ed", "ly[da]") or share one syllable that
  // no "]" closes ("[.ee[tru]"). Each such vowel becomes a syllable here, in
  // its place: the first one of a run takes the letters before it, the
  // others the letters from the end of the vowel before; a "." between two
  // vowels stays on both sides, as in a hiatus. iCierre is where the last
  // one ends in m, for the word-end test.
  auto trozos = [&](int desde0, int fin, bool bEmpieza, int iCierre) {
    std::vector<int> vocales;
    for (int j = desde0; j < fin; ++j)
      if (EsVocalDeSilaba(m[j])) vocales.push_back(j);
    for (size_t v = 0; v < vocales.size(); ++v) {
      const int desde = v == 0 ? desde0 : vocales[v - 1] + 1;
      int hasta = v + 1 == vocales.size() ? fin : vocales[v] + 1;
      if (v + 1 < vocales.size() && m[hasta] == '.') ++hasta;  // the mark starts the next piece too
      abre(v == 0 && bEmpieza);
      texto.assign(1, '[');
      texto.append(m, static_cast<size_t>(desde), static_cast<size_t>(hasta - desde));
      cierra(v + 1 == vocales.size() ? iCierre : -1);
    }
  };

  // A run of characters outside every syllable, from `suelta` on (-1: none).
  // Consonants alone stay outside: reloj gives re and lo.
  int suelta = -1;
  auto cierraSuelta = [&](int fin) {  // the run ends before `fin`
    if (suelta == -1) return;
    // A "]" with no syllable open ends the run and belongs to it.
    trozos(suelta, fin, suelta == 0 || m[suelta - 1] == ' ', fin < n && m[fin] == ']' ? fin : fin - 1);
    suelta = -1;
  };

  // A syllable no "]" closed ends where the next one starts (or with the
  // verse); if it holds several vowels, each was counted.
  int abierta = -1;  // the "[" of the open syllable
  auto cierraAbierta = [&](int fin) {
    int nVocales = 0;
    bool bFrontera = false;
    for (int j = abierta + 1; j < fin; ++j) {
      nVocales += EsVocalDeSilaba(m[j]);
      bFrontera = bFrontera || m[j] == ' ' || m[j] == ',';
    }
    if (nVocales < 2 || bFrontera) {
      cierra(fin - 1);
      return;
    }
    const bool bEmpieza = s->m_bBeginsPalabra;
    m_arrSilaba.RemoveAt(--k);  // s, deleted
    s = nullptr;
    trozos(abierta + 1, fin, bEmpieza, fin - 1);
  };

  for (int i = 0; i < n; ++i) {
    const char c = m[i];
    if (s == nullptr) {
      if (c == ' ' || c == ',' || c == '[' || c == ']') {
        cierraSuelta(i);
      } else {
        if (suelta == -1) suelta = i;
        continue;
      }
    }
    if (s == nullptr && c == ',') {
      if (i > 0 && m[i - 1] == ' ') continue;
      if (i + 1 < n && m[i + 1] == ' ') ++i;
      if (ComaSepara(m, i, k)) ++w;
    } else if (s == nullptr && c == ' ') {
      ++w;
    } else if (c == '[') {
      if (s != nullptr) cierraAbierta(i);
      abre(i == 0 || m[i - 1] == ' ');
      texto.assign(1, '[');
      abierta = i;
    } else if (s != nullptr && c == ']') {
      cierra(i);
    } else if (s != nullptr) {
      texto += c;
    }
  }
  cierraSuelta(n);
  if (s != nullptr) cierraAbierta(n);
  // Commas alone, or letters no syllable took, make no word.
  m_nPalabras = k == 0 ? 0 : w + 1;
}

bool CAlgoritMetrova::SplitSilaba(CSilaba* s, int pos, const std::string& marca, bool bRecompute) {
  const std::string t = s->m_strSilaba;
  if (pos < 1 || pos + 1 >= static_cast<int>(t.size())) return false;

  std::unique_ptr<CSilaba> nueva = s->Clone();
  CSilaba* q = nueva.get();
  s->m_strSilaba = t.substr(0, static_cast<size_t>(pos)) + marca + "]";
  const bool a = s->m_bAcento2;
  s->m_bAcento2 = s->m_bAcentoPalabra2 = false;
  q->m_strSilaba = "[" + marca + t.substr(static_cast<size_t>(pos) + 1);
  s->m_nMiddlePalabra = q->m_nMiddlePalabra = -1;
  if (s->m_bSinalefa1) q->m_nFirstPalabra = s->m_nFirstPalabra + 1;
  q->m_nLastPalabra = s->m_nLastPalabra;
  s->m_nLastPalabra = -1;
  q->m_nIndex = s->m_nIndex + 1;
  q->m_bAcento = q->m_bAcentoPalabra = a;
  m_arrSilaba.InsertAt(q->m_nIndex, std::move(nueva));
  ++m_nTotal;
  Reindex();
  if (bRecompute) {
    ComputeAcentos();
    UpdateTextos();
  }
  return true;
}

bool CAlgoritMetrova::JoinSilaba(CSilaba* a, CSilaba* b, const std::string& marca) {
  // Only two syllables that were split at this mark fit together.
  const std::string& ta = a->m_strSilaba;
  const std::string& tb = b->m_strSilaba;
  if (ta.size() < 2 || tb.size() < 2 || ta.compare(ta.size() - 2, 2, marca + "]") != 0 ||
      tb.compare(0, 2, "[" + marca) != 0)
    return false;

  a->m_strSilaba = ta.substr(0, ta.size() - 2) + marca + tb.substr(2);
  a->m_nLastPalabra = b->m_nLastPalabra;
  if (b->m_nFirstPalabra != b->m_nLastPalabra && b->m_bSinalefa1) a->m_nMiddlePalabra = b->m_nFirstPalabra;
  a->m_bAcentoPalabra2 = b->m_bAcentoPalabra;
  a->m_bAcento2 = b->m_bAcento;
  m_arrSilaba.RemoveAt(b->m_nIndex);  // b, deleted
  --m_nTotal;
  Reindex();
  ComputeAcentos();
  UpdateTextos();
  return true;
}
