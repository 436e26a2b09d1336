// Text crossing the program's edges: bytes from files and standard input,
// UTF-8 out.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <memory>

#include "platform/Encoding.h"
#include "platform/EncodingStream.h"

using namespace metrova;

namespace {

TEST(Encoding, ValidUtf8IsReadAsUtf8) {
  EXPECT_EQ(DecodeInput("ca\xC3\xB1\xC3\xB3n"), "ca\xF1\xF3n");  // cañón
  EXPECT_EQ(DecodeInput("\xEF\xBB\xBF"
                        "a\xC3\xBC"),
            "a\xFC");  // BOM skipped
  EXPECT_EQ(DecodeInput("\xE2\x80\x9C"
                        "s\xC3\xAD\xE2\x80\x9D"),
            "\x93s\xED\x94");                      // “sí”
  EXPECT_EQ(DecodeInput("\xE2\x82\xAC"), "\x80");  // €
}

TEST(Encoding, InvalidUtf8IsWindows1252) {
  EXPECT_EQ(DecodeInput("ca\xF1\xF3n"), "ca\xF1\xF3n");
  // One stray byte makes the whole input Windows-1252.
  EXPECT_EQ(DecodeInput("\xC3\xB1 y \xF1"), "\xC3\xB1 y \xF1");
  // Overlong forms and surrogates are not UTF-8.
  EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));
  EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80"));
  EXPECT_FALSE(IsValidUtf8("\xE2\x82"));  // cut short
  EXPECT_TRUE(IsValidUtf8("\xF0\x9F\x8C\xB9"));
}

TEST(Encoding, EachLineIsDecodedOnItsOwn) {
  // A stray Windows-1252 byte spoils its own line only.
  EXPECT_EQ(DecodeInput("ca\xC3\xB1\xC3\xB3n\r\nping\xFCino\ry \xC3\xBC"), "ca\xF1\xF3n\r\nping\xFCino\ry \xFC");
  // The BOM goes whatever the body is.
  EXPECT_EQ(DecodeInput("\xEF\xBB\xBF"
                        "ca\xF1\xF3n\n"),
            "ca\xF1\xF3n\n");
  EXPECT_EQ(DecodeInput("\xEF\xBB\xBF"), "");
}

TEST(Encoding, DecomposedAccentsAreComposed) {
  struct Caso {
    const char* utf8;
    const char* cp1252;
  } casos[] = {
      {"cancio\xCC\x81n", "canci\xF3n"},    // o + acute
      {"pingu\xCC\x88ino", "ping\xFCino"},  // u + dieresis
      {"n\xCC\x83"
       "andu\xCC\x81",
       "\xF1"
       "and\xFA"},                    // n + tilde, u + acute
      {"E\xCC\x81rase", "\xC9rase"},  // capital
      {"\xE2\x84\xAB", "\xC5"},       // the angstrom sign is A with ring
      {"q\xCC\x81", "q?"},            // no composed form: the mark is lost
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(DecodeInput(c.utf8), c.cp1252);
    EXPECT_EQ(DecodeLine(c.utf8), c.cp1252);
  }
  EXPECT_EQ(NormalizeNfc("a\xCC\x81"), "\xC3\xA1");
}

// A line is valid UTF-8 read as NFC, or Windows-1252 as it stands, however
// its bytes are mixed: every two-byte character beside plain letters, and
// lines where what breaks the rule comes after letters already read.
TEST(Encoding, LineIsUtf8OrWindows1252Whole) {
  auto esperado = [](const std::string& l) { return IsValidUtf8(l) ? Utf8ToCp1252(NormalizeNfc(l)) : l; };
  for (int lead = 0xC2; lead <= 0xDF; ++lead) {
    for (int cont = 0x80; cont <= 0xBF; ++cont) {
      const std::string l = std::string("ca") + static_cast<char>(lead) + static_cast<char>(cont) + "n";
      SCOPED_TRACE(lead * 256 + cont);
      EXPECT_EQ(DecodeLine(l), esperado(l));
    }
  }
  for (const std::string l : {
           "ca\xC3\xB1"
           "a \xE2\x80\x94 r\xC3\xADo",                  // an em dash after an ñ
           "ca\xC3\xB1o e\xCC\x81",                      // a decomposed é after an ñ
           "ca\xC3\xB1o \xF1o",                          // a Windows-1252 ñ after a UTF-8 one
           "ca\xC3",                                     // a sequence cut at the end
           "ca\xC3\xB1\xC3(",                            // a lead byte without its follower
           "\xC0\xAF",                                   // an overlong slash
           "\xCB\x9C\xC5\x93\xC2\x81\xC2\x80 \xC9\x90",  // ˜ œ, two controls, and a letter without a place
       }) {
    SCOPED_TRACE(l);
    EXPECT_EQ(DecodeLine(l), esperado(l));
  }
  EXPECT_EQ(DecodeLine("ca\xC3\xB1o \xF1o"), "ca\xC3\xB1o \xF1o");
  EXPECT_EQ(DecodeLine("\xCB\x9C\xC5\x93\xC2\x81\xC2\x80 \xC9\x90"), "\x98\x9C\x81? ?");
}

