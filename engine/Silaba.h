// One metrical syllable of an analysed verse.
//
// The text is kept in the marked notation, brackets included: "[sa~a]" is a
// synalepha of the end of one word with the start of the next, "[bü.e]" a
// diphthong that a dieresis may split, "[re.]" + "[.a]" a hiatus that a
// syneresis may join. A syllable belongs to the CAlgoritMetrova that made it.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

class CAlgoritMetrova;

class CSilaba {
 public:
  int m_nFirstPalabra = -1;   // first word the syllable belongs to
  int m_nMiddlePalabra = -1;  // middle word of a syllable joining three words
  int m_nLastPalabra = -1;    // last word; -1 for the first part of a split syllable
  bool m_bBeginsPalabra = false;
  bool m_bEndsPalabra = false;
  bool m_bSinalefa1 = false;      // the text had a "~" when the list was built
  bool m_bSinalefa2 = false;      // ... and a second one
  bool m_bAcento = false;         // stressed in the part before any "~"
  bool m_bAcentoPalabra = false;  // a word's stress position is in that part
  bool m_bAcento2 = false;        // stressed in the part after a "~"
  bool m_bAcentoPalabra2 = false;
  std::string m_strSilaba;                // marked text with brackets, "[sa~a]"
  std::string m_strTexto;                 // display text, "sa~a"
  CAlgoritMetrova* m_pAlgorit = nullptr;  // owner, not owned
  int m_nIndex = -1;                      // position in the verse's list

  bool IsAcentuada() const { return m_bAcento || m_bAcento2; }
  bool HasAcentoPalabra() const { return m_bAcentoPalabra || m_bAcentoPalabra2; }
  bool IsMultiPalabra() const { return m_nFirstPalabra != m_nLastPalabra; }

  // Every verse makes and drops a dozen syllables: each thread keeps the
  // memory of a few hundred for the next ones instead of returning it.
  static void* operator new(std::size_t n);
  static void operator delete(void* p, std::size_t n);

  // A copy of the words, flags, marked text, owner and index; the display
  // text is left empty.
  std::unique_ptr<CSilaba> Clone() const;

  // Sets the stress flags of the written accents: before the first "~" in the
  // first part, after it in the second.
  void SetAcentoGrafico();

  // A junction mark strictly inside the text (not next to a bracket), "~"
  // searched before "."; -1 and an empty mark when there is none.
  int FindInnerMarca(std::string& marca) const;
  // A junction mark right after "[" or right before "]"; -1 when none.
  int FindEdgeMarca(std::string& marca) const;
};
