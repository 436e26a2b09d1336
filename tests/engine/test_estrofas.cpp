// Poem forms: the table's rows, stanzas found without blank lines, the
// romance family and the forms a refrain or a cabeza shows. The poems here
// are schemes (one character per verse); test_poemas.cpp reads real ones.
#include <gtest/gtest.h>

#include <map>

#include "Apoyo.h"
#include "engine/Estrofas.h"
#include "engine/Rima.h"

using metrova::CEsquema;
using metrova::CVersoEsquema;
using metrova::TipoRima;
using prueba::U8;

namespace {

// A poem written as its letters: one character per verse, "-" a free verse,
// a letter its rhyme group (capitals and small letters alike: "C" and "c"
// are group 2), " " a blank line. Metres: one for every verse, or one per
// character (0 under a blank). Assonances: one character per verse naming
// its vowels ("." none); without them each rhymed verse has its group's.
struct CPoema {
  std::string letras;
  std::vector<int> metros;
  std::string asonancias;
  std::string textos;  // one character per verse: the same character, the same words ("." unknown)
};

metrova::CClaves& Claves() {
  static metrova::CClaves claves;
  return claves;
}

// The vowels each assonance character stands for.
int Asonante(char c) {
  static const std::map<char, std::string> vocales = {{'A', "aa"}, {'E', "eo"}, {'I', "ia"}, {'O', "oa"},
                                                      {'U', "ue"}, {'a', "a"},  {'e', "e"},  {'o', "o"}};
  const auto it = vocales.find(c);
  return it == vocales.end() ? -1 : Claves().Id(it->second);
}

std::vector<CVersoEsquema> Versos(const CPoema& p) {
  std::vector<CVersoEsquema> v;
  for (size_t i = 0; i < p.letras.size(); ++i) {
    CVersoEsquema x;
    const char c = p.letras[i];
    if (c == ' ') {
      v.push_back(x);
      continue;
    }
    x.nMetro = p.metros.size() == 1 ? p.metros[0] : p.metros[i];
    if (c != '-') {
      x.nGrupo = std::tolower(static_cast<unsigned char>(c)) - 'a';
      x.nConsonante = 100 + x.nGrupo;
      x.tipo = p.asonancias.empty() ? TipoRima::Consonante : TipoRima::Asonante;
      x.nAsonante = 200 + x.nGrupo;
    }
    if (!p.asonancias.empty()) x.nAsonante = Asonante(p.asonancias[i]);
    if (!p.textos.empty() && p.textos[i] != '.') x.nTexto = static_cast<uint32_t>(p.textos[i]);
    v.push_back(x);
  }
  return v;
}

CEsquema Lee(const CPoema& p) { return metrova::EsquemaDelPoema(Versos(p), true, &Claves()); }

// n times the stanza.
std::string Veces(const std::string& s, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += s;
  return out;
}
std::vector<int> VecesMetros(const std::vector<int>& m, size_t n) {
  std::vector<int> out;
  for (size_t i = 0; i < n; ++i) out.insert(out.end(), m.begin(), m.end());
  return out;
}
std::vector<int> Junta(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<CVersoEsquema> Estrofa(const std::string& letras, std::vector<int> metros,
                                   TipoRima tipo = TipoRima::Consonante) {
  std::vector<CVersoEsquema> v = Versos({letras, std::move(metros), "", ""});
  for (CVersoEsquema& x : v)
    if (x.nGrupo >= 0) x.tipo = tipo;
  return v;
}

TEST(FormasDeEstrofa, TheNewRowsAndTheBentRhyme) {
  const struct {
    const char* letras;
    std::vector<int> metros;
    TipoRima tipo;
    const char* forma;
  } casos[] = {
      {"aBaB", {7, 11, 7, 11}, TipoRima::Consonante, "cuarteto-lira"},
      {"AbbA", {11, 7, 7, 11}, TipoRima::Consonante, "cuarteto-lira"},
      {"aBaBcC", {7, 11, 7, 11, 7, 11}, TipoRima::Consonante, "sexteto-lira"},
      {"aBbAcC", {7, 11, 11, 7, 7, 11}, TipoRima::Consonante, "sexteto-lira"},
      {"-a-ab-b", {7, 5, 7, 5, 5, 7, 5}, TipoRima::Asonante, "seguidilla con bordón"},
      {"-a-ab-b", {7, 6, 7, 5, 5, 7, 6}, TipoRima::Asonante, "seguidilla con bordón"},
      {"-a-a", {7, 7, 7, 11}, TipoRima::Asonante, "endecha real"},
      {"----", {11, 11, 11, 5}, TipoRima::Ninguna, "estrofa sáfica"},
      {"aabbcccddc", {8, 3, 8, 3, 8, 4, 8, 8, 8, 8}, TipoRima::Consonante, "ovillejo"},
      {"a-a-", {11, 11, 11, 5}, TipoRima::Asonante, "estrofa sáfica"},
      {"a-a-", {11, 11, 11, 5}, TipoRima::Consonante, ""},
      {"ABBCDEEC", {11}, TipoRima::Consonante, "octava italiana"},
      {"ABBAACCA", {12}, TipoRima::Consonante, "copla de arte mayor"},
      {"AAAA", {14}, TipoRima::Consonante, "cuaderna vía"},
      // A verse without its rhyme, or one of a syllable more, in a stanza
      // long enough to show its shape.
      {"ABABAB-C", {11}, TipoRima::Consonante, "octava real"},
      {"ABABABCC", {11, 11, 11, 10, 11, 11, 11, 11}, TipoRima::Consonante, "octava real"},
      {"abbaacc-dc", {8}, TipoRima::Consonante, "décima"},
      // Too far from any row: two verses free, two verses off the metre,
      // the sexteto-lira's metres all of one, a lira's or a quatrain's
      // bent rhyme (half their pairs).
      {"ABAB--CC", {11}, TipoRima::Consonante, ""},
      {"ABABABCC", {11, 11, 9, 11, 11, 11, 10, 11}, TipoRima::Consonante, ""},
      {"aBaBcC", {11}, TipoRima::Consonante, "sexta rima"},
      {"aBaBcC", {7}, TipoRima::Consonante, "sextilla"},
      {"aBa-B", {7, 11, 7, 7, 11}, TipoRima::Consonante, ""},
      {"ABA-", {11}, TipoRima::Consonante, ""},
      // A free place that shares vowels with a rhyme by chance leaves the
      // stanza what it is; a consonant rhyme there makes another form.
      {"ab-bcbc", {7, 5, 7, 5, 5, 7, 5}, TipoRima::Asonante, "seguidilla con bordón"},
      {"ab-b", {8}, TipoRima::Asonante, "copla"},
      {"abab", {8}, TipoRima::Asonante, ""},
      {"ab-bcbc", {7, 5, 7, 5, 5, 7, 5}, TipoRima::Consonante, ""},
      {"abcb", {8}, TipoRima::Consonante, ""},
  };
  for (const auto& c : casos)
    EXPECT_EQ(U8(metrova::NombraEstrofa(Estrofa(c.letras, c.metros, c.tipo))), c.forma) << c.letras;
}

// Poems without blank lines: the stanzas found, and the poem's form.
TEST(FormasDelPoema, StanzasWithoutBlankLines) {
  const std::vector<int> lira = {7, 11, 7, 7, 11};
  const std::vector<int> sextetoLira = {7, 11, 7, 11, 7, 11};
  // An estancia of nine (a free shape of 7 and 11) and an envío of three.
  const std::vector<int> estancia = {11, 7, 7, 11, 11, 7, 11, 7, 11};
  std::vector<int> cancion = VecesMetros(estancia, 3);
  cancion.insert(cancion.end(), {7, 11, 11});
  const struct {
    std::string letras;
    std::vector<int> metros;
    const char* forma;
    const char* esquema;
  } casos[] = {
      {"ABABABCCDEDEDEFFGHGHGHII", {11}, "octavas reales", "ABABABCC DEDEDEFF GHGHGHII"},
      // One rhyme the reading missed, one verse a syllable long.
      {"ABABABCCDEDE-EFFGHGHGHII", {11}, "octavas reales", "ABABABCC DEDE-EFF GHGHGHII"},
      {"abbaaccddceffeeggh-g", {8}, "décimas", "abbaaccddc effeeggh-g"},
      {"abbacddceffe", {8}, "redondillas", "abba cddc effe"},
      {"abaabcdccd", {8}, "quintillas", "abaab cdccd"},
      {"aBabBcDcdDeFefF", VecesMetros(lira, 3), "liras", "aBabB cDcdD eFefF"},
      {"aBaBcCdEdEfFgHgHiI", VecesMetros(sextetoLira, 3), "sextetos-lira", "aBaBcC dEdEfF gHgHiI"},
      {"-a-a-b-b-c-c", VecesMetros({7, 5, 7, 5}, 3), "seguidillas", "-a-a -b-b -c-c"},
      {"-a-ab-b-c-cd-d-e-ef-f", VecesMetros({7, 5, 7, 5, 5, 7, 5}, 3), "seguidillas con bordón",
       "-a-ab-b -c-cd-d -e-ef-f"},
      {"AbbAAcCdDEffEEgGhHIjjIIkKlLmNN", cancion, "canción", "AbbAAcCdD EffEEgGhH IjjIIkKlL mNN"},
      {"ABABCBCD-DEDEFEF", {11}, "tercetos encadenados", "ABA BCB CD- DED EFEF"},
      // Couplets, each on a rhyme of its own (the fable's pareados); an
      // aabb quatrain is no row, so the pairs are the stanzas.
      {"aabbccddee", {8}, "pareados", "aa bb cc dd ee"},
      {"AABBCCDDEE", {11}, "pareados", "AA BB CC DD EE"},
      {"------------", VecesMetros({11, 11, 11, 5}, 3), "estrofas sáficas", "---- ---- ----"},
      // A sonnet with its estrambote, once or twice; tercets of as many
      // verses stay tercets.
      {"ABBAABBACDCDCDdEE", Junta(VecesMetros({11}, 14), {7, 11, 11}), "soneto con estrambote",
       "ABBA ABBA CDC DCD dEE"},
      {"ABBAABBACDECDEeFFfGG", Junta(VecesMetros({11}, 14), {7, 11, 11, 7, 11, 11}), "soneto con estrambote",
       "ABBA ABBA CDE CDE eFF fGG"},
      {"ABBAABBACDCDCDeFe", Junta(VecesMetros({14}, 14), {7, 14, 7}), "soneto con estrambote", "ABBA ABBA CDC DCD eFe"},
      {"ABABCBCDCDEDEFEFGFG", {11}, "tercetos encadenados", "ABA BCB CDC DED EFE FGFG"},
      // In heptasílabos and endecasílabos it is the silva de pareados.
      {"AAbBCCdDEEfFGGhHIIjJ", VecesMetros({11, 11, 7, 11}, 5), "silva", "AA bB CC dD EE fF GG hH II jJ"},
      // A short silva is a madrigal; a long one stays a silva.
      {"aBBcCadD-", {7, 11, 11, 7, 11, 7, 7, 11, 11}, "madrigal", ""},
      {"aBBcCadD-eEfFFgGhHi", {7, 11, 11, 7, 11, 7, 7, 11, 11, 7, 11, 7, 11, 11, 7, 11, 7, 11, 11}, "silva", ""},
  };
  for (const auto& c : casos) {
    const CEsquema e = Lee({c.letras, c.metros, "", ""});
    EXPECT_EQ(U8(e.forma), c.forma) << c.letras;
    if (*c.esquema != '\0') {
      EXPECT_EQ(e.esquema, c.esquema) << c.letras;
    }
  }
}

TEST(FormasDelPoema, TheCancionsStanzasAreItsEstanciasAndItsEnvio) {
  std::vector<int> metros = VecesMetros({11, 7, 7, 11, 11, 7, 11, 7, 11}, 2);
  metros.insert(metros.end(), {7, 11, 11});
  const CEsquema e = Lee({"AbbAACcDDEffEEGgHHiJJ", metros, "", ""});
  ASSERT_EQ(e.estrofas.size(), 3u);
  EXPECT_EQ(U8(e.estrofas[0].forma), "estancia");
  EXPECT_EQ(U8(e.estrofas[1].forma), "estancia");
  EXPECT_EQ(U8(e.estrofas[2].forma), "envío");
  EXPECT_EQ(e.estrofas[2].nPrimero, 18);
}

TEST(FormasDelPoema, BlankLinesWinWhenTheyAgreeWithTheRhymes) {
  // Octavas printed as quatrains: half the groups are no stanza.
  const CEsquema octavas = Lee({"ABAB ABCC DEDE DEFF", {11}, "", ""});
  EXPECT_EQ(U8(octavas.forma), "octavas reales");
  ASSERT_EQ(octavas.estrofas.size(), 2u);
  EXPECT_EQ(octavas.estrofas[1].nPrimero, 10);  // the blank line between its quatrains is no stanza
  EXPECT_EQ(octavas.estrofas[1].nUltimo, 18);
  EXPECT_EQ(octavas.estrofaDe[14], -1);
  // Redondillas printed in their stanzas stay as printed, though the poem
  // also repeats every eight verses.
  const CEsquema redondillas = Lee({"abba cddc effe ghhg", {8}, "", ""});
  EXPECT_EQ(redondillas.estrofas.size(), 4u);
  EXPECT_EQ(U8(redondillas.forma), "redondillas");
  // A sonnet whose quatrains' rhyme the poet bent keeps its stanzas.
  const CEsquema soneto = Lee({"ABBA AB-A CDC DCD", {11}, "", ""});
  EXPECT_EQ(U8(soneto.forma), "soneto");
  EXPECT_EQ(soneto.estrofas.size(), 4u);
}

TEST(FormasDelPoema, GlosaSextinaAndRefrains) {
  // Glosa: a redondilla, then four décimas closing on its verses in order.
  std::string textos = "WXYZ";
  for (char c : std::string("WXYZ")) textos += std::string(9, '.') + c;
  // The cabeza's four verses close the décimas: their groups are the cabeza's.
  std::string letras = "abba";
  const std::string decima = "cddccee--";  // a décima but for its last verse, which is the cabeza's
  const char ultimas[] = {'a', 'b', 'b', 'a'};
  for (char u : ultimas) letras += decima + u;
  const CEsquema g = Lee({letras, {8}, "", textos});
  EXPECT_EQ(U8(g.forma), "glosa");
  ASSERT_EQ(g.estrofas.size(), 5u);
  EXPECT_EQ(g.estrofas[1].nPrimero, 4);
  EXPECT_EQ(g.estrofas[4].nUltimo, 43);
  // Without the cabeza's verses at the décimas' close it is no glosa.
  std::string otras = "abba";
  for (int k = 0; k < 4; ++k) otras += decima + 'f';
  EXPECT_NE(U8(Lee({otras, {8}, "", std::string(44, '.')}).forma), "glosa");

  // Sextina: six end words in rotation (6 1 5 2 4 3), a tornada of three.
  std::string sextina = "abcdef";
  const int orden[] = {5, 0, 4, 1, 3, 2};
  for (int s = 1; s < 6; ++s)
    for (int p = 0; p < 6; ++p) sextina += sextina[static_cast<size_t>(6 * (s - 1) + orden[p])];
  sextina += "eca";
  const CEsquema x = Lee({sextina, {11}, "", ""});
  EXPECT_EQ(U8(x.forma), "sextina");
  EXPECT_EQ(x.estrofas.size(), 7u);
  // The same end words in another order: six stanzas, no sextina.
  EXPECT_NE(U8(Lee({Veces("abcdef", 6) + "eca", {11}, "", ""}).forma), "sextina");

  // Letrilla: stanzas of no fixed form, each closing on the refrain (R),
  // which also heads the poem.
  const CEsquema l = Lee({"aAbccbbAdeedda-Affggff-A", {7}, "", ".R.....R.......R.......R"});
  EXPECT_EQ(U8(l.forma), "letrilla");
  EXPECT_EQ(l.estrofas.size(), 4u);
  // Villancico: the refrain, one stanza, the refrain again.
  EXPECT_EQ(U8(Lee({"abbcddccb", {8}, "", "..R.....R"}).forma), "villancico");
  // A first verse that returns as the last of a poem in stanzas of five
  // (a circle, not an estribillo standing apart), or a verse repeated
  // inside a stanza rather than closing it: no refrain.
  EXPECT_EQ(U8(Lee({"ABABA -CDCD EFE AFA", {11}, "", "R................R"}).forma), "estrofas libres");
  EXPECT_EQ(U8(Lee({"ab-ba -cd-c", {8}, "", "R......R...."}).forma), "estrofas libres");
  // Liras that repeat a verse where the stanza repeats it stay liras.
  const CEsquema liras = Lee({"aBabBaBabB", VecesMetros({7, 11, 7, 7, 11}, 2), "", "..R.S..R.S"});
  EXPECT_EQ(U8(liras.forma), "liras");
}

// ---------------------------------------------------------------------------
// The romance family.

// A romance of n verses in one metre: the even verses in the assonance a,
// the odd ones in whatever vowels cycle through `impares`.
CPoema Romance(size_t n, int metro, char a, const std::string& impares = "EIOE") {
  CPoema p{std::string(n, '-'), {metro}, std::string(n, '.'), ""};
  for (size_t i = 0; i < n; ++i) p.asonancias[i] = i % 2 == 1 ? a : impares[(i / 2) % impares.size()];
  return p;
}

TEST(Romance, OddVersesAreFreeWhateverVowelsTheyShare) {
  // The odd verses share vowels by chance (é-o three times, í-a and ó-a
  // twice): in a romance they get no letter.
  CPoema p = Romance(16, 8, 'A');
  // The letters as the rhyme pass gave them: groups by assonance, the odd
  // verses' among them.
  for (size_t i = 0; i < p.letras.size(); ++i) p.letras[i] = i % 2 == 1 ? 'a' : "bcdb"[(i / 2) % 4];
  const std::vector<CVersoEsquema> v = Versos(p);
  const CEsquema e = metrova::EsquemaDelPoema(v, true, &Claves());
  EXPECT_EQ(U8(e.forma), "romance");
  EXPECT_EQ(e.esquema, "-a-a-a-a-a-a-a-a");
  EXPECT_EQ(e.rima, TipoRima::Asonante);
  ASSERT_EQ(e.grupos.size(), 16u);
  EXPECT_EQ(e.grupos[0], -1);
  EXPECT_EQ(e.grupos[3], 0);
  EXPECT_EQ(e.tipos[2], TipoRima::Ninguna);
  EXPECT_EQ(e.tipos[5], TipoRima::Asonante);
  ASSERT_EQ(e.tiradas.size(), 1u);
  EXPECT_EQ(U8(e.tiradas[0].asonancia), "á-a");
  EXPECT_EQ(U8(metrova::ResumenDelPoema(e, {8})), "Romance \xC2\x97 octos\xC3\xADlabos \xC2\x97 asonante en á-a");
}

TEST(Romance, AChangeOfAssonanceIsANewRunOfTheSameRomance) {
  CPoema p = Romance(24, 8, 'A');
  const CPoema q = Romance(20, 8, 'E', "IOAU");
  p.letras += q.letras;
  p.asonancias += q.asonancias;
  // An even verse here and there without the assonance stays in its run.
  p.asonancias[9] = 'U';
  p.asonancias[33] = '.';
  const CEsquema e = Lee(p);
  EXPECT_EQ(U8(e.forma), "romance");
  ASSERT_EQ(e.tiradas.size(), 2u);
  EXPECT_EQ(e.tiradas[0].nPrimero, 0);
  EXPECT_EQ(e.tiradas[0].nUltimo, 23);
  EXPECT_EQ(e.tiradas[1].nPrimero, 24);
  EXPECT_EQ(e.tiradas[1].nUltimo, 43);
  EXPECT_EQ(e.esquema, "-a-a-a-a---a-a-a-a-a-a-a-b-b-b-b---b-b-b-b-b");
  EXPECT_EQ(U8(metrova::ResumenDelPoema(e, {8})), "Romance \xC2\x97 octos\xC3\xADlabos \xC2\x97 asonante en á-a y é-o");
}

TEST(Romance, TheFamilyByItsMetre) {
  const struct {
    int metro;
    const char* forma;
    const char* esquema;
  } casos[] = {
      {8, "romance", "-a-a-a-a-a-a"}, {11, "romance heroico", "-A-A-A-A-A-A"}, {7, "endecha", "-a-a-a-a-a-a"},
      {6, "endecha", "-a-a-a-a-a-a"}, {5, "romancillo", "-a-a-a-a-a-a"},
  };
  for (const auto& c : casos) {
    const CEsquema e = Lee(Romance(12, c.metro, 'O'));
    EXPECT_EQ(U8(e.forma), c.forma) << c.metro;
    EXPECT_EQ(e.esquema, c.esquema) << c.metro;
  }
  // The endecha real: three heptasílabos and an endecasílabo, over and over.
  CPoema real = Romance(16, 7, 'a');
  real.metros = VecesMetros({7, 7, 7, 11}, 4);
  EXPECT_EQ(U8(Lee(real).forma), "endecha real");
  // Four verses in five in their places make it; one verse more out of
  // place, and it is none.
  CPoema casi = Romance(20, 7, 'a');
  casi.metros = VecesMetros({7, 7, 7, 11}, 5);
  for (size_t i : {0u, 1u, 2u, 4u}) casi.metros[i] = 9;
  EXPECT_EQ(U8(Lee(casi).forma), "endecha real");
  casi.metros[5] = 9;
  EXPECT_NE(U8(Lee(casi).forma), "endecha real");
}

TEST(Romance, WhatIsNoRomance) {
  // The odd verses rhyme with each other: cuartetas on one rhyme.
  CPoema cuartetas = Romance(16, 8, 'A', "EEOO");
  for (size_t i = 0; i < 16; i += 2) cuartetas.letras[i] = "bbcc"[(i / 2) % 4];
  EXPECT_NE(U8(Lee(cuartetas).forma), "romance");
  // Every verse in one assonance: monorhymed.
  EXPECT_NE(U8(Lee(Romance(16, 8, 'A', "A")).forma), "romance");
  // Coplas, each on its own assonance.
  CPoema coplas = Romance(16, 8, 'A');
  const std::string propias = "AEIOUAEIOUAEIOUA";
  for (size_t i = 1; i < 16; i += 2) coplas.asonancias[i] = propias[i / 4];
  EXPECT_NE(U8(Lee(coplas).forma), "romance");
  // Verses of many metres.
  CPoema libre = Romance(12, 8, 'A');
  libre.metros = {8, 11, 7, 14, 8, 9, 5, 11, 8, 12, 7, 8};
  EXPECT_NE(U8(Lee(libre).forma), "romance");
}

TEST(Romance, BlankLinesOfItsQuatrainsStay) {
  CPoema p = Romance(12, 8, 'E');
  std::string letras, asonancias;
  std::vector<int> metros;
  for (size_t i = 0; i < 12; ++i) {
    if (i > 0 && i % 4 == 0) letras += ' ', asonancias += '.', metros.push_back(0);
    letras += p.letras[i];
    asonancias += p.asonancias[i];
    metros.push_back(8);
  }
  const CEsquema e = Lee({letras, metros, asonancias, ""});
  EXPECT_EQ(U8(e.forma), "romance");
  EXPECT_EQ(e.esquema, "-a-a -a-a -a-a");
  EXPECT_EQ(e.estrofas.size(), 3u);
  EXPECT_EQ(e.grupos[4], -1);  // the blank line
  EXPECT_EQ(e.grupos[5], -1);
  EXPECT_EQ(e.grupos[6], 0);
}

}  // namespace
