// Stanzas and poem forms: the metrical scheme of a poem.
//
// Every form is one row of a table (Estrofas.cpp) that states its rule: the
// number of verses, their metres and the rhyme scheme, so that a reader of
// the code can check it against a treatise and add the forms it lacks.
// The first row that matches names the stanza.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/Rima.h"

namespace metrova {

// One row of the stanza table.
struct CFormaEstrofa {
  const char* nombre;  // Windows-1252, as a scholar writes it: "cuarteto"
  int nVersos;
  // Metres: "M" every verse of arte mayor, "m" of arte menor, "*" any, one
  // number for all ("8"), or one per verse ("7 11 7 7 11"); "4/5" allows both.
  const char* metros;
  // Accepted schemes, space-separated, letters renamed in order of
  // appearance within the stanza and written small; "-" a free verse.
  const char* esquemas;
  TipoRima rima;  // Ninguna: either kind
};

const std::vector<CFormaEstrofa>& TablaEstrofas();

// One verse as the scheme needs it; its letter is LetraDeGrupo(nGrupo, its
// art), "-" without a group.
struct CVersoEsquema {
  int nMetro = 0;   // fitted count; 0 for an empty line (a stanza break)
  int nGrupo = -1;  // its rhyme group in order of appearance (CLetras::grupos), -1 for none
  TipoRima tipo = TipoRima::Ninguna;
  // Its rhyme keys as the caller numbers them (the same id for the same
  // key), -1 for none: a romance is read from the even verses' vowels, a
  // sextina from its end words, whatever groups the letters made.
  int nAsonante = -1;
  int nConsonante = -1;
  uint32_t nTexto = 0;  // TextoDeVerso of its words (0: not known): a refrain repeats them
};

// A verse's words as one number: letters only, small, accents kept, so that
// a refrain repeated with other punctuation is the same verse. 0 for a line
// without letters.
uint32_t TextoDeVerso(const std::string& verso);

struct CEstrofa {
  int nPrimero = 0;  // 0-based index of its first and last verse in the poem's lines
  int nUltimo = 0;
  std::string forma;    // "cuarteto", or "" when no row matches
  std::string esquema;  // its letters, "ABBA"
};

// A run of a romance in one assonance.
struct CTirada {
  int nPrimero = 0;  // 0-based lines of its first and last verse
  int nUltimo = 0;
  int nAsonante = -1;     // the key id of CVersoEsquema::nAsonante
  std::string asonancia;  // "\xE1-a" (á-a) when the caller gave the keys' texts
};

struct CEsquema {
  std::vector<CEstrofa> estrofas;
  std::string forma;           // "soneto", "romance", "silva", "liras", "estrofas libres", "verso libre"
  std::string esquema;         // the stanzas' letters separated by spaces: "ABBA ABBA CDC DCD"
  std::vector<int> estrofaDe;  // per line: 0-based stanza, -1 for an empty line
  TipoRima rima = TipoRima::Ninguna;
  // A romance's runs, one per assonance; empty for other forms.
  std::vector<CTirada> tiradas;
  // Per line, the rhyme groups and kinds as the form reads them, when it
  // reads them otherwise than the letters did (a romance's odd verses are
  // free whatever vowels they share); empty when the letters stand.
  std::vector<int> grupos;
  std::vector<TipoRima> tipos;
};

// The name of the stanza made of these verses, or "" when no row matches.
std::string NombraEstrofa(std::span<const CVersoEsquema> versos);

// The scheme of a whole poem: its stanzas (the blank-line groups; a poem
// without blank lines is cut where a fixed form shows its stanzas), each
// stanza's form and letters, and the poem's form.
// Without bTextos the letters are left out (CEstrofa::esquema and
// CEsquema::esquema stay empty): EsquemaTexto writes them when asked.
// With claves (the numbering of CVersoEsquema::nAsonante), a romance's runs
// are named by their vowels.
CEsquema EsquemaDelPoema(const std::vector<CVersoEsquema>& lineas, bool bTextos = true,
                         const CClaves* claves = nullptr);

// The stanzas' letters separated by spaces, cut with "…" once past nMax
// characters (a long poem's scheme does not fit a line).
std::string EsquemaTexto(const std::vector<CVersoEsquema>& lineas, const CEsquema& e, size_t nMax);

// "Soneto — endecasílabos — ABBA ABBA CDC DCD — rima consonante", from the
// scheme and the poem's metres (Windows-1252); a romance whose runs' vowels
// are known: "Romance — octosílabos — asonante en á-a". Empty for a poem
// without verses.
std::string ResumenDelPoema(const CEsquema& e, const std::vector<int>& metros);
// The same with the scheme's letters given apart (e.g. cut by EsquemaTexto).
std::string ResumenDelPoema(const CEsquema& e, const std::vector<int>& metros, const std::string& esquema);

}  // namespace metrova
