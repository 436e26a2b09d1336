/*
 * Builds the syllabification and synalepha tables once per process from rules over letter classes,
 * and aborts if any table has an unexpected count. Build fills one Tablas; from the lists it makes
 * first, it derives the joined synalephas, the marked synereses and an index of unstressed
 * fragments. GetTablas hands out that single instance. The rest are small letter tests: vowel
 * openness, vowel classes, a two-byte boundary key, and the search for an unstressed fragment in a
 * syllable's text.
 */
#include "engine/Tablas.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/Texto.h"

namespace metrova {
namespace {

// Letter classes, in the order the tables are generated from.
const std::string kPlain = "aeiou";
const std::string kAcc = L1("áéíóú");
const std::string kV10 = kPlain + kAcc;
const std::string kVocalesTabla = L1("aeiouyáéíóúý");
// 19 consonants; kC21 adds h and y.
const std::string kC19 = L1("bcdfgjklmnñprstvwxz");
const std::string kC21 = L1("bcdfghjklmnñprstvwxyz");
// The 12 consonants that may follow a vowel in the vowel + consonant table.
const std::string kC12 = "bfglmnprstvx";
const char* const kClusters[] = {"br", "bl", "cc", "ch", "cr", "cl", "dr", "fr",
                                 "fl", "ll", "gr", "gl", "pr", "pl", "rr", "tr"};

std::string S(char c) { return std::string(1, c); }

// Joins letters and fragments: Cat(")", v, "(").
template <class... T>
std::string Cat(const T&... partes) {
  std::string out;
  (out += ... += partes);
  return out;
}

std::vector<std::string> Lista(std::initializer_list<const char*> utf8) {
  std::vector<std::string> out;
  for (const char* s : utf8) out.push_back(L1(s));
  return out;
}

// 456 entries: 80 cluster + plain vowel, que and qui, 80 cluster + accented vowel, 20 listed
// groups, 267 consonant + vowel pair (19 consonants for each of 10 pairs, 18 without g for each of
// the 4 u pairs, plus 5 q forms), then 7 more.
std::vector<std::string> BuildGrupos() {
  std::vector<std::string> t;
  for (const char* cl : kClusters)
    for (char v : kPlain) t.push_back(cl + S(v));
  t.push_back("que");
  t.push_back("qui");
  for (const char* cl : kClusters)
    for (char v : kAcc) t.push_back(cl + S(v));
  for (auto& s : Lista({"ahy", "ehy",  "ohy", "iai", "iei", "uai", "uei", "uau", "iau", "uay",
                        "uey", "guay", "gua", "güa", "gue", "güe", "gui", "güi", "guo", "güo"}))
    t.push_back(s);
  for (std::string g : {"ai", "au", "ei", "eu", "io", "ou", "ia", "ua", "ie", "ue", "oi", "uo", "ui", "iu"}) {
    // Before u + vowel the g is left out (gua, gue... are claimed above) and
    // q takes the place after p.
    const bool uGroup = g == "ua" || g == "uo" || g == "ui" || g == "ue";
    for (char c : kC19) {
      if (uGroup && c == 'g') continue;
      t.push_back(S(c) + g);
      // For u + vowel a q form follows the p form: que and qué for ue, and qua, qui or quo for the
      // others.
      if (uGroup && c == 'p') {
        if (g == "ue") {
          t.push_back("que");
          t.push_back(L1("qué"));
        } else {
          t.push_back("q" + g);
        }
      }
    }
  }
  for (auto& s : Lista({"bay", "cay", "day", "qué", "quí", "guí", "gué"})) t.push_back(s);
  return t;
}

// 54 entries: 16 consonants before ay (b, c and d are absent here, since bay, cay and day are
// among the groups), then 19 before ey and 19 before oy.
std::vector<std::string> BuildYFinal() {
  std::vector<std::string> t;
  for (char c : L1("fgjklmnñprstvwxz")) t.push_back(S(c) + "ay");
  for (char c : kC19) t.push_back(S(c) + "ey");
  for (char c : kC19) t.push_back(S(c) + "oy");
  return t;
}

// 210 entries: 21 consonants, h and y included, each before 5 plain and 5 accented vowels.
std::vector<std::string> BuildConsonanteVocal() {
  std::vector<std::string> t;
  for (char c : kC21)
    for (char v : kPlain) t.push_back(S(c) + v);
  for (char c : kC21)
    for (char v : kAcc) t.push_back(S(c) + v);
  return t;
}

// 139 entries: 12 consonants after 5 plain and 5 accented vowels (120), then 19 listed pairs
// ending in y, h or z.
std::vector<std::string> BuildVocalConsonante() {
  std::vector<std::string> t;
  for (char c : kC12)
    for (char v : kPlain) t.push_back(S(v) + c);
  for (char c : kC12)
    for (char v : kAcc) t.push_back(S(v) + c);
  for (auto& s : Lista({"ay", "ey", "iy", "oy", "uy", "áy", "éy", "íy", "óy", "úy", "oh", "ah", "az", "ez", "iz", "oz",
                        "uz", "íz", "úz"}))
    t.push_back(s);
  return t;
}

// Passes 7 to 21: consonants pushed into the neighbouring syllable, lone
// vowels framed.
std::vector<std::vector<Par>> BuildReemplazos() {
  // Fifteen ordered passes of from → to pairs. The first five frame a vowel left alone next to a
  // space, a comma or two syllables, as " a" → " (a)". The rest move a stray consonant into a
  // neighbouring syllable, as ")s(" → "s)(" turns "(pa)s(ta)" into "(pas)(ta)".
  std::vector<std::vector<Par>> r(15);
  for (char v : kVocalesTabla) {
    r[0].push_back({Cat(" ", v), Cat(" (", v, ")")});
    // A vowel after a comma also gets a space before the comma: ",a" becomes " ,(a)".
    r[1].push_back({Cat(",", v), Cat(" ,(", v, ")")});
    r[2].push_back({Cat(v, " "), Cat("(", v, ") ")});
    r[3].push_back({Cat(v, ","), Cat("(", v, "), ")});
    r[4].push_back({Cat(")", v, "("), Cat(")(", v, ")(")});
  }
  for (char c : std::string("cdlmnrsxzp")) r[5].push_back({Cat(")", c, "("), Cat(c, ")(")});
  r[6].push_back({")ll(", "ll)("});
  for (char c : std::string("cdlmnrsxz")) r[7].push_back({Cat(")", c, " ("), Cat(c, ") (")});
  r[8].push_back({")ll (", "ll) ("});
  for (char c : std::string("cdlmnrsxzt")) r[9].push_back({Cat(") ", c, "("), Cat(c, ") (")});
  // Unlike the other ll passes, an ll after a space moves forward into the next syllable.
  r[10].push_back({") ll(", ") (ll"});
  for (char c : std::string("cdlmnrsxzt")) r[11].push_back({Cat(")", c), Cat(c, ")")});
  r[12].push_back({"))", ")"});
  r[13].push_back({"(l(", "(l"});
  r[14].push_back({")ll", "ll)"});
  return r;
}

// 24 pairs: each of 6 strong vowels with i and with u, in both orders; the boundary is removed, so
// "(ca)(u)" becomes "(cau)".
std::vector<Par> BuildDiptongos() {
  std::vector<Par> t;
  for (char s : L1("aeoáéó"))
    for (char w : std::string("iu")) {
      t.push_back({S(s) + ")(" + w, S(s) + w});
      t.push_back({S(w) + ")(" + s, S(w) + s});
    }
  return t;
}

// 12 pairs of a plain and an accented weak vowel, split into two syllables: "ía" → "í)(a".
std::vector<Par> BuildHiatosAcentuados() {
  std::vector<Par> t;
  for (auto& s : Lista({"aí", "ía", "aú", "úa", "eí", "íe", "eú", "úe", "oí", "ío", "oú", "úo"}))
    t.push_back({s, S(s[0]) + ")(" + s[1]});
  return t;
}

// Every entry is the end of a syllable, the word boundary ") (" and the
// start of the next syllable.
std::vector<std::vector<std::string>> BuildSinalefas() {
  std::vector<std::vector<std::string>> j(5);
  const std::string aeiouy = "aeiouy";
  for (char v : kV10)
    for (char w : aeiouy) j[0].push_back(S(v) + ") (" + w);
  for (char v : kV10) {
    for (char w : kAcc) j[0].push_back(S(v) + ") (" + w);
    j[0].push_back("y) (" + S(v));
  }
  for (char v : kV10) j[1].push_back("oh) (" + S(v));
  for (char v : kV10) j[1].push_back("ah) (" + S(v));
  for (char v : kV10) {
    for (char w : kPlain) j[2].push_back(S(v) + ") (h" + w);
    j[2].push_back("y) (h" + S(v));
  }
  for (char v : kV10)
    for (char w : kAcc) j[2].push_back(S(v) + ") (h" + w);
  for (char v : kV10) j[2].push_back("oh) (h" + S(v));
  for (char v : kV10)
    for (char w : aeiouy) j[3].push_back(S('h') + v + ") (" + w);
  for (char v : kV10)
    for (char w : kAcc) j[3].push_back(S('h') + v + ") (" + w);
  for (char v : kV10)
    for (char w : kPlain) j[4].push_back(S('h') + v + ") (h" + w);
  for (char v : kV10)
    for (char w : kAcc) j[4].push_back(S('h') + v + ") (h" + w);
  return j;
}

std::vector<Par> Pares(std::initializer_list<std::pair<const char*, const char*>> utf8) {
  std::vector<Par> out;
  for (auto& [de, a] : utf8) out.push_back({L1(de), L1(a)});
  return out;
}

// The tables are generated by rule; a rule that gives another number of
// entries is a fault in this file, caught on first use.
template <class T>
void Cuenta(const std::vector<T>& tabla, size_t n, const char* nombre) {
  if (tabla.size() != n) {
    std::fprintf(stderr, "metrova: table %s has %zu entries, not %zu\n", nombre, tabla.size(), n);
    std::abort();
  }
}

void CompruebaTamanos(const Tablas& t) {
  Cuenta(t.grupos, 456, "grupos");
  Cuenta(t.monosilabos, 14, "monosilabos");
  Cuenta(t.yFinal, 54, "yFinal");
  Cuenta(t.consonanteVocal, 210, "consonanteVocal");
  Cuenta(t.vocalConsonante, 139, "vocalConsonante");
  Cuenta(t.vocalesSolas, 12, "vocalesSolas");
  Cuenta(t.diptongos, 24, "diptongos");
  Cuenta(t.hiatosAcentuados, 12, "hiatosAcentuados");
  const size_t nJ[] = {120, 20, 120, 110, 100};
  const char* nombresJ[] = {"sinalefas 1", "sinalefas 2", "sinalefas 3", "sinalefas 4", "sinalefas 5"};
  for (size_t k = 0; k < 5; ++k) Cuenta(t.sinalefas[k], nJ[k], nombresJ[k]);
  Cuenta(t.sineresis, 37, "sineresis");
  Cuenta(t.diptongosContados, 13, "diptongosContados");
  Cuenta(t.notacionDieresis, 12, "notacionDieresis");
  Cuenta(t.uMuda, 4, "uMuda");
  Cuenta(t.atonas1, 80, "unstressed words 1");
  Cuenta(t.atonas2, 12, "unstressed words 2");
}

Tablas Build() {
  Tablas t;
  t.grupos = BuildGrupos();
  t.monosilabos = Lista({" hay ", " hoy ", " muy ", " con ", " del ", " por ", " tan ", " tus ", " sus ", " vos ",
                         " nos ", " mas ", " mis ", " sin "});
  t.yFinal = BuildYFinal();
  t.consonanteVocal = BuildConsonanteVocal();
  t.vocalConsonante = BuildVocalConsonante();
  for (char v : kVocalesTabla) t.vocalesSolas.push_back(S(v));
  t.reemplazos = BuildReemplazos();
  t.diptongos = BuildDiptongos();
  t.hiatosAcentuados = BuildHiatosAcentuados();
  t.consonantesDobles = Pares({{")(cc", "c)(c"}, {")(rr", "r)(r"}});
  t.iuUi = Pares({{"i)(u", "iu"}, {"u)(i", "ui"}});
  t.uey = Pares({{"ue)(y", "uey"}});
  t.sinalefas = BuildSinalefas();
  for (const auto& tabla : t.sinalefas) {
    t.sinalefasUnidas.emplace_back();
    for (const std::string& p : tabla) {
      const size_t b = p.find(") (");
      // The joined form puts "~" in place of the boundary: "a) (e" → "a~e".
      t.sinalefasUnidas.back().push_back(p.substr(0, b) + "~" + p.substr(b + 3));
    }
  }
  t.sineresis =
      Lista({"a)(e", "a)(o", "e)(a", "e)(o", "o)(a", "o)(e", "á)(e", "á)(o", "é)(a", "é)(o", "ó)(a", "ó)(e", "a)(é",
             "a)(ó", "e)(á", "e)(ó", "o)(á", "o)(é", "á)(é", "á)(ó", "é)(á", "é)(ó", "ó)(á", "ó)(é", "a)(í", "í)(a",
             "e)(í", "í)(e", "o)(í", "í)(o", "a)(ú", "ú)(a", "e)(ú", "ú)(e", "o)(ú", "ú)(o", "u)(i"});
  for (const std::string& p : t.sineresis)
    t.sineresisMarcadas.push_back(p.substr(0, 1) + ".)(." + p.substr(p.size() - 1));
  t.diptongosContados = Lista({"ai", "ia", "au", "ua", "ei", "ie", "eu", "ue", "oi", "io", "ou", "uo", "oy"});
  // Each vowel pair maps to a split form with a dieresis letter, a "." and the <u> tags that
  // FormaFinal strips.
  t.notacionDieresis = Pares({{"ai", "<u>ä.i</u>"},
                              {"ia", "<u>ï.a</u>"},
                              {"au", "<u>ä.u</u>"},
                              {"ua", "<u>ü.a</u>"},
                              {"ei", "<u>ë.i</u>"},
                              {"ie", "<u>ï.e</u>"},
                              {"eu", "<u>ë.u</u>"},
                              {"ue", "<u>ü.e</u>"},
                              {"oi", "<u>ö.i</u>"},
                              {"io", "<u>ï.o</u>"},
                              {"ou", "<u>ö.u</u>"},
                              {"uo", "<u>ü.o</u>"}});
  // Undoes the dieresis notation after g and q, where the u is silent: "(g<u>ü.e</u>" → "(gue".
  t.uMuda =
      Pares({{"(g<u>ü.e</u>", "(gue"}, {"(g<u>ü.i</u>", "(gui"}, {"(q<u>ü.e</u>", "(que"}, {"(q<u>ü.i</u>", "(qui"}});
  t.sineresisUnida = Lista({"a.o", "a.e", "e.a", "e.o", "o.a", "o.e"});
  t.sineresisPar = Lista({"a.][.o", "a.][.e", "e.][.a", "e.][.o", "o.][.a", "o.][.e"});
  t.atonas1 = Lista({"[yo]",  "[tu]",   "[tú]",    "[el]",    "[él]", "[a]",   "[un]",  "[la]",  "[las]", "[los]",
                     "[que]", "[qué]",  "[quien]", "[quién]", "[al]", "[de]",  "[por]", "[yo~",  "[tu~",  "[tú~",
                     "[a~",   "[la~",   "[que~",   "[qué~",   "[de~", "[del]", "[tus]", "[sus]", "[tan]", "[con]",
                     "[mi]",  "[mi~",   "[mis]",   "[me]",    "[me~", "[se]",  "[se~",  "[te]",  "[te~",  "[vos]",
                     "[nos]", "[os]",   "[oh]",    "[oh~",    "[ah]", "[ah~",  "[o]",   "[o~",   "~o~",   "~ó~",
                     "[y]",   "[y~",    "~y~",     "~e~",     "~u~",  "~ú~",   "~a~",   "[en]",  "[su]",  "[su~",
                     "[es]",  "~es]",   "[lo]",    "[lo~",    "[le]", "[le~",  "[sin]", "[do]",  "[do~",  "[si]",
                     "[si~",  "[pües]", "[mas]",   "[más]",   "[no]", "[no~",  "[muy]", "[muy~", "[ni]",  "[ni~"});
  t.atonas2 = Lista({"~el]", "~él]", "~a]", "~un]", "~al]", "~os]", "~oh]", "~ah]", "~o]", "~y]", "~en]", "~es]"});
  // Indexed by whether the fragment starts with "~" and by its second byte: "~el]" goes to
  // atonasPor[1]['e'], "[yo]" to atonasPor[0]['y'].
  for (const auto* lista : {&t.atonas1, &t.atonas2})
    for (const std::string& f : *lista) t.atonasPor[f[0] == '~'][static_cast<unsigned char>(f[1])].push_back(f);
  CompruebaTamanos(t);
  return t;
}

}  // namespace

bool Tablas::ContieneAtona(const std::string& texto) const {
  for (size_t i = 0; i + 1 < texto.size(); ++i) {
    if (texto[i] != '[' && texto[i] != '~') continue;
    // Only fragments that share the opening character and the next byte are compared; in "[la~él]"
    // the scan at 0 tries "[la]", "[las]" and "[los]" before "[la~" matches.
    for (const std::string& f : atonasPor[texto[i] == '~'][static_cast<unsigned char>(texto[i + 1])])
      if (texto.compare(i, f.size(), f) == 0) return true;
  }
  return false;
}

unsigned ClaveFrontera(char antes, char despues) {
  // The byte before the boundary fills the high half: ClaveFrontera('a', 'e') = 97 × 256 + 101 =
  // 24933.
  return static_cast<unsigned char>(antes) << 8 | static_cast<unsigned char>(despues);
}

const Tablas& GetTablas() {
  // A function-local static, built on the first call (which also runs the size check) and shared
  // by every caller afterwards.
  static const Tablas tablas = Build();
  return tablas;
}

bool IsVocalTabla(char c) { return EsVocal(c, kConY | kConAcento); }

int Abertura(char c) {
  // The openness levels that FindValle compares: 3 for a, 2 for e and o, 1 for i, u and y, with
  // each listed byte value sharing its group's level; 0 for anything else.
  switch (static_cast<unsigned char>(c)) {
    case 'a':
    case 0xE1:
    case 0xE4: return 3;
    case 'e':
    case 'o':
    case 0xE9:
    case 0xEB:
    case 0xF3:
    case 0xF6: return 2;
    case 'i':
    case 'u':
    case 'y':
    case 0xED:
    case 0xEF:
    case 0xFA:
    case 0xFC:
    case 0xFD:
    case 0xFF: return 1;
    default: return 0;
  }
}

bool IsVocalValle(char c) { return EsVocal(c, kConY | kConAcento | kConDieresis); }

bool IsVocalAcentuada(char c) { return EsVocal(c, kConAcento) && !EsVocal(c, kSoloVocal); }

}  // namespace metrova
