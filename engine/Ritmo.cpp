// The verse's rhythm as a reader hears it.
//
// Three steps. The verse's words are recovered from its syllables (each
// syllable holds pieces of one, two or three words, apart at its "~" marks),
// so that the reading follows every junction, toggle and licence of the
// analysis. Each word is then found tonic or atonic by its class, a few
// words by their neighbours, and a tonic word's stressed syllable is found
// by the rules of written accents. Last, the stressed syllables are written
// as a pattern cut after the verse's last stress plus one (the verse-end
// rule), and the pattern is named.
#include "engine/Ritmo.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "engine/AlgoritMetrova.h"
#include "engine/Metro.h"
#include "engine/Tablas.h"
#include "engine/TallerMetrova.h"
#include "engine/Texto.h"

namespace metrova {

namespace {

// ---------------------------------------------------------------------------
// Word lists. Every word is written in lowercase Windows-1252 through L1, and
// looked up as the verse spells it (written accents included: "qué" is not
// "que").

// A word of up to eight letters as one number: the lists are asked about
// every word of every verse, and most of their words are short.
uint64_t Clave(std::string_view p) {
  uint64_t k = 0;
  for (char c : p) k = k << 8 | static_cast<unsigned char>(c);
  return k;
}

struct CLista {
  std::vector<uint64_t> cortas;     // words of up to eight letters, by Clave
  std::vector<std::string> largas;  // the others
  size_t nMax = 0;                  // the longest word's length
  explicit CLista(std::initializer_list<std::string_view> l) {
    for (std::string_view u : l) {
      const std::string p = L1(u);
      nMax = std::max(nMax, p.size());
      if (p.size() <= 8)
        cortas.push_back(Clave(p));
      else
        largas.push_back(p);
    }
    std::sort(cortas.begin(), cortas.end());
    std::sort(largas.begin(), largas.end());
  }
  bool Contiene(const std::string& p) const {
    if (p.size() > nMax) return false;
    if (p.size() <= 8) return std::binary_search(cortas.begin(), cortas.end(), Clave(p));
    return std::binary_search(largas.begin(), largas.end(), p);
  }
};

// Words that never carry a stress of their own in speech: they lean on the
// next word (proclitics) or, the object pronouns, on the verb.
const CLista& Atonas() {
  static const CLista l{
      // The definite article and its contractions with a and de.
      "el", "la", "lo", "los", "las", "al", "del",
      // Unstressed object pronouns and "se".
      "me", "te", "se", "nos", "os", "le", "les",
      // Prepositions ("según" alone is tonic; "do" and "so" are the old
      // "donde" and "bajo"). "bajo", "sobre", "entre" and "para" have a
      // second reading of their own and are decided by their neighbours.
      "a", "ante", "con", "contra", "de", "desde", "en", "hacia", "hasta", "por", "sin", "so", "tras",
      // Conjunctions.
      "y", "e", "ni", "o", "u", "que", "pero", "mas", "pues", "porque", "aunque", "si", "conque", "mientras",
      // Relatives (their interrogative and exclamative twins carry a written
      // accent and are tonic), and the old relative adverb "do".
      "quien", "quienes", "cual", "cuales", "cuyo", "cuya", "cuyos", "cuyas", "donde", "adonde", "do", "como", "cuando",
      "cuanto", "cuanta", "cuantos", "cuantas", "cuan",
      // Possessives before a noun (the tonic "mío", "tuyo", "suyo" stand
      // after it); "nuestro" and "vuestro" are decided by their neighbours.
      "mi", "mis", "tu", "tus", "su", "sus",
      // Titles before a name; "don" may also be the noun (a gift).
      "san", "fray", "sor", "don", "doña",
      // "aun" without its accent is "incluso", unstressed; "aún",
      // "todavía", is tonic.
      "aun",
      // Nineteenth-century spelling wrote the preposition and the
      // conjunctions with an accent that marks no stress: "á", "é", "ó", "ú".
      "á", "é", "ó", "ú",
      // The interjections that open an exclamation are said in one breath
      // with it, on the stress of the words they exclaim (¡oh dulces
      // prendas!, ¡ay de mí!); at the end of a verse they take its stress.
      "oh", "ah", "ay"};
  return l;
}

// Prepositions and conjunctions that are also forms of a verb ("para",
// parar; "sobre", sobrar; "entre", entrar; "bajo", bajar; "como", comer):
// after an object pronoun or "no", which only ever stand before a verb,
// they are that verb, and tonic.
const CLista& AtonasTambienVerbo() {
  static const CLista l{"para", "sobre", "entre", "bajo", "como", "sino"};
  return l;
}

// Relatives that, opening a question, can only be its interrogative.
const CLista& PreguntaSinTilde() {
  static const CLista l{"do", "donde", "adonde", "quien", "quienes"};
  return l;
}

// Words that are also nouns ("el sobre", "mi sino", "un don", "lo bajo",
// "un ay"): tonic after a determiner, which never stands before a
// preposition, conjunction, title or interjection.
const CLista& AtonasTambienNombre() {
  static const CLista l{"sobre", "bajo", "sino", "don", "ay"};
  return l;
}

// Possessives that are unstressed before their noun and tonic after an
// article ("el nuestro") or as a predicate at the end of a phrase.
const CLista& PosesivosPlenos() {
  static const CLista l{"nuestro", "nuestra", "nuestros", "nuestras", "vuestro", "vuestra", "vuestros", "vuestras"};
  return l;
}

// Determiners: what they precede is a noun (or a nominalised word).
const CLista& Determinantes() {
  static const CLista l{"el",    "la",  "lo",  "los",  "las",  "un",    "una",     "unos",     "unas",     "al",
                        "del",   "mi",  "mis", "tu",   "tus",  "su",    "sus",     "este",     "esta",     "estos",
                        "estas", "ese", "esa", "esos", "esas", "aquel", "aquella", "aquellos", "aquellas", "cada"};
  return l;
}

// The clitics and the negation: words that only ever stand right before a
// verb (or before another clitic).
const CLista& AnteVerbo() {
  static const CLista l{"me", "te", "se", "nos", "os", "le", "les", "no"};
  return l;
}

// After these, "mas" is the adverb "más" in the spelling of older texts that
// did not yet write its accent ("no mas", "lo mas", "y mas"): the
// conjunction "mas" (but) begins its clause, and no article, conjunction or
// quantifier stands right before a clause.
const CLista& AnteMasAdverbio() {
  static const CLista l{"no",   "lo",   "el",   "la",    "los",   "las",  "y",     "o",      "ni",
                        "cada", "nada", "algo", "mucho", "mucha", "poco", "tanto", "cuanto", "sin"};
  return l;
}

// "el cual", "la cual", "lo cual", "los cuales", "cada cual": the relative
// with its article, and the pronoun, are tonic.
const CLista& AnteCualTonico() {
  static const CLista l{"el", "la", "lo", "los", "las", "cada", "tal"};
  return l;
}

// Words ending in "mente" that are not adverbs made from an adjective (the
// noun, adjectives and verb forms of their own).
const CLista& MenteNoAdverbio() {
  static const CLista l{"mente",     "demente",    "clemente", "inclemente", "vehemente", "lamente",    "comente",
                        "aumente",   "fomente",    "alimente", "cimente",    "atormente", "incremente", "experimente",
                        "documente", "implemente", "fermente", "dementes",   "clementes"};
  return l;
}

// Compound prepositions ("locuciones prepositivas"): an adverb or a noun
// fixed before a simple preposition makes one preposition with it ("junto
// a", "a través de", "en torno a", "después de"), and the whole leans on the
// next word as "a" or "de" alone would. `antes`: the word that must stand
// before it, for the nouns that make a locution only inside their own frame
// ("en vez de", "a pesar de"; "el pesar de su alma" is the noun); empty when
// none.
struct CLocucion {
  std::string_view palabra;  // UTF-8, converted through L1 when first used
  std::string_view antes;
  bool bDe;  // closed by "de"/"del"; otherwise by "a"/"al"
};

// clang-format off
constexpr CLocucion kLocuciones[] = {
    // Adverbs of place and time, and the nouns that no longer stand alone.
    {"junto", "", false},  {"frente", "", false},  {"torno", "en", false}, {"torno", "en", true},
    {"después", "", true}, {"antes", "", true},    {"luego", "", true},    {"lejos", "", true},
    {"cerca", "", true},   {"dentro", "", true},   {"fuera", "", true},    {"delante", "", true},
    {"detrás", "", true},  {"encima", "", true},   {"debajo", "", true},   {"alrededor", "", true},
    {"acerca", "", true},  {"además", "", true},   {"enfrente", "", true}, {"través", "a", true},
    {"través", "al", true}, {"pos", "en", true},
    // Nouns that make a fixed prepositional phrase inside their frame.
    {"medio", "en", true}, {"medio", "por", true}, {"vez", "en", true},    {"lugar", "en", true},
    {"fuerza", "a", true}, {"busca", "en", true},  {"causa", "a", true},   {"favor", "a", true},
    {"favor", "en", true}, {"modo", "a", true},    {"pesar", "a", true},
};
// clang-format on

// ---------------------------------------------------------------------------
// The verse's words from its syllables.

struct CPalabra {
  std::string texto;           // letters only, lowercase
  std::vector<int> silabas;    // its syllables' indices, in order, no repeats
  std::vector<size_t> fines;   // where its letters in each of them end in texto
  char cFinal = 0;             // the written word's last letter, when the syllables dropped it
  bool bPausa = false;         // a punctuation mark follows it in the written verse
  bool bAbrePregunta = false;  // it opens a question: "¿" stands right before it

