// The rhyme of a verse, and the rhyme letters of a poem.
//
// A verse rhymes from the stressed vowel of its last word (the stress the
// analysis gave it) to its end, as it sounds. Two keys are kept: the
// consonant key, every sound from that vowel on, and the assonant key, its
// vowels only. The letters are then given poem by poem.
//
// How a verse that rhymes consonantly with one verse and assonantly with
// another is labelled: with the letter of its consonant partners. A
// consonant rhyme is the stronger tie a poet makes on purpose; an assonance
// shared with another group is often a coincidence of the language (-ado
// and -ano both sound á-o). Verses with no consonant partner then go by
// their assonance. A verse alone in it joins the first consonant group of
// that assonance (an imperfect rhyme of a sonnet's quatrain). Two or more
// make a group of their own in a poem that rhymes mostly in full (a
// sonnet's tercets in assonance), and join that consonant group in a poem
// that rhymes mostly in assonance (the even verses of a romance share one
// letter even when two of them happen to rhyme in full).
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

class CAlgoritMetrova;

namespace metrova {

struct CRima {
  std::string consonante;  // sounds from the stressed vowel on, normalised; empty: no rhyme
  std::string asonante;    // the vowels that count for assonance: "eo" for cielo, "ae" for fácil
  bool Vacia() const { return consonante.empty(); }
};

// The rhyme of an analysed verse; empty when its last word has no letters
// or no stress the analysis found. Needs only the syllable list (an
// analysis whose working data was released will do).
CRima RimaDeVerso(const CAlgoritMetrova& a);

// The rhyme of a word written in Windows-1252, with its stressed syllable
// counted from the end (0 aguda, 1 llana, 2 esdrújula). For tests and tables.
CRima RimaDePalabra(const std::vector<std::string>& silabas, int nTonica);

enum class TipoRima { Ninguna, Consonante, Asonante };

// One verse of a poem as the letters need it.
struct CVersoRima {
  CRima rima;
  int nMetro = 0;  // its metre (fitted count); 0 for an empty line
};

struct CLetras {
  std::vector<std::string> letras;  // per verse: "A", "b", "-"; "" for an empty line
  std::vector<TipoRima> tipos;      // per verse
  std::vector<int> grupos;          // per verse: 0-based rhyme group in order of appearance, -1 for none
};

// The letters of a poem: capitals for arte mayor, small letters for arte
// menor, in order of first appearance; "-" for a verse that rhymes with
// none. After "Z" come "A2" ... "Z2", and so on.
CLetras AsignaRimas(const std::vector<CVersoRima>& versos);

// Rhyme keys as small numbers, the same number for the same key as long as
// the object lives.
class CClaves {
 public:
  int Id(const std::string& clave);

 private:
  std::unordered_map<std::string, int> m_ids;
};

// AsignaRimas on keys already numbered (by one CClaves; -1: no rhyme), for
// a poem whose verses' keys are kept between calls.
// Without bLetras, CLetras::letras is left empty (the groups say it all).
CLetras AsignaGrupos(const std::vector<int>& metros, const std::vector<int>& consonantes,
                     const std::vector<int>& asonantes, bool bLetras = true);

// The letter of group g (0-based) in the given art.
std::string LetraDeGrupo(int g, bool bMayor);

// The kind of rhyme of the whole poem: consonante when most rhyming verses
// rhyme consonantly, asonante otherwise; Ninguna when nothing rhymes.
TipoRima TipoDelPoema(const CLetras& l);

}  // namespace metrova
