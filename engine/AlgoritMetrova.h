// The metrical analysis of one verse.
//
// ProcessVerso runs once on a new object. The first half of the analysis
// rewrites the verse into a marked string in which every metrical syllable
// stands in brackets and every vowel junction carries a mark ("~" a synalepha
// between words, "." a dieresis or syneresis inside a word). The second half
// builds the syllable list from that string and works on the list: stress,
// automatic syneresis, the synalephas that the rules undo, display texts and
// counts. Afterwards the object is only read, and ToggleSilaba may split or
// join syllables at their marks on the user's request.
//
// Any text is accepted; nothing is reported. Not thread-safe, but objects
// share nothing, so different verses may be analysed on different threads.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/ListaSilabas.h"
#include "engine/MetrovaArr.h"
#include "engine/Silaba.h"

namespace metrova {
class CGramas;
}

class CAlgoritMetrova {
 public:
  CListaSilabas m_arrSilaba;  // the syllables, owned
  std::string m_strVerso;     // the verse as given
  std::string m_strTrabajo;   // lowercased and filtered
  std::string m_strMascara;   // the syllabification mask
  std::string m_strMarcado;   // the marked verse
  int m_nPalabras = 0;
  int m_nTotal = 0;                      // metrical syllables
  int m_nSinalefas = 0;                  // synalephas formed by the analysis
  int m_nDieresis = 0;                   // diphthongs a dieresis could split
  int m_nSineresis = 0;                  // hiatuses a syneresis could join
  int m_nMin = 0;                        // m_nTotal - m_nSineresis
  int m_nMax = 0;                        // m_nTotal + m_nSinalefas + m_nDieresis
  int m_nFinal = 0;                      // verse-end adjustment: +1, 0 or -1
  std::vector<CMetrovaArr> m_pPalabras;  // per-word syllable lists, rebuilt by ComputeAcentos
  int m_nAcentoPrincipal = 5;            // 0-based syllable of the main stress, -1 for none

  CAlgoritMetrova() = default;
  ~CAlgoritMetrova() = default;
  CAlgoritMetrova(const CAlgoritMetrova&) = delete;
  CAlgoritMetrova& operator=(const CAlgoritMetrova&) = delete;

  // bIgnoreComas removes the commas first, so that synalephas form across
  // them; otherwise a comma blocks the junction. nAcento: m_nAcentoPrincipal.
  void ProcessVerso(const std::string& verso, bool bIgnoreComas, int nAcento);

  // The double-click: forces or undoes the junction at s. True when the
  // verse changed.
  bool ToggleSilaba(CSilaba* s);

  // Public beyond the two calls above because a caller outside the engine
  // has no other way to it:
  //
  // ReleaseWork frees what only the analysis itself works with (the
  // lowercased, masked and marked strings, the per-word lists); the result,
  // the syllables and ToggleSilaba stay as they were. The window keeps every
  // verse of a poem on show and drops the rest with it.
  void ReleaseWork();

  // The syllabification of each word is remembered per thread (the same
  // word always comes out the same), up to kMaxBytesPalabras bytes of
  // entries: then the memory starts afresh, a bound for endless input
  // whatever the shape of its words. ForgetPalabras forgets it, so that a
  // benchmark can measure words met for the first time.
  static constexpr size_t kMaxBytesPalabras = 4 << 20;
  static void ForgetPalabras();

 private:
  // The engine's own modules and tests reach the list operations and the
  // stages through this door (engine/TallerMetrova.h), and only they do.
  friend class CTallerMetrova;

  // Makes this object the same analysis as `o`, syllable for syllable (its
  // own copies, owned here), so that a toggle on it does what the same
  // toggle on `o` would. Far cheaper than analysing the verse again: the
  // fitting search tries many toggles on one reading.
  void CopyFrom(const CAlgoritMetrova& o);

  // The syllable list matches the count: each syllable knows its index and
  // its analysis, and the count exceeds the list only by nFuera, the vowels
  // of a run no table frames (nonsense such as "éúaäúó"), which are counted
  // but stand in no syllable. A toggle never changes that amount. Checked in
  // debug builds after an analysis and after a toggle.
  bool IsListaCoherente(int nFuera) const;
  int GetFueraDeLista() const { return m_nTotal - m_arrSilaba.GetSize(); }

  // List operations used by every stage after the list is built.
  void BuildLista();
  void ClearLista();
  void Reindex();
  void UpdateTextos();
  void ComputeAcentos();
  int GetAcentoPalabra(CMetrovaArr& w, int a);
  bool SplitSilaba(CSilaba* s, int pos, const std::string& marca, bool bRecompute);
  bool JoinSilaba(CSilaba* a, CSilaba* b, const std::string& marca);
  bool ToggleMarca(CSilaba* s);  // ToggleSilaba's work, before its check

  // Stages of ProcessVerso, in order.
  void Normaliza(bool bIgnoreComas);  // 3
  void Silabea();                     // 4
  void MarcaSinalefas();              // 5
  void MarcaSineresis();              // 6
  void MarcaDieresis();               // 7
  // Stages 4 to 7 on one sieve of the marked string's letter groups:
  // Silabea fills it, the others keep it up to date.
  void Silabea(metrova::CGramas& gramas);
  void MarcaSinalefas(metrova::CGramas& gramas);
  void MarcaSineresis(metrova::CGramas& gramas);
  void MarcaDieresis(metrova::CGramas& gramas);
  void FormaFinal();            // 8
  void ApplySineresis();        // 11
  void SplitSinalefasValle();   // 12
  void ApplyAcentoPrincipal();  // 13

  int FindValle(const CSilaba* s) const;
  bool CheckSinalefaAcento(CSilaba* s, bool bFinal);

  // How many words this thread's memory holds and what they take.
  static size_t PalabrasRecordadas();
  static size_t BytesRecordados();
};

bool IsTonica(CSilaba* s);