  // Whether the letters of syllable i hold a written accent.
  bool Acentuada(size_t i) const;
};

// "¿" in Windows-1252.
constexpr char kAbrePregunta = '\xBF';

// Whether c opens what follows (a quotation, an aside, a question or an
// exclamation) rather than closing what came before. A straight quote opens
// when it stands before a word: no letters are being written yet.
bool EsApertura(char c, bool bAntesDePalabra) {
  switch (c) {
    case '\xAB':  // «
    case '\x93':  // “
    case '\x91':  // ‘
    case '(':
    case '[':
    case '\xA1':  // ¡
    case kAbrePregunta: return true;
    case '"': return bAntesDePalabra;
    default: return false;
  }
}

bool EsVocal(char c) { return metrova::EsVocal(c, kConAcento); }

// Appends the letters of a piece of syllable text. The analysis writes a
// diphthong that a dieresis may split with a dotted vowel ("ä.un", "mï.en");
// the word itself has plain vowels there.
void AnadeLetras(std::string& r, std::string_view t) {
  for (char c : t) {
    switch (c) {
      case ch::a_uml: r += 'a'; break;
      case ch::e_uml: r += 'e'; break;
      case ch::i_uml: r += 'i'; break;
      case ch::o_uml: r += 'o'; break;
      case ch::u_uml: r += 'u'; break;
      case '.':
      case '[':
      case ']':
      case ',':
      case ' ': break;
      default: r += c;
    }
  }
}

bool CPalabra::Acentuada(size_t i) const {
  const size_t desde = i == 0 ? 0 : fines[i - 1];
  return std::any_of(texto.begin() + static_cast<long>(desde), texto.begin() + static_cast<long>(fines[i]),
                     IsVocalAcentuada);
}

char Minuscula(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  if (u >= 'A' && u <= 'Z') return static_cast<char>(u + 32);
  if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<char>(u + 32);
  return c;
}

// A letter of a word as the analysis reads it: lowercase, without dots.
bool EsLetra(char c) { return (c >= 'a' && c <= 'z') || c == ch::n_tilde || IsVocalAcentuada(c); }

// The syllables hold only the letters that are heard, so a final b, g or j
// after a consonant-less end ("reloj", "Jacob", "zigzag", "carcaj") is not in
// them; yet the written ending decides where an unaccented word's stress
// falls: ending in a consonant other than n or s, it is aguda. The verse's
// written words are walked beside the syllables' words, one for one, and a
// word's written last letter kept where the written word is its letters plus
// silent consonants. A word that does not match (a consonant dropped inside
// it, words joined by a removed comma) keeps its syllables' reading.
void MarcaFinalesMudos(std::string_view verso, const std::vector<const CPalabra*>& conLetras,
                       std::vector<CPalabra>& palabras) {
  thread_local std::string escrita;
  size_t j = 0;            // the next word of conLetras to match
  bool bPregunta = false;  // a "¿" was read and no word after it yet
  auto compara = [&] {
    if (escrita.empty() || j >= conLetras.size()) return;
    if (bPregunta) {
      palabras[static_cast<size_t>(conLetras[j] - palabras.data())].bAbrePregunta = true;
      bPregunta = false;
    }
    const std::string& t = conLetras[j]->texto;
    if (escrita.size() > t.size() && escrita.compare(0, t.size(), t) == 0 &&
        std::none_of(escrita.begin() + static_cast<long>(t.size()), escrita.end(),
                     [](char c) { return EsVocal(c) || c == 'h' || c == 'y'; })) {
      const size_t i = static_cast<size_t>(conLetras[j] - palabras.data());
      palabras[i].cFinal = escrita.back();
    }
    // One written word is one word of the syllables, matched or not.
    ++j;
    escrita.clear();
  };
  // A punctuation mark is a pause after the word it follows: the word being
  // written, or the last one when the mark stands alone ("mar — dijo"). A
  // mark that opens a quotation, an aside or a question is not: "el «no
  // ser»" is the article and its noun.
  auto marcaPausa = [&] {
    const size_t w = escrita.empty() ? j : j + 1;
    if (w == 0 || w > conLetras.size()) return;
    palabras[static_cast<size_t>(conLetras[w - 1] - palabras.data())].bPausa = true;
  };
  for (size_t k = 0; k < verso.size(); ++k) {
    char c = Minuscula(verso[k]);
    switch (c) {
      case ch::a_uml: c = 'a'; break;
      case ch::e_uml: c = 'e'; break;
      case ch::i_uml: c = 'i'; break;
      case ch::o_uml: c = 'o'; break;
      case ch::u_uml: c = 'u'; break;
      default: break;
    }
    if (EsLetra(c)) {
      escrita += c;
    } else if (c == ',') {
      compara();
      marcaPausa();
    } else if (c == ' ') {
      compara();
    } else if (c == kAbrePregunta) {
      bPregunta = escrita.empty();
    } else if (!EsApertura(c, escrita.empty()) && c != '-' && c != '\'') {
      marcaPausa();
    }
  }
  compara();
}

// The verse's words with letters, in order. Their storage is kept from one
// verse to the next on each thread: the scanner reads the rhythm of every
// verse, a window on every keystroke.
const std::vector<const CPalabra*>& PalabrasDe(const CAlgoritMetrova& a) {
  thread_local std::vector<CPalabra> palabras;
  thread_local std::vector<const CPalabra*> conLetras;
  const size_t n = static_cast<size_t>(std::max(a.m_nPalabras, 0));
  if (palabras.size() < n) palabras.resize(n);
  for (size_t i = 0; i < n; ++i) {
    palabras[i].texto.clear();
    palabras[i].silabas.clear();
    palabras[i].fines.clear();
    palabras[i].cFinal = 0;
    palabras[i].bPausa = false;
    palabras[i].bAbrePregunta = false;
  }
  for (int k = 0; k < a.m_arrSilaba.GetSize(); ++k) {
    const CSilaba* s = a.m_arrSilaba[k];
    std::string_view t = s->m_strSilaba;
    if (!t.empty() && t.front() == '[') t.remove_prefix(1);
    if (!t.empty() && t.back() == ']') t.remove_suffix(1);
    // A junction mark at an edge belongs to a syllable split at it: the
    // pieces on this side are all of the syllable's words.
    while (!t.empty() && (t.front() == '~' || t.front() == '.')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == '~' || t.back() == '.')) t.remove_suffix(1);
    int w = s->m_nFirstPalabra;
    size_t desde = 0;
    for (;;) {
      const size_t fin = t.find('~', desde);
      if (w >= 0 && w < a.m_nPalabras) {
        CPalabra& p = palabras[static_cast<size_t>(w)];
        const size_t antes = p.texto.size();
        AnadeLetras(p.texto, t.substr(desde, fin == std::string_view::npos ? t.npos : fin - desde));
        if (p.texto.size() > antes) {
          if (p.silabas.empty() || p.silabas.back() != k) {
            p.silabas.push_back(k);
            p.fines.push_back(p.texto.size());
          } else {
            p.fines.back() = p.texto.size();
          }
        }
      }
      if (fin == std::string_view::npos) break;
      desde = fin + 1;
      ++w;
    }
  }
  conLetras.clear();
  for (size_t i = 0; i < n; ++i)
    if (!palabras[i].silabas.empty()) conLetras.push_back(&palabras[i]);
  MarcaFinalesMudos(a.m_strVerso, conLetras, palabras);
  return conLetras;
}

// ---------------------------------------------------------------------------
// Tonic or atonic, in context.

const std::string& Texto(const std::vector<const CPalabra*>& v, size_t i) {
  static const std::string vacio;
  return i < v.size() ? v[i]->texto : vacio;
}

// Whether word i of the verse opens a compound preposition: the preposition
// follows it with no pause between ("después, de luchas" is the adverb),
// and "frente" is not the noun after its determiner ("la frente al viento").
bool AbreLocucion(const std::vector<const CPalabra*>& v, size_t i) {
  if (i + 1 >= v.size() || v[i]->bPausa) return false;
  const std::string& sigue = v[i + 1]->texto;
  const bool bDe = sigue == "de" || sigue == "del";
  // "á": the preposition with the accent of older spelling.
  static const std::string aAcento = L1("á");
  if (!bDe && sigue != "a" && sigue != "al" && sigue != aAcento) return false;
  struct CLocucionL1 {
    std::string palabra, antes;
    bool bDe;
  };
  static const std::vector<CLocucionL1> locuciones = [] {
    std::vector<CLocucionL1> l;
    for (const CLocucion& c : kLocuciones) l.push_back({L1(c.palabra), L1(c.antes), c.bDe});
    return l;
  }();
  const std::string& p = v[i]->texto;
  const std::string& antes = Texto(v, i > 0 ? i - 1 : v.size());
  for (const CLocucionL1& c : locuciones) {
    if (c.palabra != p || c.bDe != bDe) continue;
    if (!c.antes.empty() && (i == 0 || antes != c.antes || v[i - 1]->bPausa)) continue;
    if (p == "frente" && i > 0 && Determinantes().Contiene(antes)) continue;
    return true;
  }
  return false;
}

bool EsTonica(const std::vector<const CPalabra*>& v, size_t i) {
  const std::string& p = v[i]->texto;
  if (AbreLocucion(v, i)) return false;
  // A relative that opens a question is the interrogative, written without
  // its accent in older texts: "¿do estáis?" is "¿dónde estáis?". Only the
  // words that no conjunction shares ("¿que...?" may be "is it that...?").
  if (v[i]->bAbrePregunta && PreguntaSinTilde().Contiene(p)) return true;
  // An article or possessive always has its noun after it: before a pause
  // "el", "mi" and "tu" are the pronouns "él", "mí" and "tú" whose accent
  // older spelling (and capitals) left out ("El, que fue...", "por mi,").
  if (v[i]->bPausa && (p == "el" || p == "mi" || p == "tu")) return true;
  // A word longer than every word the rules below name is tonic: most
  // words of a verse are decided here.
  static const size_t nMax = std::max({Atonas().nMax, AtonasTambienVerbo().nMax, AtonasTambienNombre().nMax,
                                       PosesivosPlenos().nMax, std::string_view("cuales").size()});
  if (p.size() > nMax) return true;
  const std::string& antes = i > 0 ? Texto(v, i - 1) : Texto(v, v.size());  // none before the first
  const std::string& despues = Texto(v, i + 1);
  if (PosesivosPlenos().Contiene(p)) return Determinantes().Contiene(antes) || despues.empty();
  // "tal vez" is said as one word, stressed on "vez" (written "talvez" in
  // much of America).
  if (p == "tal") return despues != "vez";
  // "aun" is "todavía", and tonic, where it can mean nothing else: before the
  // negation ("aun no llega") and before the comparative adverbs ("aun más",
  // "aun menos"), which older texts wrote without the accent of "aún".
  if (p == "aun") return despues == "no" || despues == L1("más") || despues == "menos";
  if (!Atonas().Contiene(p) && !AtonasTambienVerbo().Contiene(p) && !AtonasTambienNombre().Contiene(p)) return true;
  if (AtonasTambienVerbo().Contiene(p) && AnteVerbo().Contiene(antes)) return true;
  if (AtonasTambienNombre().Contiene(p) && Determinantes().Contiene(antes)) return true;
  // A title is always followed by its name: "don" before an unstressed word
  // (a relative, a preposition, a conjunction) is the noun ("don que el
  // cielo da", "don de la palabra").
  if (p == "don" && Atonas().Contiene(despues)) return true;
  // "bajo" after an adverb of degree is the adjective: "tan bajo", "más bajo".
  if (p == "bajo" && (antes == "tan" || antes == "muy" || antes == L1("más"))) return true;
  if (p == "mas") return AnteMasAdverbio().Contiene(antes);
  if (p == "cual" || p == "cuales") return AnteCualTonico().Contiene(antes);
  return false;
}

// ---------------------------------------------------------------------------
// Where a tonic word's stress falls.

// The index of the syllable the stress of a word made of the first n
// syllables of p falls on (all of them, or an adverb's adjective).
int SilabaTonica(const CPalabra& p, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (p.Acentuada(i)) return static_cast<int>(i);
  if (n == 1) return 0;
  // Without a written accent a word ending in a vowel, n or s is llana and
  // any other is aguda; a final y after a vowel is a consonant here (estoy,
  // virrey, convoy).
  const char c = n == p.silabas.size() && p.cFinal != 0 ? p.cFinal : p.texto[p.fines[n - 1] - 1];
  const int nInt = static_cast<int>(n);
  const bool bLlana = c == 'n' || c == 's' || EsVocal(c);
  if (bLlana) return nInt - 2;
  // A final y the syllables set apart ("gre-y", "ma-me-y") is the glide of
  // the diphthong before it: the stress falls on that diphthong's vowel.
  const size_t desde = p.fines[n - 2];
  if (p.fines[n - 1] - desde == 1 && p.texto[desde] == 'y') return nInt - 2;
  return nInt - 1;
}

// An adverb in -mente keeps the stress of its adjective beside its own on
// "men": the index of the adjective's stressed syllable, or -1.
int AcentoAdjetivo(const CPalabra& p) {
  const std::string& t = p.texto;
  const size_t n = p.silabas.size();
  if (n < 3 || t.size() < 7 || t.compare(t.size() - 5, 5, "mente") != 0) return -1;
  if (MenteNoAdverbio().Contiene(t)) return -1;
  // The adverb is made on the feminine or invariable form: the adjective
  // ends in "a", "e" or a consonant, never in "o", "i" or "u".
  const char c = t[t.size() - 6];
  if (c == 'o' || c == 'i' || c == 'u') return -1;
  // Its syllables are all but the last two ("men", "te"), when they are.
  if (p.fines[n - 3] != t.size() - 5) return -1;
  return SilabaTonica(p, n - 2);
}

}  // namespace

