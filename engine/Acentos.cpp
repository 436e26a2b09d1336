// Word stress and the verse-end adjustment.
//
// Stress comes from a written accent, else (one-syllable words) from the list
// of unstressed words, else from the word's last letter. A syllable that joins
// words with "~" has two parts and takes stress flags for each: the first from
// the word that ends in it, the second from the word that begins in it.
#include "engine/AlgoritMetrova.h"
#include "engine/Tablas.h"
#include "engine/Texto.h"

using namespace metrova;

namespace {

int FirstMarca(const std::string& t) {
  size_t p = t.find_first_of("~.");
  return p == std::string::npos ? -1 : static_cast<int>(p);
}

bool HasAcentuadaIn(const std::string& t, size_t from, size_t to) {
  for (size_t i = from; i < to && i < t.size(); ++i)
    if (IsVocalAcentuada(t[i])) return true;
  return false;
}

void MarcaTonica(CSilaba* s) {
  if (s->m_bSinalefa1) {
    s->m_bAcento2 = s->m_bAcentoPalabra2 = true;
  } else {
    s->m_bAcento = s->m_bAcentoPalabra = true;
  }
}

// The word's last letter: in a syllable that spans words, the one before the
// junction; otherwise the one before "]". 0 when there is none.
char UltimaLetra(const CSilaba* s) {
  const std::string& t = s->m_strSilaba;
  int p;
  if (s->IsMultiPalabra()) {
    p = Find(t, '~', 1);
    if (p == -1) p = Find(t, '.');
  } else {
    p = Find(t, ']');
  }
  return p > 0 ? t[static_cast<size_t>(p) - 1] : 0;
}

}  // namespace

bool IsTonica(CSilaba* s) {
  if (GetTablas().ContieneAtona(s->m_strSilaba)) return false;
  s->m_bAcento = true;
  return true;
}

void CAlgoritMetrova::ComputeAcentos() {
  if (m_arrSilaba.IsEmpty()) return;

  // The lists are emptied rather than made anew, keeping their storage.
  m_pPalabras.resize(static_cast<size_t>(m_nPalabras));
  for (CMetrovaArr& w : m_pPalabras) {
    w.RemoveAll();
    w.m_bAbsorbida = false;
  }
  auto palabra = [&](int i) -> CMetrovaArr* {
    return i >= 0 && i < m_nPalabras ? &m_pPalabras[static_cast<size_t>(i)] : nullptr;
  };
  for (CSilaba* s : m_arrSilaba) {
    s->m_bAcento = s->m_bAcentoPalabra = s->m_bAcento2 = s->m_bAcentoPalabra2 = false;
    s->SetAcentoGrafico();
    if (CMetrovaArr* w = palabra(s->m_nFirstPalabra)) w->Add(s);
    if (s->m_nMiddlePalabra != s->m_nFirstPalabra) {
      if (CMetrovaArr* w = palabra(s->m_nMiddlePalabra)) {
        w->Add(s);
        w->m_bAbsorbida = true;
      }
    }
    if (s->m_nLastPalabra != s->m_nFirstPalabra && s->m_nLastPalabra != s->m_nMiddlePalabra) {
      if (CMetrovaArr* w = palabra(s->m_nLastPalabra)) w->Add(s);
    }
  }

  for (int i = 0; i < m_nPalabras; ++i) {
    CMetrovaArr& w = m_pPalabras[static_cast<size_t>(i)];
    if (w.m_bAbsorbida) continue;
    const int r = GetAcentoPalabra(w, i);
    if (i == m_nPalabras - 1) m_nFinal = r;
  }
}

int CAlgoritMetrova::GetAcentoPalabra(CMetrovaArr& w, int a) {
  const int n = w.GetSize();
  if (n == 0) return 0;
  if (n == 1) {
    CSilaba* s = w[0];
    if (s->m_nFirstPalabra == a) s->m_bAcentoPalabra = true;
    if (s->m_nLastPalabra == a) s->m_bAcentoPalabra2 = true;
    return IsTonica(s) ? 1 : 0;
  }

  for (int i = 0; i < n; ++i) {
    CSilaba* s = w[i];
    const std::string& t = s->m_strSilaba;
    if (i == 0 && s->IsMultiPalabra()) {
      // The word starts inside a junction syllable: its accent is after the mark.
      const int m = FirstMarca(t);
      if (m != -1 && HasAcentuadaIn(t, static_cast<size_t>(m) + 1, t.size())) {
        s->m_bAcento2 = s->m_bAcentoPalabra2 = true;
        return n == 2 ? 0 : -1;
      }
    } else if (i == n - 1 && s->IsMultiPalabra()) {
      // The word ends inside a junction syllable: its accent is before the mark.
      const int m = FirstMarca(t);
      if (m != -1 && HasAcentuadaIn(t, 0, static_cast<size_t>(m))) {
        s->m_bAcento = s->m_bAcentoPalabra = true;
        return 1;
      }
    } else if (s->HasAcentoPalabra()) {
      return i == n - 1 ? 1 : i == n - 2 ? 0 : -1;
    }
  }

  // No written accent: the last letter decides.
  switch (UltimaLetra(w[n - 1])) {
    case 'a':
    case 'e':
    case 'i':
    case 'n':
    case 'o':
    case 's':
    case 'u':
    case 'y': MarcaTonica(w[n - 2]); return 0;
    default: MarcaTonica(w[n - 1]); return 1;
  }
}
