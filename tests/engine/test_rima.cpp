// Rhyme keys, rhyme letters, stanzas and poem forms.
#include <gtest/gtest.h>

#include <sstream>

#include "Apoyo.h"
#include "engine/Estrofas.h"
#include "engine/Metro.h"
#include "engine/Rima.h"

using metrova::AsignaRimas;
using metrova::CRima;
using metrova::CVersoEsquema;
using metrova::CVersoRima;
using metrova::L1;
using metrova::TipoRima;
using prueba::U8;

namespace {

CRima Rima(const std::string& versoUtf8) { return metrova::RimaDeVerso(*prueba::Analiza(versoUtf8)); }

bool Consonante(const std::string& x, const std::string& y) {
  const CRima a = Rima(x), b = Rima(y);
  return !a.Vacia() && a.consonante == b.consonante;
}
bool Asonante(const std::string& x, const std::string& y) {
  const CRima a = Rima(x), b = Rima(y);
  return !a.Vacia() && a.asonante == b.asonante;
}

TEST(Rima, WordPairs) {
  const struct {
    const char* x;
    const char* y;
    bool consonante;
    bool asonante;
  } casos[] = {
      {"el amor", "la flor", true, true},      // agudas
      {"mi canción", "el amor", false, true},  // agudas in o, not in -ón
      {"el cielo", "el suelo", true, true},    // the i of the diphthong does not count
      {"el cielo", "tu pecho", false, true},
      {"tan suave", "no cabe", true, true},    // b and v, the u of the diphthong
      {"tu gracia", "la casa", false, true},   // -cia: a, not ia
      {"la lágrima", "la casa", false, true},  // esdrújula: the middle vowel does not count
      {"la lágrima", "la lágrima", true, true},
      {"tan fácil", "la calle", false, true},     // final i sounds with e
      {"de Venus", "el cielo", false, true},      // final u sounds with o
      {"un búho", "un dúo", true, true},          // h is silent
      {"lo dije", "elige", true, true},           // g and j before e
      {"el que dize", "felice", true, true},      // c and z before e (the old spelling)
      {"el desagüe", "me halague", false, true},  // ü is heard, the u of gue is not
      {"súbitamente", "la frente", true, true},   // -mente keeps the stress of mente
      {"la rosa", "la cosa", true, true},
      {"la rosa", "la roca", false, true},
      {"el mar", "la mies", false, false},
      {"la línea", "la arena", false, false},  // an esdrújula in í
  };
  for (const auto& c : casos) {
    EXPECT_EQ(Consonante(c.x, c.y), c.consonante) << c.x << " / " << c.y;
    EXPECT_EQ(Asonante(c.x, c.y), c.asonante) << c.x << " / " << c.y;
  }
}

TEST(Rima, OldSpellingsRhymeAsTheySound) {
  // The old spelling against today's: ç is z, ss one s, an x between vowels
  // the j it became, a u between vowels the consonant v, y before a
  // consonant the vowel i. Learned words keep the ks of their x.
  const struct {
    const char* antigua;
    const char* moderna;
    bool consonante;
  } casos[] = {
      {"y dixo", "el hijo", true},
      {"su quexa", "la deja", true},
      {"tan lexos", "los espejos", true},
      {"la esperança", "la danza", true},
      {"de la caça", "la taza", true},
      {"por donde passo", "el ocaso", true},
      {"el cauallo", "el caballo", true},
      {"el hombre nueuo", "lo llevo", true},  // the analysis alone reads nue-uo as
                                              // one syllable
      {"tan breue", "no se atreve", true},
      {"el ayre", "el donaire", true},
      {"ningvno", "ninguno", true},
      {"el sexo", "lo dejo", false},  // learned: ks
      {"el taxi", "el ají", false},
      {"lo máximo", "lo májimo", false},
  };
  for (const auto& c : casos)
    EXPECT_EQ(Consonante(c.antigua, c.moderna), c.consonante) << c.antigua << " / " << c.moderna;
  // A verse in today's spelling is read as before.
  EXPECT_EQ(Rima("la casa").consonante, "asa");
}

TEST(Rima, AgudasMonosyllablesAndHiatus) {
  // An aguda rhymes with a stressed monosyllable; a rhyme on a hiatus
  // counts its stressed vowel alone (a-ú-na, ve-í-a).
  const struct {
    const char* x;
    const char* y;
    int nAcento;  // of x
  } casos[] = {
      {"el rey Salomón", "que es lo que son", 0},
      {"dijo él", "el profeta Ezequiel", 0},
      {"lo sé por ti", "el rubí", 0},
      {"con la voz", "el halcón feroz", 0},
      {"lo que aúna", "la luna", 1},
      {"me veía", "lo oía", 1},
      {"el río", "su desvarío", 1},
      {"la lágrima", "la lágrima", 2},
  };
  for (const auto& c : casos) {
    EXPECT_TRUE(Consonante(c.x, c.y)) << c.x << " / " << c.y;
    EXPECT_EQ(Rima(c.x).nAcento, c.nAcento) << c.x;
  }
}

TEST(Rima, SpellingsOfOneSound) {
  using metrova::RimaDePalabra;
  // qu, c and k; the old z before e; j and g before i.
  EXPECT_EQ(RimaDePalabra({"to", "que"}, 1).consonante, RimaDePalabra({"to", "ke"}, 1).consonante);
  EXPECT_EQ(RimaDePalabra({"ha", "ze"}, 1).consonante, RimaDePalabra({"ha", "ce"}, 1).consonante);
  EXPECT_EQ(RimaDePalabra({"di", "ji"}, 1).consonante, RimaDePalabra({"di", "gi"}, 1).consonante);
  EXPECT_NE(RimaDePalabra({"ca", "sa"}, 1).consonante, RimaDePalabra({"ca", "za"}, 1).consonante);
  EXPECT_TRUE(RimaDePalabra({}, 0).Vacia());
  EXPECT_TRUE(RimaDePalabra({"sol"}, 1).Vacia());  // the stress outside the word
}

TEST(Rima, ReadFromTheSyllablesAloneOnceTheWorkIsReleased) {
  // A window keeps its analyses with their working data released.
  for (const char* verso : {"el poeta sube al cielo y alta brilla", "la casa~y~a-mor", "de mi laúd", "súbitamente"}) {
    auto a = prueba::Analiza(verso);
    const CRima antes = metrova::RimaDeVerso(*a);
    a->ReleaseWork();
    const CRima despues = metrova::RimaDeVerso(*a);
    EXPECT_FALSE(antes.Vacia()) << verso;
    EXPECT_EQ(despues.consonante, antes.consonante) << verso;
    EXPECT_EQ(despues.asonante, antes.asonante) << verso;
  }
}

TEST(Rima, NoRhymeWithoutLetters) {
  EXPECT_TRUE(Rima("").Vacia());
  EXPECT_TRUE(Rima("...").Vacia());
  EXPECT_FALSE(Rima("y el viento").Vacia());
}

TEST(Rima, TheLastWordRhymesOnTheStressAReaderHears) {
  // Words the syllable analysis leaves unstressed, or stresses elsewhere,
  // carry the verse's last stress.
  const struct {
    const char* a;
    const char* b;
  } pares[] = {
      {"cantaba, triste, ¡oh!", "lo supe yo"},
      {"que fácil es", "vendrás después"},
      {"en el jardín estoy", "mañana me voy"},
      {"y se fue", "perdí la fe"},
  };
  for (const auto& p : pares) EXPECT_TRUE(Consonante(p.a, p.b)) << p.a << " / " << p.b;
  // "estoy" is aguda: it no longer rhymes as a llana in -es-.
  EXPECT_FALSE(Asonante("en el jardín estoy", "la fiesta"));
}

TEST(Rima, ImperfectRhymes) {
  const struct {
    const char* a;
    const char* b;
    bool imperfecta;
  } casos[] = {
      {"enta", "entas", true},                                                  // a final s
      {"enza", "ensa", true},                                                   // seseo
      {"eLa", "eya", true},                                                     // yeísmo
      {"izas", "isa", true},                                                    // both at once
      {"ado", "ando", true},                                                    // a sound more
      {"ekta", "eta", true},   {"erio", "ero", true},   {"elo", "ejo", false},  // another consonant: assonance only
      {"ado", "ano", false},   {"ado", "andos", false},                         // a sound and an s
      {"ento", "e", false},    {"a", "as", true},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(metrova::RimaImperfecta(c.a, c.b), c.imperfecta) << c.a << " / " << c.b;
    EXPECT_EQ(metrova::RimaImperfecta(c.b, c.a), c.imperfecta) << c.b << " / " << c.a;
  }
}

// A poem's rhymes given by hand, as "consonant key/assonant key" per verse,
// or "consonant key/assonant key/last word" where the word matters.
std::vector<CVersoRima> Versos(const std::vector<std::pair<int, const char*>>& vs) {
  std::vector<CVersoRima> out;
  for (const auto& [metro, clave] : vs) {
    CVersoRima v;
    v.nMetro = metro;
    const std::string c = clave;
    const size_t barra = c.find('/');
    if (barra != std::string::npos) {
      v.rima.consonante = c.substr(0, barra);
      v.rima.asonante = c.substr(barra + 1);
      const size_t otra = v.rima.asonante.find('/');
      if (otra != std::string::npos) {
        v.rima.palabra = v.rima.asonante.substr(otra + 1);
        v.rima.asonante.resize(otra);
      }
    }
    out.push_back(v);
  }
  return out;
}

std::string Letras(const metrova::CLetras& l) {
  std::string s;
  for (const std::string& x : l.letras) s += x.empty() ? " " : x;
  return s;
}

TEST(Rima, LettersInOrderOfAppearance) {
  // -ado and -ano sound alike in assonance: still two rhymes.
  const auto soneto = Versos({{11, "ado/ao"},
                              {11, "ano/ao"},
                              {11, "ano/ao"},
                              {11, "ado/ao"},
                              {0, ""},
                              {11, "ado/ao"},
                              {11, "ano/ao"},
                              {11, "ano/ao"},
                              {11, "ado/ao"},
                              {0, ""},
                              {11, "ento/eo"},
                              {11, "ia/ia"},
                              {11, "ento/eo"},
                              {0, ""},
                              {11, "ia/ia"},
                              {11, "ento/eo"},
                              {11, "ia/ia"}});
  const metrova::CLetras l = AsignaRimas(soneto);
  EXPECT_EQ(Letras(l), "ABBA ABBA CDC DCD");
  EXPECT_EQ(l.tipos[0], TipoRima::Consonante);
  EXPECT_EQ(l.grupos[5], 0);
  EXPECT_EQ(l.grupos[4], -1);

  // Lira: small letters for heptasílabos, capitals for endecasílabos.
  EXPECT_EQ(Letras(AsignaRimas(Versos({{7, "ena/ea"}, {11, "ido/io"}, {7, "ena/ea"}, {7, "ido/io"}, {11, "ido/io"}}))),
            "aBabB");
  // A verse that rhymes with nothing.
  EXPECT_EQ(Letras(AsignaRimas(Versos({{8, "ar/a"}, {8, "ol/o"}, {8, "ar/a"}}))), "a-a");
}

TEST(Rima, ConsonantPartnersComeFirstAndAssonanceJoinsThem) {
  // A romance: the even verses in á-a, two of them in full (-ada); the odd
  // verses free. Every even verse takes the same letter.
  const auto romance = Versos({{8, "ino/io"},
                               {8, "ada/aa"},
                               {8, "uerte/ee"},
                               {8, "ama/aa"},
                               {8, "umbre/ue"},
                               {8, "ada/aa"},
                               {8, "ol/o"},
                               {8, "arta/aa"}});
  const metrova::CLetras l = AsignaRimas(romance);
  EXPECT_EQ(Letras(l), "-a-a-a-a");
  EXPECT_EQ(l.tipos[3], TipoRima::Asonante);  // -ama: only the assonance
  EXPECT_EQ(l.tipos[5], TipoRima::Consonante);
  // The group rhymes in assonance, and so does the poem.
  EXPECT_EQ(metrova::TipoDelPoema(l), TipoRima::Asonante);
}

TEST(Rima, APoemInFullRhymeCountsImperfectRhymesNotBareAssonance) {
  // -ando joins the nearest full rhyme it bends (-ado); -ato only assonates
  // with them, and so does -eso with -ento; -enta and -entas make a rhyme of
  // their own.
  const auto cuartetos = Versos({{11, "ado/ao"},
                                 {11, "ento/eo"},
                                 {11, "ento/eo"},
                                 {11, "ado/ao"},
                                 {11, "ando/ao"},
                                 {11, "ento/eo"},
                                 {11, "ento/eo"},
                                 {11, "ato/ao"},
                                 {11, "enta/ea"},
                                 {11, "eso/eo"},
                                 {11, "entas/ea"}});
  const metrova::CLetras l = AsignaRimas(cuartetos);
  EXPECT_EQ(Letras(l), "ABBAABB-C-C");
  EXPECT_EQ(l.tipos[4], TipoRima::Asonante);
  EXPECT_EQ(l.tipos[8], TipoRima::Asonante);
  EXPECT_EQ(metrova::TipoDelPoema(l), TipoRima::Consonante);

  // The nearest verse wins: -esa goes with -eza two lines up, not with -ella.
  EXPECT_EQ(Letras(AsignaRimas(Versos({{11, "eLa/ea"},
                                       {11, "eLa/ea"},
                                       {11, "eza/ea"},
                                       {11, "ido/io"},
                                       {11, "eza/ea"},
                                       {11, "ido/io"},
                                       {11, "esa/ea"}}))),
            "AABCBCB");

  // An imperfect rhyme answers within a stanza or two, not across a poem.
  std::vector<CVersoRima> largo = Versos({{11, "enta/ea"}});
  for (int i = 0; i < 12; ++i) {
    const auto par = Versos({{11, "ol/o"}, {11, "ol/o"}});
    largo.insert(largo.end(), par.begin(), par.end());
  }
  const auto fin = Versos({{11, "entas/ea"}});
  largo.insert(largo.end(), fin.begin(), fin.end());
  const metrova::CLetras lejos = AsignaRimas(largo);
  EXPECT_EQ(lejos.letras.front(), "-");
  EXPECT_EQ(lejos.letras.back(), "-");
}

TEST(Rima, ARefrainWordIsARepetitionNotARhyme) {
  // A romance in á-a with "verde" ending verses 1, 5 and 7: the refrain
  // takes no letter, and the odd verses stay free.
  const auto romance = Versos({{8, "erde/ee/berde"},
                               {8, "ama/aa/rama"},
                               {8, "ino/io/camino"},
                               {8, "ada/aa/nada"},
                               {8, "erde/ee/berde"},
                               {8, "ara/aa/clara"},
                               {8, "erde/ee/berde"},
                               {8, "ada/aa/almohada"}});
  const metrova::CLetras l = AsignaRimas(romance);
  EXPECT_EQ(Letras(l), "-a-a-a-a");
  EXPECT_EQ(metrova::TipoDelPoema(l), TipoRima::Asonante);
  // Another word in é-e makes the assonance a rhyme, the refrain with it.
  auto conOtra = romance;
  conOtra[2].rima.consonante = "uerte";
  conOtra[2].rima.asonante = "ee";
  conOtra[2].rima.palabra = "suerte";
  EXPECT_EQ(Letras(AsignaRimas(conOtra)), "abababab");
  // In a poem that rhymes in full, a word repeated at the rhyme is a rhyme
  // (a poor one): the quatrain stays ABBA.
  EXPECT_EQ(Letras(AsignaRimas(Versos(
                {{11, "ista/ia/konkista"}, {11, "orto/oo/absorto"}, {11, "orto/oo/korto"}, {11, "ista/ia/konkista"}}))),
            "ABBA");
  // But a word that returns three times, in a poem whose even verses rhyme
  // in full, is a refrain all the same.
  EXPECT_EQ(Letras(AsignaRimas(Versos({{8, "erra/ea/sierra"},
                                       {8, "ar/a/kantar"},
                                       {8, "arde/ae/tarde"},
                                       {8, "ar/a/pinar"},
                                       {8, "erra/ea/sierra"},
                                       {8, "ar/a/parar"},
                                       {8, "erra/ea/sierra"},
                                       {8, "ar/a/esperar"}}))),
            "-a-a-a-a");
}

TEST(Rima, LettersGoOnPastZ) {
  std::vector<CVersoRima> v;
  for (int i = 0; i < 28; ++i)
    for (int k = 0; k < 2; ++k) {
      CVersoRima x;
      x.rima.consonante = "x" + std::to_string(i);
      x.rima.asonante = "a" + std::to_string(i);
      x.nMetro = 11;
      v.push_back(x);
    }
  const metrova::CLetras l = AsignaRimas(v);
  EXPECT_EQ(l.letras[50], "Z");
  EXPECT_EQ(l.letras[52], "A2");
  EXPECT_EQ(l.letras[55], "B2");
  EXPECT_EQ(metrova::LetraDeGrupo(26, false), "a2");
}

std::vector<CVersoEsquema> Estrofa(const std::vector<int>& metros, const std::string& letras,
                                   TipoRima tipo = TipoRima::Consonante) {
  std::vector<CVersoEsquema> v;
  for (size_t i = 0; i < metros.size(); ++i) {
    CVersoEsquema x;
    x.nMetro = metros[i];
    // The letters are written as the groups they stand for: "C" is group 2.
    if (metros[i] > 0 && letras[i] != '-') {
      x.nGrupo = std::tolower(static_cast<unsigned char>(letras[i])) - 'a';
      x.tipo = tipo;
    }
    v.push_back(x);
  }
  return v;
}

TEST(Estrofas, EachFormOfTheTable) {
  const struct {
    std::vector<int> metros;
    const char* letras;
    TipoRima tipo;
    const char* forma;
  } casos[] = {
      {{11, 11}, "AA", TipoRima::Consonante, "pareado"},
      {{11, 11, 11}, "ABA", TipoRima::Consonante, "terceto"},
      {{11, 11, 11}, "CDE", TipoRima::Consonante, "terceto"},  // rhymes with the next tercet
      {{11, 11, 11, 11}, "ABBA", TipoRima::Consonante, "cuarteto"},
      {{11, 11, 11, 11}, "ABAB", TipoRima::Consonante, "serventesio"},
      {{8, 8, 8, 8}, "abba", TipoRima::Consonante, "redondilla"},
      {{8, 8, 8, 8}, "abab", TipoRima::Consonante, "cuarteta"},
      {{8, 8, 8, 8}, "-a-a", TipoRima::Asonante, "copla"},
      {{7, 5, 7, 5}, "-a-a", TipoRima::Asonante, "seguidilla"},
      {{11, 11, 11, 11, 11}, "ABAAB", TipoRima::Consonante, "quinteto"},
      {{8, 8, 8, 8, 8}, "abbab", TipoRima::Consonante, "quintilla"},
      {{7, 11, 7, 7, 11}, "aBabB", TipoRima::Consonante, "lira"},
      {{8, 8, 8, 8, 8, 8}, "aabccb", TipoRima::Consonante, "sextilla"},
      {{11, 11, 11, 11, 11, 11}, "ABABCC", TipoRima::Consonante, "sexta rima"},
      {{8, 8, 4, 8, 8, 4}, "abcabc", TipoRima::Consonante, "copla de pie quebrado"},
      {{11, 11, 11, 11, 11, 11, 11, 11}, "ABABABCC", TipoRima::Consonante, "octava real"},
      {{8, 8, 8, 8, 8, 8, 8, 8}, "abbcdeec", TipoRima::Consonante, "octavilla"},
      {{8, 8, 8, 8, 8, 8, 8, 8, 8, 8}, "abbaaccddc", TipoRima::Consonante, "décima"},
      // Near misses: the wrong art, a verse too many, a rhyme out of place.
      {{8, 8, 8, 8}, "ABBA", TipoRima::Consonante, "redondilla"},
      {{11, 11, 11, 11}, "ABBC", TipoRima::Consonante, ""},
      {{11, 11, 11, 11, 11, 11, 11}, "ABABABA", TipoRima::Consonante, ""},
      {{11, 7, 11, 7, 11}, "aBabB", TipoRima::Consonante, ""},
  };
  for (const auto& c : casos)
    EXPECT_EQ(U8(metrova::NombraEstrofa(Estrofa(c.metros, c.letras, c.tipo))), c.forma) << c.letras;
}

TEST(Estrofas, EveryRowOfTheTableIsWellFormed) {
  // A row a scholar adds by hand: its metres and schemes must fit its size.
  for (const metrova::CFormaEstrofa& f : metrova::TablaEstrofas()) {
    std::istringstream metros(f.metros), esquemas(f.esquemas);
    std::vector<std::string> m;
    for (std::string x; metros >> x;) m.push_back(x);
    EXPECT_TRUE(m.size() == 1 || static_cast<int>(m.size()) == f.nVersos) << f.nombre;
    for (std::string e; esquemas >> e;) EXPECT_EQ(static_cast<int>(e.size()), f.nVersos) << f.nombre << " " << e;
  }
}

metrova::CEsquema Esquema(const std::vector<int>& metros, const std::string& letras,
                          TipoRima tipo = TipoRima::Consonante) {
  return metrova::EsquemaDelPoema(Estrofa(metros, letras, tipo));
}

std::vector<int> Metros(const std::string& letras, int metro) {
  std::vector<int> m;
  for (char c : letras) m.push_back(c == ' ' ? 0 : metro);
  return m;
}

TEST(Estrofas, PoemForms) {
  const struct {
    std::string letras;
    std::vector<int> metros;
    TipoRima tipo;
    const char* forma;
    const char* esquema;
  } casos[] = {
      {"ABBA ABBA CDC DCD", {}, TipoRima::Consonante, "soneto", "ABBA ABBA CDC DCD"},
      // Without blank lines the sonnet's stanzas show in its rhymes.
      {"ABBAABBACDCDCD", {}, TipoRima::Consonante, "soneto", "ABBA ABBA CDC DCD"},
      {"abbaaccddcabbaaccddc", {}, TipoRima::Consonante, "décimas", "abbaaccddc abbaaccddc"},
      {"ABABCCBCDCDE", {}, TipoRima::Consonante, "", ""},
      {"ABABCBCDCDEDE", {}, TipoRima::Consonante, "tercetos encadenados", "ABA BCB CDC DEDE"},
      // A romance has no stanzas, though four of its verses look like a copla.
      {"-a-a-a-a-a-a", Metros("-a-a-a-a-a-a", 8), TipoRima::Asonante, "romance", "-a-a-a-a-a-a"},
      {"aBabB cDcdD", {7, 11, 7, 7, 11, 0, 7, 11, 7, 7, 11}, TipoRima::Consonante, "liras", "aBabB cDcdD"},
      // Nine verses of silva: a madrigal (test_estrofas.cpp has a longer silva).
      {"aBBcCadD-", {7, 11, 11, 7, 11, 7, 7, 11, 11}, TipoRima::Consonante, "madrigal", "aBBcCadD-"},
      {"---------", {11, 11, 11, 11, 11, 11, 11, 11, 11}, TipoRima::Ninguna, "versos blancos", "---------"},
      {"---------", {11, 7, 14, 9, 5, 11, 12, 3, 8}, TipoRima::Ninguna, "verso libre", "---------"},
  };
  for (const auto& c : casos) {
    const std::vector<int> metros = c.metros.empty() ? Metros(c.letras, c.letras[0] < 'a' ? 11 : 8) : c.metros;
    const metrova::CEsquema e = Esquema(metros, c.letras, c.tipo);
    if (*c.forma != '\0') {
      EXPECT_EQ(U8(e.forma), c.forma) << c.letras;
    }
    if (*c.esquema != '\0') {
      EXPECT_EQ(e.esquema, c.esquema) << c.letras;
    }
  }
  // Twelve verses that no form holds stay one stanza of free stanzas.
  const metrova::CEsquema libre = Esquema(Metros("ABABCCBCDCDE", 11), "ABABCCBCDCDE");
  EXPECT_EQ(libre.estrofas.size(), 1u);
  EXPECT_EQ(libre.forma, "estrofas libres");
}

TEST(Estrofas, StanzaNumbersAndTheSummaryLine) {
  const metrova::CEsquema e = Esquema(Metros("ABBA ABBA CDC DCD", 11), "ABBA ABBA CDC DCD");
  ASSERT_EQ(e.estrofas.size(), 4u);
  EXPECT_EQ(e.estrofas[1].nPrimero, 5);
  EXPECT_EQ(e.estrofas[1].nUltimo, 8);
  EXPECT_EQ(e.estrofas[3].forma, "terceto");
  EXPECT_EQ(e.estrofaDe[4], -1);
  EXPECT_EQ(e.estrofaDe[16], 3);
  // Windows-1252: \x97 is the dash, \xED the í.
  EXPECT_EQ(metrova::ResumenDelPoema(e, {11}),
            "Soneto \x97 endecas\xEDlabos \x97 ABBA ABBA CDC DCD \x97 rima consonante");
  EXPECT_EQ(metrova::ResumenDelPoema(metrova::EsquemaDelPoema({}), {}), "");
}

}  // namespace
