// The ordered pattern tables of the analysis. Table order and entry order are
// part of the behaviour: every table is tried entry by entry, and what one
// entry claims or rewrites can no longer be found by the next.
//
// All strings are Windows-1252. The tables are built once, from the rules
// that generate them, on first use.
#pragma once

#include <string>
#include <vector>

namespace metrova {

struct Par {
  std::string de;  // pattern
  std::string a;   // what each occurrence becomes
};

struct Tablas {
  // Syllabification: claiming passes on the mask.
  std::vector<std::string> t1;  // groups of three or four letters (456)
  std::vector<std::string> t2;  // whole one-syllable words with their spaces (14)
  std::vector<std::string> t3;  // final y after a vowel (54)
  std::vector<std::string> t4;  // consonant + vowel (210)
  std::vector<std::string> t5;  // vowel + consonant (139)
  std::vector<std::string> t6;  // lone vowels (12)

  // Syllabification: replacing passes on the marked string, 7 to 21.
  std::vector<std::vector<Par>> reemplazos;
  // Vowel pairs: 22 diphthongs joined, 23 hiatus of an accented weak vowel,
  // 24 double consonants split, 25 iu/ui joined, 27 "uey".
  std::vector<Par> p22, p23, p24, p25, p27;

  // Synalephas across words, J1 to J5 (120, 20, 120, 110, 100), and each
  // entry with its word boundary ") (" turned into "~".
  std::vector<std::vector<std::string>> j, jUnida;

  // Syneresis marks (37), diphthong count (13), dieresis notation (12),
  // silent-u correction (4).
  std::vector<std::string> t30, t31;
  std::vector<std::string> t30Marcada;  // "a)(e" as "a.)(.e"
  std::vector<Par> t32, t33;

  // Automatic syneresis: joined forms and hiatus pairs across syllables.
  std::vector<std::string> sineresisUnida, sineresisPar;

  // Fragments of the unstressed one-syllable words (80 and 12).
  std::vector<std::string> atonas1, atonas2;

  // True when the syllable text holds any fragment of either list.
  bool ContieneAtona(const std::string& texto) const;

  // Every fragment starts with "[" or "~": they are looked up by their
  // first two characters at those places only.
  std::vector<std::string> atonasPor[2][256];
};

const Tablas& GetTablas();

// The key of a synalepha entry: the letters on both sides of its word
// boundary ") (" ("a) (ha" gives a and h).
unsigned ClaveFrontera(char antes, char despues);

// Letter classes.
bool IsVocalTabla(char c);      // a e i o u y á é í ó ú ý
int Abertura(char c);           // vowel openness: 3 a, 2 e o, 1 i u y, 0 otherwise
bool IsVocalValle(char c);      // vowels of the valley rule, y and dieresis letters included
bool IsVocalAcentuada(char c);  // á é í ó ú

}  // namespace metrova