// ---------------------------------------------------------------------------

std::string CRitmo::Posiciones() const {
  std::string r;
  for (int p : acentos) {
    if (!r.empty()) r += '-';
    r += std::to_string(p);
  }
  return r;
}

std::vector<bool> AcentosRitmicos(const CAlgoritMetrova& a) {
  std::vector<bool> tonicas(static_cast<size_t>(std::max(a.m_arrSilaba.GetSize(), 0)), false);
  const std::vector<const CPalabra*>& palabras = PalabrasDe(a);
  for (size_t i = 0; i < palabras.size(); ++i) {
    const CPalabra& p = *palabras[i];
    // The last word of a verse always carries the verse's last stress.
    if (!EsTonica(palabras, i) && i + 1 != palabras.size()) continue;
    const int adj = AcentoAdjetivo(p);
    if (adj >= 0) {
      // The adjective's stress, written accent and all, and "men".
      tonicas[static_cast<size_t>(p.silabas[static_cast<size_t>(adj)])] = true;
      tonicas[static_cast<size_t>(p.silabas[p.silabas.size() - 2])] = true;
    } else {
      tonicas[static_cast<size_t>(p.silabas[static_cast<size_t>(SilabaTonica(p, p.silabas.size()))])] = true;
    }
  }
  return tonicas;
}

