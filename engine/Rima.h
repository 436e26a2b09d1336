// The rhyme of a verse, and the rhyme letters of a poem.
//
// A verse rhymes from the stressed vowel of its last word (the stress a
// reader hears, LeeRitmo's, which the last word always carries) to its
// end, as it sounds. Two keys are kept: the consonant key, every sound from
// that vowel on, and the assonant key, its vowels only. The letters are then given poem by poem.
//
// How a verse that rhymes consonantly with one verse and assonantly with
// another is labelled: with the letter of its consonant partners. A
// consonant rhyme is the stronger tie a poet makes on purpose; an assonance
// shared with another group is often a coincidence of the language (-ado
// and -ano both sound á-o). What the verses with no consonant partner get
// depends on the poem:
// - In a poem that rhymes mostly in full (a sonnet), a bare assonance is
//   not a rhyme: the language has five vowels, and a sonnet's free verses
//   share them by chance. Only an imperfect rhyme counts (RimaImperfecta),
//   with a verse near it; the verse takes the letter of the nearest such
//   verse, or makes a rhyme of its own with it.
// - In a poem that rhymes mostly in assonance (a romance), every verse of
//   the same vowels shares one letter, the full rhymes among them too.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

class CAlgoritMetrova;

namespace metrova {

struct CRima {
  std::string consonante;  // sounds from the stressed vowel on, normalised; empty: no rhyme
  std::string asonante;    // the vowels that count for assonance: "eo" for cielo, "ae" for fácil
  // The whole last word as it sounds, to tell a word repeated (a refrain)
  // from a rhyme; empty when not known, which counts as a word of its own.
  std::string palabra;
  int nAcento = -1;  // syllables after the stressed one: 0 aguda, 1 llana, 2 esdrújula (or more)
  bool Vacia() const { return consonante.empty(); }
};

// The rhyme of an analysed verse; empty when its last word has no letters. Needs only the syllable list (an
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
  // Per verse: 1 when it has no partner in full and takes its letter from a
  // rhyme it bends or from the place its stanza gives it (its tipo is then
  // Asonante: what it shares with the group is the vowels).
  std::vector<char> imperfectas;
};

// The kind's name as the outputs write it: "consonante", "asonante", "".
const char* NombreTipoRima(TipoRima t);
// Verse i's kind as the outputs write it: "imperfecta" for a verse that
// takes its letter without a full partner, otherwise its kind's name.
const char* NombreTipoVerso(const CLetras& l, size_t i);

// The letters of a poem: capitals for arte mayor, small letters for arte
// menor, in order of first appearance; "-" for a verse that rhymes with
// none. After "Z" come "A2" ... "Z2", and so on.
CLetras AsignaRimas(const std::vector<CVersoRima>& versos);

// Rhyme keys as small numbers, the same number for the same key as long as
// the object lives.
class CClaves {
 public:
  int Id(const std::string& clave);
  // The key of an id this object gave.
  const std::string& Texto(int id) const { return *m_textos[static_cast<size_t>(id)]; }

 private:
  std::unordered_map<std::string, int> m_ids;
  std::vector<const std::string*> m_textos;  // into m_ids, whose keys never move
};

// AsignaRimas on keys already numbered (by claves; -1: no rhyme), for a
// poem whose verses' keys are kept between calls. palabras numbers each
// verse's last word (CRima::palabra; -1: not known): in a poem that rhymes
// in assonance a group needs two different words, since a word repeated at
// verse end there (a refrain) is a repetition, not a rhyme.
// Without bLetras, CLetras::letras is left empty (the groups say it all).
CLetras AsignaGrupos(const std::vector<int>& metros, const std::vector<int>& consonantes,
                     const std::vector<int>& asonantes, const std::vector<int>& palabras, const CClaves& claves,
                     bool bLetras = true);

// The letters of the groups renumbered in order of first appearance, after
// a verse was moved into a group by its place; letras rewritten when it
// holds one entry per verse.
void RenumeraGrupos(const std::vector<int>& metros, CLetras& l);

// Two consonant keys that differ by one sound more or less, or by no more
// than two of a final s, an s for a z (seseo) and ll for y (yeísmo): an
// imperfect rhyme ("afrenta" and "sangrientas", "comienza" and "piensa").
bool RimaImperfecta(const std::string& a, const std::string& b);

// The letter of group g (0-based) in the given art.
std::string LetraDeGrupo(int g, bool bMayor);

// The kind of rhyme of the whole poem: consonante when most rhyming verses
// stand in groups that rhyme in full, asonante otherwise; Ninguna when
// nothing rhymes.
TipoRima TipoDelPoema(const CLetras& l);

// The same over n verses given by their group (grupo(i), -1 for none) and
// kind (tipo(i)), for callers that keep them elsewhere than in a CLetras.
template <typename Grupo, typename Tipo>
TipoRima TipoDeLosVersos(size_t n, Grupo grupo, Tipo tipo) {
  // A group rhymes in assonance when as many of its verses only assonate as
  // rhyme in full (a romance with two -ada among its á-a), in full when most
  // of them do (a quatrain with one imperfect rhyme).
  // Per group: verses that only assonate minus verses in full. Kept per
  // thread, and grown as groups come: a long poem's groups run to
  // thousands, and a window asks on every keystroke.
  thread_local std::vector<int> balance;
  balance.clear();
  for (size_t i = 0; i < n; ++i) {
    const int g = grupo(i);
    const TipoRima t = tipo(i);
    if (g < 0 || t == TipoRima::Ninguna) continue;
    if (static_cast<size_t>(g) >= balance.size()) balance.resize(static_cast<size_t>(g) + 1, 0);
    balance[static_cast<size_t>(g)] += t == TipoRima::Asonante ? 1 : -1;
  }
  int consonantes = 0, asonantes = 0;
  for (size_t i = 0; i < n; ++i) {
    const TipoRima t = tipo(i);
    if (t == TipoRima::Ninguna) continue;
    const int g = grupo(i);
    const bool a = g >= 0 ? balance[static_cast<size_t>(g)] >= 0 : t == TipoRima::Asonante;
    ++(a ? asonantes : consonantes);
  }
  if (consonantes + asonantes == 0) return TipoRima::Ninguna;
  return consonantes >= asonantes ? TipoRima::Consonante : TipoRima::Asonante;
}

}  // namespace metrova
