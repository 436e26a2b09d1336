// The string primitives the passes are built on: the anchored search must
// find exactly what std::string::find finds, and the letter-group sieve must
// never rule out a pattern that is there, however the string was rewritten.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/Texto.h"

using namespace metrova;

namespace {

// Marked-verse letters, heavy on brackets so that anchors matter.
std::string Aleatoria(std::mt19937& r, size_t n) {
  static const std::string alfabeto = "()()[] aeaeiouslnc~.,";
  std::string s;
  for (size_t i = 0; i < n; ++i) s += alfabeto[r() % alfabeto.size()];
  return s;
}

int CountIngenuo(const std::string& s, const std::string& pat) {
  int n = 0;
  for (size_t p = s.find(pat); p != std::string::npos; p = s.find(pat, p + pat.size())) ++n;
  return n;
}

std::string ReplaceIngenuo(std::string s, const std::string& de, const std::string& a) {
  std::string out;
  size_t hecho = 0;
  for (size_t p = s.find(de); p != std::string::npos; p = s.find(de, hecho)) {
    out += s.substr(hecho, p - hecho) + a;
    hecho = p + de.size();
  }
  return out + s.substr(hecho);
}

}  // namespace

TEST(Texto, BuscaFindsWhatFindFinds) {
  std::mt19937 r(7);
  for (int caso = 0; caso < 3000; ++caso) {
    const std::string s = Aleatoria(r, r() % 40);
    const std::string pat = Aleatoria(r, 1 + r() % 4);
    for (size_t ancla = 0; ancla < pat.size(); ++ancla)
      for (size_t desde = 0; desde <= s.size() + 1; ++desde)
        ASSERT_EQ(Busca(s, pat, ancla, desde), s.find(pat, desde)) << '"' << s << "\" \"" << pat << "\" " << ancla;
  }
}

TEST(Texto, AnchorIsTheRarestByte) {
  EXPECT_EQ(Ancla(")c("), 1u);
  EXPECT_EQ(Ancla("a)(e"), 0u);
  EXPECT_EQ(Ancla(") ll("), 2u);
  EXPECT_EQ(Ancla("(g<u>"), 1u);
}

TEST(Texto, CountAndReplaceAllAgreeWithPlainSearch) {
  std::mt19937 r(11);
  for (int caso = 0; caso < 3000; ++caso) {
    std::string s = Aleatoria(r, r() % 50);
    const std::string de = Aleatoria(r, 1 + r() % 3), a = Aleatoria(r, r() % 5);
    EXPECT_EQ(Count(s, de), CountIngenuo(s, de));
    const std::string esperado = ReplaceIngenuo(s, de, a);
    const int n = CountIngenuo(s, de);
    EXPECT_EQ(ReplaceAll(s, de, a), n);
    EXPECT_EQ(s, esperado);
  }
}

// After any chain of replacements, every piece of the current string still
// passes the sieve, and the replacements made are the plain ones.
TEST(Texto, SieveKeepsEveryPieceThroughReplacements) {
  std::mt19937 r(3);
  for (int caso = 0; caso < 400; ++caso) {
    std::string s = Aleatoria(r, 10 + r() % 60);
    std::string plano = s;
    CGramas gramas;
    gramas.Reset(s);
    for (int paso = 0; paso < 12; ++paso) {
      const std::string de = Aleatoria(r, 1 + r() % 3), a = Aleatoria(r, r() % 6);
      const int n = ReplaceAll(s, gramas, de, a);
      const int nPlano = CountIngenuo(plano, de);
      plano = ReplaceIngenuo(plano, de, a);
      // The sieve may skip a search only when there was nothing to find.
      ASSERT_EQ(n, nPlano);
      ASSERT_EQ(s, plano);
      for (size_t i = 0; i < s.size(); ++i)
        for (size_t l = 2; l <= 12 && i + l <= s.size(); ++l)
          ASSERT_TRUE(gramas.PuedeContener(std::string_view(s).substr(i, l))) << s << " @" << i << "+" << l;
    }
  }
}

TEST(Texto, SieveRulesOutWhatIsNotThere) {
  CGramas gramas;
  const std::string s = " (ca)(sa) (cla)(ra) ";
  gramas.Reset(s);
  // Every pair of "a)(e" is in the string, the group itself is not.
  EXPECT_FALSE(gramas.PuedeContener("a)(e"));
  EXPECT_FALSE(gramas.PuedeContener("ae"));
  EXPECT_FALSE(gramas.PuedeContener("(sa) (ra)"));
  EXPECT_TRUE(gramas.PuedeContener("a)(s"));
  EXPECT_TRUE(gramas.PuedeContener("(sa) (cla)"));
}

// The one vowel test: each caller's view is the set it names, and no more.
// Letters in Windows-1252, written with their codes.
TEST(Texto, EachViewOfTheVowelTestHoldsItsLetters) {
  const struct {
    unsigned admite;
    const char* dentro;
    const char* fuera;
  } casos[] = {
      {kSoloVocal, "aeiou", "yAE\xE1\xFC\xFD\xF1n.~ "},
      {kConAcento, "aeiou\xE1\xE9\xED\xF3\xFA", "y\xFD\xC1\xFC\xEF"},
      {kConY | kConAcento, "aeiouy\xE1\xE9\xED\xF3\xFA\xFD", "\xFF\xFC\xC1Y"},
      {kConY | kConAcento | kConDieresis, "aeiouy\xE1\xFD\xE4\xEB\xEF\xF6\xFC\xFF", "AY\xC1\xDC\xF1"},
      {kConAcento | kConMayuscula, "aeiouAEIOU\xE1\xC1\xDA", "yY\xFC\xDC\xDD"},
  };
  for (const auto& c : casos) {
    for (const char* p = c.dentro; *p != '\0'; ++p) EXPECT_TRUE(EsVocal(*p, c.admite)) << c.admite << " " << int(*p);
    for (const char* p = c.fuera; *p != '\0'; ++p) EXPECT_FALSE(EsVocal(*p, c.admite)) << c.admite << " " << int(*p);
  }
  // No consonant, digit or sign is a vowel whatever is admitted.
  const unsigned todo = kConY | kConAcento | kConDieresis | kConMayuscula;
  for (const char c : std::string("bcdfghjklmnpqrstvwxzBN\xF1\xD1\xE7 0,.~[]()-"))
    EXPECT_FALSE(EsVocal(c, todo)) << int(c);
}
