// Text crossing the program's edges: bytes from files and standard input,
// UTF-8 out.
#include <gtest/gtest.h>

#include "platform/Encoding.h"

using namespace metrova;

namespace {

TEST(Encoding, ValidUtf8IsReadAsUtf8) {
  EXPECT_EQ(DecodeInput("ca\xC3\xB1\xC3\xB3n"), "ca\xF1\xF3n");                 // cañón
  EXPECT_EQ(DecodeInput("\xEF\xBB\xBF" "a\xC3\xBC"), "a\xFC");                  // BOM skipped
  EXPECT_EQ(DecodeInput("\xE2\x80\x9C" "s\xC3\xAD\xE2\x80\x9D"), "\x93s\xED\x94");  // “sí”
  EXPECT_EQ(DecodeInput("\xE2\x82\xAC"), "\x80");                               // €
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

TEST(Encoding, CharactersWindows1252CannotHoldBecomeQuestionMarks) {
  EXPECT_EQ(DecodeInput("rosa \xF0\x9F\x8C\xB9 \xE4\xB8\xAD"), "rosa ? ?");
  EXPECT_EQ(Utf8ToCp1252("a\xC3"), "a?");
}

TEST(Encoding, TextEndsAtTheFirstNul) {
  EXPECT_EQ(DecodeInput(std::string("luna\0sol", 8)), "luna");
  EXPECT_EQ(DecodeInput(std::string("\xF1\0\xC3", 3)), "\xF1");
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