TEST(Encoding, LineOfTheFirstNul) {
  EXPECT_EQ(LineOfNul("sin nada"), 0u);
  EXPECT_EQ(LineOfNul(std::string("\0\0", 2)), 1u);
  EXPECT_EQ(LineOfNul(std::string("uno\r\n\0", 6)), 0u);  // the closing NUL of a saved poem
  EXPECT_EQ(LineOfNul(std::string("uno\r\ndos\rtres\nya\0no", 19)), 4u);
  EXPECT_EQ(LineOfNul(std::string("uno\r\0x", 6)), 2u);
}

TEST(Encoding, CharactersWindows1252CannotHoldBecomeQuestionMarks) {
  EXPECT_EQ(DecodeInput("rosa \xF0\x9F\x8C\xB9 \xE4\xB8\xAD"), "rosa ? ?");
  EXPECT_EQ(Utf8ToCp1252("a\xC3"), "a?");
}

TEST(Encoding, TextEndsAtTheFirstNul) {
  EXPECT_EQ(DecodeInput(std::string("luna\0sol", 8)), "luna");
  EXPECT_EQ(DecodeInput(std::string("\xF1\0\xC3", 3)), "\xF1");
}

// Lines read as a stream from a file.
class Lector : public testing::Test {
 protected:
  // ctest runs tests side by side: each process reads a file of its own.
  void SetUp() override { m_ruta = testing::TempDir() + "metrova-lector-" + std::to_string(::getpid()) + ".txt"; }
  void TearDown() override {
    if (m_fd >= 0) ::close(m_fd);
    std::remove(m_ruta.c_str());
  }
  CLectorLineas& Abre(const std::string& bytes) {
    std::ofstream(m_ruta, std::ios::binary) << bytes;
    m_fd = ::open(m_ruta.c_str(), O_RDONLY);
    m_lector = std::make_unique<CLectorLineas>(m_fd);
    return *m_lector;
  }
  std::vector<std::string> Todas(CLectorLineas& lector) {
    std::vector<std::string> v;
    std::string linea;
    while (lector.Lee(linea)) v.push_back(linea);
    return v;
  }
  std::string m_ruta;
  int m_fd = -1;
  std::unique_ptr<CLectorLineas> m_lector;
};

TEST_F(Lector, GivesTheLinesOfTheWholeTextDecoder) {
  const std::string largo(65535, 'a');  // a CR LF across the edge of the first piece read
  for (const std::string& bytes :
       std::vector<std::string>{"", "\n", "\r\r", "uno\r\n\r\ndos\r\n", "sin final", "\xEF\xBB\xBF", "\xEF\xBB\xBF\n",
                                "\xEF\xBB\xBF"
                                "ca\xF1\xF3n\r\nca\xC3\xB1\xC3\xB3n",
                                std::string("luna\0sol\n", 9), std::string("luna\n\0sol", 9), largo + "\r\nb",
                                largo + "\r", largo.substr(1) + "\xC3\xB1\n"}) {
    SCOPED_TRACE(testing::PrintToString(bytes.substr(0, 40)));
    CLectorLineas& lector = Abre(bytes);
    EXPECT_TRUE(Todas(lector) == SplitLines(DecodeInput(bytes)));
    EXPECT_EQ(lector.Error(), 0);
    EXPECT_FALSE(lector.Acortado());
  }
}