namespace {

// The pattern of syllables [desde, hasta) cut after their last stress plus
// one: a line or a hemistich as the verse-end rule counts it.
std::string PatronDe(const std::vector<bool>& tonicas, size_t desde, size_t hasta) {
  size_t ultima = hasta;
  for (size_t k = hasta; k-- > desde;)
    if (tonicas[k]) {
      ultima = k;
      break;
    }
  std::string r;
  if (ultima == hasta) {
    // No stress at all (a verse of atonic words cannot be, its last word is
    // stressed; an atonic first hemistich can): the syllables as they are.
    for (size_t k = desde; k < hasta; ++k) r += '-';
    return r;
  }
  for (size_t k = desde; k <= ultima; ++k) r += tonicas[k] ? '+' : '-';
  r += '-';
  return r;
}

// The first syllable of a second hemistich that gives a compound metre of n
// syllables with hemistichs of h, between words; -1 when none does.
int BuscaCesura(const CAlgoritMetrova& a, const std::vector<bool>& tonicas, int n, int h) {
  const int total = a.m_arrSilaba.GetSize();
  for (int c = 1; c < total; ++c) {
    const CSilaba* s = a.m_arrSilaba[c - 1];
    if (!s->m_bEndsPalabra || s->IsMultiPalabra()) continue;
    const std::string p1 = PatronDe(tonicas, 0, static_cast<size_t>(c));
    const std::string p2 = PatronDe(tonicas, static_cast<size_t>(c), static_cast<size_t>(total));
    if (static_cast<int>(p1.size()) == h && static_cast<int>(p1.size() + p2.size()) == n) return c;
  }
  return -1;
}

}  // namespace

