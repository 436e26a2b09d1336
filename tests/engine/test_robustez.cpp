// Any text is analysed: the list always agrees with the counts, and toggles
// on every syllable keep it consistent.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "Apoyo.h"
#include "engine/Metro.h"
#include "engine/Ritmo.h"
#include "engine/TallerMetrova.h"

namespace {

// The rhythm of any analysis, toggled or not: one sign per position up to
// the last stress and one after it, the positions those of the "+" signs.
// Read in its own count as a metre (as the window reads it), the search for
// a reading with the metre's stresses tries toggles on a copy: the same
// holds, and the analysis itself is left as it was.
void ExpectRitmoConsistent(const CAlgoritMetrova& a) {
  const std::string silabas = prueba::Silabas(a);
  for (int nMetro : {0, metrova::CuentaMetrica(a)}) {
    const metrova::CRitmo r = metrova::LeeRitmo(a, nMetro);
    ASSERT_LE(r.strPatron.size(), static_cast<size_t>(a.m_arrSilaba.GetSize()) + 1);
    std::vector<int> mas;
    for (size_t k = 0; k < r.strPatron.size(); ++k) {
      ASSERT_TRUE(r.strPatron[k] == '+' || r.strPatron[k] == '-') << r.strPatron;
      if (r.strPatron[k] == '+') mas.push_back(static_cast<int>(k) + 1);
    }
    ASSERT_EQ(r.acentos, mas);
    if (!mas.empty() && metrova::Hemistiquio(nMetro) == 0) {
      ASSERT_EQ(mas.back(), static_cast<int>(r.strPatron.size()) - 1) << r.strPatron;
    }
  }
  ASSERT_EQ(prueba::Silabas(a), silabas);
}

// The invariants every analysis keeps, toggled or not. A run of vowels that
// no table frames (nonsense such as "oiöea") is counted but left outside the
// syllables, so the count may exceed the list by a fixed amount.
void ExpectConsistent(const CAlgoritMetrova& a, int nFuera = 0) {
  ASSERT_EQ(a.m_nTotal, a.m_arrSilaba.GetSize() + nFuera);
  for (int i = 0; i < a.m_arrSilaba.GetSize(); ++i) {
    const CSilaba* s = a.m_arrSilaba[i];
    ASSERT_EQ(s->m_nIndex, i);
    ASSERT_EQ(s->m_pAlgorit, &a);
    ASSERT_GE(s->m_strSilaba.size(), 2u);
    ASSERT_EQ(s->m_strSilaba.front(), '[');
    ASSERT_EQ(s->m_strSilaba.back(), ']');
    ASSERT_EQ("[" + s->m_strTexto + "]", s->m_strSilaba);
  }
}

void ToggleEverySyllable(CAlgoritMetrova& a) {
  const int nFuera = a.m_nTotal - a.m_arrSilaba.GetSize();
  // Each syllable position twice, while the list grows and shrinks.
  for (int vuelta = 0; vuelta < 2; ++vuelta) {
    for (int i = 0; i < a.m_arrSilaba.GetSize(); ++i) {
      a.ToggleSilaba(a.m_arrSilaba[i]);
      ExpectConsistent(a, nFuera);
      // The rhythm of every toggled state, but of verses of verse length:
      // reading a whole page of syllables per toggle proves nothing more.
      if (a.m_arrSilaba.GetSize() < 100) ExpectRitmoConsistent(a);
    }
  }
}

std::string Aleatorio(std::mt19937& rng, const std::string& alfabeto, int maxLen) {
  std::uniform_int_distribution<int> len(0, maxLen);
  std::uniform_int_distribution<size_t> letra(0, alfabeto.size() - 1);
  std::string s;
  for (int n = len(rng); n > 0; --n) s += alfabeto[letra(rng)];
  return s;
}

TEST(Robustez, RandomBytes) {
  std::mt19937 rng(20261215);
  std::string bytes;
  for (int c = 1; c < 256; ++c) bytes += static_cast<char>(c);
  for (int i = 0; i < 300; ++i) {
    const std::string verso = Aleatorio(rng, bytes, 120);
    for (bool comas : {false, true}) {
      CAlgoritMetrova a;
      a.ProcessVerso(verso, comas, static_cast<int>(rng() % 20) - 1);
      ExpectConsistent(a, a.m_nTotal - a.m_arrSilaba.GetSize());
      ExpectRitmoConsistent(a);
      ASSERT_GE(a.m_nTotal, a.m_arrSilaba.GetSize());
      ToggleEverySyllable(a);
    }
  }
}

TEST(Robustez, RandomSpanishLetters) {
  // Mostly vowels, h, y and commas: the junction rules' hardest material.
  std::mt19937 rng(7);
  const std::string letras = metrova::L1("aeiouyhaeiouáéíóúüäëïö ,  ,bcdlmnrsqgñ");
  for (int i = 0; i < 3000; ++i) {
    const std::string verso = Aleatorio(rng, letras, 80);
    CAlgoritMetrova a;
    a.ProcessVerso(verso, i % 2 == 0, static_cast<int>(rng() % 16) - 1);
    ASSERT_GE(a.m_nTotal, a.m_arrSilaba.GetSize());
    ExpectConsistent(a, a.m_nTotal - a.m_arrSilaba.GetSize());
    ExpectRitmoConsistent(a);
    EXPECT_EQ(a.m_nMin, a.m_nTotal - a.m_nSineresis);
    EXPECT_EQ(a.m_nMax, a.m_nTotal + a.m_nSinalefas + a.m_nDieresis);
    ToggleEverySyllable(a);
  }
}

TEST(Robustez, RealWordsFrameEveryCountedSyllable) {
  for (const char* verso : {"creía que oía a Eloísa en la poesía", "averiguáis el buey del Paraguay",
                            "el océano aéreo de la idea europea", "huía el maullido, rehúye y prohíbe"}) {
    SCOPED_TRACE(verso);
    ExpectConsistent(*prueba::Analiza(verso));
  }
}

TEST(Robustez, VeryLongLine) {
  std::string verso;
  while (verso.size() < 10000) verso += "y a e u o, la hija del alba amaba a Eva ";
  verso.resize(10000);
  auto a = prueba::Analiza(verso);
  ExpectConsistent(*a);
  EXPECT_GT(a->m_nTotal, 2000);
  ToggleEverySyllable(*a);
}

TEST(Robustez, WordMemoryStartsAfreshAtItsBound) {
  CAlgoritMetrova::ForgetPalabras();
  const char* muestras[] = {"la luna de plata", "oíd, Isaac, el laúd", "creíamos en el agua"};
  std::vector<std::string> antes;
  for (const char* v : muestras) antes.push_back(prueba::Silabas(*prueba::Analiza(v)));

  // Distinct made-up words, ten to a verse, until the memory has been full
  // and emptied once.
  const std::string ataques = "bcdfglmnprstv", vocales = "aeiou";
  size_t nMax = 0;
  bool bVaciada = false;
  int palabra = 0;
  while (!bVaciada) {
    std::string verso;
    for (int k = 0; k < 10; ++k, ++palabra) {
      // palabra in base 65, one consonant and vowel a digit
      int n = palabra;
      do {
        verso += ataques[static_cast<size_t>(n % 65 / 5)];
        verso += vocales[static_cast<size_t>(n % 5)];
        n /= 65;
      } while (n > 0);
      verso += "n ";
    }
    CAlgoritMetrova a;
    a.ProcessVerso(verso, false, 5);
    ASSERT_EQ(a.m_arrSilaba.GetSize(), a.m_nTotal);
    const size_t n = CTallerMetrova::BytesRecordados();
    bVaciada = n < nMax;
    nMax = std::max(nMax, n);
    ASSERT_LE(n, CAlgoritMetrova::kMaxBytesPalabras);
    ASSERT_LT(palabra, 1000000);
  }
  // Looked at every ten words: the memory held nearly all it may before it
  // was emptied, and after that only the words of the last verse.
  EXPECT_GT(nMax, CAlgoritMetrova::kMaxBytesPalabras - 10 * 1024);
  EXPECT_LT(CTallerMetrova::PalabrasRecordadas(), 20u);
  // Words analysed again after the memory started afresh come out the same.
  for (size_t i = 0; i < std::size(muestras); ++i)
    EXPECT_EQ(prueba::Silabas(*prueba::Analiza(muestras[i])), antes[i]) << muestras[i];
  CAlgoritMetrova::ForgetPalabras();
}

// A line can be one word of 64 KB: a few dozen such words must not hold
// more than the bound, however few entries they are.
TEST(Robustez, WordMemoryIsBoundedInBytesForLongWords) {
  CAlgoritMetrova::ForgetPalabras();
  const size_t kLargo = 60 * 1024;
  size_t nMax = 0;
  for (int i = 0; i < 40; ++i) {
    // A different long word each time: its number spelled in letters at the start.
    std::string palabra;
    for (int n = i; n > 0 || palabra.empty(); n /= 10) palabra += static_cast<char>('b' + n % 10);
    while (palabra.size() < kLargo) palabra += "ta";
    CAlgoritMetrova a;
    a.ProcessVerso(palabra, false, 5);
    nMax = std::max(nMax, CTallerMetrova::BytesRecordados());
    ASSERT_LE(CTallerMetrova::BytesRecordados(), CAlgoritMetrova::kMaxBytesPalabras) << i;
  }
  // Each entry holds the word three times: the count saw them.
  EXPECT_GT(nMax, CAlgoritMetrova::kMaxBytesPalabras - 4 * kLargo);
  EXPECT_LT(CTallerMetrova::PalabrasRecordadas(), CAlgoritMetrova::kMaxBytesPalabras / (3 * kLargo) + 1);
  CAlgoritMetrova::ForgetPalabras();
}

TEST(Robustez, EmptyAndLetterlessVerses) {
  for (const char* verso : {"", " ", ",", ", ,", "¡!", "123 456", "—¿?—", "\t\t", "j"}) {
    SCOPED_TRACE(verso);
    auto a = prueba::Analiza(verso);
    EXPECT_EQ(a->m_arrSilaba.GetSize(), 0);
    EXPECT_EQ(a->m_nPalabras, 0);
    EXPECT_EQ(a->m_nTotal, 0);
    EXPECT_EQ(a->m_nFinal, 0);
    EXPECT_EQ(a->m_nMin, 0);
    EXPECT_EQ(a->m_nMax, 0);
  }
}

}  // namespace

// One object analyses verse after verse (the scanner and the fitting do):
// a verse without words must not keep the verse end of the one before.
TEST(Robustez, AReusedAnalysisKeepsNothingOfTheVerseBefore) {
  for (const char* antes : {"el amor", "la noche oscura del alma", "la l\xE1grima"}) {
    for (const char* verso : {"", "j", "123"}) {
      SCOPED_TRACE(std::string(antes) + " / " + verso);
      CAlgoritMetrova a;
      a.ProcessVerso(antes, false, 5);
      a.ProcessVerso(verso, false, 5);
      auto nuevo = prueba::Analiza(verso);
      EXPECT_EQ(a.m_nFinal, nuevo->m_nFinal);
      EXPECT_EQ(a.m_nTotal, 0);
      EXPECT_EQ(a.m_nPalabras, 0);
    }
  }
}
