// The syllable list: building it from the marked verse, splitting and joining
// at junction marks, and the double-click toggle.
#include <gtest/gtest.h>

#include "Apoyo.h"
#include "engine/TallerMetrova.h"

using metrova::L1;
using prueba::Analiza;
using prueba::Silabas;
using prueba::U8;

namespace {

std::unique_ptr<CAlgoritMetrova> Lista(const std::string& marcadoUtf8) {
  auto a = std::make_unique<CAlgoritMetrova>();
  a->m_strMarcado = L1(marcadoUtf8);
  CTallerMetrova::BuildLista(*a);
  a->m_nTotal = a->m_arrSilaba.GetSize();
  CTallerMetrova::ComputeAcentos(*a);
  CTallerMetrova::UpdateTextos(*a);
  return a;
}

TEST(BuildLista, WordsAndJunctionFlags) {
  auto a = Lista("[ca][sa~y~a][mor]");
  ASSERT_EQ(a->m_arrSilaba.GetSize(), 3);
  EXPECT_EQ(a->m_nPalabras, 3);
  const CSilaba* s = a->m_arrSilaba[1];
  EXPECT_EQ(s->m_nFirstPalabra, 0);
  EXPECT_EQ(s->m_nMiddlePalabra, 1);
  EXPECT_EQ(s->m_nLastPalabra, 2);
  EXPECT_TRUE(s->m_bSinalefa1 && s->m_bSinalefa2);
  EXPECT_TRUE(s->m_bBeginsPalabra && s->m_bEndsPalabra);
  EXPECT_EQ(s->m_strSilaba, "[sa~y~a]");
  EXPECT_EQ(s->m_pAlgorit, a.get());
  EXPECT_EQ(a->m_arrSilaba[2]->m_nFirstPalabra, 2);
  EXPECT_TRUE(a->m_arrSilaba[0]->m_bBeginsPalabra);
  EXPECT_FALSE(a->m_arrSilaba[0]->m_bEndsPalabra);
}

TEST(BuildLista, CommaAndSpaceBoundaries) {
  auto a = Lista("[el] [sol],[la] [lu][na]");
  EXPECT_EQ(a->m_nPalabras, 4);
  EXPECT_TRUE(a->m_arrSilaba[0]->m_bEndsPalabra);     // a space follows
  EXPECT_FALSE(a->m_arrSilaba[1]->m_bEndsPalabra);    // a comma follows
  EXPECT_FALSE(a->m_arrSilaba[2]->m_bBeginsPalabra);  // a comma precedes
  EXPECT_EQ(a->m_arrSilaba[2]->m_nFirstPalabra, 2);
  // A comma after a space is not counted twice.
  EXPECT_EQ(Lista("[ca][sa] ,[a][mor]")->m_nPalabras, 2);
  EXPECT_EQ(Lista("[ca][sa], [a][mor]")->m_nPalabras, 2);
}

TEST(BuildLista, ThreeTildesJoinThreeWordsOnly) {
  auto a = Lista("[a~e~i~o] [sol]");
  EXPECT_EQ(a->m_arrSilaba[0]->m_nLastPalabra, 2);
  EXPECT_EQ(a->m_arrSilaba[1]->m_nFirstPalabra, 3);
  EXPECT_EQ(a->m_nPalabras, 4);
}

TEST(BuildLista, LettersOutsideSyllablesBelongToNone) {
  auto a = Analiza("reloj");
  ASSERT_EQ(a->m_arrSilaba.GetSize(), 2);
  EXPECT_EQ(a->m_arrSilaba[1]->m_strTexto, "lo");
}

TEST(SplitJoin, SplitAndJoinAgainRestoresTheSyllable) {
  auto a = Analiza("Érase un hombre a una nariz pegado");
  CSilaba* s = a->m_arrSilaba[2];
  ASSERT_EQ(s->m_strSilaba, "[se~un]");
  const int total = a->m_nTotal;

  ASSERT_TRUE(CTallerMetrova::SplitSilaba(*a, s, 3, "~", true));
  EXPECT_EQ(s->m_strSilaba, "[se~]");
  CSilaba* q = a->m_arrSilaba[3];
  EXPECT_EQ(q->m_strSilaba, "[~un]");
  EXPECT_EQ(q->m_nIndex, 3);
  EXPECT_EQ(a->m_nTotal, total + 1);
  EXPECT_EQ(s->m_nLastPalabra, -1);
  EXPECT_TRUE(s->IsMultiPalabra());
  EXPECT_EQ(q->m_nFirstPalabra, 1);
  EXPECT_EQ(q->m_nLastPalabra, 1);
  EXPECT_EQ(a->m_arrSilaba[4]->m_nIndex, 4);

  ASSERT_TRUE(CTallerMetrova::JoinSilaba(*a, s, q, "~"));
  EXPECT_EQ(s->m_strSilaba, "[se~un]");
  EXPECT_EQ(s->m_nLastPalabra, 1);
  EXPECT_EQ(a->m_nTotal, total);
  EXPECT_EQ(a->m_arrSilaba.GetSize(), total);
}

TEST(SplitJoin, SplitMovesTheSecondPartStressToTheNewSyllable) {
  auto a = Analiza("Érase una nariz superlativa");
  CSilaba* s = a->m_arrSilaba[2];
  ASSERT_EQ(s->m_strSilaba, "[se~u]");
  ASSERT_TRUE(s->m_bAcento2);
  ASSERT_TRUE(CTallerMetrova::SplitSilaba(*a, s, 3, "~", false));
  EXPECT_FALSE(s->m_bAcento2);
  EXPECT_FALSE(s->m_bAcentoPalabra2);
  EXPECT_TRUE(a->m_arrSilaba[3]->m_bAcento);
  EXPECT_TRUE(a->m_arrSilaba[3]->m_bAcentoPalabra);
}

TEST(SplitJoin, JoinRefusesSyllablesWithoutTheMark) {
  auto a = Analiza("casa amor");
  EXPECT_FALSE(CTallerMetrova::JoinSilaba(*a, a->m_arrSilaba[0], a->m_arrSilaba[1], "~"));
  EXPECT_EQ(Silabas(*a), "ca* sa~a mor*");
  EXPECT_EQ(a->m_nTotal, 3);
}

struct CasoToggle {
  const char* verso;
  int nSilaba;  // the syllable double-clicked
  const char* despues;
  int nOtra;  // the syllable double-clicked to join again
  int nFinal;
};

class Toggle : public testing::TestWithParam<CasoToggle> {};

// A toggle changes the list and the stress, and a double-click on one of the
// two halves puts everything back.
TEST_P(Toggle, SplitsAndJoinsBack) {
  const auto& c = GetParam();
  auto a = Analiza(c.verso);
  const std::string antes = Silabas(*a);
  const int total = a->m_nTotal, finalAntes = a->m_nFinal;
  const int sinalefas = a->m_nSinalefas, min = a->m_nMin, max = a->m_nMax;

  ASSERT_TRUE(a->ToggleSilaba(a->m_arrSilaba[c.nSilaba]));
  EXPECT_EQ(Silabas(*a), c.despues);
  EXPECT_EQ(a->m_nTotal, total + 1);
  EXPECT_EQ(a->m_arrSilaba.GetSize(), total + 1);
  EXPECT_EQ(a->m_nFinal, c.nFinal);
  // The counts of the analysis stay as they were.
  EXPECT_EQ(a->m_nSinalefas, sinalefas);
  EXPECT_EQ(a->m_nMin, min);
  EXPECT_EQ(a->m_nMax, max);

  ASSERT_TRUE(a->ToggleSilaba(a->m_arrSilaba[c.nOtra]));
  EXPECT_EQ(Silabas(*a), antes);
  EXPECT_EQ(a->m_nTotal, total);
  EXPECT_EQ(a->m_nFinal, finalAntes);
}

// A verse kept on show drops its working strings and per-word lists; the
// toggles and their stress come out the same without them.
TEST_P(Toggle, WorksTheSameAfterTheWorkIsReleased) {
  const auto& c = GetParam();
  auto a = Analiza(c.verso);
  auto b = Analiza(c.verso);
  b->ReleaseWork();
  EXPECT_TRUE(b->m_strMarcado.empty());
  EXPECT_TRUE(b->m_pPalabras.empty());
  EXPECT_EQ(Silabas(*b), Silabas(*a));

  ASSERT_TRUE(a->ToggleSilaba(a->m_arrSilaba[c.nSilaba]));
  ASSERT_TRUE(b->ToggleSilaba(b->m_arrSilaba[c.nSilaba]));
  EXPECT_EQ(Silabas(*b), c.despues);
  EXPECT_EQ(b->m_nFinal, a->m_nFinal);
  b->ReleaseWork();
  ASSERT_TRUE(a->ToggleSilaba(a->m_arrSilaba[c.nOtra]));
  ASSERT_TRUE(b->ToggleSilaba(b->m_arrSilaba[c.nOtra]));
  EXPECT_EQ(Silabas(*b), Silabas(*a));
  EXPECT_EQ(b->m_nTotal, a->m_nTotal);
  EXPECT_EQ(b->m_nFinal, a->m_nFinal);
}

INSTANTIATE_TEST_SUITE_P(Casos, Toggle,
                         testing::Values(CasoToggle{"bueno", 0, "bü. .e* no", 0, 0},         // dieresis applied
                                         CasoToggle{"realidad", 0, "re. .a li dad*", 0, 1},  // syneresis undone
                                         CasoToggle{"Érase una nariz superlativa", 2,        // forced hiatus
                                                    "é* ra se~ ~u* na na riz* su per la ti* va", 3, 0},
                                         CasoToggle{"casa y amor", 2, "ca* sa~ ~y~ ~a mor*", 3, 1},
                                         CasoToggle{"la aeronave", 0, "la~ ~a.e ro na* ve", 0, 0}));

TEST(Toggle, EdgeMarkJoinsWithItsPartner) {
  // Undone by the analysis, joined by the user: from either half.
  for (int i : {1, 2}) {
    auto a = Analiza("de mi alma");
    ASSERT_EQ(Silabas(*a), "de mi~ ~al* ma");
    ASSERT_TRUE(a->ToggleSilaba(a->m_arrSilaba[i]));
    EXPECT_EQ(Silabas(*a), "de mi~al* ma");
    EXPECT_EQ(a->m_nTotal, 3);
  }
}

TEST(Toggle, SyllableWithoutMarkChangesNothing) {
  auto a = Analiza("realidad");
  CSilaba* dad = a->m_arrSilaba[2];
  ASSERT_EQ(dad->m_strTexto, "dad");
  EXPECT_FALSE(a->ToggleSilaba(dad));
  EXPECT_EQ(Silabas(*a), "re.a li dad*");
  EXPECT_EQ(a->m_nTotal, 3);
}

TEST(Toggle, EdgeMarkWithoutPartnerChangesNothing) {
  auto a = Lista("[~a][mor.]");
  EXPECT_FALSE(a->ToggleSilaba(a->m_arrSilaba[0]));
  EXPECT_FALSE(a->ToggleSilaba(a->m_arrSilaba[1]));
  EXPECT_EQ(a->m_arrSilaba.GetSize(), 2);
  EXPECT_EQ(a->m_arrSilaba[0]->m_strSilaba, "[~a]");
}

TEST(Toggle, SyllableOfAnotherVerseIsRefused) {
  auto a = Analiza("casa amor");
  auto b = Analiza("casa amor");
  EXPECT_FALSE(a->ToggleSilaba(b->m_arrSilaba[1]));
  EXPECT_EQ(a->m_nTotal, 3);
  EXPECT_EQ(b->m_nTotal, 3);
}

TEST(Marcas, InnerAndEdgeMarks) {
  struct {
    const char* texto;
    int inner;
    const char* marcaInner;
    int edge;
    const char* marcaEdge;
  } casos[] = {
      {"[se~un]", 3, "~", -1, ""}, {"[bü.e]", 3, ".", -1, ""}, {"[re.]", -1, "", 3, "."},
      {"[.a]", -1, "", 1, "."},    {"[~y~a]", 3, "~", 1, "~"}, {"[la~a.]", 3, "~", 5, "."},
      {"[dad]", -1, "", -1, ""},   {"[~]", -1, "", 1, "~"},    {"[la~a.e]", 3, "~", -1, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    CSilaba s;
    s.m_strSilaba = L1(c.texto);
    std::string m = "x";
    EXPECT_EQ(s.FindInnerMarca(m), c.inner);
    EXPECT_EQ(m, c.marcaInner);
    m = "x";
    EXPECT_EQ(s.FindEdgeMarca(m), c.edge);
    EXPECT_EQ(m, c.marcaEdge);
  }
}

TEST(Valle, FallAndRiseSplitsAtTheFirstTilde) {
  CAlgoritMetrova a;
  struct {
    const char* texto;
    int esperado;
  } casos[] = {
      {"[sa~y~a]", 3},                   // 3 1 3
      {"[hoy~es]", 4},                   // 2 1 2, the h skipped
      {"[sa~u~e]", 3},                   // 3 1 2
      {"[le~el]", -1},                   // 2 2: no fall
      {"[sa~a]", -1},  {"[mi~al]", -1},  // 1 3: rises only
      {"[a~e~i]", -1},                   // falls only
      {"[a~e~e]", 2},                    // falls, then stays
      {"[sa]", -1},                      // no junction
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    CSilaba s;
    s.m_strSilaba = c.texto;
    EXPECT_EQ(CTallerMetrova::FindValle(a, &s), c.esperado);
  }
}

TEST(Valle, LongChainsOfOneVowelWords) {
  CAlgoritMetrova a;
  CSilaba s;
  std::string valle = "[";
  for (int i = 0; i < 40; ++i) valle += "a~e~";
  s.m_strSilaba = valle + "a]";
  EXPECT_EQ(CTallerMetrova::FindValle(a, &s), 2);

  std::string sube = "[";
  for (int i = 0; i < 60; ++i) sube += "u~";
  s.m_strSilaba = sube + "e~a]";
  EXPECT_EQ(CTallerMetrova::FindValle(a, &s), -1);
}

TEST(Valle, LongChainInAVerse) {
  std::string verso = "casa";
  for (int i = 0; i < 40; ++i) verso += " e a";
  auto a = Analiza(verso);
  EXPECT_EQ(a->m_nTotal, a->m_arrSilaba.GetSize());
  bool larga = false;
  for (const CSilaba* s : a->m_arrSilaba) larga = larga || s->m_strSilaba.size() > 50;
  EXPECT_TRUE(larga);
}

}  // namespace

// The list keeps matching its count through an analysis and any sequence of
// toggles: synalephas, syneresis and dieresis marks, inner and edge ones.
TEST(Toggle, ListStaysCoherentWithItsCount) {
  const struct {
    const char* verso;
    bool bMarcas;  // whether some syllable has a junction to toggle
  } casos[] = {{"Sobre la orilla el agua se detiene,", true},
               {"y aún la brisa oía el rumor del río", true},
               {"cruel, suave, fiel; ahí a lo lejos", true},
               {"", false},
               {"¡oh!", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.verso);
    CAlgoritMetrova a;
    a.ProcessVerso(L1(c.verso), false, 5);
    ASSERT_EQ(CTallerMetrova::GetFueraDeLista(a), 0);
    ASSERT_TRUE(CTallerMetrova::IsListaCoherente(a, 0));
    int nCambios = 0;
    for (int i = 0; i < a.m_arrSilaba.GetSize(); ++i) {
      if (a.ToggleSilaba(a.m_arrSilaba[i])) ++nCambios;
      ASSERT_TRUE(CTallerMetrova::IsListaCoherente(a, 0)) << "after toggling syllable " << i;
    }
    EXPECT_EQ(nCambios > 0, c.bMarcas);
    ++a.m_nTotal;  // a count the list does not have
    EXPECT_FALSE(CTallerMetrova::IsListaCoherente(a, 0));
  }
  // Vowels no table frames are counted outside the list, by the same amount
  // through every toggle.
  CAlgoritMetrova a;
  a.ProcessVerso(L1("la éúaäúó del mar"), false, 5);
  const int nFuera = CTallerMetrova::GetFueraDeLista(a);
  ASSERT_GT(nFuera, 0);
  EXPECT_TRUE(CTallerMetrova::IsListaCoherente(a, nFuera));
  for (int i = 0; i < a.m_arrSilaba.GetSize(); ++i) {
    a.ToggleSilaba(a.m_arrSilaba[i]);
    ASSERT_TRUE(CTallerMetrova::IsListaCoherente(a, nFuera)) << "after toggling syllable " << i;
  }
}

namespace {

// Everything a later toggle or a measure reads of an analysis, as text.
std::string Estado(const CAlgoritMetrova& a) {
  std::string out = std::to_string(a.m_nTotal) + " " + std::to_string(a.m_nFinal) + " " +
                    std::to_string(a.m_nPalabras) + " " + std::to_string(a.m_nSinalefas) + " " +
                    std::to_string(a.m_nDieresis) + " " + std::to_string(a.m_nSineresis) + " " +
                    std::to_string(a.m_nMin) + " " + std::to_string(a.m_nMax) + " " + U8(a.m_strMarcado) + " |";
  for (const CSilaba* s : a.m_arrSilaba) {
    out += " " + U8(s->m_strSilaba) + "/" + U8(s->m_strTexto) + "/" + std::to_string(s->m_nIndex) + "/" +
           std::to_string(s->m_nFirstPalabra) + "," + std::to_string(s->m_nMiddlePalabra) + "," +
           std::to_string(s->m_nLastPalabra) + "/" + std::to_string(s->m_bBeginsPalabra) +
           std::to_string(s->m_bEndsPalabra) + std::to_string(s->m_bSinalefa1) + std::to_string(s->m_bSinalefa2) +
           std::to_string(s->m_bAcento) + std::to_string(s->m_bAcentoPalabra) + std::to_string(s->m_bAcento2) +
           std::to_string(s->m_bAcentoPalabra2) + (s->m_pAlgorit == &a ? "" : " ajena");
  }
  for (const CMetrovaArr& w : a.m_pPalabras) {
    out += " {";
    for (const CSilaba* s : w) out += std::to_string(s->m_nIndex) + (s->m_pAlgorit == &a ? "," : "ajena,");
    out += w.m_bAbsorbida ? "a}" : "}";
  }
  return out;
}

}  // namespace

// The fitting search toggles copies of one reading instead of analysing the
// verse again: a copy must answer every toggle, and every pair of toggles,
// as the verse analysed afresh does. The verses have synalephas the analysis
// splits (a valley, one before the main accent), a hiatus, a dieresis, a
// syneresis and three words in one syllable.
TEST(Copia, TogglesAsTheVerseAnalysedAfresh) {
  for (const char* verso :
       {"casa y amor", "la aeronave", "Érase una nariz superlativa", "de mi alma", "cruel suave fiel la oía ahora",
        "que a esta hora el aire y el agua oyen", "tu insolencia ha ido a Asia, y él", "bueno realidad poeta"}) {
    auto original = Analiza(verso);
    const int n = original->m_arrSilaba.GetSize();
    CAlgoritMetrova copia;
    CTallerMetrova::CopyFrom(copia, *original);
    EXPECT_EQ(Estado(copia), Estado(*original)) << verso;
    for (int i = 0; i < n; ++i) {
      for (int j = -1; j < i; ++j) {
        auto fresco = Analiza(verso);
        CAlgoritMetrova c;
        CTallerMetrova::CopyFrom(c, *original);
        // The toggles of a reading go from the last syllable to the first.
        for (int k : {i, j}) {
          if (k < 0) continue;
          EXPECT_EQ(c.ToggleSilaba(c.m_arrSilaba[k]), fresco->ToggleSilaba(fresco->m_arrSilaba[k]))
              << verso << " " << i << " " << j;
        }
        EXPECT_EQ(Estado(c), Estado(*fresco)) << verso << " " << i << " " << j;
      }
    }
  }
}

// A copy owns its syllables: toggling it leaves the original alone, and it
// outlives the original. Copying into an object that held another verse
// leaves nothing of that one.
TEST(Copia, OwnsItsSyllables) {
  auto original = Analiza("casa y amor");
  const std::string antes = Estado(*original), silabas = Silabas(*original);
  CAlgoritMetrova copia;
  copia.ProcessVerso(metrova::L1("otro verso que estaba antes aquí"), false, 5);
  CTallerMetrova::CopyFrom(copia, *original);
  ASSERT_TRUE(copia.ToggleSilaba(copia.m_arrSilaba[2]));
  EXPECT_EQ(Estado(*original), antes);
  EXPECT_FALSE(original->ToggleSilaba(copia.m_arrSilaba[1]));
  original.reset();
  EXPECT_EQ(Silabas(copia), "ca* sa~ ~y~ ~a mor*");
  ASSERT_TRUE(copia.ToggleSilaba(copia.m_arrSilaba[3]));
  EXPECT_EQ(Silabas(copia), silabas);
}
