// The verse's rhythm: which metrical syllables carry a stress as a reader
// hears the verse, and the name the metrics manuals give that pattern.
//
// The stresses here are the prosodic ones of spoken Spanish: a word is tonic
// or atonic by its grammatical class (nouns, verbs, adverbs, subject
// pronouns ... carry a stress; articles, prepositions, conjunctions, object
// pronouns, relatives ... lean on the next word), and a word with two
// readings ("sobre", "como", "sino", "aun") is decided by its neighbours.
// The syllable analysis's own stress flags (the light-blue cells, the main
// accent) are left exactly as they are: this is a second reading beside them.
//
// Texts are Windows-1252, like everything inside the engine.
#pragma once

#include <string>
#include <vector>

class CAlgoritMetrova;

namespace metrova {

struct CRitmo {
  // One sign per metrical syllable of the count: '+' stressed, '-' not.
  // "--+--+---+-" for an endecasílabo; empty for a verse without syllables.
  std::string strPatron;
  // The stressed positions, 1-based, ascending: {3, 6, 10}.
  std::vector<int> acentos;
  // The rhythm's kind within its metre: "melódico", "sáfico", "trocaico",
  // "a maiore" ..., "sin acento en 10" when an obligatory stress is missing,
  // empty where the metre has no named rhythms.
  std::string strTipo;
  // The full name: "endecasílabo melódico", "octosílabo trocaico"; the metre
  // alone ("heptasílabo") when there is no kind.
  std::string strNombre;

  // "3-6-10"; empty without stresses.
  std::string Posiciones() const;
};

// The rhythm of verse `a`, analysed as it is to be read (the fitted reading
// when the verse was fitted: ApplyAjuste). nMetro: the metre the verse was
// read in; for a compound metre (alejandrino ...) each hemistich is cut after
// its own last stress plus one, at nCesura (CAjuste::nCesura, the first
// syllable of the second hemistich) or, when that is -1, at the word
// boundary that makes the metre. The pattern follows the verse as heard: its
// length is the metrical count with the verse's last stress, which for a
// verse ending in a stressed monosyllable the analysis leaves unstressed
// ("fácil es") is one more than CuentaMetrica. The rhythm is named in
// nMetro (an endecasílabo whose last stress is not on the 10th is one "sin
// acento en 10"), or without it in the pattern's length. Given the metre, a
// reading that lacks one of its obligatory stresses gives way to one of the
// same count with a synalepha undone and another made, when that one
// carries them: the reading a reader takes (the syllables of `a` are left as
// they are). Works on a verse after ReleaseWork too.
CRitmo LeeRitmo(const CAlgoritMetrova& a, int nMetro = 0, int nCesura = -1);

// Whether the rhythm LeeRitmo reads in verse `a` carries every obligatory
// stress of metre nMetro (it is not one "sin acento en N").
bool LlevaAcentosDelMetro(const CAlgoritMetrova& a, int nMetro, int nCesura = -1);

// Per syllable of `a`, whether it carries a stress in this reading.
std::vector<bool> AcentosRitmicos(const CAlgoritMetrova& a);

// The kind and full name of a pattern of n metrical syllables with these
// stressed positions (1-based): what LeeRitmo fills strTipo and strNombre
// with.
void NombraRitmo(int n, const std::vector<int>& acentos, std::string& tipo, std::string& nombre);

}  // namespace metrova
