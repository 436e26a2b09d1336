// Vowels that the tables leave outside every syllable: the vowel pass counts
// them, so the list must show them, each run of letters around them as a
// syllable of its own; consonants alone stay outside.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Apoyo.h"

using prueba::Analiza;
using prueba::Silabas;
using prueba::U8;

namespace {

bool EsVocal(char c) { return std::string_view(metrova::L1("aeiouyáéíóúäëïöü")).find(c) != std::string_view::npos; }

std::string Vocales(const std::string& s) {
  std::string v;
  for (char c : s)
    if (EsVocal(c)) v += c;
  return v;
}

// Every vowel of the marked verse is in a syllable, and there are as many
// syllables as the analysis counts; toggling every syllable keeps both.
void ExpectSinVocalesFuera(CAlgoritMetrova& a) {
  std::string enLista;
  for (const CSilaba* s : a.m_arrSilaba) enLista += s->m_strSilaba;
  ASSERT_EQ(U8(Vocales(a.m_strMarcado)), U8(Vocales(enLista))) << U8(a.m_strMarcado);
  ASSERT_EQ(a.m_arrSilaba.GetSize(), a.m_nTotal) << U8(a.m_strMarcado);
  for (int i = 0; i < a.m_arrSilaba.GetSize(); ++i) {
    a.ToggleSilaba(a.m_arrSilaba[i]);
    ASSERT_EQ(a.m_arrSilaba.GetSize(), a.m_nTotal) << U8(a.m_strMarcado) << " toggled at " << i;
  }
}

struct Caso {
  const char* verso;
  const char* silabas;  // display texts, stressed ones with "*"
  int nFinal;
};

TEST(SilabasSueltas, RunsWithAVowelBecomeSyllables) {
  const Caso casos[] = {
      {"oíd mi canto y dad a Amor la gloria", "o íd* mi can* to~y dad* a~a mor* la glo* rï.a", 0},
      {"Creed que no será mejor hazaña", "cre ed* que no se rá* me jor* ha za* ña", 0},
      {"huid", "hu id*", 1},
      {"criad", "cri ad*", 1},
      {"Isaac", "i sa ac*", 1},
      {"sustituirá", "sus ti tu i rá*", 1},
      {"Lyda", "ly* da", 0},
      {"Cypro", "cy* pro", 0},
      {"trayste", "tra ys* te", 0},
      {"reíame", "re í.* .a me", -1},
      {"leíamos ante", "le í.* .a mos an* te", 0},
      {"creíamos", "cre í.* .a mos", -1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.verso);
    auto a = Analiza(c.verso);
    EXPECT_EQ(Silabas(*a), c.silabas);
    EXPECT_EQ(a->m_nTotal, a->m_arrSilaba.GetSize());
    EXPECT_EQ(a->m_nFinal, c.nFinal);
  }
}

TEST(SilabasSueltas, ConsonantsAloneStayOutside) {
  const Caso casos[] = {
      {"reloj", "re* lo", 0},
      {"psique", "si* que", 0},
      {"buey", "ü.ey*", 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.verso);
    auto a = Analiza(c.verso);
    EXPECT_EQ(Silabas(*a), c.silabas);
    EXPECT_EQ(a->m_nTotal, a->m_arrSilaba.GetSize());
  }
  EXPECT_EQ(Analiza("reloj")->m_strMarcado, "[re][lo]j");
}

TEST(SilabasSueltas, NewSyllablesKnowTheirWords) {
  auto a = Analiza("oíd, Isaac, la luz");
  ASSERT_EQ(Silabas(*a), "o íd* i sa ac* la luz*");
  EXPECT_EQ(a->m_nPalabras, 4);
  const CSilaba* id = a->m_arrSilaba[1];
  EXPECT_EQ(id->m_nFirstPalabra, 0);
  EXPECT_EQ(id->m_nLastPalabra, 0);
  EXPECT_FALSE(id->m_bBeginsPalabra);
  const CSilaba* ac = a->m_arrSilaba[4];
  EXPECT_EQ(ac->m_nFirstPalabra, 1);
  EXPECT_EQ(a->m_arrSilaba[5]->m_nFirstPalabra, 2);
  EXPECT_TRUE(a->m_arrSilaba[0]->m_bBeginsPalabra);
  // A run that starts the verse.
  auto l = Analiza("Lyda");
  EXPECT_TRUE(l->m_arrSilaba[0]->m_bBeginsPalabra);
  EXPECT_EQ(l->m_arrSilaba[0]->m_nFirstPalabra, 0);
}

TEST(SilabasSueltas, ToggleAndToggleBackRestoreTheList) {
  auto a = Analiza("reíame");
  ASSERT_EQ(Silabas(*a), "re í.* .a me");
  // The hiatus made of two runs joins like any other.
  ASSERT_TRUE(a->ToggleSilaba(a->m_arrSilaba[1]));
  EXPECT_EQ(Silabas(*a), "re í.a* me");
  EXPECT_EQ(a->m_nTotal, 3);
  ASSERT_TRUE(a->ToggleSilaba(a->m_arrSilaba[1]));
  EXPECT_EQ(Silabas(*a), "re í.* .a me");
  EXPECT_EQ(a->m_nTotal, 4);

  // A new syllable without a mark has nothing to toggle; a synalepha next
  // to new syllables splits and joins as anywhere.
  auto b = Analiza("oíd, amor, a Isaac amando");
  const std::string antes = Silabas(*b);
  ASSERT_EQ(antes, "o íd* a mor* a~i sa ac* a man* do");
  EXPECT_FALSE(b->ToggleSilaba(b->m_arrSilaba[1]));
  EXPECT_EQ(Silabas(*b), antes);
  ASSERT_TRUE(b->ToggleSilaba(b->m_arrSilaba[4]));
  EXPECT_EQ(Silabas(*b), "o íd* a mor* a~ ~i sa ac* a man* do");
  EXPECT_EQ(b->m_nTotal, 11);
  ASSERT_TRUE(b->ToggleSilaba(b->m_arrSilaba[5]));
  EXPECT_EQ(Silabas(*b), antes);
  EXPECT_EQ(b->m_nTotal, 10);
}

std::vector<std::string> Lineas(const std::string& ruta) {
  std::vector<std::string> v;
  std::ifstream f(ruta);
  for (std::string l; std::getline(f, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    v.push_back(metrova::L1(l));
  }
  return v;
}

TEST(SilabasSueltas, NoCountedVowelIsLeftOutside) {
  std::vector<std::string> versos;
  for (const char* archivo : {"/resources/example.dat", "/bench/versos.txt", "/tests/cli/golden/generados.txt"}) {
    const auto l = Lineas(std::string(METROVA_SOURCE_DIR) + archivo);
    ASSERT_FALSE(l.empty()) << archivo;
    versos.insert(versos.end(), l.begin(), l.end());
  }
  // Our own words where runs of vowels meet consonants the tables do not expect.
  for (const char* v : {"oíd creed leed huid criad liad fiad roed reíd destruid argüid", "sonreíamos caíais huíais",
                        "Isaac Lyda Cypro Ysabel trayste Moysés Ayax Ruy", "sustituirá construía oíste"})
    versos.push_back(metrova::L1(v));
  // Generated words: an onset, a run of vowels (hiatuses, diphthongs,
  // triphthongs, h between vowels), a final consonant, alone and between
  // words that start and end in vowels.
  const char* ataques[] = {"", "c", "l", "qu", "gu", "tr", "ps", "y", "h"};
  const char* runs[] = {"a",  "e",   "i",   "o",   "u",   "y",   "á",   "é",   "í",     "ó",    "ú",   "ü",  "ai", "au",
                        "ei", "eu",  "oi",  "ia",  "ie",  "io",  "iu",  "ua",  "ue",    "ui",   "uo",  "aí", "aú", "eí",
                        "oí", "ía",  "íe",  "ío",  "úa",  "úe",  "ae",  "ea",  "eo",    "oa",   "oe",  "aa", "ee", "oo",
                        "uu", "iai", "uei", "uay", "uey", "ahi", "ehí", "aho", "íamos", "íais", "eía", "oío"};
  const char* finales[] = {"", "d", "s", "n", "l", "r", "z", "j", "c", "x", "bs", "ys"};
  for (const char* at : ataques)
    for (const char* r : runs)
      for (const char* f : finales) {
        const std::string w = std::string(at) + r + f;
        versos.push_back(metrova::L1(w));
        versos.push_back(metrova::L1("la " + w + " y " + w + "o, amor"));
      }
  int nVersos = 0;
  for (const std::string& v : versos) {
    for (bool comas : {false, true}) {
      SCOPED_TRACE(U8(v));
      CAlgoritMetrova a;
      a.ProcessVerso(v, comas, 5);
      ExpectSinVocalesFuera(a);
      ++nVersos;
    }
  }
  EXPECT_GT(nVersos, 20000);
}

}  // namespace