TEST_F(Lector, NulEndsTheTextAndIsFound) {
  CLectorLineas& lector = Abre(std::string("uno\r\ndos\0tres\ncuatro\n", 21));
  EXPECT_EQ(Todas(lector), (std::vector<std::string>{"uno", "dos"}));
  EXPECT_EQ(lector.LineaNul(), 2u);
  for (const std::string& bytes : {std::string("uno\n"), std::string("uno\r\n\0", 6)}) {
    CLectorLineas& otro = Abre(bytes);
    EXPECT_EQ(Todas(otro), (std::vector<std::string>{"uno"}));
    EXPECT_EQ(otro.LineaNul(), 0u);
  }
}

TEST_F(Lector, LongLinesKeepTheirFirstPart) {
  const size_t max = CLectorLineas::kMaxLinea;
  // Windows-1252, UTF-8 cut in the middle of a letter, then a short line.
  std::string utf8 = "a";
  for (size_t i = 0; i < max; ++i) utf8 += "\xC3\xB1";
  CLectorLineas& lector = Abre(std::string(max + 100, '\xF1') + "\n" + utf8 + "\nfin\n");
  std::string linea;
  ASSERT_TRUE(lector.Lee(linea));
  EXPECT_TRUE(linea == std::string(max, '\xF1'));
  EXPECT_TRUE(lector.Cortada());
  ASSERT_TRUE(lector.Lee(linea));
  EXPECT_TRUE(linea == "a" + std::string((max - 1) / 2, '\xF1')) << linea.size();
  EXPECT_TRUE(lector.Cortada());
  EXPECT_EQ(lector.Numero(), 2u);
  ASSERT_TRUE(lector.Lee(linea));
  EXPECT_EQ(linea, "fin");
  EXPECT_FALSE(lector.Cortada());
  EXPECT_EQ(lector.Numero(), 3u);
  EXPECT_FALSE(lector.Lee(linea));
}

TEST_F(Lector, AFileCutShortWhileReadIsNoticed) {
  std::string bytes;
  for (int i = 0; i < 50000; ++i) bytes += "verso de prueba\n";
  CLectorLineas& lector = Abre(bytes);
  std::string linea;
  ASSERT_TRUE(lector.Lee(linea));
  ASSERT_EQ(::truncate(m_ruta.c_str(), 100000), 0);
  while (lector.Lee(linea)) {
  }
  EXPECT_TRUE(lector.Acortado());
  EXPECT_EQ(lector.Tamano(), bytes.size());
  EXPECT_LT(lector.Leidos(), bytes.size());
  CLectorLineas& entero = Abre(bytes);
  EXPECT_EQ(Todas(entero).size(), 50000u);
  EXPECT_FALSE(entero.Acortado());
}

TEST(Encoding, RoundTripOfEveryByte) {
  std::string todos;
  for (int c = 1; c < 256; ++c) todos += static_cast<char>(c);
  const std::string utf8 = Cp1252ToUtf8(todos);
  EXPECT_TRUE(IsValidUtf8(utf8));
  EXPECT_EQ(Utf8ToCp1252(utf8), todos);
  EXPECT_EQ(Cp1252ToUnicode(0x80), U'\u20AC');
  EXPECT_EQ(Cp1252ToUnicode(0x9F), U'\u0178');
  EXPECT_EQ(Cp1252ToUnicode(0xF1), U'\u00F1');
  EXPECT_EQ(UnicodeToCp1252(U'\u2014'), '\x97');
  EXPECT_EQ(UnicodeToCp1252(U'\u0100'), '?');
}

TEST(Encoding, LinesEndAtLfCrLfOrCr) {
  using V = std::vector<std::string>;
  EXPECT_EQ(SplitLines("uno\ndos\r\ntres\rcuatro"), (V{"uno", "dos", "tres", "cuatro"}));
  EXPECT_EQ(SplitLines("uno\r\n\r\ndos\r\n"), (V{"uno", "", "dos"}));
  EXPECT_EQ(SplitLines("\n"), (V{""}));
  EXPECT_EQ(SplitLines("\r\r"), (V{"", ""}));
  EXPECT_EQ(SplitLines(""), V{});
  EXPECT_EQ(SplitLines("sin final"), (V{"sin final"}));
}

TEST(Encoding, LinesAreWrittenAsUtf8WithCrLf) {
  EXPECT_EQ(EncodeLines({"ca\xF1\xF3n", "", "fin"}), "ca\xC3\xB1\xC3\xB3n\r\n\r\nfin\r\n");
  EXPECT_EQ(EncodeLines({}), "");
}

}  // namespace
