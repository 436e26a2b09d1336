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
#include <array>
#include <string_view>

#include "engine/AlgoritMetrova.h"
#include "engine/Metro.h"
#include "engine/Texto.h"

namespace metrova {

namespace {

// ---------------------------------------------------------------------------
// Word lists. Every word is written in lowercase Windows-1252 through L1, and
// looked up as the verse spells it (written accents included: "qué" is not
// "que").

struct CLista {
  std::vector<std::string> palabras;
  explicit CLista(std::initializer_list<std::string_view> l) {
    for (std::string_view p : l) palabras.push_back(L1(p));
    std::sort(palabras.begin(), palabras.end());
  }
  bool Contiene(const std::string& p) const { return std::binary_search(palabras.begin(), palabras.end(), p); }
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
      "y", "e", "ni", "o", "u", "que", "pero", "mas", "pues", "porque", "aunque", "si", "conque",
      // Relatives (their interrogative and exclamative twins carry a written
      // accent and are tonic), and the old relative adverb "do".
      "quien", "quienes", "cual", "cuales", "cuyo", "cuya", "cuyos", "cuyas", "donde", "adonde", "do", "como",
      "cuando", "cuanto", "cuanta", "cuantos", "cuantas", "cuan",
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
      "á", "é", "ó", "ú"};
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

// Words that are also nouns ("el sobre", "mi sino", "un don", "lo bajo"),
// tonic after a determiner, which never stands before a preposition,
// conjunction or title.
const CLista& AtonasTambienNombre() {
  static const CLista l{"sobre", "bajo", "sino", "don", "entre", "para"};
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
  static const CLista l{"el",   "la",   "lo",  "los",  "las",   "un",    "una",   "unos",  "unas", "al",
                        "del",  "mi",   "mis", "tu",   "tus",   "su",    "sus",   "este",  "esta", "estos",
                        "estas", "ese", "esa", "esos", "esas",  "aquel", "aquella", "aquellos", "aquellas", "cada"};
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
// conjunction "mas" (but) begins its clause and never follows them.
const CLista& AnteMasAdverbio() {
  static const CLista l{"no",   "lo",   "el",    "la",    "los",  "las",   "y",    "o",     "ni",
                        "cada", "nada", "algo",  "mucho", "poco", "aun",   "aún",  "ya",    "sin",
                        "tanto", "cuanto", "mucha", "es",   "son",  "era",   "fue",  "que"};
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
  static const CLista l{"mente",   "demente",   "clemente",  "inclemente", "vehemente",  "lamente",  "comente",
                        "aumente", "fomente",   "alimente",  "cimente",    "atormente",  "incremente",
                        "experimente", "documente", "implemente", "fermente", "dementes", "clementes"};
  return l;
}

// ---------------------------------------------------------------------------
// The verse's words from its syllables.

struct CPalabra {
  std::string texto;          // letters only, lowercase
  std::vector<int> silabas;   // its syllables' indices, in order, no repeats
  std::vector<std::string> trozos;  // its letters in each of them
};

bool EsVocal(char c) {
  switch (c) {
    case 'a':
    case 'e':
    case 'i':
    case 'o':
    case 'u':
    case ch::a_acute:
    case ch::e_acute:
    case ch::i_acute:
    case ch::o_acute:
    case ch::u_acute:
    case ch::u_uml:
    case ch::i_uml: return true;
    default: return false;
  }
}

bool EsAcentuada(char c) {
  return c == ch::a_acute || c == ch::e_acute || c == ch::i_acute || c == ch::o_acute || c == ch::u_acute;
}

// The letters of a piece of syllable text. The analysis writes a diphthong
// that a dieresis may split with "ü" or "ï"; the word itself has plain
// vowels there.
std::string Letras(std::string_view t) {
  std::string r;
  for (char c : t) {
    if (c == ch::u_uml)
      r += 'u';
    else if (c == ch::i_uml)
      r += 'i';
    else if (c != '.' && c != '[' && c != ']' && c != ',' && c != ' ')
      r += c;
  }
  return r;
}

std::vector<CPalabra> PalabrasDe(const CAlgoritMetrova& a) {
  std::vector<CPalabra> palabras(static_cast<size_t>(std::max(a.m_nPalabras, 0)));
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
      const std::string trozo = Letras(t.substr(desde, fin == std::string_view::npos ? t.npos : fin - desde));
      if (w >= 0 && w < a.m_nPalabras && !trozo.empty()) {
        CPalabra& p = palabras[static_cast<size_t>(w)];
        p.texto += trozo;
        if (p.silabas.empty() || p.silabas.back() != k) {
          p.silabas.push_back(k);
          p.trozos.push_back(trozo);
        } else {
          p.trozos.back() += trozo;
        }
      }
      if (fin == std::string_view::npos) break;
      desde = fin + 1;
      ++w;
    }
  }
  std::erase_if(palabras, [](const CPalabra& p) { return p.silabas.empty(); });
  return palabras;
}

// ---------------------------------------------------------------------------
// Tonic or atonic, in context.

const std::string& Texto(const std::vector<CPalabra>& v, size_t i) {
  static const std::string vacio;
  return i < v.size() ? v[i].texto : vacio;
}

bool EsTonica(const std::vector<CPalabra>& v, size_t i) {
  const std::string& p = v[i].texto;
  const std::string& antes = i > 0 ? Texto(v, i - 1) : Texto(v, v.size());
  const std::string& despues = Texto(v, i + 1);
  if (PosesivosPlenos().Contiene(p)) return Determinantes().Contiene(antes) || despues.empty();
  if (!Atonas().Contiene(p) && !AtonasTambienVerbo().Contiene(p) && !AtonasTambienNombre().Contiene(p)) return true;
  if (AtonasTambienVerbo().Contiene(p) && AnteVerbo().Contiene(antes)) return true;
  if (AtonasTambienNombre().Contiene(p) && Determinantes().Contiene(antes)) return true;
  // "bajo" after an adverb of degree is the adjective: "tan bajo", "más bajo".
  if (p == "bajo" && (antes == "tan" || antes == "muy" || antes == L1("más"))) return true;
  if (p == "mas") return AnteMasAdverbio().Contiene(antes) || despues == "que" || despues == "de";
  if (p == "cual" || p == "cuales") return AnteCualTonico().Contiene(antes);
  return false;
}

// ---------------------------------------------------------------------------
// Where a tonic word's stress falls.

// The index, within the word, of the syllable its stress falls on.
int SilabaTonica(const std::vector<std::string>& trozos, const std::string& texto) {
  const int n = static_cast<int>(trozos.size());
  for (int i = 0; i < n; ++i)
    if (std::any_of(trozos[static_cast<size_t>(i)].begin(), trozos[static_cast<size_t>(i)].end(), EsAcentuada))
      return i;
  if (n == 1 || texto.empty()) return n - 1;
  // Without a written accent a word ending in a vowel, n or s is llana and
  // any other is aguda; a final y after a vowel is a consonant here (estoy,
  // virrey, convoy).
  const char c = texto.back();
  const bool bLlana = c == 'n' || c == 's' || (EsVocal(c) && c != ch::u_uml && c != ch::i_uml);
  return bLlana ? n - 2 : n - 1;
}

// An adverb in -mente keeps the stress of its adjective beside its own on
// "men": the index of the adjective's stressed syllable, or -1.
int AcenteAdjetivo(const CPalabra& p) {
  const std::string& t = p.texto;
  const size_t n = p.silabas.size();
  if (n < 3 || t.size() < 7 || t.compare(t.size() - 5, 5, "mente") != 0) return -1;
  if (MenteNoAdverbio().Contiene(t)) return -1;
  // The adverb is made on the feminine or invariable form: the adjective
  // ends in "a", "e" or a consonant, never in "o", "i" or "u".
  const std::string adjetivo = t.substr(0, t.size() - 5);
  const char c = adjetivo.back();
  if (c == 'o' || c == 'i' || c == 'u') return -1;
  // Its syllables are all but the last two ("men", "te").
  std::vector<std::string> trozos(p.trozos.begin(), p.trozos.end() - 2);
  return SilabaTonica(trozos, adjetivo);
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
  const std::vector<CPalabra> palabras = PalabrasDe(a);
  for (size_t i = 0; i < palabras.size(); ++i) {
    const CPalabra& p = palabras[i];
    // The last word of a verse always carries the verse's last stress.
    if (!EsTonica(palabras, i) && i + 1 != palabras.size()) continue;
    tonicas[static_cast<size_t>(p.silabas[static_cast<size_t>(SilabaTonica(p.trozos, p.texto))])] = true;
    const int adj = AcenteAdjetivo(p);
    if (adj >= 0) tonicas[static_cast<size_t>(p.silabas[static_cast<size_t>(adj)])] = true;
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

CRitmo LeeRitmo(const CAlgoritMetrova& a, int nMetro, int nCesura) {
  CRitmo r;
  const std::vector<bool> tonicas = AcentosRitmicos(a);
  const size_t total = tonicas.size();
  if (total == 0) return r;
  const int h = Hemistiquio(nMetro);
  if (h > 0 && nCesura < 0) nCesura = BuscaCesura(a, tonicas, nMetro, h);
  if (h > 0 && nCesura > 0 && static_cast<size_t>(nCesura) < total) {
    r.strPatron = PatronDe(tonicas, 0, static_cast<size_t>(nCesura)) +
                  PatronDe(tonicas, static_cast<size_t>(nCesura), total);
  } else {
    r.strPatron = PatronDe(tonicas, 0, total);
  }
  for (size_t k = 0; k < r.strPatron.size(); ++k)
    if (r.strPatron[k] == '+') r.acentos.push_back(static_cast<int>(k) + 1);
  NombraRitmo(static_cast<int>(r.strPatron.size()), r.acentos, r.strTipo, r.strNombre);
  return r;
}

namespace {

bool Tiene(const std::vector<int>& acentos, int p) { return std::find(acentos.begin(), acentos.end(), p) != acentos.end(); }

std::string SinAcentoEn(int p) { return "sin acento en " + std::to_string(p); }

// The endecasílabo's kinds as the metrics manuals give them: a maiore (the
// 6th stressed) named by the first stress before it, a minore (no 6th) by
// the 4th with the 8th or the 7th.
std::string TipoEndecasilabo(const std::vector<int>& acentos) {
  if (!Tiene(acentos, 10)) return SinAcentoEn(10);
  if (Tiene(acentos, 6)) {
    if (Tiene(acentos, 1)) return L1("enfático");
    if (Tiene(acentos, 2)) return L1("heroico");
    if (Tiene(acentos, 3)) return L1("melódico");
    if (Tiene(acentos, 4) && Tiene(acentos, 8)) return L1("sáfico");
    if (Tiene(acentos, 7)) return L1("vocálico");
    return "a maiore";
  }
  if (Tiene(acentos, 4) && Tiene(acentos, 8)) return L1("sáfico");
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
  if (Tiene(acentos, 4) && std::all_of(acentos.begin(), acentos.end(), [](int p) { return p == 1 || p == 4 || p == 7; }))
    return L1("dactílico");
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
