// The analysis of one verse as a value a caller can keep.
//
// CAlgoritMetrova is the workbench the passes share: its syllables point back
// at it, and its lists are rebuilt as it works. A caller that only reads a
// verse's result takes it from here instead: plain syllables with their text,
// stress, word and junction, and the counts, with nothing to free and
// nothing shared between threads. All text is Windows-1252, as in the engine.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/AcentoPrincipal.h"
#include "engine/Metro.h"

class CAlgoritMetrova;

namespace metrova {

// The junction a syllable holds: a synalepha between words ("~" in its
// text), a dieresis or syneresis mark inside a word ("."), both, or none.
enum class Union : unsigned char { Ninguna = 0, Sinalefa = 1, Vocales = 2, Ambas = 3 };

// The junction of a syllable from its display text ("sa~a", "lï.en").
constexpr Union UnionDe(std::string_view texto) {
  const bool tilde = texto.find('~') != std::string_view::npos;
  const bool punto = texto.find('.') != std::string_view::npos;
  return static_cast<Union>((tilde ? 1 : 0) | (punto ? 2 : 0));
}

// Whether the junction holds a synalepha (boxed red), or a dieresis or
// syneresis (boxed green); a syllable may hold both.
constexpr bool HaySinalefa(Union u) { return (static_cast<unsigned>(u) & 1u) != 0; }
constexpr bool HayVocales(Union u) { return (static_cast<unsigned>(u) & 2u) != 0; }

struct CSilabaLeida {
  std::string texto;        // as the grid shows it: "sa~a"
  bool bAcentuada = false;  // stressed (the light-blue cell)
  int nPalabra = -1;        // 0-based word it begins in (the first of a synalepha's words)
  Union union_ = Union::Ninguna;
};

struct CAnalisis {
  std::string verso;    // as given
  std::string marcado;  // the marked verse: "[que~el] [can][to~a]..."
  std::vector<CSilabaLeida> silabas;
  int nTotal = 0;  // metrical syllables, before the verse-end adjustment
  int nFinal = 0;  // verse-end adjustment: +1, 0 or -1
  int nPalabras = 0;
  int nSinalefas = 0;
  int nDieresis = 0;
  int nSineresis = 0;
  int nMin = 0;
  int nMax = 0;
  int nAcentoPrincipal = kSinAcento;  // 0-based syllable that must carry the main stress
};

// One verse analysed with the options, then the double-clicks `toggles`
// (0-based syllables, in order) applied to it. Any text is accepted.
CAnalisis Analiza(const std::string& verso, const COpcionesAnalisis& op = {}, const std::vector<int>& toggles = {});

// The value of a reading already made (a verse fitted, or toggled on show).
CAnalisis AnalisisDe(const CAlgoritMetrova& a);

}  // namespace metrova