namespace {

// The rhythm of reading `a` as it stands.
CRitmo LeeTal(const CAlgoritMetrova& a, int nMetro, int nCesura) {
  CRitmo r;
  const std::vector<bool> tonicas = AcentosRitmicos(a);
  const size_t total = tonicas.size();
  if (total == 0) return r;
  const int h = Hemistiquio(nMetro);
  if (h > 0 && nCesura < 0) nCesura = BuscaCesura(a, tonicas, nMetro, h);
  if (h > 0 && nCesura > 0 && static_cast<size_t>(nCesura) < total) {
    r.strPatron =
        PatronDe(tonicas, 0, static_cast<size_t>(nCesura)) + PatronDe(tonicas, static_cast<size_t>(nCesura), total);
  } else {
    r.strPatron = PatronDe(tonicas, 0, total);
  }
  for (size_t k = 0; k < r.strPatron.size(); ++k)
    if (r.strPatron[k] == '+') r.acentos.push_back(static_cast<int>(k) + 1);
  // Named in the metre the verse was read in: a verse of a sonnet whose
  // last stress falls elsewhere is an endecasílabo without its 10th.
  NombraRitmo(nMetro > 0 ? nMetro : static_cast<int>(r.strPatron.size()), r.acentos, r.strTipo, r.strNombre);
  return r;
}

bool FaltaAcento(const CRitmo& r) { return r.strTipo.rfind("sin acento", 0) == 0; }

// Where a verse can be read with the metre's count in more than one way, the
// reader takes the reading whose stresses fall on the metre's rhythmic
// positions: a synalepha is undone before a vowel stressed at such a place
// (the hiatus there is the common licence) and kept, or made, elsewhere. So
// when the reading as analysed lacks an obligatory stress, the readings with
// one junction between words undone and another made are tried (the count
// stays), and the cheapest that carries every obligatory stress, and is as
// long, is the rhythm's. False when none does.
constexpr size_t kLecturasRitmicas = 12;

bool LecturaRitmica(const CAlgoritMetrova& a, int nMetro, size_t nLongitud, CRitmo& mejor) {
  struct CCambio {
    int nIndice;
    int nCoste;
  };
  std::vector<CCambio> separa, une;  // toggles that add a syllable, and that take one away
  for (int i = 0; i < a.m_arrSilaba.GetSize(); ++i) {
    const CSilaba& s = *a.m_arrSilaba[i];
    const int coste = CosteToggle(s);
    if (coste < 0) continue;
    std::string marca;
    const bool bSepara = s.FindInnerMarca(marca) != -1;
    if (!bSepara) s.FindEdgeMarca(marca);
    // Only junctions between words: a syneresis or a dieresis belongs to
    // the word, whatever the metre asks.
    if (marca != "~") continue;
    (bSepara ? separa : une).push_back({i, coste});
  }
  // The pairs cheapest first (in the verse's order among equals): the first
  // that carries the stresses is the reading. A reader weighs a few
  // alternatives, not every pair of a long verse's junctions: past
  // kLecturasRitmicas the analysis stands (and a verse typed out of any
  // metre costs a keystroke no more than that).
  thread_local std::vector<std::pair<int, std::pair<size_t, size_t>>> pares;
  pares.clear();
  for (size_t x = 0; x < separa.size(); ++x)
    for (size_t y = 0; y < une.size(); ++y) pares.push_back({separa[x].nCoste + une[y].nCoste, {x, y}});
  std::stable_sort(pares.begin(), pares.end(), [](const auto& p, const auto& q) { return p.first < q.first; });
  if (pares.size() > kLecturasRitmicas) pares.resize(kLecturasRitmicas);
  thread_local CAlgoritMetrova b;
  for (const auto& [coste, par] : pares) {
    CTallerMetrova::CopyFrom(b, a);
    // The later syllable first: the earlier one keeps its index.
    const int i = std::max(separa[par.first].nIndice, une[par.second].nIndice);
    const int j = std::min(separa[par.first].nIndice, une[par.second].nIndice);
    if (!b.ToggleSilaba(b.m_arrSilaba[i]) || !b.ToggleSilaba(b.m_arrSilaba[j])) continue;
    CRitmo r = LeeTal(b, nMetro, -1);
    if (r.strPatron.size() != nLongitud || FaltaAcento(r)) continue;
    mejor = std::move(r);
    return true;
  }
  return false;
}

}  // namespace

