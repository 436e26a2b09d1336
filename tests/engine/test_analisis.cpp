// Whole verses through ProcessVerso: the marked verse, the syllables as the
// grid shows them (stressed ones followed by "*"), and every count.
#include <gtest/gtest.h>

#include "Apoyo.h"
#include "engine/Analisis.h"
#include "engine/Texto.h"

using prueba::Analiza;
using prueba::Silabas;
using prueba::U8;

namespace {

struct Caso {
  const char* verso;
  bool bIgnoreComas;
  int nAcento;
  const char* marcado;
  const char* silabas;
  int nTotal, nFinal, nPalabras, nSinalefas, nDieresis, nSineresis, nMin, nMax;
};

std::ostream& operator<<(std::ostream& os, const Caso& c) { return os << c.verso; }

class Analisis : public testing::TestWithParam<Caso> {};

// Through the engine's public call: the value a caller keeps.
TEST_P(Analisis, MatchesTheMetre) {
  const Caso& c = GetParam();
  const metrova::CAnalisis a = metrova::Analiza(metrova::L1(c.verso), {c.bIgnoreComas, c.nAcento});
  EXPECT_EQ(U8(a.marcado), c.marcado);
  std::string silabas;
  for (const metrova::CSilabaLeida& s : a.silabas) {
    if (!silabas.empty()) silabas += ' ';
    silabas += s.texto + (s.bAcentuada ? "*" : "");
  }
  EXPECT_EQ(U8(silabas), c.silabas);
  EXPECT_EQ(a.nTotal, c.nTotal);
  EXPECT_EQ(static_cast<int>(a.silabas.size()), c.nTotal);
  EXPECT_EQ(a.nFinal, c.nFinal);
  EXPECT_EQ(a.nPalabras, c.nPalabras);
  EXPECT_EQ(a.nSinalefas, c.nSinalefas);
  EXPECT_EQ(a.nDieresis, c.nDieresis);
  EXPECT_EQ(a.nSineresis, c.nSineresis);
  EXPECT_EQ(a.nMin, c.nMin);
  EXPECT_EQ(a.nMax, c.nMax);
  // The workbench says the same.
  auto b = Analiza(c.verso, c.bIgnoreComas, c.nAcento);
  EXPECT_EQ(Silabas(*b), c.silabas);
  EXPECT_EQ(b->m_arrSilaba.GetSize(), c.nTotal);
}

// Columns: verse, commas removed, main accent (0-based);
// marked verse; syllables; total, final, words, synalephas, dieresis, syneresis, min, max.
INSTANTIATE_TEST_SUITE_P(
    Ejemplos, Analisis,
    testing::Values(Caso{"Érase una nariz superlativa", false, 5, "[é][ra][se~u][na] [na][riz] [su][per][la][ti][va]",
                         "é* ra se~u* na na riz* su per la ti* va", 11, 0, 4, 1, 0, 0, 11, 12},
                    Caso{"Érase un hombre a una nariz pegado", false, 5,
                         "[é][ra][se~un] [hom][bre~a~u][na] [na][riz] [pe][ga][do]",
                         "é* ra se~un hom* bre~a~u* na na riz* pe ga* do", 11, 0, 7, 3, 0, 0, 11, 14},
                    Caso{"bueno", false, 5, "[bü.e][no]", "bü.e* no", 2, 0, 1, 0, 1, 0, 2, 3},
                    Caso{"", false, 5, "", "", 0, 0, 0, 0, 0, 0, 0, 0},
                    Caso{"¡!", false, 5, "", "", 0, 0, 0, 0, 0, 0, 0, 0}));

INSTANTIATE_TEST_SUITE_P(
    Acentos, Analisis,
    testing::Values(Caso{"amor", false, 5, "[a][mor]", "a mor*", 2, 1, 1, 0, 0, 0, 2, 2},
                    Caso{"casa", false, 5, "[ca][sa]", "ca* sa", 2, 0, 1, 0, 0, 0, 2, 2},
                    Caso{"joven", false, 5, "[jo][ven]", "jo* ven", 2, 0, 1, 0, 0, 0, 2, 2},
                    Caso{"pájaro", false, 5, "[pá][ja][ro]", "pá* ja ro", 3, -1, 1, 0, 0, 0, 3, 3},
                    Caso{"estoy", false, 5, "[es][toy]", "es* toy", 2, 0, 1, 0, 1, 0, 2, 3},
                    Caso{"sale el sol", false, 5, "[sa][le~el] [sol]", "sa* le~el sol*", 3, 1, 3, 1, 0, 0, 3, 4},
                    Caso{"vino de", false, 5, "[vi][no] [de]", "vi* no de", 3, 0, 2, 0, 0, 0, 3, 3},
                    // tú is shown stressed by its accent but ends the verse as unstressed.
                    Caso{"lo dices tú", false, 5, "[lo] [di][ces] [tú]", "lo di* ces tú*", 4, 0, 3, 0, 0, 0, 4, 4},
                    // The middle word is absorbed; "una" marks the second part of the junction.
                    Caso{"hombre a una", false, 5, "[hom][bre~a~u][na]", "hom* bre~a~u* na", 3, 0, 3, 2, 0, 0, 3, 5}));

INSTANTIATE_TEST_SUITE_P(
    Sinalefas, Analisis,
    testing::Values(Caso{"casa amor", false, 5, "[ca][sa~a][mor]", "ca* sa~a mor*", 3, 1, 2, 1, 0, 0, 3, 4},
                    Caso{"casa, amor", false, 5, "[ca][sa] ,[a][mor]", "ca* sa a mor*", 4, 1, 2, 0, 0, 0, 4, 4},
                    Caso{"casa, amor", true, 5, "[ca][sa~a][mor]", "ca* sa~a mor*", 3, 1, 2, 1, 0, 0, 3, 4},
                    Caso{"ha amado", false, 5, "[ha~a][ma][do]", "ha~a ma* do", 3, 0, 2, 1, 0, 0, 3, 4},
                    Caso{"casa y amor", false, 5, "[ca][sa~y~a][mor]", "ca* sa~ ~y~a mor*", 4, 1, 3, 2, 0, 0, 4, 6},
                    Caso{"hoy es el día", false, 5, "[hoy~es] [el] [dí.][.a]", "hoy~* ~es el dí.* .a", 5, 0, 4, 1, 1, 1,
                         4, 7},
                    Caso{"de mi alma", false, 5, "[de] [mi~al][ma]", "de mi~ ~al* ma", 4, 0, 3, 1, 0, 0, 4, 5},
                    Caso{"casa ya", false, 5, "[ca][sa~ya]", "ca* sa~ ~ya*", 3, 1, 2, 1, 0, 0, 3, 4},
                    Caso{"la casa a", false, 5, "[la] [ca][sa~a]", "la ca* sa~ ~a", 4, 0, 3, 1, 0, 0, 4, 5},
                    // The main accent on syllable 4 (0-based) undoes mi~al just before it,
                    // which holds the stress positions of both its words.
                    Caso{"cantaba mi alma sola", false, 4, "[can][ta][ba] [mi~al][ma] [so][la]",
                         "can ta* ba mi~ ~al* ma so* la", 8, 0, 4, 1, 0, 0, 8, 9},
                    Caso{"cantaba mi alma sola", false, 5, "[can][ta][ba] [mi~al][ma] [so][la]",
                         "can ta* ba mi~al* ma so* la", 7, 0, 4, 1, 0, 0, 7, 8},
                    Caso{"cantaba mi alma sola", false, -1, "[can][ta][ba] [mi~al][ma] [so][la]",
                         "can ta* ba mi~al* ma so* la", 7, 0, 4, 1, 0, 0, 7, 8}));

INSTANTIATE_TEST_SUITE_P(
    DieresisSineresis, Analisis,
    testing::Values(Caso{"realidad", false, 5, "[re.][.a][li][dad]", "re.a li dad*", 3, 1, 1, 0, 0, 1, 2, 3},
                    Caso{"teatro", false, 5, "[te.][.a][tro]", "te. .a* tro", 3, 0, 1, 0, 0, 1, 2, 3},
                    Caso{"poeta", false, 5, "[po.][.e][ta]", "po. .e* ta", 3, 0, 1, 0, 0, 1, 2, 3},
                    Caso{"la aeronave", false, 5, "[la~a.][.e][ro][na][ve]", "la~a.e ro na* ve", 4, 0, 2, 1, 0, 1, 3,
                         5},
                    Caso{"guerra", false, 5, "[guer][ra]", "guer* ra", 2, 0, 1, 0, 0, 0, 2, 2},
                    Caso{"aguante", false, 5, "[a][gü.an][te]", "a gü.an* te", 3, 0, 1, 0, 1, 0, 3, 4},
                    Caso{"quien", false, 5, "[quï.en]", "quï.en*", 1, 1, 1, 0, 1, 0, 1, 2},
                    Caso{"oído", false, 5, "[o.][.í][do]", "o. .í* do", 3, 0, 1, 0, 0, 1, 2, 3},
                    Caso{"maíz", false, 5, "[ma.][.íz]", "ma. .íz*", 2, 1, 1, 0, 0, 1, 1, 2},
                    Caso{"cooperar", false, 5, "[co][o][pe][rar]", "co o pe rar*", 4, 1, 1, 0, 0, 0, 4, 4},
                    Caso{"reloj", false, 5, "[re][lo]j", "re* lo", 2, 0, 1, 0, 0, 0, 2, 2}));

// A comma that ends (or starts) the verse separates no words: the verse keeps
// its word count and its verse-end adjustment.
TEST(Comas, EdgeCommaIsNoWordSeparator) {
  for (const char* verso : {"casa amor,", ",casa amor", "casa amor ,", ", casa amor,,"}) {
    SCOPED_TRACE(verso);
    auto con = Analiza(verso);
    auto sin = Analiza("casa amor");
    EXPECT_EQ(con->m_nPalabras, sin->m_nPalabras);
    EXPECT_EQ(con->m_nFinal, 1);
    EXPECT_EQ(Silabas(*con), Silabas(*sin));
    EXPECT_EQ(con->m_pPalabras.size(), sin->m_pPalabras.size());
  }
}

TEST(Comas, InnerCommaStillSeparatesWords) {
  auto a = Analiza("el sol, la luna,");
  EXPECT_EQ(a->m_nPalabras, 4);
  EXPECT_EQ(a->m_nFinal, 0);
  EXPECT_EQ(Silabas(*a), "el sol* la lu* na");
}

}  // namespace

