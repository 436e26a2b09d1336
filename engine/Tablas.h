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
  // Syllabification: claiming passes on the mask, in this order.
  std::vector<std::string> grupos;           // groups of three or four letters (456)
  std::vector<std::string> monosilabos;      // whole one-syllable words with their spaces (14)
  std::vector<std::string> yFinal;           // final y after a vowel (54)
  std::vector<std::string> consonanteVocal;  // consonant + vowel (210)
  std::vector<std::string> vocalConsonante;  // vowel + consonant (139)
  std::vector<std::string> vocalesSolas;     // lone vowels (12)

  // Syllabification: the fifteen replacing passes on the marked string.
  std::vector<std::vector<Par>> reemplazos;
  // Vowel pairs and consonants, in this order: diphthongs joined, the
  // hiatus of an accented weak vowel, double consonants split, iu/ui
  // joined, "uey" kept whole.
  std::vector<Par> diptongos, hiatosAcentuados, consonantesDobles, iuUi, uey;

  // Synalephas across words, five tables tried in order (120, 20, 120,
  // 110, 100 entries), and each entry with its word boundary ") (" turned
  // into "~".
  std::vector<std::vector<std::string>> sinalefas, sinalefasUnidas;

  // Syneresis marks (37), the diphthongs counted for the dieresis (13),
  // their dieresis notation (12), the silent-u correction (4).
  std::vector<std::string> sineresis, diptongosContados;
  std::vector<std::string> sineresisMarcadas;  // "a)(e" as "a.)(.e"
  std::vector<Par> notacionDieresis, uMuda;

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

// Letter classes, as the tables see them (views of EsVocal).
bool IsVocalTabla(char c);      // a e i o u y á é í ó ú ý
int Abertura(char c);           // vowel openness: 3 a, 2 e o, 1 i u y, 0 otherwise
bool IsVocalValle(char c);      // vowels of the valley rule, y and dieresis letters included
bool IsVocalAcentuada(char c);  // á é í ó ú

}  // namespace metrova