CRitmo LeeRitmo(const CAlgoritMetrova& a, int nMetro, int nCesura) {
  CRitmo r = LeeTal(a, nMetro, nCesura);
  if (nMetro > 0 && FaltaAcento(r)) LecturaRitmica(a, nMetro, r.strPatron.size(), r);
  return r;
}

bool LlevaAcentosDelMetro(const CAlgoritMetrova& a, int nMetro, int nCesura) {
  return !FaltaAcento(LeeRitmo(a, nMetro, nCesura));
}

namespace {

// The names, converted once (a name is given to every verse read).
const std::string& Nombre(std::string_view utf8) {
  static const std::vector<std::pair<std::string_view, std::string>> nombres = [] {
    std::vector<std::pair<std::string_view, std::string>> v;
    for (std::string_view n : {"enfático", "heroico", "melódico", "sáfico", "vocálico", "dactílico"})
      v.emplace_back(n, L1(n));
    return v;
  }();
  for (const auto& [u, n] : nombres)
    if (u == utf8) return n;
  static const std::string vacio;
  return vacio;
}

bool Tiene(const std::vector<int>& acentos, int p) {
  return std::find(acentos.begin(), acentos.end(), p) != acentos.end();
}

std::string SinAcentoEn(int p) { return "sin acento en " + std::to_string(p); }

// The endecasílabo's kinds as the metrics manuals give them: a maiore (the
// 6th stressed) named by the first stress before it, a minore (no 6th) by
// the 4th with the 8th or the 7th.
std::string TipoEndecasilabo(const std::vector<int>& acentos) {
  if (!Tiene(acentos, 10)) return SinAcentoEn(10);
  if (Tiene(acentos, 6)) {
    if (Tiene(acentos, 1)) return Nombre("enfático");
    if (Tiene(acentos, 2)) return Nombre("heroico");
    if (Tiene(acentos, 3)) return Nombre("melódico");
    if (Tiene(acentos, 4) && Tiene(acentos, 8)) return Nombre("sáfico");
    if (Tiene(acentos, 7)) return Nombre("vocálico");
    return "a maiore";
  }
  if (Tiene(acentos, 4) && Tiene(acentos, 8)) return Nombre("sáfico");
  if (Tiene(acentos, 4) && Tiene(acentos, 7)) return "de gaita gallega";
  return SinAcentoEn(6);
}

// The octosílabo: trocaico with its stresses on odd syllables, dactílico
// on the 1st and 4th, mixto otherwise; the 7th is obligatory.
std::string TipoOctosilabo(const std::vector<int>& acentos) {
  if (!Tiene(acentos, 7)) return SinAcentoEn(7);
  bool bImpares = true, bOtros = false;
  for (int p : acentos) {
    if (p == 7) continue;
    bOtros = true;
    if (p % 2 == 0) bImpares = false;
  }
  if (!bOtros) return "";
  if (bImpares) return "trocaico";
  if (Tiene(acentos, 4) &&
      std::all_of(acentos.begin(), acentos.end(), [](int p) { return p == 1 || p == 4 || p == 7; }))
    return Nombre("dactílico");
  return "mixto";
}

}  // namespace

void NombraRitmo(int n, const std::vector<int>& acentos, std::string& tipo, std::string& nombre) {
  tipo.clear();
  nombre = NombreMetro(n);
  if (n < 2) return;
  const int h = Hemistiquio(n);
  if (n == 11) {
    tipo = TipoEndecasilabo(acentos);
  } else if (n == 8) {
    tipo = TipoOctosilabo(acentos);
  } else if (h > 0) {
    // A compound metre by its hemistichs, each numbered from its own start.
    if (!Tiene(acentos, h - 1)) {
      tipo = SinAcentoEn(h - 1);
    } else if (!Tiene(acentos, n - 1)) {
      tipo = SinAcentoEn(n - 1);
    } else {
      std::string a, b;
      for (int p : acentos) {
        std::string& s = p <= h ? a : b;
        if (!s.empty()) s += '-';
        s += std::to_string(p <= h ? p : p - h);
      }
      tipo = a + " / " + b;
    }
  } else if (!Tiene(acentos, n - 1)) {
    tipo = SinAcentoEn(n - 1);
  }
  if (!tipo.empty()) nombre += " " + tipo;
}

}  // namespace metrova