namespace {

// The value's junction kinds, words and toggles, and that it stands alone.
TEST(AnalisisValor, JunctionsWordsAndToggles) {
  // "que el canto acallan mélico-doliente": two synalephas between words,
  // and the dieresis the count took inside "doliente".
  const metrova::CAnalisis a = metrova::Analiza(metrova::L1("que el canto acallan mélico-doliente"));
  std::string uniones, palabras;
  for (const metrova::CSilabaLeida& s : a.silabas) {
    uniones += "-SVA"[static_cast<int>(s.union_)];
    palabras += static_cast<char>('0' + s.nPalabra);
  }
  EXPECT_EQ(uniones, "S-S------V-");
  EXPECT_EQ(palabras.front(), '0');
  EXPECT_EQ(a.silabas[2].nPalabra, 2);  // "to~a" begins in "canto", the third word
  EXPECT_EQ(a.nAcentoPrincipal, metrova::kAcentoInicial);

  // A double-click on the synalepha "to~a" undoes it: one syllable more,
  // the same as the workbench's toggle.
  const metrova::CAnalisis b = metrova::Analiza(a.verso, {}, {2});
  EXPECT_EQ(b.nTotal, a.nTotal + 1);
  CAlgoritMetrova w;
  w.ProcessVerso(a.verso, false, metrova::kAcentoInicial);
  w.ToggleSilaba(w.m_arrSilaba[2]);
  EXPECT_EQ(metrova::AnalisisDe(w).marcado, b.marcado);
  // A syllable past the end is no toggle.
  EXPECT_EQ(metrova::Analiza(a.verso, {}, {99}).marcado, a.marcado);
}

TEST(AnalisisValor, UnionOfADisplayText) {
  EXPECT_EQ(metrova::UnionDe("sa~a"), metrova::Union::Sinalefa);
  EXPECT_EQ(metrova::UnionDe("l\xEF.en"), metrova::Union::Vocales);
  EXPECT_EQ(metrova::UnionDe("de~a.u"), metrova::Union::Ambas);
  EXPECT_EQ(metrova::UnionDe("can"), metrova::Union::Ninguna);
}

}  // namespace
